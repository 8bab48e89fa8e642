// SPDX-License-Identifier: MIT
/**
 * @file operations.cpp
 * @brief Conversions, source forms, readers and operations of the math library.
 *
 * The binary operations visit both operands at once and pick their table cell
 * with `if constexpr` on the two alternative types, so every cell of a table is
 * one branch that reads like the table row it implements.
 */
#include "math_lib/operations.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

namespace math_lib {
namespace detail {
namespace {

/// @brief Builds one visitor from several lambdas.
template <class... F> struct overloaded : F... { using F::operator()...; };
template <class... F> overloaded(F...) -> overloaded<F...>;

template <class T> using bare = std::remove_cvref_t<T>;
template <class T> inline constexpr bool is_text_v = std::is_same_v<T, std::string>;
template <class T>
inline constexpr bool is_plain_v = std::is_same_v<T, Whole> || std::is_same_v<T, Real>;

/// @brief Degrees to radians, one constant so that every angle is rounded once.
constexpr Real RADIANS_PER_DEGREE = std::numbers::pi / 180.0;

/// @brief White space a reader removes around the text and around each whole-number part.
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

/**
 * @brief Converts a decimal integer text, optionally followed by "e" and an exponent, to a real.
 * @note strtod rounds the exact decimal value to nearest; the text holds no decimal
 *       point, so the locale plays no part.
 * @throw OverflowError when the value rounds beyond the double range
 */
Real decimal_to_real(const std::string& text) {
    const Real result = std::strtod(text.c_str(), nullptr);
    if (std::isinf(result)) {
        throw OverflowError("number too large for a real");
    }
    return result;
}

/// @brief A whole number rounded to the nearest real; the implementation of @ref to_real.
Real real_of(const Whole& value) {
    // With more than 1024 bits the magnitude is at least 2^1024, beyond every double.
    if (mpz_sizeinbase(value.get_mpz_t(), 2) > 1024) {
        throw OverflowError("number too large for a real");
    }
    return decimal_to_real(value.get_str());
}

/// @brief A real is its own real value; lets generic code convert either plain kind.
Real real_of(Real value) {
    return value;
}

/// @brief A plain number as a real, a whole one rounded to nearest.
Real real_of(const Number& value) {
    return std::visit([](const auto& x) { return real_of(x); }, value);
}

/// @brief The exact whole value of a real that has one (finite, no fraction).
std::optional<Whole> whole_of(Real value) {
    if (!std::isfinite(value) || std::trunc(value) != value) {
        return std::nullopt;
    }
    return Whole(value);
}

/// @brief The exact whole value of a plain number that has one.
std::optional<Whole> whole_of(const Number& value) {
    return std::visit(overloaded{[](const Whole& x) -> std::optional<Whole> { return x; },
                                 [](Real x) { return whole_of(x); }},
                      value);
}

/// @brief A plain number as a value of the same kind.
Value to_value(const Number& value) {
    return std::visit([](const auto& x) { return Value(x); }, value);
}

/**
 * @brief Exact comparison of two plain numbers of either kind.
 * @note Unordered when a real is not-a-number (GMP must never see a NaN).
 */
std::partial_ordering compare(const Number& lhs, const Number& rhs) {
    return std::visit(overloaded{[](const Whole& x, const Whole& y) -> std::partial_ordering {
                                     return cmp(x, y) <=> 0;
                                 },
                                 [](Real x, Real y) -> std::partial_ordering { return x <=> y; },
                                 [](const Whole& x, Real y) -> std::partial_ordering {
                                     if (std::isnan(y)) {
                                         return std::partial_ordering::unordered;
                                     }
                                     return cmp(x, y) <=> 0;
                                 },
                                 [](Real x, const Whole& y) -> std::partial_ordering {
                                     if (std::isnan(x)) {
                                         return std::partial_ordering::unordered;
                                     }
                                     return 0 <=> cmp(y, x);
                                 }},
                      lhs, rhs);
}

/// @brief Equality by value across kinds: the whole 2 and the real 2.0 are the same number.
bool same_number(const Number& lhs, const Number& rhs) {
    return compare(lhs, rhs) == 0;
}

/// @brief Whether a plain number is 0, 0.0 or -0.0.
bool is_zero(const Number& value) {
    return compare(value, Number(Whole(0))) == 0;
}

/// @brief Applies a whole operation to two whole numbers and a real one otherwise.
template <class Op> Number combine(const Number& lhs, const Number& rhs, Op op) {
    return std::visit(
        overloaded{
            [&](const Whole& x, const Whole& y) -> Number { return Whole(op(x, y)); },
            [&](const auto& x, const auto& y) -> Number { return op(real_of(x), real_of(y)); }},
        lhs, rhs);
}

/// @brief Sum, difference and product of plain numbers: exact for two whole numbers.
Number add(const Number& lhs, const Number& rhs) {
    return combine(lhs, rhs, std::plus<>{});
}
Number subtract(const Number& lhs, const Number& rhs) {
    return combine(lhs, rhs, std::minus<>{});
}
Number multiply_numbers(const Number& lhs, const Number& rhs) {
    return combine(lhs, rhs, std::multiplies<>{});
}

/// @brief Division of plain numbers, always real; the caller has ruled out a zero divisor.
Real divide_numbers(const Number& lhs, const Number& rhs) {
    return real_of(lhs) / real_of(rhs);
}

/**
 * @brief The exact power base^exponent of two whole numbers, exponent not negative.
 * @throw OverflowError when the result is sure to exceed @ref MAX_EXACT_POWER_BITS
 */
Whole exact_power(const Whole& base, const Whole& exponent) {
    if (mpz_cmpabs_ui(base.get_mpz_t(), 1) <= 0) {
        // 0, 1 and -1 keep their magnitude; only the parity of the exponent matters.
        const bool odd = mpz_odd_p(exponent.get_mpz_t()) != 0;
        return exponent == 0 ? Whole(1) : (odd ? base : Whole(base * base));
    }
    // |base| >= 2 gives a result of at least (bits - 1) * exponent + 1 bits.
    const std::size_t bits = mpz_sizeinbase(base.get_mpz_t(), 2);
    if (exponent > MAX_EXACT_POWER_BITS / (bits - 1)) {
        throw OverflowError("exact power too large");
    }
    Whole result;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), exponent.get_ui());
    return result;
}

/**
 * @brief base raised to the real power k, as a real.
 * @return no result for a negative base and a finite exponent that is not whole
 * @throw OverflowError when a whole base does not fit a double, or a finite power overflows
 * @throw DivisionByZeroError for zero raised to a negative power
 */
std::optional<Real> real_power(const Number& base, Real k) {
    const Real b = real_of(base);
    if (b == 0.0 && k < 0.0) {
        throw DivisionByZeroError("zero raised to a negative power");
    }
    if (b < 0.0 && std::isfinite(k) && std::trunc(k) != k) {
        return std::nullopt;
    }
    const Real result = std::pow(b, k);
    if (std::isinf(result) && std::isfinite(b) && std::isfinite(k)) {
        throw OverflowError("power too large for a real");
    }
    return result;
}

/// @brief 10^exponent: exact for a whole exponent not below zero, real otherwise.
Number power_of_ten(const Number& exponent) {
    if (const Whole* e = std::get_if<Whole>(&exponent); e != nullptr && *e >= 0) {
        return exact_power(Whole(10), *e);
    }
    return *real_power(Whole(10), real_of(exponent));
}

/**
 * @brief Replaces a real root by the exact one when the radicand is a perfect power.
 * @param radicand the plain radicand
 * @param degree the root's degree
 * @param approx the radicand raised to the real power 1 / degree
 * @note pow(x, 1.0 / d) rounds 1 / d first and can miss the exact root by an ulp; for a
 *       whole radicand and a whole degree GMP tells whether the root is exact, and then
 *       the exact root rounded to nearest is returned. Every other case keeps approx.
 */
Real exact_root_or(const Number& radicand, Real degree, Real approx) {
    constexpr auto degree_limit = static_cast<Real>(std::numeric_limits<unsigned long>::max() / 2);
    if (!std::isfinite(approx) || !(degree >= 1.0) || degree > degree_limit ||
        std::trunc(degree) != degree) {
        return approx;
    }
    const std::optional<Whole> value = whole_of(radicand);
    if (!value || *value < 0) {
        return approx;
    }
    Whole exact;
    const auto n = static_cast<unsigned long>(degree);
    if (mpz_root(exact.get_mpz_t(), value->get_mpz_t(), n) != 0) {
        return real_of(exact);
    }
    return approx;
}

/// @brief The real value of any operand that is not text: plain numbers and forms alike.
Real numerical_of(const Whole& value) {
    return real_of(value);
}
Real numerical_of(Real value) {
    return value;
}
Real numerical_of(const NatExp& value) {
    return value.numerical();
}
Real numerical_of(const Root& value) {
    return value.numerical();
}
Real numerical_of(const Logarithm& value) {
    return value.numerical();
}

/// @brief A real operand for an exponent, degree or angle: no result for text.
std::optional<Real> real_operand(const Value& value) {
    return std::visit(
        overloaded{[](const std::string&) -> std::optional<Real> { return {}; },
                   [](const auto& x) -> std::optional<Real> { return numerical_of(x); }},
        value);
}

/// @brief A real, or no result, as a library result.
Result to_result(const std::optional<Real>& value) {
    return value ? Result(Value(*value)) : Result(std::nullopt);
}

/**
 * @brief Sum or difference of two values, the table shared by @ref summ and @ref difference.
 * @param op std::plus or std::minus, applied to plain numbers and reals alike
 */
template <class Op> Result additive(const Value& val1, const Value& val2, Op op) {
    return std::visit(
        [op](const auto& a, const auto& b) -> Result {
            using A = bare<decltype(a)>;
            using B = bare<decltype(b)>;
            if constexpr (is_text_v<A> || is_text_v<B>) {
                return std::nullopt;
            } else if constexpr (is_plain_v<A> && is_plain_v<B>) {
                return to_value(combine(Number(a), Number(b), op));
            } else if constexpr (std::is_same_v<A, NatExp> && std::is_same_v<B, NatExp>) {
                // Aligned at the smaller exponent: the other multiplier takes the difference.
                if (compare(a.pwr, b.pwr) >= 0) {
                    const Number scaled =
                        multiply_numbers(a.val, power_of_ten(subtract(a.pwr, b.pwr)));
                    return Value(NatExp(combine(scaled, b.val, op), b.pwr));
                }
                const Number scaled = multiply_numbers(b.val, power_of_ten(subtract(b.pwr, a.pwr)));
                return Value(NatExp(combine(a.val, scaled, op), a.pwr));
            } else if constexpr (std::is_same_v<A, Logarithm> && std::is_same_v<B, Logarithm>) {
                if (same_number(a.val, b.val) && same_number(a.base, b.base)) {
                    return Value(Logarithm(a.val, a.base, combine(a.pwr, b.pwr, op)));
                }
                return std::nullopt;
            } else {
                return Value(op(numerical_of(a), numerical_of(b)));
            }
        },
        val1, val2);
}

/// @brief Removes leading and trailing white space.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

/// @brief Splits at every occurrence of a separator; n separators give n + 1 parts.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

/**
 * @brief Reads an optionally signed run of ASCII decimal digits, white space around it allowed.
 * @throw DomainError when the part is anything else
 * @note The text is checked here because mpz_set_str would skip white space inside it.
 */
Whole read_whole(std::string_view part) {
    const std::string_view trimmed = trim(part);
    std::string_view digits = trimmed;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) {
        throw DomainError("not a whole number: \"" + std::string(trimmed) + "\"");
    }
    const Whole magnitude(std::string(digits), 10);
    return negative ? Whole(-magnitude) : magnitude;
}

