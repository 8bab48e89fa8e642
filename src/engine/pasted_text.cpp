// SPDX-License-Identifier: MIT
/**
 * @file pasted_text.cpp
 * @brief Pasted text read as the calculator's own number text or as the locale writes numbers.
 */
#include "engine/pasted_text.h"

#include "engine/number_text.h"
#include "engine/unicode_text.h"

#include <algorithm>
#include <cmath>
#include <unicode/uchar.h>

namespace engine {
namespace {

using unicode::decimal_digit_value;
using unicode::decode_utf8;
using unicode::encode_utf8;
using unicode::trim;

/**
 * @brief Takes @p marker off the front of @p text when it starts with it.
 * @return whether it did; an empty marker never matches
 */
bool take_prefix(std::u32string_view& text, std::u32string_view marker) {
    if (marker.empty() || text.substr(0, marker.size()) != marker) {
        return false;
    }
    text.remove_prefix(marker.size());
    return true;
}

/// @brief Takes a run of decimal digits of any script off the front of @p text, as ASCII.
std::string take_digits(std::u32string_view& text) {
    std::string digits;
    while (!text.empty() && decimal_digit_value(text.front()) >= 0) {
        digits.push_back(static_cast<char>('0' + decimal_digit_value(text.front())));
        text.remove_prefix(1);
    }
    return digits;
}

/**
 * @brief Decodes pasted text, unless it is longer than a paste may be.
 * @return the code points, or nothing for ill-formed UTF-8 or a text over
 *         MAX_PASTE_LENGTH characters
 */
std::optional<std::u32string> decode_pasted(std::string_view text) {
    // No character takes more than four bytes, so a longer text is refused unread.
    if (text.size() > 4 * MAX_PASTE_LENGTH) {
        return std::nullopt;
    }
    auto decoded = decode_utf8(text);
    if (!decoded || decoded->size() > MAX_PASTE_LENGTH) {
        return std::nullopt;
    }
    return decoded;
}

/**
 * @brief Reads a number written the way @p locale writes one, and rewrites it in ASCII.
 * @param body the text, without its surrounding white space
 * @return the same number as an optional "-", digits, "." and fraction, and "e" with
 *         the exponent ("1.234,5" under a German locale gives "1234.5"); nothing when
 *         the text is not such a number
 * @note Groups must be whole: one to three digits, then groups of exactly three.
 */
std::optional<std::string> read_locale_number(std::u32string_view body,
                                              const NumberLocale& locale) {
    const auto code_points = [](const std::string& text) {
        return decode_utf8(text).value_or(std::u32string());
    };
    const std::u32string point = code_points(locale.decimal_point);
    const std::u32string group = code_points(locale.group_separator);
    const std::u32string negative = code_points(locale.negative_sign);
    const std::u32string positive = code_points(locale.positive_sign);
    const std::u32string exponential = code_points(locale.exponential);
    const bool space_groups =
        group.size() == 1 && u_isUWhiteSpace(static_cast<UChar32>(group.front())) != 0;
    const auto take_group_separator = [&](std::u32string_view& text) {
        if (space_groups && !text.empty() &&
            u_isUWhiteSpace(static_cast<UChar32>(text.front())) != 0) {
            text.remove_prefix(1);
            return true;
        }
        return group != point && take_prefix(text, group);
    };

    // A sign in the locale's form or in ASCII; true for a minus.
    const auto take_minus = [&](std::u32string_view& text) {
        if (take_prefix(text, negative) || take_prefix(text, U"-")) {
            return true;
        }
        if (!take_prefix(text, positive)) {
            take_prefix(text, U"+");
        }
        return false;
    };

    std::string ascii = take_minus(body) ? "-" : "";

    std::string whole = take_digits(body);
    for (bool first = true; !whole.empty();) {
        std::u32string_view rest = body;
        if (!take_group_separator(rest)) {
            break;
        }
        std::string next = take_digits(rest);
        if ((first && whole.size() > 3) || next.size() != 3) {
            return std::nullopt;
        }
        whole += next;
        body = rest;
        first = false;
    }
    const std::string fraction = take_prefix(body, point) ? take_digits(body) : std::string();
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    ascii += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        ascii += '.';
        ascii += fraction;
    }

    if (take_prefix(body, exponential) || take_prefix(body, U"e") || take_prefix(body, U"E")) {
        ascii += take_minus(body) ? "e-" : "e";
        const std::string exponent = take_digits(body);
        if (exponent.empty()) {
            return std::nullopt;
        }
        ascii += exponent;
    }
    if (!body.empty()) {
        return std::nullopt;
    }
    return ascii;
}

} // namespace

std::optional<std::string> read_pasted_degree(std::string_view text) {
    const auto decoded = decode_pasted(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::u32string_view body = trim(*decoded);
    if (body.empty() ||
        !std::all_of(body.begin(), body.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; })) {
        return std::nullopt;
    }
    return encode_utf8(body);
}

std::optional<std::string> read_pasted_number(std::string_view text, const NumberLocale& locale) {
    const auto decoded = decode_pasted(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::u32string_view body = trim(*decoded);

    // Both readings work on the code points decoded once above; the locale's reading is
    // ASCII, which widens to code points as it is.
    std::optional<std::string> entry;
    std::optional<double> value = number_text::read_decimal(body);
    const std::optional<std::string> local = read_locale_number(body, locale);
    const std::optional<double> local_value =
        local ? number_text::read_decimal(std::u32string(local->begin(), local->end()))
              : std::optional<double>();
    if (value) {
        // Read both ways, the text must mean one number, or it is ambiguous.
        if (local_value && *local_value != *value) {
            return std::nullopt;
        }
        entry = encode_utf8(body);
    } else if (local_value) {
        value = local_value;
        entry = local;
    }
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return entry;
}

} // namespace engine
