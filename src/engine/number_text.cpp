// SPDX-License-Identifier: MIT
/**
 * @file number_text.cpp
 * @brief The strict decimal reader, the display reader and the result formatter.
 */
#include "engine/number_text.h"

#include "engine/unicode_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

namespace engine::number_text {
namespace {

template <typename... Ts> struct overloaded : Ts... { using Ts::operator()...; };
template <typename... Ts> overloaded(Ts...) -> overloaded<Ts...>;

using unicode::decimal_digit_value;

/// @brief The superscripts of the digits 0 to 9, which show a root's degree.
constexpr std::array<char32_t, 10> SUPERSCRIPT_DIGITS{
    U'\u2070', U'\u00B9', U'\u00B2', U'\u00B3', U'\u2074',
    U'\u2075', U'\u2076', U'\u2077', U'\u2078', U'\u2079',
};
using unicode::decode_utf8;
using unicode::trim;

/**
 * @brief The first decimal digits of a whole number's magnitude, and how many digits it has.
 * @param value the whole number
 * @param count how many leading digits to keep (fewer when the number is shorter)
 * @return the leading digits, truncated, and the exact number of decimal digits
 * @note Writing out every digit of a six-figure factorial costs far more than
 *       one frame; dividing by a power of ten first keeps only a dozen digits to
 *       write. mpz_sizeinbase may overstate the digit count by one, so the
 *       quotient keeps two digits more than needed and settles the exact count.
 */
std::pair<std::string, std::size_t> leading_digits(const math_lib::Whole& value,
                                                   std::size_t count) {
    math_lib::Whole magnitude = abs(value);
    const std::size_t estimate = mpz_sizeinbase(magnitude.get_mpz_t(), 10);
    const std::size_t kept = count + 2;
    std::size_t dropped = 0;
    if (estimate > kept) {
        dropped = estimate - kept;
        math_lib::Whole scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, dropped);
        mpz_tdiv_q(magnitude.get_mpz_t(), magnitude.get_mpz_t(), scale.get_mpz_t());
    }
    std::string digits = magnitude.get_str(10);
    const std::size_t digit_count = digits.size() + dropped;
    digits.resize(std::min(digits.size(), count));
    return {std::move(digits), digit_count};
}

/// @brief Appends a decimal digit to an exponent, saturating far beyond any double's range.
int64_t saturating_push(int64_t value, int digit) {
    constexpr int64_t bound = int64_t{1} << 50;
    return value >= bound ? bound : value * 10 + digit;
}

/// @brief A double written by std::to_chars, which follows printf but not the C locale.
std::string to_chars_text(double value, std::chars_format format, int precision) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return {buffer.data(), result.ptr};
}

/// @brief A double in its shortest round-trip form, for the generic text of forms.
std::string shortest_text(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

/// @brief A plain number inside a form's generic text.
std::string plain_number_text(const math_lib::Number& number) {
    return std::visit(overloaded{
                          [](const math_lib::Whole& whole) { return whole.get_str(10); },
                          [](math_lib::Real real) { return shortest_text(real); },
                      },
                      number);
}

/// @brief The display text of a real number.
std::string format_real(double value) {
    if (std::isnan(value)) {
        return std::string(NOT_A_NUMBER_TEXT);
    }
    if (std::isinf(value)) {
        return std::string(value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT);
    }
    if (std::fabs(value) >= FLOAT_TRESHOLD) {
        return compact_exp(to_chars_text(value, std::chars_format::scientific, INT_TRESHOLD - 1));
    }
    if (std::trunc(value) == value) {
        // Below 10^10 the whole value fits int64; negative zero becomes 0.
        const auto whole = static_cast<int64_t>(value);
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole);
        return {buffer.data(), result.ptr};
    }
    return to_chars_text(value, std::chars_format::general, INT_TRESHOLD);
}

} // namespace

std::optional<double> read_decimal(std::string_view text) {
    const auto decoded = decode_utf8(text);
    if (!decoded) {
        return std::nullopt;
    }
    return read_decimal(std::u32string_view(*decoded));
}

