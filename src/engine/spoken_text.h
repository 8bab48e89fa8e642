// SPDX-License-Identifier: MIT
/**
 * @file spoken_text.h
 * @brief Display texts as a person reads them aloud, for screen readers.
 *
 * A speech server reads the display's characters through its symbol rules
 * before a voice sees them: at a screen reader's default punctuation level
 * "2.5" reaches the voice as "2 .5" (heard as "two five" in German), "-∞" as
 * "dash infinity", "⁴√16" as "superscript 4 square root 16", and a colon is read
 * out as "colon". The spoken form says the same in words, with no punctuation a
 * speech server reads out: "2 point 5", "minus infinity", "fourth root of 16",
 * "2 point 5 times ten to the minus 7", "error, overflow". Digits of any script
 * are said by their value; a number's fraction digit by digit, as people read
 * decimals aloud. The words come from the caller, so that the window can give
 * them in the user's language; nothing here knows a translation system.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

/// @brief Spoken forms of the calculator's display texts.
namespace engine::spoken_text {

/**
 * @brief Marks an English word of the spoken forms as the source text of its translations.
 *
 * The program's catalogue extractor (lupdate) reads each call as a translatable
 * text of @p context, so that the words are written here once, as the defaults
 * of SpokenWords, and translated by the window.
 * @return @p english
 */
constexpr const char* spoken_word(const char* /*context*/, const char* english) {
    return english;
}

/**
 * @brief The words and patterns a spoken form is made of, English unless replaced.
 *
 * A pattern holds "%1" (and "%2") where its parts go, in the order its
 * language puts them. The catalogue's translator comments say what each part is.
 */
struct SpokenWords {
    //: The ICU locale of your language ("de", "pt_BR"), whose ordinal rules spell a root's
    //: degree; keep "en" if ICU has no ordinals for it.
    /// @brief ICU locale of @ref ordinal_rules.
    std::string ordinal_locale = spoken_word("engine::spoken_text", "en");
    //: The ICU rule set that spells a root's degree as the ordinal your nth-root pattern
    //: needs ("%spellout-ordinal", "%spellout-ordinal-feminine"); "%digits" to say the
    //: degree in digits.
    /// @brief ICU rule set spelling a degree; a name ICU lacks ("%digits") keeps the digits.
    std::string ordinal_rules = spoken_word("engine::spoken_text", "%spellout-ordinal");
    //: A number with a decimal point read aloud: %1 is the whole part, %2 the digits after
    //: the point, each on its own ("2 point 5", "0 point 0 5"). Use your language's word for
    //: the decimal point, with no punctuation.
    /// @brief A number with a point: the whole part (%1) and the fraction's digits (%2).
    std::string decimal = spoken_word("engine::spoken_text", "%1 point %2");
    //: A number in exponent form read aloud: %1 is the number before the exponent,
    //: %2 the exponent ("2 point 5 times ten to the minus 7" for 2.5e-07).
    /// @brief A number in exponent form: the spoken mantissa (%1) and exponent (%2).
    std::string exponent = spoken_word("engine::spoken_text", "%1 times ten to the %2");
    //: A negative number or exponent read aloud: %1 is its magnitude.
    /// @brief A negative number's or exponent's magnitude (%1).
    std::string negative = spoken_word("engine::spoken_text", "minus %1");
    //: The display "∞" read aloud.
    /// @brief "∞".
    std::string infinity = spoken_word("engine::spoken_text", "infinity");
    //: The display "-∞" read aloud.
    /// @brief "-∞".
    std::string minus_infinity = spoken_word("engine::spoken_text", "minus infinity");
    //: A root whose degree is not typed yet ("√16"); %1 is the number under the root.
    /// @brief A root whose degree is not typed yet, of the spoken radicand (%1).
    std::string root = spoken_word("engine::spoken_text", "root of %1");
    //: "²√16"; %1 is the number under the root.
    /// @brief A root of degree 2, of the spoken radicand (%1).
    std::string square_root = spoken_word("engine::spoken_text", "square root of %1");
    //: "³√27"; %1 is the number under the root.
    /// @brief A root of degree 3, of the spoken radicand (%1).
    std::string cube_root = spoken_word("engine::spoken_text", "cube root of %1");
    //: "⁴√16"; %1 is the number under the root.
    /// @brief A root of degree 4, of the spoken radicand (%1).
    std::string fourth_root = spoken_word("engine::spoken_text", "fourth root of %1");
    //: A root of degree 1 or 5 to 99 ("⁵√32"): %1 is the degree, spelled by the ordinal
    //: rules above ("fifth", "twenty second"; in digits with "%digits"), %2 the number
    //: under the root.
    /// @brief A root of any other degree: the spoken degree (%1) and the spoken radicand (%2).
    std::string nth_root = spoken_word("engine::spoken_text", "%1 root of %2");
    //: The displays "Err" and "Error" read aloud.
    /// @brief "Err" alone, and "Error", the text of a result that is not a number.
    std::string error = spoken_word("engine::spoken_text", "error");
    //: An error text such as "Err - overflow" read aloud: %1 is the reason. No colon or
    //: dash: a speech server reads them out by name.
    /// @brief An error text with its reason (%1), the reason spoken as below.
    std::string error_reason = spoken_word("engine::spoken_text", "error, %1");
    //: The reason of the error text "Err - divide by zero".
    /// @brief The reason "divide by zero".
    std::string divide_by_zero = spoken_word("engine::spoken_text", "divide by zero");
    //: The reason of the error text "Err - invalid input".
    /// @brief The reason "invalid input".
    std::string invalid_input = spoken_word("engine::spoken_text", "invalid input");
    //: The reason of the error text "Err - overflow".
    /// @brief The reason "overflow".
    std::string overflow = spoken_word("engine::spoken_text", "overflow");
    //: The reason of the error text "Err - invalid factorial" (of a negative or fractional
    //: number).
    /// @brief The reason "invalid factorial".
    std::string invalid_factorial = spoken_word("engine::spoken_text", "invalid factorial");
    //: The reason of the error text "Err - log domain": a logarithm of zero or less.
    /// @brief The reason "log domain".
    std::string log_domain = spoken_word("engine::spoken_text", "log domain");
    //: The reason of the error text "Err - invalid root" (an even root of a negative number).
    /// @brief The reason "invalid root".
    std::string invalid_root = spoken_word("engine::spoken_text", "invalid root");
};