/// @brief Splits at a separator that must occur at least once.
std::vector<std::string_view> split_required(std::string_view text, std::string_view separator) {
    auto parts = split(trim(text), separator);
    if (parts.size() < 2) {
        throw MissingPartError("no \"" + std::string(separator) + "\" in \"" +
                               std::string(trim(text)) + "\"");
    }
    return parts;
}

} // namespace
} // namespace detail

// ---------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------

Real to_real(const Whole& value) {
    return detail::real_of(value);
}

// ---------------------------------------------------------------------------
// Source forms
// ---------------------------------------------------------------------------

NatExp::NatExp(Number value, Number exponent) : val(std::move(value)), pwr(std::move(exponent)) {}

Real NatExp::numerical() const {
    const Whole* value = std::get_if<Whole>(&val);
    const Whole* exponent = std::get_if<Whole>(&pwr);
    if (value != nullptr && exponent != nullptr) {
        // The exact decimal value, rounded once, whatever the size of either field.
        return detail::decimal_to_real(value->get_str() + 'e' + exponent->get_str());
    }
    const Real multiplier = detail::real_of(val);
    const Real k = detail::real_of(pwr);
    if (multiplier == 0.0 && std::isfinite(k)) {
        return multiplier;
    }
    const Real result = multiplier * *detail::real_power(Whole(10), k);
    if (std::isinf(result) && std::isfinite(multiplier) && std::isfinite(k)) {
        throw OverflowError("power of ten too large for a real");
    }
    return result;
}

