// SPDX-License-Identifier: MIT
/**
 * @file spoken_text.cpp
 * @brief Exponents, infinities, roots and error texts put into words.
 */
#include "gui/spoken_text.h"

#include "gui/number_text.h"
#include "gui/unicode_text.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace gui::spoken_text {
namespace {

/// @brief The sign of the root key, between a root's degree and its radicand.
constexpr std::string_view ROOT_SIGN = "\u221A";
/// @brief What stands between "Err" and the reason in an error text.
constexpr std::string_view REASON_SEPARATOR = " - ";

/**
 * @brief A pattern with each "%N" replaced by the N-th of @p parts, in one pass.
 * @note A part that itself holds "%1" stays as it is.
 */
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < parts.size()) {
                text += *(parts.begin() + index);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

/**
 * @brief The spoken exponent: its magnitude without leading zeros, and its sign in words.
 * @param exponent the text after the exponent marker: an optional sign and digits of any script
 */
std::string spoken_exponent(std::string_view exponent, const SpokenWords& words) {
    bool negative = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negative = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    // Zeros are cut by their value, so "e-07" in any script's digits says 7.
    const std::vector<unicode::CodePoint> digits = unicode::split_code_points(exponent);
    std::size_t first = 0;
    while (first + 1 < digits.size() && unicode::decimal_digit_value(digits[first].value) == 0)
        ++first;
    std::string magnitude;
    for (std::size_t i = first; i < digits.size(); ++i)
        magnitude += digits[i].bytes;
    const bool zero =
        first + 1 == digits.size() && unicode::decimal_digit_value(digits[first].value) == 0;
    return negative && !zero ? fill(words.negative, {magnitude}) : magnitude;
}

/// @brief The spoken form of a number text with an exponent marker, or nothing for any other text.
std::optional<std::string> spoken_exponent_form(std::string_view text, const SpokenWords& words) {
    const std::size_t marker = text.find_first_of("eE");
    if (marker == std::string_view::npos || !number_text::read_decimal(text))
        return std::nullopt;
    return fill(words.exponent,
                {text.substr(0, marker), spoken_exponent(text.substr(marker + 1), words)});
}

/// @brief The spoken form of an error text ("Err" or "Err - reason"), or nothing for another text.
std::optional<std::string> spoken_error(std::string_view text, const SpokenWords& words) {
    if (text.substr(0, number_text::ERROR_PREFIX.size()) != number_text::ERROR_PREFIX)
        return std::nullopt;
    std::string_view rest = text.substr(number_text::ERROR_PREFIX.size());
    if (rest.empty())
        return words.error;
    if (rest.substr(0, REASON_SEPARATOR.size()) != REASON_SEPARATOR)
        return std::nullopt;
    rest.remove_prefix(REASON_SEPARATOR.size());
    const std::array<std::pair<std::string_view, const std::string*>, 6> reasons{{
        {"divide by zero", &words.divide_by_zero},
        {"invalid input", &words.invalid_input},
        {"overflow", &words.overflow},
        {"invalid factorial", &words.invalid_factorial},
        {"log domain", &words.log_domain},
        {"invalid root", &words.invalid_root},
    }};
    for (const auto& [reason, spoken] : reasons)
        if (rest == reason)
            return fill(words.error_reason, {*spoken});
    return fill(words.error_reason, {rest});
}

/// @brief The spoken form of any text but a root being entered.
std::string spoken_value(std::string_view text, const SpokenWords& words) {
    if (text == number_text::INFINITY_TEXT)
        return words.infinity;
    if (text == number_text::NEGATIVE_INFINITY_TEXT)
        return words.minus_infinity;
    if (text == number_text::NOT_A_NUMBER_TEXT)
        return words.error;
    if (std::optional<std::string> error = spoken_error(text, words))
        return *std::move(error);
    if (std::optional<std::string> exponent = spoken_exponent_form(text, words))
        return *std::move(exponent);
    return std::string(text);
}

/**
 * @brief The spoken form of a root being entered: its degree's digits, the root sign, the radicand.
 * @return nothing when @p text is no such root
 */
std::optional<std::string> spoken_root(std::string_view text, const SpokenWords& words) {
    const std::size_t sign = text.find(ROOT_SIGN);
    if (sign == std::string_view::npos)
        return std::nullopt;
    // The degree is said as it was typed: superscripts back to the digits they were.
    std::string degree;
    int value = 0;
    for (const unicode::CodePoint& c : unicode::split_code_points(text.substr(0, sign))) {
        int digit = number_text::superscript_digit_value(c.value);
        if (digit >= 0) {
            degree.push_back(static_cast<char>('0' + digit));
        } else if ((digit = unicode::decimal_digit_value(c.value)) >= 0) {
            degree += c.bytes;
        } else {
            return std::nullopt;
        }
        // Two digits at most are typed; far larger counts would still say their own digits.
        value = value < 1000 ? value * 10 + digit : value;
    }
    const std::string_view radicand_text = text.substr(sign + ROOT_SIGN.size());
    // A root key pressed over an empty entry takes 0 for its radicand.
    const std::string radicand =
        radicand_text.empty() ? std::string("0") : spoken_value(radicand_text, words);
    if (degree.empty())
        return fill(words.root, {radicand});
    switch (value) {
    case 2:
        return fill(words.square_root, {radicand});
    case 3:
        return fill(words.cube_root, {radicand});
    case 4:
        return fill(words.fourth_root, {radicand});
    default:
        return fill(words.nth_root, {degree, radicand});
    }
}

} // namespace

std::string spoken_form(std::string_view display, const SpokenWords& words) {
    if (std::optional<std::string> root = spoken_root(display, words))
        return *std::move(root);
    return spoken_value(display, words);
}

} // namespace gui::spoken_text