/// @brief The translation context of the words, as the catalogues name it.
inline constexpr std::string_view WORDS_CONTEXT = "engine::spoken_text";

/// @brief Every field of SpokenWords, so that a caller can replace each English word.
inline constexpr std::array<std::string SpokenWords::*, 20> WORD_FIELDS{
    &SpokenWords::ordinal_locale, &SpokenWords::ordinal_rules, &SpokenWords::decimal,
    &SpokenWords::exponent,       &SpokenWords::negative,      &SpokenWords::infinity,
    &SpokenWords::minus_infinity, &SpokenWords::root,          &SpokenWords::square_root,
    &SpokenWords::cube_root,      &SpokenWords::fourth_root,   &SpokenWords::nth_root,
    &SpokenWords::error,          &SpokenWords::error_reason,  &SpokenWords::divide_by_zero,
    &SpokenWords::invalid_input,  &SpokenWords::overflow,      &SpokenWords::invalid_factorial,
    &SpokenWords::log_domain,     &SpokenWords::invalid_root,
};

/**
 * @brief A pattern with each "%N" replaced by the N-th of @p parts, in one pass.
 * @param pattern a translated pattern, which may miss a placeholder or repeat one
 * @param parts what "%1", "%2", ... stand for
 * @return the filled pattern, its trailing white space (a fraction with no digit yet) cut
 * @note A part that itself holds "%1" stays as it is, and a placeholder with no part is
 *       left as written, so that no pattern reads past its parts.
 */
[[nodiscard]] std::string fill(std::string_view pattern,
                               std::initializer_list<std::string_view> parts);

/**
 * @brief The spoken form of a display text.
 * @param display any text the display shows: a number, a number in exponent form,
 *        "∞", "-∞", "Error", an error text, or a root being entered ("⁴√16", "√")
 * @param words the words to say it in
 * @return the text as it is read aloud; a text that is none of the above unchanged
 */
[[nodiscard]] std::string spoken_form(std::string_view display, const SpokenWords& words = {});

/**
 * @brief A whole number spelled as an ordinal by ICU's rule-based number format.
 * @param value the number
 * @param locale an ICU locale id ("en", "de", "pt_BR")
 * @param rules the locale's rule set ("%spellout-ordinal")
 * @return the words ("twenty second"), with ICU's hyphens made spaces and its soft
 *         hyphens dropped, since a speech server reads a hyphen out; empty when the
 *         locale has no such rule set
 */
[[nodiscard]] std::string spelled_ordinal(unsigned long long value, const std::string& locale,
                                          const std::string& rules);

} // namespace engine::spoken_text
