// SPDX-License-Identifier: MIT
/**
 * @file spoken_text.cpp
 * @brief Numbers, exponents, infinities, roots and error texts put into words.
 */
#include "engine/spoken_text.h"

#include "engine/number_text.h"
#include "engine/unicode_text.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::spoken_text {
namespace {

/// @brief The sign of the root key, between a root's degree and its radicand.
constexpr char32_t ROOT_SIGN = U'\u221A';
/// @brief What stands between "Err" and the reason in an error text.
constexpr std::u32string_view REASON_SEPARATOR = U" - ";
/// @brief More degree digits than this are said as digits: no ordinal is worth hearing.
constexpr std::size_t MAX_SPELLED_DIGITS = 18;
/// @brief number_text::INFINITY_TEXT in code points.
constexpr std::u32string_view INFINITY_POINTS = U"\u221E";
/// @brief number_text::NEGATIVE_INFINITY_TEXT in code points.
constexpr std::u32string_view NEGATIVE_INFINITY_POINTS = U"-\u221E";

/**
 * @brief Whether code points are the characters of an ASCII text.
 * @param ascii a text of ASCII characters only, such as an error's reason
 */
bool same_ascii(std::u32string_view text, std::string_view ascii) {
    return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(),
                      [](char32_t c, char a) { return c == static_cast<unsigned char>(a); });
}

/**
 * @brief The digits of @p text in ASCII, or nothing when it holds anything but decimal digits.
 * @param spaced put a space between the digits, so that a voice says each on its own
 */
std::optional<std::string> ascii_digits(std::u32string_view text, bool spaced = false) {
    std::string digits;
    for (const char32_t c : text) {
        const int value = unicode::decimal_digit_value(c);
        if (value < 0)
            return std::nullopt;
        if (spaced && !digits.empty())
            digits += ' ';
        digits += static_cast<char>('0' + value);
    }
    return digits;
}

/**
 * @brief The spoken form of a plain number ("-12.5", "0.", "+5", "١٢"), or nothing for another
 *        text.
 * @note The whole part stays one number, which a voice reads as such; the fraction is
 *       said digit by digit, so that no zero after the point is lost ("0 point 0 5").
 */
std::optional<std::string> spoken_number(std::u32string_view text, const SpokenWords& words) {
    // A pasted "+5" stays on the display as it was pasted.
    const bool negative = !text.empty() && text.front() == U'-';
    if (!text.empty() && (negative || text.front() == U'+'))
        text.remove_prefix(1);
    const std::size_t point = text.find(U'.');
    const std::optional<std::string> whole = ascii_digits(text.substr(0, point));
    if (!whole)
        return std::nullopt;
    std::string magnitude;
    if (point == std::u32string_view::npos) {
        if (whole->empty())
            return std::nullopt;
        magnitude = *whole;
    } else {
        const std::optional<std::string> fraction = ascii_digits(text.substr(point + 1), true);
        if (!fraction || (whole->empty() && fraction->empty()))
            return std::nullopt;
        magnitude = fill(words.decimal, {whole->empty() ? "0" : *whole, *fraction});
    }
    return negative ? fill(words.negative, {magnitude}) : magnitude;
}

/**
 * @brief The spoken exponent: its magnitude without leading zeros, and its sign in words.
 * @param exponent the text after the exponent marker: an optional sign and digits of any script
 */
std::optional<std::string> spoken_exponent(std::u32string_view exponent, const SpokenWords& words) {
    bool negative = false;
    if (!exponent.empty() && (exponent.front() == U'+' || exponent.front() == U'-')) {
        negative = exponent.front() == U'-';
        exponent.remove_prefix(1);
    }
    std::optional<std::string> digits = ascii_digits(exponent);
    if (!digits || digits->empty())
        return std::nullopt;
    const std::size_t first = std::min(digits->find_first_not_of('0'), digits->size() - 1);
    const std::string magnitude = digits->substr(first);
    return negative && magnitude != "0" ? fill(words.negative, {magnitude}) : magnitude;
}

/// @brief The spoken form of a number text with an exponent marker, or nothing for any other text.
std::optional<std::string> spoken_exponent_form(std::u32string_view text,
                                                const SpokenWords& words) {
    const std::size_t marker = text.find_first_of(U"eE");
    if (marker == std::u32string_view::npos || !number_text::read_decimal(text))
        return std::nullopt;
    const std::optional<std::string> mantissa = spoken_number(text.substr(0, marker), words);
    const std::optional<std::string> exponent = spoken_exponent(text.substr(marker + 1), words);
    if (!mantissa || !exponent)
        return std::nullopt;
    return fill(words.exponent, {*mantissa, *exponent});
}

