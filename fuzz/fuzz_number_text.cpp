// SPDX-License-Identifier: MIT
/**
 * @file fuzz_number_text.cpp
 * @brief Checks the model's number text both ways: formatting then reading, and reading alone.
 *
 * The first input byte picks the property:
 * - even: the next eight bytes are a double x. For every finite x below 10^10 in
 *   magnitude, _parse(_fmt(x)) == x rounded to ten significant digits. The
 *   reference is computed without the model: printf's %.9e in the C locale (ten
 *   significant digits, rounded to nearest) read back with strtod. Whole values
 *   below 10^10 have at most ten digits and are written exactly; tiny and
 *   subnormal values keep ten significant digits in %.10g's exponent form; and
 *   _fmt writes negative zero as "0", which == accepts as equal to -0.0. And
 *   the display text of every x has a spoken form that display_invariant.h allows.
 * - odd: the rest is a text. _parse never fails on it; "∞", "-∞" and "Error",
 *   the texts shown for them, read as +∞, −∞ and not-a-number; an ASCII text reads
 *   as strtod reads it when it is a decimal number as a whole (white space around
 *   it, sign, digits with at most one point, optional exponent), and as 0.0 otherwise.
 */
#include "display_invariant.h"
#include "engine/model.h"
#include "engine/spoken_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using engine::CalculatorModel;

/// @brief x rounded to ten significant digits, by the C library alone.
double rounded_to_ten_digits(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9e", x);
    return std::strtod(buffer, nullptr);
}

/// @brief Aborts unless the display text of x has a spoken form a speech engine reads as words.
void check_spoken(double x) {
    const std::string text = CalculatorModel::_fmt(math_lib::Value(x));
    const char* rule = fuzz::broken_spoken_rule(text);
    if (!rule)
        return;
    std::fprintf(stderr, "spoken form broken (%s): x=%.17g shown \"%s\" spoken \"%s\"\n", rule, x,
                 text.c_str(), engine::spoken_text::spoken_form(text).c_str());
    std::abort();
}

/// @brief Aborts unless a finite x below 10^10 reads back from its text rounded to ten digits.
void check_round_trip(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= CalculatorModel::FLOAT_TRESHOLD)
        return;
    const std::string text = CalculatorModel::_fmt(math_lib::Value(x));
    const double read = CalculatorModel::_parse(text);
    const double expected = rounded_to_ten_digits(x);
    if (read == expected)
        return;
    std::fprintf(stderr,
                 "number text broken: x=%.17g (%a) shown \"%s\" reads %.17g, expected %.17g\n", x,
                 x, text.c_str(), read, expected);
    std::abort();
}

/// @brief Whether @p c is ASCII white space, as isspace has it in the C locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// @brief Whether @p c is an ASCII digit.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// @brief The decimal number inside ASCII white space, or nothing when the text is no such number.
std::optional<std::string> decimal_body(std::string_view text) {
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa_digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        ++mantissa_digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i)
            ++mantissa_digits;
    if (mantissa_digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent_digits = 0;
        for (; i < text.size() && is_digit(text[i]); ++i)
            ++exponent_digits;
        if (exponent_digits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return std::string(text);
}

/// @brief Reads any text; aborts unless an ASCII one reads as strtod reads its number, or 0.0.
void check_reading(std::string_view text) {
    const double read = CalculatorModel::_parse(text);
    double expected = 0.0;
    if (text == "\u221E") {
        expected = HUGE_VAL;
    } else if (text == "-\u221E") {
        expected = -HUGE_VAL;
    } else if (text == "Error") {
        if (std::isnan(read))
            return;
        expected = std::nan("");
    } else {
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80)
                return;
        const std::optional<std::string> body = decimal_body(text);
        expected = body ? std::strtod(body->c_str(), nullptr) : 0.0;
    }
    if (read == expected)
        return;
    std::fprintf(stderr, "number reading broken: \"%.*s\" reads %.17g, expected %.17g\n",
                 static_cast<int>(text.size()), text.data(), read, expected);
    std::abort();
}

} // namespace

/// @brief libFuzzer entry point: the first byte chooses the property, the rest is its input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0) {
        if (size < 1 + sizeof(double))
            return 0;
        double x = 0.0;
        std::memcpy(&x, data + 1, sizeof x);
        check_round_trip(x);
        check_spoken(x);
    } else {
        check_reading(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    return 0;
}