Root::Root(Number value, Number degree) : val(std::move(value)), pwr(std::move(degree)) {}

Real Root::numerical() const {
    if (detail::is_zero(pwr)) {
        throw DivisionByZeroError("root of degree zero");
    }
    const Real degree = detail::real_of(pwr);
    const std::optional<Real> result = detail::real_power(val, 1.0 / degree);
    if (!result) {
        throw KindError("root has no real value");
    }
    return detail::exact_root_or(val, degree, *result);
}

Logarithm::Logarithm(Number value, Number log_base, Number multiplier)
    : val(std::move(value)), base(std::move(log_base)), pwr(std::move(multiplier)) {}

Real Logarithm::numerical() const {
    const Real argument = detail::real_of(val);
    const Real b = detail::real_of(base);
    if (!(argument > 0.0) || !(b > 0.0)) {
        throw DomainError("logarithm of a value or base that is not positive");
    }
    if (b == 1.0) {
        throw DivisionByZeroError("logarithm to base 1");
    }
    return detail::real_of(pwr) * (std::log(argument) / std::log(b));
}

// ---------------------------------------------------------------------------
// Kind tests
// ---------------------------------------------------------------------------

bool is_numerical(const Value& value) noexcept {
    return std::holds_alternative<Whole>(value) || std::holds_alternative<Real>(value);
}
bool is_nat_exp(const Value& value) noexcept {
    return std::holds_alternative<NatExp>(value);
}
bool is_root(const Value& value) noexcept {
    return std::holds_alternative<Root>(value);
}
bool is_logarithm(const Value& value) noexcept {
    return std::holds_alternative<Logarithm>(value);
}

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

