// SPDX-License-Identifier: MIT
/**
 * @file fuzz_model.cpp
 * @brief Drives the calculator model with arbitrary key sequences and checks its state after every
 * key.
 *
 * The input is read as keyboard text, the way the window reads key events: each
 * UTF-8 code point is one key, and "[...]" sends the enclosed code points as one
 * key text, as an input method does ("[12]", "[٣٤]"). Each key text is looked up
 * in the window's own key table (engine/key_table.h), a key known by its code being
 * written as the text its event carries ("\r" Return, "\b" Backspace). A text
 * that is no key goes to push_digit all the same, which must then change nothing,
 * so that superscripts, circled digits and letters prove to be no digits to the
 * model either. Ill-formed UTF-8 is skipped.
 *
 * After every key the state must be one the rules allow (see check_key), the
 * display one that display_invariant.h allows, and the calculations the key completed
 * the ones it carried out, as the display showed them (see check_completed); a violation
 * prints both states and aborts. An exception leaving the model aborts too, as an
 * uncaught exception does.
 */
#include "display_invariant.h"
#include "engine/history.h"
#include "engine/key_table.h"
#include "engine/model.h"
#include "engine/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::CalculatorModel;
using engine::CalculatorState;
using engine::keys::KeySignal;

/// @brief One key as the window hands it to the model: its signal and the text it carries.
struct Key {
    std::optional<KeySignal> signal; ///< nothing for a text the window sends no signal for
    std::string text; ///< the digit text, the operator or function symbol, or the text typed
};

/// @brief The operators the binary keys send.
constexpr auto BINARY_SYMBOLS = engine::keys::symbols_sent<KeySignal::binary>();

/// @brief The code points of well-formed UTF-8 text; an ill-formed sequence gives nothing.
std::u32string code_points(std::string_view text) {
    return engine::unicode::decode_utf8(text).value_or(std::u32string());
}

/**
 * @brief The key whose event carries @p text, as the inputs write a key known by its code.
 * @return the first CodeKey typing exactly @p text, or KeyCode::none
 * @note The window reads a key event's code itself; only these inputs, which hold
 *       text alone, need the code found from the text.
 */
engine::keys::KeyCode code_typing(std::string_view text) {
    const auto& keys = engine::keys::CODE_KEYS;
    const auto key = std::find_if(keys.begin(), keys.end(), [text](const engine::keys::CodeKey& k) {
        return !k.typed_text.empty() && k.typed_text == text;
    });
    return key == keys.end() ? engine::keys::KeyCode::none : key->code;
}

