// SPDX-License-Identifier: MIT
/**
 * @file number_text.h
 * @brief Number text both ways: reading display texts as numbers, writing results as display texts.
 *
 * The calculator keeps every number the user sees as text and re-reads operands
 * from it, so these rules also fix how much precision a running calculation
 * keeps. Nothing here knows the calculator's state.
 */
#pragma once

#include "math_lib/operations.h"

#include <optional>
#include <string>
#include <string_view>

/// @brief Reading and writing the calculator's number texts.
namespace engine::number_text {

/// @brief Magnitude from which real results are shown in exponent form (10^10).
inline constexpr double FLOAT_TRESHOLD = 10000000000.0;
/// @brief Number of significant digits kept in exponent form.
inline constexpr int INT_TRESHOLD = 10;
/// @brief First word of every error text.
inline constexpr std::string_view ERROR_PREFIX = "Err";
/// @brief The text shown for positive infinity.
inline constexpr std::string_view INFINITY_TEXT = "\u221E";
/// @brief The text shown for negative infinity.
inline constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-\u221E";
/// @brief The text shown for a real that is not a number.
inline constexpr std::string_view NOT_A_NUMBER_TEXT = "Error";

/**
 * @brief Reads text that is a decimal number as a whole, in digits of any script.
 * @param text optional surrounding white space, an optional sign, digits with an optional
 *        point (at least one digit), and an optional exponent ("e" or "E", sign, digits)
 * @return the value, or nothing when the text is not such a number; beyond the double
 *         range a signed infinity, below it a signed zero
 * @note This is the strict reading: "∞", "Error", "inf", superscript digits and every
 *       error text are no number here. It does not depend on the C locale.
 */
[[nodiscard]] std::optional<double> read_decimal(std::string_view text);

/**
 * @brief read_decimal() of a text already decoded into code points.
 * @note For readers that have decoded their text once and read it more than one way.
 */
[[nodiscard]] std::optional<double> read_decimal(std::u32string_view text);

/**
 * @brief Reads text that is a whole number as a whole, in digits of any script.
 * @return the value, or nothing when the text is not optional white space and sign around digits
 */
[[nodiscard]] std::optional<math_lib::Whole> read_whole(std::string_view text);

/**
 * @brief Reads a display text as the real number it stands for; never fails.
 * @return the number of a decimal number text; +∞, −∞ and not-a-number for "∞", "-∞"
 *         and "Error", the texts that stand for them; 0.0 for anything else, error
 *         texts included
 */
[[nodiscard]] double read_display(std::string_view text);

/**
 * @brief Writes a library result as a display text.
 * @return at most ten significant digits, "1.5e10" from 10^10 on, "Error" for
 *         not-a-number, "∞" or "-∞" for the infinities; any other value as its
 *         generic text ("NatExp(3, 2)")
 */
[[nodiscard]] std::string format_value(const math_lib::Value& value);

/**
 * @brief Exponent form of a whole number, its first ten digits truncated, not rounded.
 * @return for example "2.092278988e13" for 20922789888000
 */
[[nodiscard]] std::string format_large_int(const math_lib::Whole& value);

/**
 * @brief Drops the trailing zeros of a mantissa's fraction (and a point left bare) and the
 *        sign "+" and leading zeros of an exponent.
 * @param text printf exponent text such as "1.000000000e+10"
 * @return for example "1e10"; "1000e5" and "0e5", whose zeros are no fraction's, keep
 *         them; a text without "e" or "E", or whose exponent is not a whole number,
 *         unchanged
 */
[[nodiscard]] std::string compact_exp(std::string_view text);

/**
 * @brief Builds an error text such as "Err - divide by zero".
 * @param reason the reason; empty or absent gives "Err" alone
 */
[[nodiscard]] std::string format_error(std::optional<std::string_view> reason);

/**
 * @brief Replaces every ASCII digit by its superscript; other characters stay.
 * @return for example "¹²" for "12"
 */
[[nodiscard]] std::string to_superscript(std::string_view digits);

/**
 * @brief The digit a superscript that to_superscript() writes stands for.
 * @return 0 to 9 for "⁰" to "⁹"; -1 for any other character
 */
[[nodiscard]] int superscript_digit_value(char32_t c);

} // namespace engine::number_text