NatExp read_nat_exp_from_txt(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const auto parts = detail::split_required(lowered, "e");
    return NatExp(detail::read_whole(parts[0]), detail::read_whole(parts[1]));
}

Root read_root_from_text(std::string_view text) {
    const auto parts = detail::split_required(text, "_/");
    const Whole degree = detail::read_whole(parts[0]);
    return Root(detail::read_whole(parts[1]), degree);
}

Logarithm read_logarithm_from_text(std::string_view text) {
    const auto parts = detail::split_required(text, "log");
    const Number multiplier = parts[0].empty() ? Number(1.0) : Number(detail::read_whole(parts[0]));
    const auto pieces = detail::split(parts[1], "(");
    if (pieces.size() != 2) {
        throw DomainError("logarithm text needs exactly one \"(\" after \"log\"");
    }
    const Whole log_base = detail::read_whole(pieces[0]);
    std::string_view argument = pieces[1];
    while (!argument.empty() && argument.back() == ')') {
        argument.remove_suffix(1);
    }
    return Logarithm(detail::read_whole(argument), log_base, multiplier);
}

// ---------------------------------------------------------------------------
// Binary arithmetic
// ---------------------------------------------------------------------------

Result summ(const Value& val1, const Value& val2) {
    return detail::additive(val1, val2, std::plus<>{});
}

