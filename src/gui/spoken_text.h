// SPDX-License-Identifier: MIT
/**
 * @file spoken_text.h
 * @brief Display texts as a person reads them aloud, for screen readers.
 *
 * A speech server reads the display's characters through its symbol rules:
 * "-∞" comes out as "dash infinity", "2.5e-07" as "two point five e dash zero
 * seven", "⁴√16" as "superscript 4 square root 16". The spoken form says the
 * same in words ("minus infinity", "2.5 times ten to the minus 7", "fourth
 * root of 16") and leaves the plain numbers, which speech engines read well,
 * as they are. The words come from the caller, so that the window can give
 * them in the user's language; nothing here knows a translation system.
 */
#pragma once

#include <string>
#include <string_view>

/// @brief Spoken forms of the calculator's display texts.
namespace gui::spoken_text {

/**
 * @brief The words and patterns a spoken form is made of, English unless replaced.
 *
 * A pattern holds "%1" (and "%2") where its parts go, in the order its
 * language puts them; a number inside keeps the display's own digits and point.
 */
struct SpokenWords {
    /// @brief A number in exponent form: the mantissa (%1) and the spoken exponent (%2).
    std::string exponent = "%1 times ten to the %2";
    /// @brief A negative exponent's magnitude (%1).
    std::string negative = "minus %1";
    /// @brief "∞".
    std::string infinity = "infinity";
    /// @brief "-∞".
    std::string minus_infinity = "minus infinity";
    /// @brief A root whose degree is not typed yet, of the spoken radicand (%1).
    std::string root = "root of %1";
    /// @brief A root of degree 2, of the spoken radicand (%1).
    std::string square_root = "square root of %1";
    /// @brief A root of degree 3, of the spoken radicand (%1).
    std::string cube_root = "cube root of %1";
    /// @brief A root of degree 4, of the spoken radicand (%1).
    std::string fourth_root = "fourth root of %1";
    /// @brief A root of any other degree: the degree as typed (%1) and the spoken radicand (%2).
    std::string nth_root = "%1th root of %2";
    /// @brief "Err" alone, and "Error", the text of a result that is not a number.
    std::string error = "error";
    /// @brief An error text with its reason (%1), the reason spoken as below.
    std::string error_reason = "error: %1";
    /// @brief The reason "divide by zero".
    std::string divide_by_zero = "divide by zero";
    /// @brief The reason "invalid input".
    std::string invalid_input = "invalid input";
    /// @brief The reason "overflow".
    std::string overflow = "overflow";
    /// @brief The reason "invalid factorial".
    std::string invalid_factorial = "invalid factorial";
    /// @brief The reason "log domain".
    std::string log_domain = "log domain";
    /// @brief The reason "invalid root".
    std::string invalid_root = "invalid root";
};

/**
 * @brief The spoken form of a display text.
 * @param display any text the display shows: a number, a number in exponent form,
 *        "∞", "-∞", "Error", an error text, or a root being entered ("⁴√16", "√")
 * @param words the words to say it in
 * @return the text as it is read aloud; a plain number, or a text that is none of the
 *         above, unchanged
 */
[[nodiscard]] std::string spoken_form(std::string_view display, const SpokenWords& words = {});

} // namespace gui::spoken_text
