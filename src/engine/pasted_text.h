// SPDX-License-Identifier: MIT
/**
 * @file pasted_text.h
 * @brief Reading pasted text as one number: the calculator's own number text or the locale's form.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// @brief Longest text, in characters with its white space, that a paste accepts.
inline constexpr std::size_t MAX_PASTE_LENGTH = 1000;

/**
 * @brief How the user's locale writes a number, for reading pasted text.
 *
 * Every field is UTF-8 text, as the toolkit's locale reports it; the defaults
 * are the English one ("1,234.5").
 * @note A locale whose group separator is white space ("1 234,5") also takes
 *       any other white space there, since copied text often carries a
 *       no-break space in its place.
 */
struct NumberLocale {
    std::string decimal_point = ".";   ///< Separates the whole part from the fraction.
    std::string group_separator = ","; ///< Separates groups of three digits; may be empty.
    std::string negative_sign = "-";   ///< Leads a negative number ("-" is also taken).
    std::string positive_sign = "+";   ///< May lead a positive number ("+" is also taken).
    std::string exponential = "e";     ///< Leads the exponent ("e" and "E" are also taken).
};

/**
 * @brief Reads pasted text as one finite number, in the calculator's own number text.
 * @param text the pasted text (UTF-8), at most @ref MAX_PASTE_LENGTH characters
 * @param locale how the user's locale writes numbers
 * @return the entry to show: the text itself without its surrounding white
 *         space when it is the calculator's own number text ("-2.5e3"), or the
 *         number rewritten in that form when only the locale reads it
 *         ("1.234,5" under a German locale gives "1234.5"); nothing otherwise
 * @note A text that both readings take, but for different numbers, is refused
 *       ("1.234" under a German locale), as is anything that is not a single
 *       number ("1 + 2", "OS: release 17.2") and every infinite value ("1e999999").
 *       The strict decimal reader reads the returned entry as the accepted number.
 */
[[nodiscard]] std::optional<std::string> read_pasted_number(std::string_view text,
                                                            const NumberLocale& locale);

/**
 * @brief Reads pasted text as digits for a root's degree.
 * @return the ASCII digits without the surrounding white space, or nothing when
 *         anything else is there (a sign, a point, digits of another script)
 */
[[nodiscard]] std::optional<std::string> read_pasted_degree(std::string_view text);

} // namespace engine