/// @brief The spoken form of an error text ("Err" or "Err - reason"), or nothing for another text.
std::optional<std::string> spoken_error(std::u32string_view text, const SpokenWords& words) {
    if (!same_ascii(text.substr(0, number_text::ERROR_PREFIX.size()), number_text::ERROR_PREFIX))
        return std::nullopt;
    std::u32string_view rest = text.substr(number_text::ERROR_PREFIX.size());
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
        if (same_ascii(rest, reason))
            return fill(words.error_reason, {*spoken});
    return fill(words.error_reason, {unicode::encode_utf8(rest)});
}

/// @brief The spoken form of any text but a root being entered.
std::string spoken_value(std::u32string_view text, const SpokenWords& words) {
    if (text == INFINITY_POINTS)
        return words.infinity;
    if (text == NEGATIVE_INFINITY_POINTS)
        return words.minus_infinity;
    if (same_ascii(text, number_text::NOT_A_NUMBER_TEXT))
        return words.error;
    if (std::optional<std::string> error = spoken_error(text, words))
        return *std::move(error);
    if (std::optional<std::string> number = spoken_number(text, words))
        return *std::move(number);
    if (std::optional<std::string> exponent = spoken_exponent_form(text, words))
        return *std::move(exponent);
    return unicode::encode_utf8(text);
}

/// @brief A root's degree in words: the ordinal the words' rules spell, else its digits.
std::string spoken_degree(const std::string& digits, const SpokenWords& words) {
    if (digits.size() > MAX_SPELLED_DIGITS || words.ordinal_rules.empty())
        return digits;
    const std::string spelled =
        spelled_ordinal(std::stoull(digits), words.ordinal_locale, words.ordinal_rules);
    return spelled.empty() ? digits : spelled;
}

/**
 * @brief The spoken form of a root being entered: its degree's digits, the root sign, the radicand.
 * @return nothing when @p text is no such root
 */
std::optional<std::string> spoken_root(std::u32string_view text, const SpokenWords& words) {
    const std::size_t sign = text.find(ROOT_SIGN);
    if (sign == std::u32string_view::npos)
        return std::nullopt;
    // The degree is typed as digits of any script and shown as superscripts.
    std::string degree;
    for (const char32_t c : text.substr(0, sign)) {
        int digit = number_text::superscript_digit_value(c);
        if (digit < 0)
            digit = unicode::decimal_digit_value(c);
        if (digit < 0)
            return std::nullopt;
        degree.push_back(static_cast<char>('0' + digit));
    }
    const std::u32string_view radicand_text = text.substr(sign + 1);
    // A root key pressed over an empty entry takes 0 for its radicand.
    const std::string radicand =
        radicand_text.empty() ? std::string("0") : spoken_value(radicand_text, words);
    if (degree.empty())
        return fill(words.root, {radicand});
    const std::size_t first = degree.find_first_not_of('0');
    const std::string_view value =
        first == std::string::npos ? "0" : std::string_view(degree).substr(first);
    if (value == "2")
        return fill(words.square_root, {radicand});
    if (value == "3")
        return fill(words.cube_root, {radicand});
    if (value == "4")
        return fill(words.fourth_root, {radicand});
    return fill(words.nth_root, {spoken_degree(std::string(value), words), radicand});
}

/// @brief The ordinal formatter of one locale and rule set, kept for the next call.
struct OrdinalFormat {
    std::string locale;
    std::string rules;
    bool loaded = false;                                ///< whether ICU was asked for them
    std::unique_ptr<icu::RuleBasedNumberFormat> format; ///< null when ICU has no such rules
};

} // namespace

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
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string spoken_form(std::string_view display, const SpokenWords& words) {
    // Decoded once; every reader below works on the code points.
    const std::optional<std::u32string> text = unicode::decode_utf8(display);
    if (!text)
        return std::string(display);
    if (std::optional<std::string> root = spoken_root(*text, words))
        return *std::move(root);
    return spoken_value(*text, words);
}

std::string spelled_ordinal(unsigned long long value, const std::string& locale,
                            const std::string& rules) {
    // Loading a locale's rules takes far longer than a display change; one language's
    // formatter is kept per thread.
    thread_local OrdinalFormat cached;
    if (!cached.loaded || cached.locale != locale || cached.rules != rules) {
        cached = {locale, rules, true, nullptr};
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::RuleBasedNumberFormat>(
            icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
        if (U_SUCCESS(status))
            format->setDefaultRuleSet(icu::UnicodeString::fromUTF8(rules), status);
        if (U_SUCCESS(status))
            cached.format = std::move(format);
    }
    if (!cached.format)
        return {};
    icu::UnicodeString spelled;
    cached.format->format(static_cast<int64_t>(value), spelled);
    std::string text;
    spelled.findAndReplace(icu::UnicodeString(u'\u00AD'), icu::UnicodeString())
        .findAndReplace(icu::UnicodeString(u'-'), icu::UnicodeString(u' '))
        .toUTF8String(text);
    return text;
}

} // namespace engine::spoken_text