Result difference(const Value& val1, const Value& val2) {
    return detail::additive(val1, val2, std::minus<>{});
}

Result multiply(const Value& val1, const Value& val2) {
    using namespace detail;
    return std::visit(
        [](const auto& a, const auto& b) -> Result {
            using A = bare<decltype(a)>;
            using B = bare<decltype(b)>;
            if constexpr (is_text_v<A> || is_text_v<B>) {
                return std::nullopt;
            } else if constexpr (is_plain_v<A> && is_plain_v<B>) {
                return to_value(multiply_numbers(Number(a), Number(b)));
            } else if constexpr (is_plain_v<A> && std::is_same_v<B, NatExp>) {
                return Value(NatExp(multiply_numbers(Number(a), b.val), b.pwr));
            } else if constexpr (std::is_same_v<A, NatExp> && std::is_same_v<B, NatExp>) {
                return Value(NatExp(multiply_numbers(a.val, b.val), add(a.pwr, b.pwr)));
            } else if constexpr (std::is_same_v<A, Root> && std::is_same_v<B, Root>) {
                if (same_number(a.pwr, b.pwr)) {
                    return Value(Root(multiply_numbers(a.val, b.val), a.pwr));
                }
                return Value(numerical_of(a) * numerical_of(b));
            } else {
                // Two logarithms land here too: a product of logarithms is no logarithm.
                return Value(numerical_of(a) * numerical_of(b));
            }
        },
        val1, val2);
}

Result divide(const Value& val1, const Value& val2) {
    using namespace detail;
    const bool no_divisor = std::visit(
        overloaded{[](const std::string&) { return true; }, [](const Whole& x) { return x == 0; },
                   [](Real x) { return x == 0.0; },
                   [](const auto& form) { return form.numerical() == 0.0; }},
        val2);
    if (no_divisor || std::holds_alternative<std::string>(val1)) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& a, const auto& b) -> Result {
            using A = bare<decltype(a)>;
            using B = bare<decltype(b)>;
            if constexpr (is_text_v<A> || is_text_v<B>) {
                return std::nullopt;
            } else if constexpr (is_plain_v<A> && is_plain_v<B>) {
                return Value(divide_numbers(Number(a), Number(b)));
            } else if constexpr (std::is_same_v<A, NatExp> && std::is_same_v<B, NatExp>) {
                return Value(NatExp(divide_numbers(a.val, b.val), subtract(a.pwr, b.pwr)));
            } else if constexpr (std::is_same_v<A, Root> && std::is_same_v<B, Root>) {
                if (same_number(a.pwr, b.pwr)) {
                    return Value(Root(divide_numbers(a.val, b.val), a.pwr));
                }
                return Value(numerical_of(a) / numerical_of(b));
            } else if constexpr (std::is_same_v<A, Logarithm> && std::is_same_v<B, Logarithm>) {
                // p1·log_b(v1) / (p2·log_b(v2)) = (p1 / p2)·log_v2(v1): the base cancels.
                if (same_number(a.base, b.base)) {
                    return Value(Logarithm(a.val, b.val, divide_numbers(a.pwr, b.pwr)));
                }
                return Value(numerical_of(a) / numerical_of(b));
            } else {
                return Value(numerical_of(a) / numerical_of(b));
            }
        },
        val1, val2);
}