/// @brief The key the window makes of one key text.
Key classify(std::string_view text) {
    const auto command = engine::keys::key_command(text, code_typing(text));
    if (!command)
        return {std::nullopt, std::string(text)};
    return {command->signal, std::string(command->symbol)};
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
std::string without_last_code_point(std::string text) {
    engine::unicode::remove_last_code_point(text);
    return text;
}

/**
 * @brief What backspace leaves of an entry or a shown first operand: one character less,
 *        then cut back until a number is left, and "0" when nothing is.
 * @note A text that is no number (an error text, "∞", "-∞", "Error") is cleared whole.
 */
std::string edited_by_backspace(const std::string& text) {
    if (!fuzz::strict_number(text))
        return "0";
    std::string left = without_last_code_point(text);
    while (!left.empty() && !fuzz::strict_number(left))
        left = without_last_code_point(left);
    return left.empty() ? "0" : left;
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
                 "root_degree_input=\"%s\" root_awaiting_second=%d root_last_was_result=%d\n",
                 name, s.current_input.c_str(), s.operand1 ? "" : "(none) ",
                 s.operand1.value_or(0.0), s.operator_.value_or("(none)").c_str(),
                 s.awaiting_second, s.last_was_result, s.in_root_mode, s.root_radicand.c_str(),
                 s.root_degree_input.c_str(), s.root_awaiting_second, s.root_last_was_result);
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
                     key.signal ? static_cast<int>(*key.signal) : -1, key.text.c_str());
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
           "the pending operator is one that a key sends");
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
        expect(after.root_radicand.empty() && after.root_degree_input.empty() &&
                   !after.root_awaiting_second && !after.root_last_was_result,
               "outside root entry mode both root texts and the radicand's flags are empty");
        expect(shown == after.current_input, "outside root entry mode the entry is shown");
    }
    const std::u32string degree = code_points(after.root_degree_input);
    expect(after.root_degree_input.empty() || !degree.empty(),
           "the root degree is well-formed text");
    expect(degree.size() <= CalculatorModel::MAX_ROOT_DEGREE_DIGITS,
           "the root degree has at most two digits");
    expect(std::all_of(degree.begin(), degree.end(), fuzz::is_decimal_digit),
           "the root degree holds decimal digits only");
    expect(degree.empty() || u_charDigitValue(static_cast<UChar32>(degree.front())) != 0,
           "the root degree has no leading zero");
    if (const char* rule = fuzz::broken_display_rule(model, shown))
        expect(false, rule);

    // The rules of the key.
    const bool pending_step = before.operator_ && before.operand1 && !before.awaiting_second;
    // A pending "Error" is not-a-number, which == alone never finds equal to itself.
    const bool same_pending =
        fuzz::same_operand(after.operand1, before.operand1) && after.operator_ == before.operator_;
    // The model never hears of the help key, and a text that is no key is one it must refuse.
    switch (key.signal.value_or(KeySignal::help)) {
    case KeySignal::digit:
        if (!fuzz::is_decimal_digit_text(key.text)) {
            expect(after == before, "a key text that is not decimal digits changes nothing");
        } else if (before.in_root_mode) {
            // The key's digits are taken one at a time: a digit is ignored when the
            // degree is full or when it is a leading zero, and appended otherwise.
            CalculatorState expected = before;
            for (const char32_t c : code_points(key.text)) {
                const std::u32string so_far = code_points(expected.root_degree_input);
                if (so_far.size() >= CalculatorModel::MAX_ROOT_DEGREE_DIGITS)
                    break;
                if (so_far.empty() && u_charDigitValue(static_cast<UChar32>(c)) == 0)
                    continue;
                expected.root_degree_input += engine::unicode::encode_utf8(std::u32string(1, c));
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
    case KeySignal::point:
        if (before.in_root_mode) {
            expect(after == before, "root entry mode ignores the point");
        } else {
            std::string entry = before.current_input;
            if (before.awaiting_second || before.last_was_result)
                entry = "0.";
            else if (entry.find_first_of(".eE") == std::string::npos)
                entry = (entry.empty() ? "0" : entry) + ".";
            expect(after.current_input == entry,
                   "the point starts or extends the entry once, and never after its exponent");
            expect(!after.awaiting_second && !after.last_was_result, "the point clears both flags");
            expect(same_pending && !after.in_root_mode, "the point keeps the pending step");
        }
        break;
    case KeySignal::backspace:
        if (before.in_root_mode && !before.root_degree_input.empty()) {
            CalculatorState expected = before;
            expected.root_degree_input = without_last_code_point(before.root_degree_input);
            expect(after == expected, "backspace removes the degree's last digit");
        } else if (before.in_root_mode) {
            expect(after.current_input ==
                       (before.root_radicand.empty() ? "0" : before.root_radicand),
                   "backspace on an empty degree restores the radicand");
            expect(after.awaiting_second == before.root_awaiting_second &&
                       after.last_was_result == before.root_last_was_result,
                   "backspace on an empty degree gives the radicand back its flags");
            expect(!after.in_root_mode && same_pending,
                   "backspace on an empty degree leaves root entry mode and nothing else");
        } else {
            const std::string entry =
                before.last_was_result ? "0" : edited_by_backspace(before.current_input);
            expect(after.current_input == entry,
                   "backspace removes one character down to a number, or clears what is none");
            expect(!after.last_was_result && after.awaiting_second == before.awaiting_second &&
                       same_pending,
                   "backspace never touches the pending step");
        }
        break;
    case KeySignal::binary:
        if (after.last_was_result) {
            expect(is_committed(after), "a failing operator commits");
            expect(after.current_input == "Err - invalid root" ||
                       after.current_input == "Err - divide by zero" ||
                       after.current_input == "Err - invalid input",
                   "an operator commits only an error");
        } else {
            expect(after.operator_ == key.text && after.awaiting_second && !after.in_root_mode,
                   "an operator becomes the pending one and waits for the second operand");
            const std::optional<double> shown_operand = fuzz::shown_value(after.current_input);
            expect(shown_operand && fuzz::same_real(*after.operand1, *shown_operand),
                   "the running value is the number the shown text stands for");
            if (!before.in_root_mode && !pending_step)
                expect(after.current_input == before.current_input,
                       "an operator with nothing to carry out keeps the entry");
        }
        break;
    case KeySignal::equals:
        if (!before.in_root_mode && !(before.operand1 && before.operator_))
            expect(after == before, "= with nothing pending changes nothing");
        else
            expect(is_committed(after), "= commits");
        break;
    case KeySignal::unary:
        if (key.text != engine::keys::symbol::root) {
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
            if (before.in_root_mode)
                expect(!after.root_awaiting_second && after.root_last_was_result,
                       "a root finished by the root key is a result");
            else
                expect(after.root_awaiting_second == before.awaiting_second &&
                           after.root_last_was_result == before.last_was_result,
                       "the root key keeps the flags the radicand had");
            expect(after.root_radicand == after.current_input,
                   "the radicand is the entry it was taken from");
        }
        break;
    case KeySignal::help:
        expect(after == before, "the help key, or a text that is no key, changes nothing");
        break;
    }
    // A root cancelled by backspace gives back its radicand, which may be a root's
    // value shown as a result ("∞" included); that, and a key that changes nothing
    // after it, is no commit.
    if (is_committed(after) && key.signal != KeySignal::backspace && after != before)
        expect(fuzz::is_error_text(after.current_input) || is_number_text(after.current_input),
               "a commit shows a number or one of the error texts");
}

/// @brief How many operands a calculation of a key's symbol holds; 0 for no key's symbol.
std::size_t operand_count(std::string_view operation) {
    if (std::find(BINARY_SYMBOLS.begin(), BINARY_SYMBOLS.end(), operation) != BINARY_SYMBOLS.end())
        return 2;
    if (operation == engine::keys::symbol::root)
        return 2;
    constexpr auto functions = engine::keys::symbols_sent<KeySignal::unary>();
    return std::find(functions.begin(), functions.end(), operation) != functions.end() ? 1 : 0;
}

/**
 * @brief Checks the calculations one key completed against what the key did.
 * @param key the key pressed
 * @param before the state before it
 * @param first_shown the pending step's first operand as the display showed it when its
 *        operator was pressed, as the fuzzer saw it
 * @param model the model after the key
 * @param shown the display text the key returned
 */
void check_completed(const Key& key, const CalculatorState& before, const std::string& first_shown,
                     const CalculatorModel& model, const std::string& shown) {
    const CalculatorState& after = model.state;
    const std::vector<engine::Calculation>& done = model.completed_calculations();
    const auto expect = [&](bool ok, const char* rule) {
        if (ok)
            return;
        std::fprintf(stderr, "model rule broken: %s\nkey kind %d, text \"%s\"\n", rule,
                     key.signal ? static_cast<int>(*key.signal) : -1, key.text.c_str());
        print_state("before", before);
        print_state("after ", after);
        std::fprintf(stderr, "shown: \"%s\"\n", shown.c_str());
        for (const engine::Calculation& calculation : done)
            std::fprintf(stderr, "completed: %s\n", engine::history_line(calculation).c_str());
        std::abort();
    };

    expect(done.size() <= 2, "a key completes at most two calculations");
    for (const engine::Calculation& calculation : done) {
        const std::size_t operands = operand_count(calculation.operation);
        expect(operands != 0, "a completed calculation holds a key's operation");
        expect(calculation.operands.size() == operands,
               "a completed calculation holds as many operands as its operation takes");
        const std::vector<engine::Calculation> alone{calculation};
        const auto read = engine::history_file::read(engine::history_file::write(alone));
        expect(read.problem.empty() && read.calculations == alone,
               "a completed calculation writes to the history file and reads back equal");
    }

    // What the key finished: a root being entered, then the step or function it carried out.
    // The results are checked below, each against what took it or what the display showed.
    const bool finishes_root =
        before.in_root_mode && (key.signal == KeySignal::binary ||
                                key.signal == KeySignal::equals || key.signal == KeySignal::unary);
    std::vector<engine::Calculation> expected;
    if (finishes_root)
        expected.push_back({std::string(engine::keys::symbol::root),
                            {before.root_radicand, before.root_degree_input},
                            {}});
    // A root's value is a number, "∞" or "Error": only a failed root shows an error text.
    const bool root_failed =
        finishes_root && !done.empty() && done.front().result == "Err - invalid root";
    const std::string second =
        finishes_root && !done.empty() ? done.front().result : before.current_input;
    if (!root_failed) {
        const bool pending_step = before.operator_ && before.operand1 && !before.awaiting_second;
        const bool evaluated = key.signal == KeySignal::equals && !before.in_root_mode &&
                               before.operator_ && before.operand1;
        if ((key.signal == KeySignal::binary && pending_step) || evaluated)
            expected.push_back({*before.operator_, {first_shown, second}, {}});
        if (key.signal == KeySignal::unary && key.text != engine::keys::symbol::root)
            expected.push_back({key.text, {second}, {}});
    }
    expect(done.size() == expected.size(),
           "a key completes the root it finished and the step or function it carried out");
    for (std::size_t i = 0; i < done.size() && i < expected.size(); ++i)
        expect(done[i].operation == expected[i].operation &&
                   done[i].operands == expected[i].operands,
               "a completed calculation holds its operation and the operands the display showed");
    for (std::size_t i = 0; i + 1 < done.size(); ++i)
        expect(done[i].result == done[i + 1].operands.back(),
               "a root's result is the operand of the calculation that took it");
    if (!done.empty())
        expect(done.back().result == (after.in_root_mode ? after.root_radicand : shown),
               "the last calculation's result is what the display then showed, or the radicand "
               "of the root it starts");
}

} // namespace

/// @brief libFuzzer entry point: plays the input as keys on a fresh model.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CalculatorModel model;
    // The first operand as the display showed it when the pending operator took it.
    std::string first_shown;
    for (const std::string_view text : key_texts(input)) {
        const Key key = classify(text);
        const CalculatorState before = model.state;
        std::string shown = model.display();
        // A text that is no key is offered as digits, which the model must refuse.
        switch (key.signal.value_or(KeySignal::digit)) {
        case KeySignal::digit:
            shown = model.push_digit(key.text);
            break;
        case KeySignal::point:
            shown = model.push_dot();
            break;
        case KeySignal::binary:
            shown = model.push_binary_op(key.text);
            break;
        case KeySignal::unary:
            shown = model.push_unary_op(key.text);
            break;
        case KeySignal::equals:
            shown = model.evaluate();
            break;
        case KeySignal::backspace:
            shown = model.backspace();
            break;
        case KeySignal::help:
            break;
        }
        check_key(key, before, model, shown);
        check_completed(key, before, first_shown, model, shown);
        if (key.signal == KeySignal::binary && model.state.awaiting_second)
            first_shown = model.state.current_input;
    }
    return 0;
}
