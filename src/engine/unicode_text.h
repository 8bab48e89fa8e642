// SPDX-License-Identifier: MIT
/**
 * @file unicode_text.h
 * @brief UTF-8 text as code points: decoding, encoding, counting, trimming and decimal digits.
 *
 * The model keeps every text in UTF-8 and means a Unicode code point by
 * "character". These helpers are the only place that walks UTF-8 by hand; ICU
 * supplies the character properties.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// @brief Code-point helpers for the model's UTF-8 texts.
namespace engine::unicode {

/**
 * @brief Decodes UTF-8 text into code points.
 * @return the code points, or nothing for ill-formed UTF-8
 */
[[nodiscard]] std::optional<std::u32string> decode_utf8(std::string_view text);

/// @brief Encodes code points as UTF-8.
[[nodiscard]] std::string encode_utf8(std::u32string_view text);

/// @brief The number of code points in UTF-8 text; an ill-formed sequence counts as one.
[[nodiscard]] std::size_t code_point_count(std::string_view text);

/// @brief Removes the last code point of UTF-8 text (an ill-formed sequence counts as one).
void remove_last_code_point(std::string& text);

/// @brief One code point of UTF-8 text, with the bytes that encode it.
struct CodePoint {
    char32_t value;         ///< the code point; U+FFFD for an ill-formed sequence
    std::string_view bytes; ///< its encoding, a view into the text it was taken from
};

/**
 * @brief Splits UTF-8 text into its code points, in order.
 * @return one entry per code point, each viewing its bytes in @p text; an ill-formed
 *         sequence counts as one, as in @ref code_point_count
 * @note The views live as long as @p text does: callers that keep a character as typed
 *       append its bytes rather than encoding its value again.
 */
[[nodiscard]] std::vector<CodePoint> split_code_points(std::string_view text);

/// @brief Removes white space (the Unicode White_Space property) from both ends.
[[nodiscard]] std::u32string_view trim(std::u32string_view text);

/**
 * @brief The value of a decimal digit of any script (general category Nd).
 * @return 0 to 9, or -1 for any other character, superscript and circled digits included
 */
[[nodiscard]] int decimal_digit_value(char32_t c);

/**
 * @brief Whether UTF-8 text is one or more decimal digits of any script, and nothing else.
 * @note Characters that merely have a digit value ("²", "①") are not decimal digits.
 */
[[nodiscard]] bool is_decimal_digits(std::string_view text);

} // namespace engine::unicode
