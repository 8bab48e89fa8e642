// SPDX-License-Identifier: MIT
/**
 * @file model.cpp
 * @brief The calculator's engine: entry editing, number text, evaluation and root entry mode.
 */
#include "gui/model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <utility>
#include <variant>

namespace gui {
namespace detail {
namespace {

template <typename... Ts> struct overloaded : Ts... { using Ts::operator()...; };
template <typename... Ts> overloaded(Ts...) -> overloaded<Ts...>;

/**
 * @brief Decodes UTF-8 text into code points.
 * @return the code points, or nothing for ill-formed UTF-8
 */
std::optional<std::u32string> decode_utf8(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    std::u32string out;
    out.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

/// @brief The number of code points in UTF-8 text; an ill-formed sequence counts as one.
std::size_t code_point_count(std::string_view text) {
    const auto length = static_cast<int32_t>(std::min<std::size_t>(
        text.size(), static_cast<std::size_t>(std::numeric_limits<int32_t>::max())));
    std::size_t count = 0;
    for (int32_t i = 0; i < length; ++count) {
        U8_FWD_1(text.data(), i, length);
    }
    return count;
}

/// @brief Removes the last code point of UTF-8 text (an ill-formed sequence counts as one).
void remove_last_code_point(std::string& text) {
    if (text.empty()) {
        return;
    }
    // A code point takes at most four bytes, so looking at the last four is enough.
    const std::size_t window = std::min<std::size_t>(text.size(), 4);
    const char* const tail = text.data() + (text.size() - window);
    auto end = static_cast<int32_t>(window);
    U8_BACK_1(reinterpret_cast<const uint8_t*>(tail), 0, end);
    text.resize(text.size() - window + static_cast<std::size_t>(end));
}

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

/// @brief Removes white space (the Unicode White_Space property) from both ends.
std::u32string_view trim(std::u32string_view text) {
    const auto is_space = [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; };
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/**
 * @brief The value of a decimal digit of any script (general category Nd).
 * @return 0 to 9, or -1 for any other character (superscripts included)
 */
int digit_value(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_isdigit(cp) ? u_charDigitValue(cp) : -1;
}

/// @brief Appends a decimal digit to an exponent, saturating far beyond any double's range.
int64_t saturating_push(int64_t value, int digit) {
    constexpr int64_t bound = int64_t{1} << 50;
    return value >= bound ? bound : value * 10 + digit;
}

/**
 * @brief Reads text that is a decimal number as a whole, in digits of any script.
 * @return the value, or nothing when the text is not such a number
 * @note Beyond the double range the value is a signed infinity, below it a signed zero.
 */
std::optional<double> read_decimal(std::string_view text) {
    const auto decoded = decode_utf8(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::u32string_view body = trim(*decoded);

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
        const int d = digit_value(c);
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
            const int d = digit_value(body[pos]);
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

/**
 * @brief Reads text that is a whole number as a whole, in digits of any script.
 * @return the value, or nothing when the text is not optional white space and sign around digits
 */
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
        const int d = digit_value(c);
        if (d < 0) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>('0' + d));
    }
    return math_lib::Whole(ascii, 10);
}

/// @brief Encodes code points as UTF-8.
std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        std::array<uint8_t, U8_MAX_LENGTH> buffer{};
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer.data(), length, static_cast<UChar32>(c));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
    }
    return out;
}

/**
 * @brief Takes @p marker off the front of @p text when it starts with it.
 * @return whether it did; an empty marker never matches
 */
bool take_prefix(std::u32string_view& text, std::u32string_view marker) {
    if (marker.empty() || text.substr(0, marker.size()) != marker) {
        return false;
    }
    text.remove_prefix(marker.size());
    return true;
}

/// @brief Takes a run of decimal digits of any script off the front of @p text, as ASCII.
std::string take_digits(std::u32string_view& text) {
    std::string digits;
    while (!text.empty() && digit_value(text.front()) >= 0) {
        digits.push_back(static_cast<char>('0' + digit_value(text.front())));
        text.remove_prefix(1);
    }
    return digits;
}

/**
 * @brief Decodes pasted text, unless it is longer than a paste may be.
 * @return the code points, or nothing for ill-formed UTF-8 or a text over
 *         CalculatorModel::MAX_PASTE_LENGTH characters
 */
std::optional<std::u32string> decode_pasted(std::string_view text) {
    // No character takes more than four bytes, so a longer text is refused unread.
    if (text.size() > 4 * CalculatorModel::MAX_PASTE_LENGTH) {
        return std::nullopt;
    }
    auto decoded = decode_utf8(text);
    if (!decoded || decoded->size() > CalculatorModel::MAX_PASTE_LENGTH) {
        return std::nullopt;
    }
    return decoded;
}

/**
 * @brief Reads pasted text as digits for a root's degree.
 * @return the ASCII digits without the surrounding white space, or nothing when
 *         anything else is there
 */
std::optional<std::string> read_pasted_degree(std::string_view text) {
    const auto decoded = decode_pasted(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::u32string_view body = trim(*decoded);
    if (body.empty() ||
        !std::all_of(body.begin(), body.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; })) {
        return std::nullopt;
    }
    return encode_utf8(body);
}

/**
 * @brief Reads a number written the way @p locale writes one, and rewrites it in ASCII.
 * @param body the text, without its surrounding white space
 * @return the same number as an optional "-", digits, "." and fraction, and "e" with
 *         the exponent ("1.234,5" under a German locale gives "1234.5"); nothing when
 *         the text is not such a number
 * @note Groups must be whole: one to three digits, then groups of exactly three.
 */
std::optional<std::string> read_locale_number(std::u32string_view body,
                                              const NumberLocale& locale) {
    const auto code_points = [](const std::string& text) {
        return decode_utf8(text).value_or(std::u32string());
    };
    const std::u32string point = code_points(locale.decimal_point);
    const std::u32string group = code_points(locale.group_separator);
    const std::u32string negative = code_points(locale.negative_sign);
    const std::u32string positive = code_points(locale.positive_sign);
    const std::u32string exponential = code_points(locale.exponential);
    const bool space_groups =
        group.size() == 1 && u_isUWhiteSpace(static_cast<UChar32>(group.front())) != 0;
    const auto take_group_separator = [&](std::u32string_view& text) {
        if (space_groups && !text.empty() &&
            u_isUWhiteSpace(static_cast<UChar32>(text.front())) != 0) {
            text.remove_prefix(1);
            return true;
        }
        return group != point && take_prefix(text, group);
    };

    // A sign in the locale's form or in ASCII; true for a minus.
    const auto take_minus = [&](std::u32string_view& text) {
        if (take_prefix(text, negative) || take_prefix(text, U"-")) {
            return true;
        }
        if (!take_prefix(text, positive)) {
            take_prefix(text, U"+");
        }
        return false;
    };

    std::string ascii = take_minus(body) ? "-" : "";

    std::string whole = take_digits(body);
    for (bool first = true; !whole.empty();) {
        std::u32string_view rest = body;
        if (!take_group_separator(rest)) {
            break;
        }
        std::string next = take_digits(rest);
        if ((first && whole.size() > 3) || next.size() != 3) {
            return std::nullopt;
        }
        whole += next;
        body = rest;
        first = false;
    }
    const std::string fraction = take_prefix(body, point) ? take_digits(body) : std::string();
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    ascii += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        ascii += '.';
        ascii += fraction;
    }

