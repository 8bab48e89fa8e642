// SPDX-License-Identifier: MIT
/**
 * @file math_bench.cpp
 * @brief Cost of the factorial key: the exact factorial and the calculator's formatting of it.
 *
 * The calculator shows a large factorial by its decimal digit count and its first ten
 * digits, which it takes from the full decimal text (mpz_get_str). The bound
 * math_lib::MAX_FACTORIAL_ARGUMENT is chosen from these figures: the whole key press
 * should stay well inside one screen frame (16 ms).
 */
#include "math_lib/operations.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

/// @brief Digit count and first ten digits as the calculator gets them.
struct Shown {
    std::size_t digits;
    std::string leading;
};

/// @brief The calculator's way: the full decimal text, its length and first ten characters.
Shown shown_from_full_text(const math_lib::Whole& value) {
    char* text = mpz_get_str(nullptr, 10, value.get_mpz_t());
    const std::size_t length = std::strlen(text);
    Shown shown{length, std::string(text, length < 10 ? length : 10)};
    void (*free_function)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &free_function);
    free_function(text, length + 1);
    return shown;
}

/**
 * @brief The same two figures without writing the whole text, for comparison.
 * @note mpz_sizeinbase overestimates the digit count by at most one; dividing by a
 *       power of ten leaves the leading eleven or twelve digits, whose count settles it.
 */
Shown shown_from_leading_quotient(const math_lib::Whole& value) {
    const std::size_t estimate = mpz_sizeinbase(value.get_mpz_t(), 10);
    if (estimate <= 20) {
        return shown_from_full_text(value);
    }
    math_lib::Whole scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, estimate - 11);
    const math_lib::Whole quotient = value / scale;
    const std::string leading = quotient.get_str();
    return Shown{estimate - 11 + leading.size(), leading.substr(0, 10)};
}

/// @brief The exact factorial of @p n, as a whole number.
math_lib::Whole factorial_of(unsigned long n) {
    return std::get<math_lib::Whole>(*math_lib::factorial(math_lib::Whole(n)));
}

/// @brief Times the library's exact factorial of the argument alone.
void factorial_only(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(math_lib::factorial(n));
    }
}

/// @brief Times the digit count and first ten digits from a precomputed factorial's full text.
void format_full_text(benchmark::State& state) {
    const math_lib::Whole value = factorial_of(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(shown_from_full_text(value));
    }
}

/// @brief Times the factorial and its full-text figures together, as the factorial key does.
void factorial_and_format_full_text(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        const math_lib::Result result = math_lib::factorial(n);
        benchmark::DoNotOptimize(shown_from_full_text(std::get<math_lib::Whole>(*result)));
    }
}

/// @brief Times the factorial and its figures from the leading quotient, for comparison.
void factorial_and_format_leading_quotient(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) {
        const math_lib::Result result = math_lib::factorial(n);
        benchmark::DoNotOptimize(shown_from_leading_quotient(std::get<math_lib::Whole>(*result)));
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
BENCHMARK(format_full_text)->Apply(arguments);
BENCHMARK(factorial_and_format_full_text)->Apply(arguments);
BENCHMARK(factorial_and_format_leading_quotient)->Apply(arguments);
