// SPDX-License-Identifier: MIT
/**
 * @file operations.h
 * @brief Exact-arithmetic operands and the operations on them.
 *
 * The library computes on plain numbers (exact whole numbers of any size and
 * IEEE 754 doubles) and on three exact source forms: a power of ten
 * (@ref math_lib::NatExp), a root (@ref math_lib::Root) and a logarithm
 * (@ref math_lib::Logarithm). Operations keep a result in its form where the
 * form holds it exactly and fall back to a real number otherwise.
 *
 * Two kinds of trouble are reported differently: an operand of a kind an
 * operation does not handle gives no result (an empty `std::optional`), while
 * arithmetic trouble raises one of the exceptions derived from
 * @ref math_lib::Error. Nothing in the library catches them.
 *
 * The library holds no state and depends on GMP only.
 */
#pragma once

#include <gmpxx.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

/// @brief The math library: its values, faults, readers and operations.
namespace math_lib {

/// @brief An exact whole number of no fixed width.
using Whole = mpz_class;

/// @brief A real number (IEEE 754 double).
using Real = double;

/**
 * @brief A plain number: a whole or a real number.
 * @note Arithmetic between a whole and a real number gives a real; between two
 *       whole numbers it stays exact.
 */
using Number = std::variant<Whole, Real>;

// ---------------------------------------------------------------------------
// Faults
// ---------------------------------------------------------------------------

/// @brief Common base of every fault the library raises.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// @brief Arithmetic trouble: thrown as one of its two subclasses.
class ArithmeticError : public Error {
public:
    using Error::Error;
};

/**
 * @brief Thrown when a value is divided by zero.
 * @note Also for zero raised to a negative power, a root of degree zero and a
 *       logarithm to base 1; a plain zero divisor of @ref divide gives no result instead.
 */
class DivisionByZeroError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

/// @brief Thrown when a result or a whole number converted to a real does not fit a double.
class OverflowError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

/// @brief Thrown for a value outside an operation's domain, or reader text that is malformed.
class DomainError : public Error {
public:
    using Error::Error;
};

/// @brief Thrown when a result is not a real number where a real is needed.
class KindError : public Error {
public:
    using Error::Error;
};

/// @brief Thrown by a reader when the text lacks the separator that introduces its second part.
class MissingPartError : public Error {
public:
    using Error::Error;
};

// ---------------------------------------------------------------------------
// Limits and conversion
// ---------------------------------------------------------------------------

/**
 * @brief The largest argument @ref factorial computes; a larger one raises OverflowError.
 * @note 100000! has 456574 digits and takes about 6.4 ms on the reference machine (two
 *       2.6 GHz cores). Showing it needs its digit count and first ten digits: the full
 *       decimal text (mpz_get_str) costs 25 ms more, while dividing by 10^(digits - 11)
 *       gives both in about 1.4 ms. At 150000 the factorial and that division already
 *       take about 14 ms, too close to one screen frame (16 ms). The math_bench
 *       benchmark measures these figures.
 */
inline constexpr unsigned long MAX_FACTORIAL_ARGUMENT = 100000;

/**
 * @brief The size in bits beyond which the library refuses to build an exact power.
 * @note Aligned sums and differences of @ref NatExp multiply by an exact power of ten,
 *       and @ref power raises a whole @ref NatExp multiplier exactly. A power sure to
 *       exceed 2^24 bits (about five million digits) raises OverflowError instead of
 *       exhausting memory. The check takes the least size a power can have, (b - 1) * n + 1
 *       bits for a base of b bits to the n-th power, so one that passes may be up to about
 *       1.6 times that bound: 3^(2^24) has about 26.6 million bits.
 */
inline constexpr unsigned long MAX_EXACT_POWER_BITS = 1UL << 24;

/**
 * @brief Converts a whole number to the nearest real number.
 *
 * Every whole number that becomes a real inside the library goes through this
 * conversion. Example: 2^53 + 1 gives 2^53 (a tie, rounded to even) and
 * 2^53 + 3 gives 2^53 + 4.
 *
 * @param value the whole number
 * @return the double nearest to @p value
 * @note Rounds to nearest, ties to even, as reading the number's decimal text does;
 *       mpz_get_d would truncate instead.
 * @throw OverflowError when the value rounds beyond the double range
 */
[[nodiscard]] Real to_real(const Whole& value);

// ---------------------------------------------------------------------------
// Source forms
// ---------------------------------------------------------------------------

/**
 * @brief The exact value val × 10^pwr.
 * @note Fields are public for reading; the library never changes a form it is
 *       given, it builds new ones.
 */
struct NatExp {
    Number val; ///< Multiplier.
    Number pwr; ///< Exponent of ten.

