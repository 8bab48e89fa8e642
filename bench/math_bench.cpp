// SPDX-License-Identifier: MIT
/**
 * @file math_bench.cpp
 * @brief Cost of the factorial key: the library's exact factorial and the display text made of it.
 *
 * The calculator shows a large factorial in exponent form, its first ten digits
 * and its decimal digit count, which engine::number_text::format_large_int gets by
 * dividing off all but a dozen leading digits rather than writing the whole
 * number out. The bound math_lib::MAX_FACTORIAL_ARGUMENT is chosen from these
 * figures: the whole key press should stay well inside one screen frame (16 ms).
 * Writing every digit (mpz_get_str) is timed beside it, as the cost that division
 * saves.
 */
#include "engine/number_text.h"
#include "math_lib/operations.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstring>
#include <variant>

namespace {

/// @brief The exact factorial of @p n, as a whole number.
math_lib::Whole factorial_of(unsigned long n) {
    return std::get<math_lib::Whole>(*math_lib::factorial(math_lib::Whole(n)));
}

/// @brief The length of the full decimal text, which mpz_get_str writes digit by digit.
std::size_t full_text_length(const math_lib::Whole& value) {
    char* text = mpz_get_str(nullptr, 10, value.get_mpz_t());
    const std::size_t length = std::strlen(text);
    void (*free_function)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &free_function);
    free_function(text, length + 1);
    return length;
}

/// @brief Times the library's exact factorial of the argument alone.
void factorial_only(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(math_lib::factorial(n));
    }
}

/// @brief Times the calculator's display text of a precomputed factorial.
void format_large_int(benchmark::State& state) {
    const math_lib::Whole value = factorial_of(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::number_text::format_large_int(value));
    }
}

/// @brief Times the factorial and its display text together, as the factorial key does.
void factorial_and_format_large_int(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        const math_lib::Result result = math_lib::factorial(n);
        benchmark::DoNotOptimize(
            engine::number_text::format_large_int(std::get<math_lib::Whole>(*result)));
    }
}

/// @brief Times writing a precomputed factorial's every digit, which format_large_int avoids.
void full_decimal_text(benchmark::State& state) {
    const math_lib::Whole value = factorial_of(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(full_text_length(value));
    }
}

/// @brief The bound itself, and smaller arguments to show how the cost grows.
void arguments(benchmark::internal::Benchmark* benchmark) {
    for (const long n : {10'000L, 25'000L, 50'000L}) {
        benchmark->Arg(n);
    }
    benchmark->Arg(static_cast<long>(math_lib::MAX_FACTORIAL_ARGUMENT));
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(factorial_only)->Apply(arguments);
BENCHMARK(format_large_int)->Apply(arguments);
BENCHMARK(factorial_and_format_large_int)->Apply(arguments);
BENCHMARK(full_decimal_text)->Apply(arguments);
