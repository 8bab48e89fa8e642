// SPDX-License-Identifier: MIT
/**
 * @file model.cpp
 * @brief The calculator's key rules: entry editing, evaluation, root entry mode and pasting.
 */
#include "engine/model.h"

#include "engine/key_table.h"
#include "engine/unicode_text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

/**
 * @brief Whether @p text is a number: anything else on the display is an error text,
 *        "∞", "-∞" or "Error", which the editing keys never cut into.
 */
bool is_number(std::string_view text) {
    return number_text::read_decimal(text).has_value();
}

/// @brief Whether an entry already has its exponent, after which no point may follow.
bool has_exponent(std::string_view entry) {
    return entry.find_first_of("eE") != std::string_view::npos;
}

} // namespace

// ---------------------------------------------------------------------------
// Entry editing
// ---------------------------------------------------------------------------

std::string CalculatorModel::display() const {
    if (state.in_root_mode) {
        return _render_root_display();
    }
    return state.current_input.empty() ? std::string("0") : state.current_input;
}

std::string CalculatorModel::push_digit(std::string_view digit) {
    _new_value = false;
    _completed.clear();
    // Only decimal digits are digits: a superscript "²" would show as a digit
    // and then read as no number at all. The key's text is split once, for the check
    // and for the degree alike.
    const std::vector<unicode::CodePoint> digits = unicode::split_code_points(digit);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](const auto& c) {
            return unicode::decimal_digit_value(c.value) >= 0;
        })) {
        return display();
    }

    if (state.in_root_mode) {
        // A key may carry several digits at once; each is taken as if typed alone, so
        // the degree keeps at most two digits and never starts with a zero of any script.
        std::string& degree = state.root_degree_input;
        std::size_t degree_digits = unicode::code_point_count(degree);
        for (const unicode::CodePoint& c : digits) {
            if (degree_digits >= MAX_ROOT_DEGREE_DIGITS) {
                break;
            }
            if (degree.empty() && unicode::decimal_digit_value(c.value) == 0) {
                continue;
            }
            degree.append(c.bytes);
            ++degree_digits;
        }
        return _render_root_display();
    }

    if (state.awaiting_second || state.last_was_result) {
        state.current_input = std::string(digit);
        state.awaiting_second = false;
        state.last_was_result = false;
        _new_value = true;
    } else if (state.current_input.empty() || state.current_input == "0") {
        state.current_input = std::string(digit);
    } else {
        state.current_input.append(digit);
    }
    return state.current_input;
}

std::string CalculatorModel::push_dot() {
    _new_value = false;
    _completed.clear();
    if (state.in_root_mode) {
        return _render_root_display();
    }

    if (state.awaiting_second || state.last_was_result) {
        state.current_input = "0.";
        state.awaiting_second = false;
        state.last_was_result = false;
        _new_value = true;
    } else if (state.current_input.find('.') == std::string::npos &&
               !has_exponent(state.current_input)) {
        if (state.current_input.empty()) {
            state.current_input.push_back('0');
        }
        state.current_input.push_back('.');
    }
    return state.current_input;
}

std::string CalculatorModel::backspace() {
    _new_value = false;
    _completed.clear();
    if (state.in_root_mode) {
        if (!state.root_degree_input.empty()) {
            unicode::remove_last_code_point(state.root_degree_input);
            return _render_root_display();
        }
        state.current_input = state.root_radicand.empty() ? std::string("0") : state.root_radicand;
        state.awaiting_second = state.root_awaiting_second;
        state.last_was_result = state.root_last_was_result;
        _exit_root_mode();
        return state.current_input;
    }

    // A result is cleared whole, and so is an error text, "∞", "-∞" or "Error" shown as
    // the first operand after an operator: none of them is a number to cut into.
    std::string& entry = state.current_input;
    if (state.last_was_result || !is_number(entry)) {
        entry.clear();
    }
    state.last_was_result = false;
    // Cutting one character may leave "2e", "-2.5e-" or "-."; those go back to the number before.
    unicode::remove_last_code_point(entry);
    while (!entry.empty() && !is_number(entry)) {
        unicode::remove_last_code_point(entry);
    }
    if (entry.empty()) {
        entry.push_back('0');
    }
    return entry;
}

// ---------------------------------------------------------------------------
// Pasting
// ---------------------------------------------------------------------------

bool CalculatorModel::accepts_paste(std::string_view text, const NumberLocale& locale) const {
    return state.in_root_mode ? read_pasted_degree(text).has_value()
                              : read_pasted_number(text, locale).has_value();
}

