// SPDX-License-Identifier: MIT
/**
 * @file fuzz_paste.cpp
 * @brief Pastes arbitrary text into the calculator model in arbitrary states and checks the
 * outcome.
 *
 * The input is split at its NUL bytes. The bytes before the first are keys that
 * bring the model into a state: each byte is one key, chosen by its value (see
 * press). The first byte after it picks the user's locale, and the rest, up to a
 * second NUL byte, is the pasted text; the bytes after that are keys pressed once
 * the paste is done. Without a NUL byte the whole input is pasted on a new model.
 *
 * A paste must either be refused with the state unchanged, or be accepted with
 * an entry that the model reads as the number the text means (see check_paste);
 * after the paste and after every later key the display must be one that
 * display_invariant.h allows. A violation prints the states and aborts.
 */
#include "display_invariant.h"
#include "engine/key_table.h"
#include "engine/model.h"
#include "engine/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using engine::CalculatorModel;
using engine::CalculatorState;
using engine::NumberLocale;

/// @brief Locales to paste under: English, German, French (space groups), Arabic (other signs).
const std::array<NumberLocale, 4> LOCALES{{
    {".", ",", "-", "+", "e"},
    {",", ".", "-", "+", "E"},
    {",", "\u202F", "-", "+", "E"},
    {"\u066B", "\u066C", "\u061C-", "\u061C+", "\u0627\u0633"},
}};

/// @brief Presses the key that one byte stands for: a digit, or an operator or function
/// sent by the key table's keys, picked by its place there, or the point, = or backspace.
/// @return the display text the key returned
std::string press(CalculatorModel& model, unsigned char byte) {
    static constexpr auto binary = engine::keys::symbols_sent<engine::keys::KeySignal::binary>();
    static constexpr auto unary = engine::keys::symbols_sent<engine::keys::KeySignal::unary>();
    const unsigned kind = byte % 5;
    const unsigned pick = byte / 5;
    switch (kind) {
    case 0:
    case 1:
        return model.push_digit(std::string(1, static_cast<char>('0' + pick % 10)));
    case 2:
        return model.push_binary_op(binary.at(pick % binary.size()));
    case 3:
        return model.push_unary_op(unary.at(pick % unary.size()));
    default:
        switch (pick % 3) {
        case 0:
            return model.push_dot();
        case 1:
            return model.evaluate();
        default:
            return model.backspace();
        }
    }
}

/// @brief Prints both states and the pasted text, then aborts.
[[noreturn]] void fail(const char* what, const CalculatorState& before,
                       const CalculatorState& after, std::string_view text) {
    const auto print = [](const char* name, const CalculatorState& s) {
        std::fprintf(stderr,
                     "%s: current_input=\"%s\" awaiting_second=%d last_was_result=%d "
                     "in_root_mode=%d root_radicand=\"%s\" root_degree_input=\"%s\"\n",
                     name, s.current_input.c_str(), s.awaiting_second, s.last_was_result,
                     s.in_root_mode, s.root_radicand.c_str(), s.root_degree_input.c_str());
    };
    std::fprintf(stderr, "paste: %s\n", what);
    print("before", before);
    print("after ", after);
    std::fprintf(stderr, "input: \"%.*s\"\n", static_cast<int>(text.size()), text.data());
    std::abort();
}

/// @brief Whether @p text contains @p c among its UTF-8 code points.
bool contains_code_point(std::string_view text, char32_t c) {
    const auto chars = engine::unicode::decode_utf8(text);
    return chars && chars->find(c) != std::u32string::npos;
}

/**
 * @brief The pasted text as plain number text, read the simplest way a locale allows.
 * @return the text with group separators (and white space) dropped and the locale's point,
 *         signs and exponent marker replaced by ASCII ones; empty when a character is left
 *         over that no number has, which proves the paste took garbage
 */
std::string plain_number_text(std::string_view text, const NumberLocale& locale) {
    std::string out;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const std::string_view rest = text.substr(static_cast<std::size_t>(i));
        const auto replace = [&](const std::string& marker, const char* ascii) {
            if (marker.empty() || rest.substr(0, marker.size()) != marker)
                return false;
            out += ascii;
            i += static_cast<int32_t>(marker.size());
            return true;
        };
        if (replace(locale.negative_sign, "-") || replace(locale.positive_sign, "+") ||
            replace(locale.decimal_point, ".") || replace(locale.exponential, "e") ||
            replace(locale.group_separator, ""))
            continue;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0)
            return {};
        if (u_isdigit(c))
            out += static_cast<char>('0' + u_charDigitValue(c));
        else if (c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')
            out += static_cast<char>(c);
        else if (u_isUWhiteSpace(c) == 0)
            return {};
    }
    return out;
}

