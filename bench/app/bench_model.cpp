// SPDX-License-Identifier: MIT
/**
 * @file bench_model.cpp
 * @brief Cost of each model operation on a typical state, and of number reading and formatting.
 *
 * Every operation changes the state it runs on, so each benchmark puts the state
 * back after the operation, inside the timed loop, by the cheapest step that
 * does it: dropping the appended character (about 1 ns), or assigning a saved
 * state of short texts (BM_state_reset measures that assignment alone, to be
 * subtracted by the reader). The factorial, whose reset is negligible beside
 * it, reports milliseconds.
 */
#include "engine/model.h"

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <utility>
#include <variant>

namespace {

using engine::CalculatorModel;
using engine::CalculatorState;

/// @brief The entry of a short calculation, eight digits typed.
const std::string SHORT_ENTRY = "12345678";

/// @brief A model in the given state.
CalculatorModel model_in(CalculatorState state) {
    CalculatorModel model;
    model.state = std::move(state);
    return model;
}

/// @brief 12.5 + pending, with 3.25 typed as the second operand.
CalculatorState pending_sum() {
    CalculatorState state;
    state.current_input = "3.25";
    state.operand1 = 12.5;
    state.operator_.emplace("+");
    return state;
}

/// @brief A fresh entry @p text, nothing pending.
CalculatorState entry(std::string text) {
    CalculatorState state;
    state.current_input = std::move(text);
    return state;
}

/// @brief Root entry mode on @p radicand with degree @p degree typed.
CalculatorState root_entry(std::string radicand, std::string degree) {
    CalculatorState state;
    state.current_input = radicand;
    state.in_root_mode = true;
    state.root_radicand = std::move(radicand);
    state.root_degree_input = std::move(degree);
    return state;
}

/// @brief Times assigning the saved 12.5 + 3.25 state alone: the reset other loops include.
void BM_state_reset(benchmark::State& st) {
    const CalculatorState saved = pending_sum();
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_state_reset);

/// @brief Times a digit key on an eight-digit entry, the digit dropped again after each.
void BM_digit_short_entry(benchmark::State& st) {
    CalculatorModel model = model_in(entry(SHORT_ENTRY));
    for (auto _ : st) {
        benchmark::DoNotOptimize(model.push_digit("9"));
        model.state.current_input.pop_back();
    }
}
BENCHMARK(BM_digit_short_entry);

/// @brief Times a digit key on a 100000-digit entry with room reserved, the digit dropped again.
void BM_digit_100000_digit_entry(benchmark::State& st) {
    CalculatorModel model = model_in(entry(std::string(100000, '7')));
    model.state.current_input.reserve(100001);
    for (auto _ : st) {
        benchmark::DoNotOptimize(model.push_digit("9"));
        model.state.current_input.pop_back();
    }
}
BENCHMARK(BM_digit_100000_digit_entry);

/// @brief Times the point key on an eight-digit entry, the point dropped again after each.
void BM_point(benchmark::State& st) {
    CalculatorModel model = model_in(entry(SHORT_ENTRY));
    for (auto _ : st) {
        benchmark::DoNotOptimize(model.push_dot());
        model.state.current_input.pop_back();
    }
}
BENCHMARK(BM_point);

/// @brief Times Backspace on an eight-digit entry, the digit put back after each.
void BM_backspace(benchmark::State& st) {
    CalculatorModel model = model_in(entry(SHORT_ENTRY));
    for (auto _ : st) {
        benchmark::DoNotOptimize(model.backspace());
        model.state.current_input.push_back('8');
    }
}
BENCHMARK(BM_backspace);

/// @brief "×" on 12.5 + 3.25: carries out the sum, shows it, reads it back as the running value.
void BM_operator_carrying_out_pending_step(benchmark::State& st) {
    const CalculatorState saved = pending_sum();
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.push_binary_op("\u00D7"));
    }
}
BENCHMARK(BM_operator_carrying_out_pending_step);

/// @brief "+" on a fresh entry: nothing to carry out, the entry becomes the first operand.
void BM_operator_first(benchmark::State& st) {
    const CalculatorState saved = entry(SHORT_ENTRY);
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.push_binary_op("+"));
    }
}
BENCHMARK(BM_operator_first);

/// @brief Times "=" on 12.5 + 3.25, the state reset before each press.
void BM_equals(benchmark::State& st) {
    const CalculatorState saved = pending_sum();
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.evaluate());
    }
}
BENCHMARK(BM_equals);

/// @brief "!" on the largest argument the library computes: the exact factorial and its display
/// text.
void BM_factorial_at_bound(benchmark::State& st) {
    const CalculatorState saved = entry(std::to_string(math_lib::MAX_FACTORIAL_ARGUMENT));
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.push_unary_op("!"));
    }
    st.SetLabel("n = " + saved.current_input);
}
BENCHMARK(BM_factorial_at_bound)->Unit(benchmark::kMillisecond);