std::optional<std::string> CalculatorModel::paste(std::string_view text,
                                                  const NumberLocale& locale) {
    // Even a refused paste completes nothing: the last key's calculations are not told twice.
    _completed.clear();
    if (state.in_root_mode) {
        const std::optional<std::string> digits = read_pasted_degree(text);
        return digits ? std::optional(push_digit(*digits)) : std::nullopt;
    }
    std::optional<std::string> entry = read_pasted_number(text, locale);
    if (!entry) {
        return std::nullopt;
    }
    state.current_input = std::move(*entry);
    state.awaiting_second = false;
    state.last_was_result = false;
    _new_value = true;
    return state.current_input;
}

// ---------------------------------------------------------------------------
// Number text
// ---------------------------------------------------------------------------

double CalculatorModel::_parse(std::string_view text) {
    return number_text::read_display(text);
}

std::string CalculatorModel::_fmt(const math_lib::Value& value) {
    return number_text::format_value(value);
}

std::string CalculatorModel::_format_large_int(const math_lib::Whole& value) {
    return number_text::format_large_int(value);
}

std::string CalculatorModel::_compact_exp(std::string_view text) {
    return number_text::compact_exp(text);
}

std::string CalculatorModel::_format_error(std::optional<std::string_view> reason) {
    return number_text::format_error(reason);
}

std::string CalculatorModel::_to_superscript(std::string_view digits) {
    return number_text::to_superscript(digits);
}

// ---------------------------------------------------------------------------
// Operators and evaluation
// ---------------------------------------------------------------------------

math_lib::Result CalculatorModel::_apply_binary(std::string_view op, double lhs, double rhs) {
    const auto entry = std::find_if(BINARY_OPS.begin(), BINARY_OPS.end(),
                                    [op](const auto& candidate) { return candidate.first == op; });
    if (entry == BINARY_OPS.end()) {
        return std::nullopt;
    }
    return _safe_call(entry->second, math_lib::Value(lhs), math_lib::Value(rhs));
}

CalculatorModel::StepOutcome CalculatorModel::_carry_out_pending_step() const {
    const double val2 = _parse(state.current_input);
    if (*state.operator_ == "\u00F7" && val2 == 0.0) {
        return {std::nullopt, "divide by zero"};
    }
    math_lib::Result value = _apply_binary(*state.operator_, *state.operand1, val2);
    if (!value) {
        return {std::nullopt, "invalid input"};
    }
    return {std::move(value), {}};
}

std::string CalculatorModel::_commit(const math_lib::Result& result,
                                     std::optional<std::string_view> error_reason) {
    const auto* real = result ? std::get_if<math_lib::Real>(&*result) : nullptr;
    if (!result) {
        state.current_input = _format_error(error_reason);
    } else if (real && std::isinf(*real)) {
        state.current_input = _format_error("overflow");
    } else if (real && std::isnan(*real)) {
        state.current_input = _format_error("invalid input");
    } else {
        state.current_input = _fmt(*result);
    }
    state.operand1.reset();
    state.operator_.reset();
    state.awaiting_second = false;
    state.last_was_result = true;
    _exit_root_mode();
    _new_value = true;
    return state.current_input;
}

std::string CalculatorModel::push_binary_op(std::string_view op) {
    _new_value = state.in_root_mode;
    _completed.clear();
    if (state.in_root_mode && !_finish_root()) {
        return state.current_input;
    }

    if (state.operator_ && state.operand1 && !state.awaiting_second) {
        const StepOutcome step = _carry_out_pending_step();
        Calculation done = _pending_step();
        if (!step.value) {
            _commit(std::nullopt, step.error_reason);
            _record_step(std::move(done), state.current_input);
            return state.current_input;
        }
        // Shown without committing, so "∞", "-∞" and "Error" can appear, and be re-read below.
        state.current_input = _fmt(*step.value);
        _record_step(std::move(done), state.current_input);
        _new_value = true;
    }
    state.operand1 = _parse(state.current_input);
    _first_operand.emplace(*state.operand1, state.current_input);
    state.operator_ = std::string(op);
    state.awaiting_second = true;
    state.last_was_result = false;
    return state.current_input;
}

std::string CalculatorModel::evaluate() {
    // "=" always answers with the value shown, the same one or a new one.
    _new_value = true;
    _completed.clear();
    if (state.in_root_mode) {
        // The root alone is committed; a pending binary step is dropped.
        const math_lib::Result root_value = _finish_root();
        if (!root_value) {
            return state.current_input;
        }
        // Committed, a root too large for a real shows "Err - overflow", not the "∞" an
        // operator would go on with.
        _completed.back().result = _commit(root_value);
        return state.current_input;
    }

    if (!state.operand1 || !state.operator_) {
        return state.current_input;
    }
    const StepOutcome step = _carry_out_pending_step();
    Calculation done = _pending_step();
    _commit(step.value, step.error_reason);
    _record_step(std::move(done), state.current_input);
    return state.current_input;
}

