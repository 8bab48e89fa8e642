// SPDX-License-Identifier: MIT
/**
 * @file fuzz_model.cpp
 * @brief Drives the calculator model with arbitrary key sequences and checks its state after every
 * key.
 *
 * The input is read as keyboard text, the way the window reads key events: each
 * UTF-8 code point is one key, and "[...]" sends the enclosed code points as one
 * key text, as an input method does ("[12]", "[٣٤]"). Each key text is classified
 * by the window's rules: a text whose every character has a Unicode digit value is
 * a digit key, "." and "," the point, "+" "-" "^" "*" "x" "X" "/" the operators,
 * "!" and the letters s, c, l, r (either case) the functions and the root, "=" and
 * "\r" or "\n" Enter, "\b" and DEL Backspace; anything else is no key. Ill-formed
 * UTF-8 is skipped.
 *
 * After every key the state must be one the rules allow (see check_key); a
 * violation prints both states and aborts. An exception leaving the model
 * aborts too, as an uncaught exception does.
 */
#include "gui/model.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gui::CalculatorModel;
using gui::CalculatorState;

/// @brief Which model operation a key calls.
enum class KeyKind { digit, dot, binary, unary, equals, backspace, none };

/// @brief One key as the window hands it to the model: its operation and its text argument.
struct Key {
    KeyKind kind = KeyKind::none;
    std::string text; ///< the digit text or the operator or function symbol
};

/// @brief Every error text a committed failure can show.
constexpr std::array<std::string_view, 6> ERROR_TEXTS{
    "Err - divide by zero",    "Err - invalid input", "Err - overflow",
    "Err - invalid factorial", "Err - log domain",    "Err - invalid root",
};

constexpr std::array<std::string_view, 5> BINARY_SYMBOLS{"+", "-", "\u00D7", "\u00F7", "^"};

/// @brief The code points of well-formed UTF-8 text; an ill-formed sequence gives nothing.
std::vector<UChar32> code_points(std::string_view text) {
    std::vector<UChar32> out;
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0)
            return {};
        out.push_back(c);
    }
    return out;
}

/**
 * @brief Whether a character has a Unicode digit value, as Qt's QChar::digitValue counts it.
 * @note Decimal digits of every script and the "digit" numeric type (superscripts, circled digits).
 */
bool has_digit_value(UChar32 c) {
    const auto type = u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE);
    return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

/// @brief The key the window makes of one key text.
Key classify(std::string_view text) {
    const std::vector<UChar32> chars = code_points(text);
    if (!chars.empty() && std::all_of(chars.begin(), chars.end(), has_digit_value))
        return {KeyKind::digit, std::string(text)};
    if (text == "." || text == ",")
        return {KeyKind::dot, {}};
    if (text == "+" || text == "-" || text == "^")
        return {KeyKind::binary, std::string(text)};
    if (text == "*" || text == "x" || text == "X")
        return {KeyKind::binary, "\u00D7"};
    if (text == "/")
        return {KeyKind::binary, "\u00F7"};
    if (text == "!")
        return {KeyKind::unary, "!"};
    if (text == "s" || text == "S")
        return {KeyKind::unary, "sin"};
    if (text == "c" || text == "C")
        return {KeyKind::unary, "cos"};
    if (text == "l" || text == "L")
        return {KeyKind::unary, "log"};
    if (text == "r" || text == "R")
        return {KeyKind::unary, "\u221A"};
    if (text == "=" || text == "\r" || text == "\n")
        return {KeyKind::equals, {}};
    if (text == "\b" || text == "\x7f")
        return {KeyKind::backspace, {}};
    return {};
}