// ---------------------------------------------------------------------------
// Powers, roots, factorial, trigonometry
// ---------------------------------------------------------------------------

Result power(const Value& base, const Value& pwr) {
    using namespace detail;
    const std::optional<Real> k = real_operand(pwr);
    if (!k) {
        return std::nullopt;
    }
    return std::visit(
        overloaded{[](const std::string&) -> Result { return std::nullopt; },
                   [k](const Whole& b) { return to_result(real_power(b, *k)); },
                   [k](Real b) { return to_result(real_power(b, *k)); },
                   [k](const Root& b) -> Result {
                       if (*k == 0.0) {
                           throw DivisionByZeroError("root raised to the power zero");
                       }
                       return Value(Root(b.val, divide_numbers(b.pwr, *k)));
                   },
                   [k](const NatExp& b) -> Result {
                       const Whole* value = std::get_if<Whole>(&b.val);
                       const Whole* exponent = std::get_if<Whole>(&b.pwr);
                       const std::optional<Whole> times = whole_of(*k);
                       if (value != nullptr && exponent != nullptr && times && *times >= 0) {
                           return Value(
                               NatExp(exact_power(*value, *times), Whole(*exponent * *times)));
                       }
                       return to_result(real_power(b.numerical(), *k));
                   },
                   [k](const Logarithm& b) { return to_result(real_power(b.numerical(), *k)); }},
        base);
}

Result root(const Value& base, const Value& pwr) {
    using namespace detail;
    const std::optional<Real> degree = real_operand(pwr);
    if (!degree) {
        return std::nullopt;
    }
    if (*degree == 0.0) {
        throw DivisionByZeroError("root of degree zero");
    }
    const Result raised = power(base, Value(1.0 / *degree));
    if (!raised) {
        return std::nullopt;
    }
    return std::visit(
        overloaded{[&](Real r) -> Result {
                       if (const auto* radicand = std::get_if<Whole>(&base)) {
                           return Value(exact_root_or(*radicand, *degree, r));
                       }
                       if (const auto* radicand = std::get_if<Real>(&base)) {
                           return Value(exact_root_or(*radicand, *degree, r));
                       }
                       return Value(r);
                   },
                   [](const Whole& r) -> Result { return Value(r); },
                   [](const std::string&) -> Result { return std::nullopt; },
                   [](const auto& form) -> Result { return Value(form.numerical()); }},
        *raised);
}

Result factorial(const Value& base) {
    const Whole* n = std::get_if<Whole>(&base);
    if (n == nullptr || *n < 0) {
        return std::nullopt;
    }
    if (*n > MAX_FACTORIAL_ARGUMENT) {
        throw OverflowError("factorial argument too large");
    }
    Whole result;
    mpz_fac_ui(result.get_mpz_t(), n->get_ui());
    return Value(result);
}

namespace detail {
namespace {

/// @brief Sine or cosine of an angle in degrees.
template <class Fn> Result trigonometric(const Value& val, Fn fn) {
    const std::optional<Real> angle = real_operand(val);
    if (!angle) {
        return std::nullopt;
    }
    if (std::isinf(*angle)) {
        throw DomainError("infinite angle");
    }
    return Value(fn(*angle * RADIANS_PER_DEGREE));
}

} // namespace
} // namespace detail

Result sin(const Value& val) {
    return detail::trigonometric(val, [](Real radians) { return std::sin(radians); });
}

Result cos(const Value& val) {
    return detail::trigonometric(val, [](Real radians) { return std::cos(radians); });
}

} // namespace math_lib