/// @brief Checks one paste against the rules; aborts on a violation.
void check_paste(std::string_view text, const NumberLocale& locale, const CalculatorState& before,
                 const CalculatorModel& model, bool accepted, const std::string& shown) {
    const CalculatorState& after = model.state;
    // The key before it may have completed some; the paste hides them, accepted or not.
    if (!model.completed_calculations().empty())
        fail("a paste completed a calculation", before, after, text);
    if (!accepted) {
        if (after != before)
            fail("a refused paste changed the state", before, after, text);
        return;
    }
    if (shown != model.display())
        fail("the returned text is not the display", before, after, text);
    if (before.in_root_mode) {
        if (!after.in_root_mode || after.root_radicand != before.root_radicand ||
            after.current_input != before.current_input)
            fail("a degree paste changed more than the degree", before, after, text);
        const std::string& degree = after.root_degree_input;
        if (degree.size() > CalculatorModel::MAX_ROOT_DEGREE_DIGITS ||
            degree.find_first_not_of("0123456789") != std::string::npos ||
            (!degree.empty() && degree.front() == '0'))
            fail("the degree broke its rules", before, after, text);
        return;
    }
    if (after.current_input != shown || after.awaiting_second || after.last_was_result ||
        !fuzz::same_operand(after.operand1, before.operand1) ||
        after.operator_ != before.operator_ || after.root_radicand != before.root_radicand ||
        after.root_degree_input.size() != 0)
        fail("an accepted paste left a state other than a new entry", before, after, text);

    if (engine::unicode::code_point_count(text) > engine::MAX_PASTE_LENGTH)
        fail("a text over the length bound was taken", before, after, text);

    const std::string plain = plain_number_text(text, locale);
    if (plain.empty())
        fail("an accepted paste held characters no number has", before, after, text);
    const double value = CalculatorModel::_parse(shown);
    if (!std::isfinite(value))
        fail("an accepted paste is not finite", before, after, text);
    // The entry is either the text itself or a rewriting of it in the calculator's own form.
    const double meant = CalculatorModel::_parse(plain);
    if (value != meant && value != CalculatorModel::_parse(text))
        fail("the entry reads as another number than the text", before, after, text);
    if (contains_code_point(text, U'\u221E'))
        fail("an infinity sign was taken", before, after, text);
    if (!fuzz::strict_number(shown))
        fail("an accepted paste is no number to the strict reader", before, after, text);
}

/// @brief Aborts when the display breaks the invariant after the paste or a later key.
void check_display(const CalculatorModel& model, const CalculatorState& before,
                   const std::string& shown, std::string_view text) {
    if (shown != model.display())
        fail("the returned text is not the display", before, model.state, text);
    if (const char* rule = fuzz::broken_display_rule(model, shown))
        fail(rule, before, model.state, text);
}

} // namespace

/// @brief libFuzzer entry point: keys, a NUL byte, a locale byte and the pasted text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CalculatorModel model;
    std::string_view text = input;
    const NumberLocale* locale = &LOCALES[0];
    if (const auto split = input.find('\0'); split != std::string_view::npos) {
        for (const char key : input.substr(0, split))
            press(model, static_cast<unsigned char>(key));
        text = input.substr(split + 1);
        if (!text.empty()) {
            locale = &LOCALES.at(static_cast<unsigned char>(text.front()) % LOCALES.size());
            text.remove_prefix(1);
        }
    }
    std::string_view keys_after;
    if (const auto split = text.find('\0'); split != std::string_view::npos) {
        keys_after = text.substr(split + 1);
        text = text.substr(0, split);
    }
    const CalculatorState before = model.state;
    const bool accepts = model.accepts_paste(text, *locale);
    if (model.state != before)
        fail("asking whether a paste is accepted changed the state", before, model.state, text);
    const std::optional<std::string> shown = model.paste(text, *locale);
    if (shown.has_value() != accepts)
        fail("accepts_paste and paste disagree", before, model.state, text);
    check_paste(text, *locale, before, model, shown.has_value(), shown.value_or(std::string()));
    check_display(model, before, model.display(), text);
    for (const char key : keys_after) {
        const CalculatorState previous = model.state;
        check_display(model, previous, press(model, static_cast<unsigned char>(key)), text);
    }
    return 0;
}