std::string CalculatorModel::push_unary_op(std::string_view op) {
    // Every function answers with a result or an error, and "√" with the root to enter.
    _new_value = true;
    _completed.clear();
    if (op == "\u221A") {
        return _handle_root_key();
    }
    if (state.in_root_mode && !_finish_root()) {
        return state.current_input;
    }
    std::string operand = state.current_input;
    std::string shown = _apply_function(op);
    if (op == keys::symbol::factorial || op == keys::symbol::sine || op == keys::symbol::cosine ||
        op == keys::symbol::logarithm) {
        _completed.push_back({std::string(op), {std::move(operand)}, shown});
    }
    return shown;
}

std::string CalculatorModel::_apply_function(std::string_view op) {
    const double val = _parse(state.current_input);
    math_lib::Result result;
    if (op == "!") {
        if (!std::isfinite(val) || std::trunc(val) != val || val < 0.0) {
            return _commit(std::nullopt, "invalid factorial");
        }
        result = _safe_call(math_lib::factorial, math_lib::Value(math_lib::Whole(val)));
    } else if (op == "sin") {
        result = _safe_call(math_lib::sin, math_lib::Value(val));
    } else if (op == "cos") {
        result = _safe_call(math_lib::cos, math_lib::Value(val));
    } else if (op == "log") {
        if (val <= 0.0) {
            return _commit(std::nullopt, "log domain");
        }
        result = math_lib::Value(std::log10(val));
    }
    if (!result) {
        return _commit(std::nullopt, "invalid input");
    }
    return _commit(result);
}

// ---------------------------------------------------------------------------
// Root entry mode
// ---------------------------------------------------------------------------

math_lib::Result CalculatorModel::_finish_root() {
    Calculation root{
        std::string(keys::symbol::root), {state.root_radicand, state.root_degree_input}, {}};
    math_lib::Result root_value = _evaluate_root_mode();
    if (!root_value) {
        _commit(std::nullopt, "invalid root");
        root.result = state.current_input;
        _completed.push_back(std::move(root));
        return std::nullopt;
    }
    _exit_root_mode();
    state.current_input = _fmt(*root_value);
    root.result = state.current_input;
    _completed.push_back(std::move(root));
    return root_value;
}

Calculation CalculatorModel::_pending_step() const {
    // The state keeps the first operand as a number alone; its text is the one the operator
    // took, unless the state was set from outside with another number.
    const double first = *state.operand1;
    const bool taken = _first_operand && (_first_operand->first == first ||
                                          (std::isnan(_first_operand->first) && std::isnan(first)));
    return {*state.operator_,
            {taken ? _first_operand->second : _fmt(math_lib::Value(first)), state.current_input},
            {}};
}

void CalculatorModel::_record_step(Calculation step, std::string result) {
    const auto known = std::find_if(BINARY_OPS.begin(), BINARY_OPS.end(),
                                    [&step](const auto& op) { return op.first == step.operation; });
    if (known == BINARY_OPS.end()) {
        return;
    }
    step.result = std::move(result);
    _completed.push_back(std::move(step));
}

std::string CalculatorModel::_handle_root_key() {
    if (state.in_root_mode) {
        if (!_finish_root()) {
            return state.current_input;
        }
        // The finished root is a result: cancelling the next root must not let digits extend it.
        state.awaiting_second = false;
        state.last_was_result = true;
    }
    state.root_radicand = state.current_input;
    state.root_degree_input.clear();
    state.root_awaiting_second = state.awaiting_second;
    state.root_last_was_result = state.last_was_result;
    state.in_root_mode = true;
    state.last_was_result = false;
    state.awaiting_second = false;
    return _render_root_display();
}

math_lib::Result CalculatorModel::_evaluate_root_mode() const {
    // The radicand is read strictly: "∞", "Error" and error texts are no radicand.
    const std::optional<double> radicand = state.root_radicand.empty()
                                               ? std::optional<double>(0.0)
                                               : number_text::read_decimal(state.root_radicand);
    if (!radicand) {
        return std::nullopt;
    }
    const std::optional<math_lib::Whole> degree =
        state.root_degree_input.empty() ? std::optional<math_lib::Whole>(2)
                                        : number_text::read_whole(state.root_degree_input);
    if (!degree || *degree < 1) {
        return std::nullopt;
    }
    if (*radicand < 0.0 && mpz_even_p(degree->get_mpz_t()) != 0) {
        return std::nullopt;
    }
    return _safe_call(math_lib::root, math_lib::Value(*radicand), math_lib::Value(*degree));
}

void CalculatorModel::_exit_root_mode() {
    state.in_root_mode = false;
    state.root_radicand.clear();
    state.root_degree_input.clear();
    state.root_awaiting_second = false;
    state.root_last_was_result = false;
}

std::string CalculatorModel::_render_root_display() const {
    return _to_superscript(state.root_degree_input) + "\u221A" + state.root_radicand;
}

} // namespace engine