    /**
     * @brief Builds val × 10^pwr.
     * @param val multiplier, 1 by default
     * @param pwr exponent of ten, 1 by default
     */
    explicit NatExp(Number val = Whole(1), Number pwr = Whole(1));

    /**
     * @brief The value as a real number.
     * @return val × 10^pwr as a double
     * @note With two whole fields the exact decimal value is rounded once to nearest,
     *       for a negative pwr too: NatExp(3, -1) gives 0.3, not 3 × 0.1. With a real
     *       field it is val × 10^pwr in double arithmetic.
     * @throw OverflowError when the value does not fit a double
     */
    [[nodiscard]] Real numerical() const;

    /**
     * @brief Whether two forms have equal fields, each of the same kind and value.
     * @param lhs one form
     * @param rhs the other form
     * @return true when every field is equal; a whole 2 and a real 2.0 are not
     */
    friend bool operator==(const NatExp& lhs, const NatExp& rhs) = default;
};

/**
 * @brief The exact value val^(1/pwr), the pwr-th root of val.
 */
struct Root {
    Number val; ///< Radicand.
    Number pwr; ///< Degree.

    /**
     * @brief Builds the pwr-th root of val.
     * @param val radicand, 1 by default
     * @param pwr degree, 1 by default; 0 is accepted here and faults in numerical()
     */
    explicit Root(Number val = Whole(1), Number pwr = Whole(1));

    /**
     * @brief The value as a real number, val raised to the real power 1 / pwr.
     * @return the pwr-th root of val as a double
     * @note When val and pwr are whole-valued (pwr at least 1) and val is a perfect
     *       pwr-th power, the exact root is returned: pow(125, 1.0 / 3) alone gives
     *       4.999999999999999, Root(125, 3) gives 5.0.
     * @throw DivisionByZeroError when pwr is 0, or val is 0 and pwr negative
     * @throw KindError when the real power has no real value (negative val, fractional 1/pwr)
     * @throw OverflowError when the power does not fit a double
     */
    [[nodiscard]] Real numerical() const;

    /**
     * @brief Whether two forms have equal fields, each of the same kind and value.
     * @param lhs one form
     * @param rhs the other form
     * @return true when every field is equal; a whole 2 and a real 2.0 are not
     */
    friend bool operator==(const Root& lhs, const Root& rhs) = default;
};

/**
 * @brief The exact value pwr × log_base(val).
 */
struct Logarithm {
    Number val;  ///< Argument of the logarithm.
    Number base; ///< Base of the logarithm.
    Number pwr;  ///< Multiplier in front.

    /**
     * @brief Builds pwr × log_base(val).
     * @param val argument, 1 by default
     * @param base base, 2 by default
     * @param pwr multiplier, 1 by default
     */
    explicit Logarithm(Number val = Whole(1), Number base = Whole(2), Number pwr = Whole(1));

    /**
     * @brief The value as a real number.
     * @return pwr × log_base(val) as a double
     * @note A not-a-number val or base is not positive either.
     * @throw DomainError when val or base is not positive
     * @throw DivisionByZeroError when base is 1
     */
    [[nodiscard]] Real numerical() const;