    if (take_prefix(body, exponential) || take_prefix(body, U"e") || take_prefix(body, U"E")) {
        ascii += take_minus(body) ? "e-" : "e";
        const std::string exponent = take_digits(body);
        if (exponent.empty()) {
            return std::nullopt;
        }
        ascii += exponent;
    }
    if (!body.empty()) {
        return std::nullopt;
    }
    return ascii;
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
std::string number_text(const math_lib::Number& number) {
    return std::visit(overloaded{
                          [](const math_lib::Whole& whole) { return whole.get_str(10); },
                          [](math_lib::Real real) { return shortest_text(real); },
                      },
                      number);
}

/// @brief The display text of a real number.
std::string format_real(double value) {
    if (std::isnan(value)) {
        return "Error";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\u221E" : "-\u221E";
    }
    if (std::fabs(value) >= CalculatorModel::FLOAT_TRESHOLD) {
        return CalculatorModel::_compact_exp(
            to_chars_text(value, std::chars_format::scientific, CalculatorModel::INT_TRESHOLD - 1));
    }
    if (std::trunc(value) == value) {
        // Below 10^10 the whole value fits int64; negative zero becomes 0.
        const auto whole = static_cast<int64_t>(value);
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole);
        return {buffer.data(), result.ptr};
    }
    return to_chars_text(value, std::chars_format::general, CalculatorModel::INT_TRESHOLD);
}

} // namespace
} // namespace detail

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
    if (state.in_root_mode) {
        // A key may carry several digits at once; each is taken as if typed alone, so
        // the degree keeps at most two digits and never starts with a zero of any script.
        std::string& degree = state.root_degree_input;
        const auto length = static_cast<int32_t>(digit.size());
        for (int32_t at = 0; at < length;) {
            const int32_t start = at;
            UChar32 c = 0;
            U8_NEXT(digit.data(), at, length, c);
            if (detail::code_point_count(degree) >= MAX_ROOT_DEGREE_DIGITS) {
                break;
            }
            if (degree.empty() && c >= 0 && u_getNumericValue(c) == 0.0) {
                continue;
            }
            degree.append(digit.substr(static_cast<std::size_t>(start),
                                       static_cast<std::size_t>(at - start)));
        }
        return _render_root_display();
    }

    if (state.awaiting_second || state.last_was_result) {
        state.current_input = std::string(digit);
        state.awaiting_second = false;
        state.last_was_result = false;
    } else if (state.current_input.empty() || state.current_input == "0") {
        state.current_input = std::string(digit);
    } else {
        state.current_input.append(digit);
    }
    return state.current_input;
}