/// @brief Times the sin key on the entry 30, the state reset before each press.
void BM_sin(benchmark::State& st) {
    const CalculatorState saved = entry("30");
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.push_unary_op("sin"));
    }
}
BENCHMARK(BM_sin);

/// @brief "=" on ⁴√16 (an exact root) and on ³√2 (the real power).
void BM_root_with_degree(benchmark::State& st) {
    const CalculatorState saved = st.range(0) == 0 ? root_entry("16", "4") : root_entry("2", "3");
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.evaluate());
    }
    st.SetLabel(st.range(0) == 0 ? "4th root of 16" : "3rd root of 2");
}
BENCHMARK(BM_root_with_degree)->Arg(0)->Arg(1);

/// @brief The "√" key itself on a short entry: enters root mode.
void BM_root_key(benchmark::State& st) {
    const CalculatorState saved = entry("16");
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.push_unary_op("\u221A"));
    }
}
BENCHMARK(BM_root_key);

/// @brief Times reading six texts, from a short decimal to 100000 digits, as numbers.
void BM_parse(benchmark::State& st) {
    static const std::pair<const char*, std::string> texts[] = {
        {"short decimal", "3.25"},
        {"ten digits and sign", "-1234567.891"},
        {"compact exponent", "1.23456789e10"},
        {"Arabic-Indic digits", "\u0661\u0662.\u0665"},
        {"error text", "Err - divide by zero"},
        {"100000 digits", std::string(100000, '7')},
    };
    const auto& [name, text] = texts[st.range(0)];
    for (auto _ : st)
        benchmark::DoNotOptimize(CalculatorModel::_parse(text));
    st.SetLabel(name);
}
BENCHMARK(BM_parse)->DenseRange(0, 5);

/// @brief Times formatting five values for the display: four reals and a whole number.
void BM_fmt(benchmark::State& st) {
    static const std::pair<const char*, math_lib::Value> values[] = {
        {"real 2/3", math_lib::Value(2.0 / 3.0)},
        {"real whole 7.0", math_lib::Value(7.0)},
        {"real 12345678901.0", math_lib::Value(12345678901.0)},
        {"real 1e-05", math_lib::Value(0.00001)},
        {"whole 87178291200", math_lib::Value(math_lib::Whole(87178291200UL))},
    };
    const auto& [name, value] = values[st.range(0)];
    for (auto _ : st)
        benchmark::DoNotOptimize(CalculatorModel::_fmt(value));
    st.SetLabel(name);
}
BENCHMARK(BM_fmt)->DenseRange(0, 4);

/// @brief _fmt of the factorial at the bound alone: the part of BM_factorial_at_bound that formats.
void BM_fmt_factorial_at_bound(benchmark::State& st) {
    const math_lib::Result value =
        math_lib::factorial(math_lib::Whole(math_lib::MAX_FACTORIAL_ARGUMENT));
    for (auto _ : st)
        benchmark::DoNotOptimize(CalculatorModel::_fmt(*value));
}
BENCHMARK(BM_fmt_factorial_at_bound)->Unit(benchmark::kMillisecond);

/// @brief The library's factorial at the bound alone: the part of BM_factorial_at_bound that
/// computes.
void BM_library_factorial_at_bound(benchmark::State& st) {
    const math_lib::Value n = math_lib::Whole(math_lib::MAX_FACTORIAL_ARGUMENT);
    for (auto _ : st)
        benchmark::DoNotOptimize(math_lib::factorial(n));
}
BENCHMARK(BM_library_factorial_at_bound)->Unit(benchmark::kMillisecond);

/// @brief The longest text a paste takes: "0." and 998 sevens.
std::string longest_paste() {
    return "0." + std::string(engine::MAX_PASTE_LENGTH - 2, '7');
}

/// @brief Times pasting five texts on a fresh entry: taken, in a locale's form, or refused.
void BM_paste(benchmark::State& st) {
    static const engine::NumberLocale german{",", ".", "-", "+", "E"};
    static const std::tuple<const char*, std::string, engine::NumberLocale> texts[] = {
        {"short number", "42", {}},
        {"longest number", longest_paste(), {}},
        {"German groups", "-1.234.567,5", german},
        {"refused: longest word", std::string(engine::MAX_PASTE_LENGTH, 'x'), {}},
        {"refused: 1 MB, over the bound", std::string(1 << 20, '7'), {}},
    };
    const auto& [name, text, locale] = texts[st.range(0)];
    const CalculatorState saved = entry(SHORT_ENTRY);
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.paste(text, locale));
    }
    st.SetLabel(name);
}
BENCHMARK(BM_paste)->DenseRange(0, 4);

/// @brief Times "=" on 12.5 + the longest pasted entry: the next key reads it back in full.
void BM_equals_after_longest_paste(benchmark::State& st) {
    CalculatorState saved = pending_sum();
    saved.current_input = longest_paste();
    CalculatorModel model;
    for (auto _ : st) {
        model.state = saved;
        benchmark::DoNotOptimize(model.evaluate());
    }
}
BENCHMARK(BM_equals_after_longest_paste);

} // namespace

BENCHMARK_MAIN();
