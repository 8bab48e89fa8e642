// SPDX-License-Identifier: MIT
/**
 * @file unicode_text.cpp
 * @brief UTF-8 decoding and encoding through ICU's macros, and the digit and space properties.
 */
#include "engine/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace engine::unicode {
namespace {

/// @brief ICU's macros index with int32_t; a longer text is cut to that length.
int32_t icu_length(std::string_view text) {
    return static_cast<int32_t>(std::min<std::size_t>(
        text.size(), static_cast<std::size_t>(std::numeric_limits<int32_t>::max())));
}

} // namespace

std::optional<std::u32string> decode_utf8(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    std::u32string out;
    out.reserve(text.size());
    const int32_t length = icu_length(text);
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        std::array<uint8_t, U8_MAX_LENGTH> buffer{};
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer.data(), length, static_cast<UChar32>(c));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
    }
    return out;
}

std::size_t code_point_count(std::string_view text) {
    const int32_t length = icu_length(text);
    std::size_t count = 0;
    for (int32_t i = 0; i < length; ++count) {
        U8_FWD_1(text.data(), i, length);
    }
    return count;
}

void remove_last_code_point(std::string& text) {
    if (text.empty()) {
        return;
    }
    // A code point takes at most four bytes, so looking at the last four is enough.
    const std::size_t window = std::min<std::size_t>(text.size(), 4);
    const char* const tail = text.data() + (text.size() - window);
    auto end = static_cast<int32_t>(window);
    U8_BACK_1(reinterpret_cast<const uint8_t*>(tail), 0, end);
    text.resize(text.size() - window + static_cast<std::size_t>(end));
}

std::vector<CodePoint> split_code_points(std::string_view text) {
    const int32_t length = icu_length(text);
    std::vector<CodePoint> out;
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        out.push_back(
            {c < 0 ? U'\uFFFD' : static_cast<char32_t>(c),
             text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start))});
    }
    return out;
}

std::u32string_view trim(std::u32string_view text) {
    const auto is_space = [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; };
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int decimal_digit_value(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_isdigit(cp) ? u_charDigitValue(cp) : -1;
}

bool is_decimal_digits(std::string_view text) {
    const std::optional<std::u32string> decoded = decode_utf8(text);
    return decoded && !decoded->empty() &&
           std::all_of(decoded->begin(), decoded->end(),
                       [](char32_t c) { return decimal_digit_value(c) >= 0; });
}

} // namespace engine::unicode