/// @brief Splits fuzz input into key texts: one code point each, or a "[...]" group as one.
std::vector<std::string_view> key_texts(std::string_view input) {
    std::vector<std::string_view> keys;
    const auto length = static_cast<int32_t>(input.size());
    int32_t i = 0;
    while (i < length) {
        if (input[static_cast<std::size_t>(i)] == '[') {
            const auto close = input.find(']', static_cast<std::size_t>(i) + 1);
            const auto end = close == std::string_view::npos ? input.size() : close;
            const auto begin = static_cast<std::size_t>(i) + 1;
            if (end > begin)
                keys.push_back(input.substr(begin, end - begin));
            i = static_cast<int32_t>(std::min(end + 1, input.size()));
            continue;
        }
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(input.data(), i, length, c);
        if (c >= 0)
            keys.push_back(
                input.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return keys;
}

/// @brief The text without its last code point (an ill-formed byte counts as one).
std::string without_last_code_point(const std::string& text) {
    if (text.empty())
        return text;
    auto end = static_cast<int32_t>(text.size());
    U8_BACK_1(reinterpret_cast<const uint8_t*>(text.data()), 0, end);
    return text.substr(0, static_cast<std::size_t>(end));
}

/// @brief Whether a text is a number as the formatter writes one: "-12", "0.5", "1e-05", "1.5e10".
bool is_number_text(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

/// @brief Whether a text is one of the error texts a committed failure shows.
bool is_error_text(std::string_view text) {
    return std::find(ERROR_TEXTS.begin(), ERROR_TEXTS.end(), text) != ERROR_TEXTS.end();
}

/// @brief Whether the state is the one every commit leaves: the calculation ended.
bool is_committed(const CalculatorState& s) {
    return s.last_was_result && !s.operand1 && !s.operator_ && !s.awaiting_second &&
           !s.in_root_mode && s.root_radicand.empty() && s.root_degree_input.empty();
}

/// @brief A state field by field, for the report of a violation.
void print_state(const char* name, const CalculatorState& s) {
    std::fprintf(stderr,
                 "%s: current_input=\"%s\" operand1=%s%.17g operator=\"%s\" awaiting_second=%d "
                 "last_was_result=%d in_root_mode=%d root_radicand=\"%s\" "
                 "root_degree_input=\"%s\"\n",
                 name, s.current_input.c_str(), s.operand1 ? "" : "(none) ",
                 s.operand1.value_or(0.0), s.operator_.value_or("(none)").c_str(),
                 s.awaiting_second, s.last_was_result, s.in_root_mode, s.root_radicand.c_str(),
                 s.root_degree_input.c_str());
}

/**
 * @brief Checks the state after one key against the rules of that key and the rules every state
 * obeys.
 * @param key the key pressed
 * @param before the state before it
 * @param model the model after it
 * @param shown the display text the operation returned
 */
void check_key(const Key& key, const CalculatorState& before, const CalculatorModel& model,
               const std::string& shown) {
    const CalculatorState& after = model.state;
    const auto expect = [&](bool ok, const char* rule) {
        if (ok)
            return;
        std::fprintf(stderr, "model rule broken: %s\nkey kind %d, text \"%s\"\n", rule,
                     static_cast<int>(key.kind), key.text.c_str());
        print_state("before", before);
        print_state("after ", after);
        std::fprintf(stderr, "shown: \"%s\"\n", shown.c_str());
        std::abort();
    };

    // Every state.
    expect(!shown.empty(), "the display text is never empty");
    expect(shown == model.display(), "an operation returns what display() then shows");
    expect(!after.current_input.empty(), "the entry is never empty");
    expect(after.operand1.has_value() == after.operator_.has_value(),
           "a pending step has both its first operand and its operator");
    expect(!after.operator_ || std::find(BINARY_SYMBOLS.begin(), BINARY_SYMBOLS.end(),
                                         *after.operator_) != BINARY_SYMBOLS.end(),
           "the pending operator is one of the five binary symbols");
    expect(!after.awaiting_second || after.operator_, "awaiting_second needs a pending operator");
    expect(!(after.awaiting_second && after.last_was_result),
           "awaiting_second and last_was_result are never both set");
    if (after.in_root_mode) {
        expect(!after.awaiting_second && !after.last_was_result,
               "root entry mode clears both flags");
        expect(shown == CalculatorModel::_to_superscript(after.root_degree_input) + "\u221A" +
                            after.root_radicand,
               "root entry mode shows the superscript degree, the root sign and the radicand");
    } else {
        expect(after.root_radicand.empty() && after.root_degree_input.empty(),
               "outside root entry mode both root texts are empty");
        expect(shown == after.current_input, "outside root entry mode the entry is shown");
    }
    const std::vector<UChar32> degree = code_points(after.root_degree_input);
    expect(after.root_degree_input.empty() || !degree.empty(),
           "the root degree is well-formed text");
    expect(degree.size() <= CalculatorModel::MAX_ROOT_DEGREE_DIGITS,
           "the root degree has at most two digits");
    expect(std::all_of(degree.begin(), degree.end(), has_digit_value),
           "the root degree holds digits only");
    expect(degree.empty() || u_getNumericValue(degree.front()) != 0.0,
           "the root degree has no leading zero");

    // The rules of the key.
    const bool pending_step = before.operator_ && before.operand1 && !before.awaiting_second;
    const bool same_pending =
        after.operand1 == before.operand1 && after.operator_ == before.operator_;
    switch (key.kind) {
    case KeyKind::digit:
        if (before.in_root_mode) {
            // The key's digits are taken one at a time: a digit is ignored when the
            // degree is full or when it is a leading zero, and appended otherwise.
            CalculatorState expected = before;
            for (const UChar32 c : code_points(key.text)) {
                std::vector<UChar32> so_far = code_points(expected.root_degree_input);
                if (so_far.size() >= CalculatorModel::MAX_ROOT_DEGREE_DIGITS)
                    break;
                if (so_far.empty() && u_getNumericValue(c) == 0.0)
                    continue;
                char bytes[U8_MAX_LENGTH];
                int32_t length = 0;
                U8_APPEND_UNSAFE(bytes, length, c);
                expected.root_degree_input.append(bytes, static_cast<std::size_t>(length));
            }
            expect(after == expected,
                   "a digit key in root entry mode appends its digits up to the degree's limit");
        } else {
            std::string entry = before.current_input + key.text;
            if (before.awaiting_second || before.last_was_result || before.current_input.empty() ||
                before.current_input == "0")
                entry = key.text;
            expect(after.current_input == entry, "a digit starts or extends the entry");
            expect(!after.awaiting_second && !after.last_was_result, "a digit clears both flags");
            expect(same_pending && !after.in_root_mode, "a digit keeps the pending step");
        }
        break;
    case KeyKind::dot:
        if (before.in_root_mode) {
            expect(after == before, "root entry mode ignores the point");
        } else {
            std::string entry = before.current_input;
            if (before.awaiting_second || before.last_was_result)
                entry = "0.";
            else if (entry.find('.') == std::string::npos)
                entry = (entry.empty() ? "0" : entry) + ".";
            expect(after.current_input == entry, "the point starts or extends the entry once");
            expect(!after.awaiting_second && !after.last_was_result, "the point clears both flags");
            expect(same_pending && !after.in_root_mode, "the point keeps the pending step");
        }
        break;
    case KeyKind::backspace:
        if (before.in_root_mode && !before.root_degree_input.empty()) {
            CalculatorState expected = before;
            expected.root_degree_input = without_last_code_point(before.root_degree_input);
            expect(after == expected, "backspace removes the degree's last digit");
        } else if (before.in_root_mode) {
            expect(after.current_input ==
                       (before.root_radicand.empty() ? "0" : before.root_radicand),
                   "backspace on an empty degree restores the radicand");
            expect(!after.in_root_mode && !after.awaiting_second && !after.last_was_result &&
                       same_pending,
                   "backspace on an empty degree leaves root entry mode and nothing else");
        } else {
            std::string entry = "0";
            if (!before.last_was_result) {
                entry = without_last_code_point(before.current_input);
                if (entry.empty() || entry == "-")
                    entry = "0";
            }
            expect(after.current_input == entry,
                   "backspace removes one character or clears a result");
            expect(!after.last_was_result && after.awaiting_second == before.awaiting_second &&
                       same_pending,
                   "backspace never touches the pending step");
        }
        break;
    case KeyKind::binary:
        if (after.last_was_result) {
            expect(is_committed(after), "a failing operator commits");
            expect(after.current_input == "Err - invalid root" ||
                       after.current_input == "Err - divide by zero" ||
                       after.current_input == "Err - invalid input",
                   "an operator commits only an error");
        } else {
            expect(after.operator_ == key.text && after.awaiting_second && !after.in_root_mode,
                   "an operator becomes the pending one and waits for the second operand");
            expect(*after.operand1 == CalculatorModel::_parse(after.current_input),
                   "the running value is read back from the shown text");
            if (!before.in_root_mode && !pending_step)
                expect(after.current_input == before.current_input,
                       "an operator with nothing to carry out keeps the entry");
        }
        break;
    case KeyKind::equals:
        if (!before.in_root_mode && !(before.operand1 && before.operator_))
            expect(after == before, "= with nothing pending changes nothing");
        else
            expect(is_committed(after), "= commits");
        break;
    case KeyKind::unary:
        if (key.text != "\u221A") {
            expect(is_committed(after), "a function commits");
        } else if (after.last_was_result) {
            expect(before.in_root_mode && is_committed(after) &&
                       after.current_input == "Err - invalid root",
                   "a second root key commits only an invalid root");
        } else {
            expect(after.in_root_mode && after.root_degree_input.empty() && same_pending,
                   "the root key starts a root with no degree and keeps the pending step");
            expect(before.in_root_mode || after.root_radicand == before.current_input,
                   "the root key takes the shown entry as radicand");
            expect(after.root_radicand == after.current_input,
                   "the radicand is the entry it was taken from");
        }
        break;
    case KeyKind::none:
        break;
    }
    if (is_committed(after) && !(key.kind == KeyKind::equals && after == before))
        expect(is_error_text(after.current_input) || is_number_text(after.current_input),
               "a commit shows a number or one of the error texts");
}

} // namespace

/// @brief libFuzzer entry point: plays the input as keys on a fresh model.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CalculatorModel model;
    for (const std::string_view text : key_texts(input)) {
        const Key key = classify(text);
        const CalculatorState before = model.state;
        std::string shown;
        switch (key.kind) {
        case KeyKind::digit:
            shown = model.push_digit(key.text);
            break;
        case KeyKind::dot:
            shown = model.push_dot();
            break;
        case KeyKind::binary:
            shown = model.push_binary_op(key.text);
            break;
        case KeyKind::unary:
            shown = model.push_unary_op(key.text);
            break;
        case KeyKind::equals:
            shown = model.evaluate();
            break;
        case KeyKind::backspace:
            shown = model.backspace();
            break;
        case KeyKind::none:
            continue;
        }
        check_key(key, before, model, shown);
    }
    return 0;
}