std::string CalculatorModel::push_dot() {
    if (state.in_root_mode) {
        return _render_root_display();
    }

    if (state.awaiting_second || state.last_was_result) {
        state.current_input = "0.";
        state.awaiting_second = false;
        state.last_was_result = false;
    } else if (state.current_input.find('.') == std::string::npos) {
        if (state.current_input.empty()) {
            state.current_input = "0";
        }
        state.current_input.push_back('.');
    }
    return state.current_input;
}

std::string CalculatorModel::backspace() {
    if (state.in_root_mode) {
        if (!state.root_degree_input.empty()) {
            detail::remove_last_code_point(state.root_degree_input);
            return _render_root_display();
        }
        state.current_input = state.root_radicand.empty() ? std::string("0") : state.root_radicand;
        _exit_root_mode();
        return state.current_input;
    }

    if (state.last_was_result) {
        state.current_input = "0";
        state.last_was_result = false;
        return state.current_input;
    }
    detail::remove_last_code_point(state.current_input);
    if (state.current_input.empty() || state.current_input == "-") {
        state.current_input = "0";
    }
    return state.current_input;
}

// ---------------------------------------------------------------------------
// Pasting
// ---------------------------------------------------------------------------

std::optional<std::string> CalculatorModel::_read_pasted_number(std::string_view text,
                                                                const NumberLocale& locale) {
    const auto decoded = detail::decode_pasted(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::u32string_view body = detail::trim(*decoded);

    std::optional<std::string> entry;
    std::optional<double> value = detail::read_decimal(text);
    const std::optional<std::string> local = detail::read_locale_number(body, locale);
    const std::optional<double> local_value =
        local ? detail::read_decimal(*local) : std::optional<double>();
    if (value) {
        // Read both ways, the text must mean one number, or it is ambiguous.
        if (local_value && *local_value != *value) {
            return std::nullopt;
        }
        entry = detail::encode_utf8(body);
    } else if (local_value) {
        value = local_value;
        entry = local;
    }
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return entry;
}

bool CalculatorModel::accepts_paste(std::string_view text, const NumberLocale& locale) const {
    return state.in_root_mode ? detail::read_pasted_degree(text).has_value()
                              : _read_pasted_number(text, locale).has_value();
}

std::optional<std::string> CalculatorModel::paste(std::string_view text,
                                                  const NumberLocale& locale) {
    if (state.in_root_mode) {
        const std::optional<std::string> digits = detail::read_pasted_degree(text);
        return digits ? std::optional(push_digit(*digits)) : std::nullopt;
    }
    std::optional<std::string> entry = _read_pasted_number(text, locale);
    if (!entry) {
        return std::nullopt;
    }
    state.current_input = std::move(*entry);
    state.awaiting_second = false;
    state.last_was_result = false;
    return state.current_input;
}

// ---------------------------------------------------------------------------
// Number text
// ---------------------------------------------------------------------------

double CalculatorModel::_parse(std::string_view text) {
    return detail::read_decimal(text).value_or(0.0);
}

std::string CalculatorModel::_fmt(const math_lib::Value& value) {
    using detail::number_text;
    return std::visit(
        detail::overloaded{
            [](const math_lib::Whole& whole) {
                static const math_lib::Whole threshold(10000000000UL);
                return mpz_cmpabs(whole.get_mpz_t(), threshold.get_mpz_t()) >= 0
                           ? _format_large_int(whole)
                           : whole.get_str(10);
            },
            [](math_lib::Real real) { return detail::format_real(real); },
            [](const std::string& text) { return text; },
            [](const math_lib::NatExp& form) {
                return "NatExp(" + number_text(form.val) + ", " + number_text(form.pwr) + ")";
            },
            [](const math_lib::Root& form) {
                return "Root(" + number_text(form.val) + ", " + number_text(form.pwr) + ")";
            },
            [](const math_lib::Logarithm& form) {
                return "Logarithm(" + number_text(form.val) + ", " + number_text(form.base) + ", " +
                       number_text(form.pwr) + ")";
            },
        },
        value);
}

std::string CalculatorModel::_format_large_int(const math_lib::Whole& value) {
    const auto [leading, digit_count] = detail::leading_digits(value, INT_TRESHOLD);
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

std::string CalculatorModel::_compact_exp(std::string_view text) {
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

    const auto kept = mantissa.find_last_not_of('0');
    mantissa.erase(kept == std::string::npos ? 0 : kept + 1);
    if (!mantissa.empty() && mantissa.back() == '.') {
        mantissa.pop_back();
    }
    return mantissa + "e" + sign + magnitude;
}

std::string CalculatorModel::_format_error(std::optional<std::string_view> reason) {
    std::string text(ERROR_PREFIX);
    if (reason && !reason->empty()) {
        text += " - ";
        text += *reason;
    }
    return text;
}

std::string CalculatorModel::_to_superscript(std::string_view digits) {
    static constexpr std::array<std::string_view, 10> superscripts{
        "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079",
    };
    std::string text;
    text.reserve(digits.size() * 3);
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            text += superscripts[static_cast<std::size_t>(c - '0')];
        } else {
            text += c;
        }
    }
    return text;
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
    return state.current_input;
}

