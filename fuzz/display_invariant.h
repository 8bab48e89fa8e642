// SPDX-License-Identifier: MIT
/**
 * @file display_invariant.h
 * @brief What every display must be, checked with a reader of the fuzzers' own.
 *
 * After any key or paste the display is exactly one of: a number text, which the
 * model computes with as exactly that number; an error text, shown as a result or
 * as the first operand after an operator and never edited; "∞", "-∞" or "Error",
 * standing for +∞, −∞ and not-a-number and never edited either; or the root being
 * entered. The numbers are read here by strtod on the text with its digits made
 * ASCII, never by the model's own reader. And every display has a spoken form that
 * a speech engine reads as words: not empty, with no exponent marker between
 * digits, no "∞" and no superscript; with no point, colon or hyphen, which a speech
 * server reads out or cuts numbers at; and with ASCII digits only.
 */
#pragma once

#include "engine/model.h"
#include "engine/spoken_text.h"
#include "engine/unicode_text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// @brief Every error text a committed failure can show.
inline constexpr std::array<std::string_view, 6> ERROR_TEXTS{
    "Err - divide by zero",    "Err - invalid input", "Err - overflow",
    "Err - invalid factorial", "Err - log domain",    "Err - invalid root",
};

/// @brief Whether a code point is a decimal digit of some script (general category Nd).
inline bool is_decimal_digit(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

/// @brief Whether a key text is one or more decimal digits and nothing else.
inline bool is_decimal_digit_text(std::string_view text) {
    const auto chars = engine::unicode::decode_utf8(text);
    return chars && !chars->empty() && std::all_of(chars->begin(), chars->end(), is_decimal_digit);
}

/// @brief Whether a text is one of the error texts a committed failure shows.
inline bool is_error_text(std::string_view text) {
    return std::find(ERROR_TEXTS.begin(), ERROR_TEXTS.end(), text) != ERROR_TEXTS.end();
}

/**
 * @brief The number a text is, read by strtod with its digits of any script made ASCII.
 * @return nothing unless the text is digits, signs, points and exponent markers only
 *         and strtod reads all of it
 */
inline std::optional<double> strict_number(std::string_view text) {
    const auto chars = engine::unicode::decode_utf8(text);
    if (!chars || chars->empty())
        return std::nullopt;
    std::string ascii;
    for (const char32_t c : *chars) {
        if (is_decimal_digit(c))
            ascii.push_back(static_cast<char>('0' + u_charDigitValue(static_cast<UChar32>(c))));
        else if (c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E')
            ascii.push_back(static_cast<char>(c));
        else
            return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(ascii.c_str(), &end);
    if (end != ascii.c_str() + ascii.size())
        return std::nullopt;
    return value;
}

/**
 * @brief The value a display text stands for as an operand: a number's, ±∞ and
 *        not-a-number for "∞", "-∞" and "Error", and 0 for an error text, from which
 *        a new calculation starts.
 */
inline std::optional<double> shown_value(std::string_view text) {
    if (is_error_text(text))
        return 0.0;
    if (text == "\u221E")
        return std::numeric_limits<double>::infinity();
    if (text == "-\u221E")
        return -std::numeric_limits<double>::infinity();
    if (text == "Error")
        return std::numeric_limits<double>::quiet_NaN();
    return strict_number(text);
}

/// @brief Whether two reals are the same, counting two not-a-numbers as the same.
inline bool same_real(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// @brief Whether two pending operands are the same, both absent or the same real.
inline bool same_operand(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || same_real(*a, *b));
}

/// @brief Whether a code point is a superscript digit, sign or letter ("²", "⁴", "⁻", "ⁿ").
inline bool is_superscript(char32_t c) {
    return c == U'\u00B2' || c == U'\u00B3' || c == U'\u00B9' || (c >= U'\u2070' && c <= U'\u207F');
}

/**
 * @brief Checks the spoken form of a display text, made with the English words.
 * @return the rule broken, or nullptr when a speech engine can read it as words
 */
inline const char* broken_spoken_rule(std::string_view shown) {
    const std::string spoken = engine::spoken_text::spoken_form(shown);
    const auto chars = engine::unicode::decode_utf8(spoken);
    if (!chars)
        return "the spoken form is well-formed text";
    if (chars->empty())
        return "every display has a spoken form";
    for (std::size_t i = 0; i < chars->size(); ++i) {
        const char32_t c = (*chars)[i];
        if (c == U'\u221E')
            return "the spoken form says infinity in words";
        if (is_superscript(c))
            return "the spoken form holds no superscript";
        if (c == U'.' || c == U':' || c == U'-')
            return "the spoken form holds no point, colon or hyphen";
        if (is_decimal_digit(c) && (c < U'0' || c > U'9'))
            return "the spoken form says digits of any script in ASCII";
        // "2.5e-07", "1E5": a marker after a digit and before a digit or a signed digit.
        if ((c == U'e' || c == U'E') && i > 0 && is_decimal_digit((*chars)[i - 1])) {
            std::size_t next = i + 1;
            if (next < chars->size() && ((*chars)[next] == U'+' || (*chars)[next] == U'-'))
                ++next;
            if (next < chars->size() && is_decimal_digit((*chars)[next]))
                return "the spoken form says an exponent in words";
        }
    }
    return nullptr;
}

/**
 * @brief Checks the invariant on a model and the text it returned.
 * @return the rule broken, or nullptr when the display is one the rules allow
 */
inline const char* broken_display_rule(const engine::CalculatorModel& model,
                                       const std::string& shown) {
    if (const char* rule = broken_spoken_rule(shown))
        return rule;
    const engine::CalculatorState& s = model.state;
    for (const std::string_view error : ERROR_TEXTS)
        if (shown.size() > error.size() && shown.compare(0, error.size(), error) == 0)
            return "an error text is never extended";
    if (s.in_root_mode)
        return nullptr;
    const bool is_special = shown == "\u221E" || shown == "-\u221E" || shown == "Error";
    if (is_error_text(shown) || is_special) {
        if (!s.awaiting_second && !s.last_was_result)
            return "an error text, ∞, -∞ or Error is never an entry to edit";
        if (is_special && !same_real(engine::CalculatorModel::_parse(shown), *shown_value(shown)))
            return "∞, -∞ and Error read back as +∞, −∞ and not-a-number";
        return nullptr;
    }
    const std::optional<double> value = strict_number(shown);
    if (!value)
        return "the display is a number, an error text, ∞, -∞, Error or a root";
    if (!same_real(engine::CalculatorModel::_parse(shown), *value))
        return "a shown number is computed with as exactly that number";
    return nullptr;
}

} // namespace fuzz