std::optional<double> read_decimal(std::u32string_view text) {
    const std::u32string_view body = trim(text);

    // The number is rewritten in ASCII for from_chars, which reads no sign "+".
    std::string ascii;
    ascii.reserve(body.size());
    std::size_t pos = 0;
    bool negative = false;
    if (pos < body.size() && (body[pos] == U'+' || body[pos] == U'-')) {
        negative = body[pos] == U'-';
        if (negative) {
            ascii.push_back('-');
        }
        ++pos;
    }

    // Decimal exponent of the first nonzero digit, to tell overflow from underflow.
    int64_t integer_digits = 0;
    int64_t leading_zeros = 0;
    bool seen_nonzero = false;
    std::size_t mantissa_digits = 0;
    bool in_fraction = false;
    for (; pos < body.size(); ++pos) {
        const char32_t c = body[pos];
        if (c == U'.' && !in_fraction) {
            in_fraction = true;
            ascii.push_back('.');
            continue;
        }
        const int d = decimal_digit_value(c);
        if (d < 0) {
            break;
        }
        ++mantissa_digits;
        if (!in_fraction) {
            ++integer_digits;
        }
        if (d != 0) {
            seen_nonzero = true;
        } else if (!seen_nonzero) {
            ++leading_zeros;
        }
        ascii.push_back(static_cast<char>('0' + d));
    }
    if (mantissa_digits == 0) {
        return std::nullopt;
    }

    int64_t exponent = 0;
    if (pos < body.size() && (body[pos] == U'e' || body[pos] == U'E')) {
        ascii.push_back('e');
        ++pos;
        bool exponent_negative = false;
        if (pos < body.size() && (body[pos] == U'+' || body[pos] == U'-')) {
            exponent_negative = body[pos] == U'-';
            ascii.push_back(static_cast<char>(body[pos]));
            ++pos;
        }
        std::size_t exponent_digits = 0;
        for (; pos < body.size(); ++pos) {
            const int d = decimal_digit_value(body[pos]);
            if (d < 0) {
                break;
            }
            ++exponent_digits;
            exponent = saturating_push(exponent, d);
            ascii.push_back(static_cast<char>('0' + d));
        }
        if (exponent_digits == 0) {
            return std::nullopt;
        }
        if (exponent_negative) {
            exponent = -exponent;
        }
    }
    if (pos != body.size()) {
        return std::nullopt;
    }

    double value = 0.0;
    const char* const end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the magnitude's order decides.
        const int64_t order = exponent + integer_digits - 1 - leading_zeros;
        const double magnitude = order >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<math_lib::Whole> read_whole(std::string_view text) {
    const auto decoded = decode_utf8(text);
    if (!decoded) {
        return std::nullopt;
    }
    std::u32string_view body = trim(*decoded);
    std::string ascii;
    if (!body.empty() && (body.front() == U'+' || body.front() == U'-')) {
        if (body.front() == U'-') {
            ascii.push_back('-');
        }
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    for (const char32_t c : body) {
        const int d = decimal_digit_value(c);
        if (d < 0) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>('0' + d));
    }
    return math_lib::Whole(ascii, 10);
}

double read_display(std::string_view text) {
    if (text == INFINITY_TEXT) {
        return std::numeric_limits<double>::infinity();
    }
    if (text == NEGATIVE_INFINITY_TEXT) {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == NOT_A_NUMBER_TEXT) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return read_decimal(text).value_or(0.0);
}

std::string format_value(const math_lib::Value& value) {
    return std::visit(overloaded{
                          [](const math_lib::Whole& whole) {
                              static const math_lib::Whole threshold(10000000000UL);
                              return mpz_cmpabs(whole.get_mpz_t(), threshold.get_mpz_t()) >= 0
                                         ? format_large_int(whole)
                                         : whole.get_str(10);
                          },
                          [](math_lib::Real real) { return format_real(real); },
                          [](const std::string& text) { return text; },
                          [](const math_lib::NatExp& form) {
                              return "NatExp(" + plain_number_text(form.val) + ", " +
                                     plain_number_text(form.pwr) + ")";
                          },
                          [](const math_lib::Root& form) {
                              return "Root(" + plain_number_text(form.val) + ", " +
                                     plain_number_text(form.pwr) + ")";
                          },
                          [](const math_lib::Logarithm& form) {
                              return "Logarithm(" + plain_number_text(form.val) + ", " +
                                     plain_number_text(form.base) + ", " +
                                     plain_number_text(form.pwr) + ")";
                          },
                      },
                      value);
}

std::string format_large_int(const math_lib::Whole& value) {
    const auto [leading, digit_count] = leading_digits(value, INT_TRESHOLD);
    std::string mantissa = leading.substr(0, 1);
    if (leading.size() > 1) {
        mantissa += '.';
        mantissa += leading.substr(1);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    const std::string sign = sgn(value) < 0 ? "-" : "";
    return sign + mantissa + "e" + std::to_string(digit_count - 1);
}

std::string compact_exp(std::string_view text) {
    const auto marker = text.find_first_of("eE");
    if (marker == std::string_view::npos) {
        return std::string(text);
    }
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    std::string mantissa = lowered.substr(0, marker);
    std::string_view exponent = std::string_view(lowered).substr(marker + 1);

    // The exponent is rewritten as text, so an exponent of any length stays exact.
    bool negative = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negative = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(),
                                         [](char c) { return c >= '0' && c <= '9'; })) {
        return std::string(text);
    }
    const auto first_nonzero = exponent.find_first_not_of('0');
    const std::string magnitude =
        first_nonzero == std::string_view::npos ? "0" : std::string(exponent.substr(first_nonzero));
    const std::string sign = negative && magnitude != "0" ? "-" : "";

    // Only a fraction's trailing zeros are insignificant: "1000e5" and "0e5" keep theirs.
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    return mantissa + "e" + sign + magnitude;
}

std::string format_error(std::optional<std::string_view> reason) {
    std::string text(ERROR_PREFIX);
    if (reason && !reason->empty()) {
        text += " - ";
        text += *reason;
    }
    return text;
}

std::string to_superscript(std::string_view digits) {
    std::string text;
    text.reserve(digits.size() * 3);
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            const char32_t superscript = SUPERSCRIPT_DIGITS[static_cast<std::size_t>(c - '0')];
            text += unicode::encode_utf8(std::u32string_view(&superscript, 1));
        } else {
            text += c;
        }
    }
    return text;
}

int superscript_digit_value(char32_t c) {
    const auto* found = std::find(SUPERSCRIPT_DIGITS.begin(), SUPERSCRIPT_DIGITS.end(), c);
    return found == SUPERSCRIPT_DIGITS.end() ? -1
                                             : static_cast<int>(found - SUPERSCRIPT_DIGITS.begin());
}

} // namespace engine::number_text