std::string CalculatorModel::push_binary_op(std::string_view op) {
    if (state.in_root_mode) {
        const math_lib::Result root_value = _evaluate_root_mode();
        if (!root_value) {
            return _commit(std::nullopt, "invalid root");
        }
        state.current_input = _fmt(*root_value);
        _exit_root_mode();
    }

    if (state.operator_ && state.operand1 && !state.awaiting_second) {
        const double val2 = _parse(state.current_input);
        if (*state.operator_ == "\u00F7" && val2 == 0.0) {
            return _commit(std::nullopt, "divide by zero");
        }
        const math_lib::Result result = _apply_binary(*state.operator_, *state.operand1, val2);
        if (!result) {
            return _commit(std::nullopt, "invalid input");
        }
        // Shown without committing: "∞" and "Error" continue as 0 when re-read.
        state.current_input = _fmt(*result);
    }
    state.operand1 = _parse(state.current_input);
    state.operator_ = std::string(op);
    state.awaiting_second = true;
    state.last_was_result = false;
    return state.current_input;
}

std::string CalculatorModel::evaluate() {
    if (state.in_root_mode) {
        const math_lib::Result root_value = _evaluate_root_mode();
        _exit_root_mode();
        if (!root_value) {
            return _commit(std::nullopt, "invalid root");
        }
        return _commit(root_value);
    }

    if (!state.operand1 || !state.operator_) {
        return state.current_input;
    }
    const double val2 = _parse(state.current_input);
    if (*state.operator_ == "\u00F7" && val2 == 0.0) {
        return _commit(std::nullopt, "divide by zero");
    }
    const math_lib::Result result = _apply_binary(*state.operator_, *state.operand1, val2);
    if (!result) {
        return _commit(std::nullopt, "invalid input");
    }
    return _commit(result);
}

std::string CalculatorModel::push_unary_op(std::string_view op) {
    if (op == "\u221A") {
        return _handle_root_key();
    }
    if (state.in_root_mode) {
        const math_lib::Result root_value = _evaluate_root_mode();
        _exit_root_mode();
        if (!root_value) {
            return _commit(std::nullopt, "invalid root");
        }
        state.current_input = _fmt(*root_value);
        state.last_was_result = true;
    }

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

std::string CalculatorModel::_handle_root_key() {
    if (state.in_root_mode) {
        const math_lib::Result root_value = _evaluate_root_mode();
        _exit_root_mode();
        if (!root_value) {
            return _commit(std::nullopt, "invalid root");
        }
        state.current_input = _fmt(*root_value);
    }
    state.root_radicand = state.current_input;
    state.root_degree_input.clear();
    state.in_root_mode = true;
    state.last_was_result = false;
    state.awaiting_second = false;
    return _render_root_display();
}

math_lib::Result CalculatorModel::_evaluate_root_mode() const {
    const std::optional<double> radicand = state.root_radicand.empty()
                                               ? std::optional<double>(0.0)
                                               : detail::read_decimal(state.root_radicand);
    if (!radicand) {
        return std::nullopt;
    }
    const std::optional<math_lib::Whole> degree = state.root_degree_input.empty()
                                                      ? std::optional<math_lib::Whole>(2)
                                                      : detail::read_whole(state.root_degree_input);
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
}

std::string CalculatorModel::_render_root_display() const {
    return _to_superscript(state.root_degree_input) + "\u221A" + state.root_radicand;
}

} // namespace gui