    /**
     * @brief Whether two forms have equal fields, each of the same kind and value.
     * @param lhs one form
     * @param rhs the other form
     * @return true when every field is equal; a whole 2 and a real 2.0 are not
     */
    friend bool operator==(const Logarithm& lhs, const Logarithm& rhs) = default;
};

/**
 * @brief One operand or result of a library operation.
 * @note A text operand is rejected by every operation with no result.
 */
using Value = std::variant<Whole, Real, std::string, NatExp, Root, Logarithm>;

/// @brief A library result: a value, or no result when the operation does not apply.
using Result = std::optional<Value>;

// ---------------------------------------------------------------------------
// Kind tests
// ---------------------------------------------------------------------------

/**
 * @brief Whether @p value is a plain number (whole or real); text and forms are not.
 * @param value any value
 * @return true for a @ref Whole or a @ref Real
 */
[[nodiscard]] bool is_numerical(const Value& value) noexcept;
/**
 * @brief Whether @p value is a @ref NatExp.
 * @param value any value
 * @return true for a @ref NatExp
 */
[[nodiscard]] bool is_nat_exp(const Value& value) noexcept;
/**
 * @brief Whether @p value is a @ref Root.
 * @param value any value
 * @return true for a @ref Root
 */
[[nodiscard]] bool is_root(const Value& value) noexcept;
/**
 * @brief Whether @p value is a @ref Logarithm.
 * @param value any value
 * @return true for a @ref Logarithm
 */
[[nodiscard]] bool is_logarithm(const Value& value) noexcept;

// ---------------------------------------------------------------------------
// Readers
//
// Each reader removes white space around the text, then splits it at every
// occurrence of its separator; parts after the second are ignored. A whole-number
// part is an optionally signed run of ASCII decimal digits with white space around
// it allowed ("-3", " +12 "); anything else in a part is a DomainError.
// ---------------------------------------------------------------------------

/**
 * @brief Reads a power of ten written as "<val>e<pwr>", for example "25e-3".
 *
 * Examples: "25e-3" gives NatExp(25, -3), " 3E4 " gives NatExp(3, 4).
 *
 * @param text the text; surrounding white space and letter case do not matter
 * @return the form, both fields whole
 * @throw MissingPartError when the text holds no "e" ("7")
 * @throw DomainError when a part is not a whole number ("7e", "2.5e3")
 */
[[nodiscard]] NatExp read_nat_exp_from_txt(std::string_view text);

/**
 * @brief Reads a root written as "<degree>_/<radicand>", for example "2_/9".
 *
 * Example: "2_/9" gives Root(9, 2), the square root of 9.
 *
 * @param text the text; surrounding white space does not matter
 * @return the form, both fields whole
 * @throw MissingPartError when the text holds no "_/"
 * @throw DomainError when a part is not a whole number
 */
[[nodiscard]] Root read_root_from_text(std::string_view text);

/**
 * @brief Reads a logarithm written as "<pwr>log<base>(<val>)", for example "3log2(8)".
 *
 * Examples: "3log2(8)" gives Logarithm(8, 2, 3); "log10(1000)" gives
 * Logarithm(1000, 10, 1.0) with a real multiplier, "1log10(1000)" the same with a
 * whole one; "2log3(9))" gives Logarithm(9, 3, 2), since every trailing ")" of the
 * value is removed; "2log3((9))" fails.
 *
 * @param text the text; an empty multiplier reads as the real 1.0
 * @return the form, base and val whole
 * @throw MissingPartError when the text holds no "log"
 * @throw DomainError when a part is not a whole number, or the part after "log" does not
 *        split into exactly two pieces at "("
 */
[[nodiscard]] Logarithm read_logarithm_from_text(std::string_view text);

// ---------------------------------------------------------------------------
// Operations
//
// Every operation follows the same rules for its operands:
// - a text operand gives no result;
// - two whole numbers combine exactly, a whole and a real give a real, and a whole
//   number becomes a real through to_real (an OverflowError when it is too large);
// - a form that cannot keep the result is reduced to its numerical() value, whose
//   faults reach the caller unchanged;
// - on two reals, +, -, × and / raise nothing: overflow gives an infinity and
//   infinity minus infinity gives not-a-number, both returned as results.
//
// Call the operations qualified (math_lib::sin, math_lib::factorial): unqualified,
// sin(30.0) finds the C function, and factorial(Whole(5)) finds gmpxx's own
// factorial through argument-dependent lookup.
// ---------------------------------------------------------------------------

/**
 * @brief val1 + val2, keeping a form where it stays exact.
 *
 * Examples: summ(2, 3) is the whole 5; summ(2, 0.5) is 2.5;
 * summ(NatExp(3, 2), NatExp(4, 0)) is NatExp(304, 0), aligned at the smaller exponent;
 * summ(Logarithm(8, 2, 1), Logarithm(8, 2, 2)) is Logarithm(8, 2, 3).
 *
 * @param val1 the first addend
 * @param val2 the second addend
 * @return the sum, a plain number or a form; no result for a text operand or for two
 *         logarithms that do not add
 * @note Two logarithms add only with the same val and the same base (compared by value,
 *       so 2 and 2.0 match); otherwise there is no result. Every other pair with a form
 *       gives the real sum of the numerical values.
 */
[[nodiscard]] Result summ(const Value& val1, const Value& val2);

/**
 * @brief val1 − val2, keeping a form where it stays exact.
 *
 * Examples: difference(NatExp(3, 2), NatExp(4, 0)) is NatExp(296, 0);
 * difference(NatExp(4, 0), NatExp(3, 2)) is NatExp(-296, 0).
 *
 * @param val1 the value subtracted from
 * @param val2 the value subtracted
 * @return the difference, of the same kinds as the sum's; no result where @ref summ gives none
 * @note The same cells as @ref summ.
 */
[[nodiscard]] Result difference(const Value& val1, const Value& val2);

/**
 * @brief val1 × val2, keeping a form where it stays exact.
 *
 * Examples: multiply(3, NatExp(2, 5)) is NatExp(6, 5), but multiply(NatExp(2, 5), 3) is
 * the real 600000.0; multiply(Root(2, 2), Root(8, 2)) is Root(16, 2).
 *
 * @param val1 the first factor
 * @param val2 the second factor
 * @return the product, a plain number or a form; no result for a text operand
 * @note The result's kind is not symmetric: a plain number times a NatExp stays a NatExp,
 *       a NatExp times a plain number is a real.
 * @note Two roots multiply exactly only with equal degrees (compared by value); the
 *       result keeps val1's degree.
 * @note Two logarithms, same base or not, give the real product of their values: a
 *       product of two logarithms is no logarithm (p1·log_b(v1) · p2·log_b(v2) is
 *       quadratic in log_b), so no form holds it.
 */
[[nodiscard]] Result multiply(const Value& val1, const Value& val2);

/**
 * @brief val1 ÷ val2; no result for a zero divisor. Plain numbers always divide to a real.
 *
 * The divisor is checked first: text, a plain zero (0, 0.0 or -0.0) or a form whose
 * numerical() is 0 gives no result; then a text dividend gives no result.
 * Examples: divide(6, 3) is the real 2.0; NatExp(6, 5) ÷ NatExp(4, 2) is NatExp(1.5, 3).
 *
 * @param val1 the dividend
 * @param val2 the divisor
 * @return the quotient, a real number or a form; no result for a zero divisor or a text
 *         operand
 * @note A whole dividend and divisor are each converted to a real before dividing.
 * @note Two logarithms with the same base give the logarithm
 *       Logarithm(val1.val, val2.val, val1.pwr / val2.pwr): the common base cancels,
 *       p1·log_b(v1) / (p2·log_b(v2)) = (p1 / p2)·log_v2(v1), so the quotient stays
 *       exact. Its multiplier is real, as every quotient of plain numbers. The divisor
 *       check guarantees val2.val is positive and not 1. With different bases the
 *       result is the real quotient.
 */
[[nodiscard]] Result divide(const Value& val1, const Value& val2);

/**
 * @brief base raised to pwr; a plain base gives a real.
 *
 * The exponent becomes a real k first (a form by its numerical(); text gives no result).
 * Then by the kind of base:
 * - plain: the real power, even for two whole numbers (power(2, 10) is 1024.0);
 * - Root: Root(base.val, base.pwr / k), so power(Root(8, 3), 2) is Root(8, 1.5);
 * - NatExp with whole fields and k a whole number of at least 0:
 *   NatExp(val^k, pwr·k), exact (power(NatExp(2, 3), 2) is NatExp(4, 6));
 *   any other NatExp or k: the real power of its numerical value;
 * - Logarithm: the real power of its numerical value, since a power of a logarithm
 *   is no logarithm;
 * - text: no result.
 *
 * @param base the value raised
 * @param pwr the exponent
 * @return the power, a real number or a form; no result for a text operand or where the
 *         power has no real value (below)
 * @note A negative base (plain, or the numerical value of a form) with a finite
 *       exponent that is not whole has no real value and gives no result.
 * @note Infinite and not-a-number operands follow IEEE 754 pow: inf^0.5 is inf,
 *       anything to the power 0 is 1.0.
 * @throw OverflowError when a finite base and exponent give a power beyond the double
 *        range, a whole base does not fit a double, or an exact NatExp power is sure to
 *        exceed @ref MAX_EXACT_POWER_BITS
 * @throw DivisionByZeroError for zero raised to a negative power (-inf included), and
 *        for a Root raised to the power 0
 */
[[nodiscard]] Result power(const Value& base, const Value& pwr);

/**
 * @brief The pwr-th root of base, as a plain number.
 *
 * The degree d becomes a real as the exponent of @ref power does; the result is
 * power(base, 1 / d), a form result reduced to its numerical() value.
 * Examples: root(16, 4) is 2.0; root(27, 3) is 3.0; root(-8, 3) is no result.
 *
 * @param base the radicand
 * @param pwr the degree
 * @return the root as a plain number; no result where @ref power gives none
 * @note For a whole-valued plain radicand that is a perfect d-th power of a whole
 *       number (d whole and at least 1), the exact root is returned instead of the
 *       rounded real power: pow(125, 1.0 / 3) gives 4.999999999999999, root(125, 3)
 *       gives 5.0. Every other root is the real power as computed.
 * @throw DivisionByZeroError when d is 0
 */
[[nodiscard]] Result root(const Value& base, const Value& pwr);

/**
 * @brief The exact factorial of a non-negative whole number.
 * @param base the argument
 * @return the whole number base!, 1 for 0; no result for a negative number or any
 *         other kind (a real such as 5.0 included: callers convert it first)
 * @throw OverflowError when base is above @ref MAX_FACTORIAL_ARGUMENT
 */
[[nodiscard]] Result factorial(const Value& base);

/**
 * @brief Sine of an angle in degrees.
 *
 * The angle (a form by its numerical()) is multiplied by the one constant π / 180 and
 * the real sine returned, without rounding toward exact values: sin(30) is
 * 0.49999999999999994, sin(180) is 1.2246467991473532e-16.
 *
 * @param val the angle in degrees
 * @return the real sine; not-a-number for a not-a-number angle; no result for text
 * @throw DomainError for an infinite angle
 */
[[nodiscard]] Result sin(const Value& val);

/**
 * @brief Cosine of an angle in degrees.
 * @param val the angle in degrees, taken as @ref sin takes it
 * @return the real cosine (cos(90) is 6.123233995736766e-17); not-a-number for a
 *         not-a-number angle; no result for text
 * @throw DomainError for an infinite angle
 */
[[nodiscard]] Result cos(const Value& val);

} // namespace math_lib
