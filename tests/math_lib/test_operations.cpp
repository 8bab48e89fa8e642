// SPDX-License-Identifier: MIT
/**
 * @file test_operations.cpp
 * @brief Unit tests of the math library: conversion, forms, readers and every operation.
 *
 * Each operation has one table walking its dispatch cells. A result is compared as a
 * description that names its kind and every field ("whole 5", "real 2.5",
 * "NatExp(whole 304, whole 0)"), reals in their shortest round-trip digits, so a
 * test fails when either the kind or any bit of a value differs. A fault is described
 * by its class name.
 */
#include "math_lib/operations.h"

#include <QObject>
#include <QString>
#include <QTest>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

using namespace Qt::StringLiterals;
using math_lib::Logarithm;
using math_lib::NatExp;
using math_lib::Number;
using math_lib::Real;
using math_lib::Result;
using math_lib::Root;
using math_lib::Value;
using math_lib::Whole;

namespace {

/// @brief One operand in a data table (a wrapper, so the table needs no comparison of it).
struct Operand {
    Value value;
};

constexpr Real INF = std::numeric_limits<Real>::infinity();
constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();

/// @brief A whole number from a machine integer, to keep the tables short.
Whole W(long value) {
    return Whole(value);
}
/// @brief A whole number from its decimal digits.
Whole big(const std::string& digits) {
    return Whole(digits, 10);
}
/// @brief 2 to the power @p bits, as a whole number.
Whole power_of_two(unsigned long bits) {
    return Whole(Whole(1) << bits);
}
/// @brief 10 to the power @p exponent, as a whole number.
Whole power_of_ten(unsigned long exponent) {
    Whole result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
    return result;
}

/// @brief A table operand holding @p value.
Operand of(Value value) {
    return Operand{std::move(value)};
}
/// @brief A table operand holding the text @p value.
Operand text(const char* value) {
    return Operand{std::string(value)};
}

/// @brief A real as "real" and its shortest round-trip digits, or "real nan".
std::string describe(Real value) {
    if (std::isnan(value)) {
        return "real nan";
    }
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return "real " + std::string(buffer, end);
}

/// @brief A whole number as "whole" and its decimal digits.
std::string describe(const Whole& value) {
    return "whole " + value.get_str();
}

/// @brief A plain number described by its kind, whole or real.
std::string describe(const Number& value) {
    return std::visit([](const auto& x) { return describe(x); }, value);
}

/// @brief Any value by its kind and every field: text quoted, forms with their fields described.
std::string describe(const Value& value) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::remove_cvref_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return "text \"" + x + "\"";
            } else if constexpr (std::is_same_v<T, NatExp>) {
                return "NatExp(" + describe(x.val) + ", " + describe(x.pwr) + ")";
            } else if constexpr (std::is_same_v<T, Root>) {
                return "Root(" + describe(x.val) + ", " + describe(x.pwr) + ")";
            } else if constexpr (std::is_same_v<T, Logarithm>) {
                return "Logarithm(" + describe(x.val) + ", " + describe(x.base) + ", " +
                       describe(x.pwr) + ")";
            } else {
                return describe(x);
            }
        },
        value);
}

/// @brief A result as the description of its value, or "none" when it has none.
std::string describe(const Result& result) {
    return result ? describe(*result) : "none";
}

/// @brief Runs a library call and describes its result, or the fault it raised.
template <class Fn> QString outcome(Fn fn) {
    try {
        return QString::fromStdString(describe(fn()));
    } catch (const math_lib::DivisionByZeroError&) {
        return u"DivisionByZeroError"_s;
    } catch (const math_lib::OverflowError&) {
        return u"OverflowError"_s;
    } catch (const math_lib::ArithmeticError&) {
        return u"ArithmeticError"_s;
    } catch (const math_lib::DomainError&) {
        return u"DomainError"_s;
    } catch (const math_lib::KindError&) {
        return u"KindError"_s;
    } catch (const math_lib::MissingPartError&) {
        return u"MissingPartError"_s;
    } catch (const math_lib::Error&) {
        return u"Error"_s;
    }
}

/// @brief The expected text for a real computed in the table.
QString real(Real value) {
    return QString::fromStdString(describe(value));
}

/// @brief The numerical value of a form; std::logic_error for a value that is no form.
Real numerical(const Value& value) {
    return std::visit(
        [](const auto& x) -> Real {
            if constexpr (requires { x.numerical(); }) {
                return x.numerical();
            } else {
                throw std::logic_error("not a form");
            }
        },
        value);
}

// Forms with exact numerical values, used where a cell reduces a form to a real.
const NatExp NE_300(W(3), W(2));          // 300
const Root RT_2(W(16), W(4));             // 2.0
const Logarithm LG_3(W(10), W(10), W(3)); // 3 × log(10) / log(10) = 3.0

/// @brief The last nonzero digits of n!, modulo 10^9, computed without big numbers.
std::uint64_t last_nonzero_digits_of_factorial(unsigned long n) {
    constexpr std::uint64_t modulus = 1'000'000'000;
    std::uint64_t product = 1;
    unsigned long twos = 0;
    unsigned long fives = 0;
    for (unsigned long i = 2; i <= n; ++i) {
        unsigned long factor = i;
        for (; factor % 2 == 0; factor /= 2) {
            ++twos;
        }
        for (; factor % 5 == 0; factor /= 5) {
            ++fives;
        }
        product = product * factor % modulus;
    }
    for (unsigned long i = fives; i < twos; ++i) {
        product = product * 2 % modulus;
    }
    return product;
}

/// @brief Whether @p n is prime, by trial division.
bool is_prime(unsigned long n) {
    if (n < 2) {
        return false;
    }
    for (unsigned long d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Operand)

/// @brief Tests of the math library's public interface.
class TestOperations : public QObject {
    Q_OBJECT

private slots:
    /// @brief Rows: a whole number, and the real it rounds to (nearest, ties to even) or the fault.
    void to_real_data();
    /// @brief A whole number converts to the correctly rounded real, or raises OverflowError.
    void to_real();
    /// @brief Rows: a form built with default or given fields, and its description.
    void forms_data();
    /// @brief Each form's constructors fill in the expected fields, with the expected kinds.
    void forms();
    /// @brief Rows: a value, and which of the kind tests numerical, NatExp, Root, Logarithm hold.
    void kind_tests_data();
    /// @brief The four kind tests answer as expected for every kind of value.
    void kind_tests();
    /// @brief Rows: a form, and its numerical value or the fault computing it raises.
    void numerical_data();
    /// @brief A form's numerical value is the expected real, bit for bit, or the expected fault.
    void numerical();
    /// @brief Logarithm values, quotients of two rounded logarithms, are right within rounding.
    void logarithm_numerical();
    /// @brief Rows: a text, and the NatExp read from it or the fault raised.
    void read_nat_exp_data();
    /// @brief The NatExp reader reads "<whole>e<whole>" text or raises the expected fault.
    void read_nat_exp();
    /// @brief Rows: a text, and the Root read from it or the fault raised.
    void read_root_data();
    /// @brief The Root reader reads "<degree>_/<radicand>" text or raises the expected fault.
    void read_root();
    /// @brief Rows: a text, and the Logarithm read from it or the fault raised.
    void read_logarithm_data();
    /// @brief The Logarithm reader reads "<k>log<base>(<value>)" text or raises the expected fault.
    void read_logarithm();
    /// @brief Rows: two operands for each dispatch cell of the sum, and its outcome.
    void summ_data();
    /// @brief The sum of each pair has the expected kind and value, is none, or raises the fault.
    void summ();
    /// @brief Rows: two operands for each dispatch cell of the difference, and its outcome.
    void difference_data();
    /// @brief The difference of each pair has the expected kind and value, is none, or faults.
    void difference();
    /// @brief Rows: two operands for each dispatch cell of the product, and its outcome.
    void multiply_data();
    /// @brief The product of each pair has the expected kind and value, is none, or faults.
    void multiply();
    /// @brief Rows: dividend and divisor for each dispatch cell of the quotient, and its outcome.
    void divide_data();
    /// @brief The quotient of each pair has the expected kind and value, is none, or faults.
    void divide();
    /// @brief Rows: base and exponent for each dispatch cell of the power, and its outcome.
    void power_data();
    /// @brief Each power has the expected kind and value, is none, or raises the expected fault.
    void power();
    /// @brief Rows: "^" or "+", two operands whose exact power is at the bound, the exact result.
    void exact_power_at_bound_data();
    /// @brief An exact power just within the bound on its size is built, exact to the last bit.
    void exact_power_at_bound();
    /// @brief Rows: radicand and degree for each dispatch cell of the root, and its outcome.
    void root_data();
    /// @brief Each root is the expected real, none, or raises the expected fault.
    void root();
    /// @brief Rows: an argument, and its exact factorial, none, or OverflowError.
    void factorial_data();
    /// @brief The factorial is exact for whole n >= 0 to the bound, none otherwise, faults beyond.
    void factorial();
    /// @brief 20! is the whole number that 64-bit arithmetic gives.
    void factorial_of_twenty();
    /// @brief The exact n! at the bound agrees with independent checks of its digits and primes.
    void factorial_at_bound();
    /// @brief Rows: sin or cos, an angle in degrees, and the real, none or fault it gives.
    void sin_cos_data();
    /// @brief sin and cos of an angle in degrees give the expected real, none, or fault.
    void sin_cos();
    /// @brief Rows: +, - or ×, two operands beyond 64 bits, and the exact outcome written out.
    void big_whole_arithmetic_data();
    /// @brief Sums, differences and products beyond 64 bits, plain or in NatExp form, stay exact.
    void big_whole_arithmetic();

private:
    /// @brief Adds the columns of every two-operand table: val1, val2 and the expected outcome.
    static void binary_columns();
};

void TestOperations::binary_columns() {
    QTest::addColumn<Operand>("val1");
    QTest::addColumn<Operand>("val2");
    QTest::addColumn<QString>("expected");
}

// ---------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------

void TestOperations::to_real_data() {
    QTest::addColumn<Operand>("whole");
    QTest::addColumn<QString>("expected");
    const Whole two_53 = power_of_two(53);
    const Whole two_60 = power_of_two(60);
    const Whole two_1024 = power_of_two(1024);
    const Whole largest = two_1024 - power_of_two(971); // the largest double
    QTest::newRow("0") << of(W(0)) << real(0.0);
    QTest::newRow("-42") << of(W(-42)) << real(-42.0);
    QTest::newRow("2^53 + 1 (tie to even, down)") << of(Whole(two_53 + 1)) << real(0x1p53);
    QTest::newRow("2^53 + 3 (tie to even, up)") << of(Whole(two_53 + 3)) << real(0x1p53 + 4);
    QTest::newRow("2^60 + 129 (rounds up; truncation would not)")
        << of(Whole(two_60 + 129)) << real(0x1p60 + 256);
    QTest::newRow("-(2^60 + 129)") << of(Whole(-(two_60 + 129))) << real(-(0x1p60 + 256));
    QTest::newRow("2^60 + 127 (rounds down)") << of(Whole(two_60 + 127)) << real(0x1p60);
    QTest::newRow("10^22") << of(power_of_ten(22)) << real(1e22);
    QTest::newRow("10^308") << of(power_of_ten(308)) << real(1e308);
    QTest::newRow("largest double") << of(largest) << real(std::numeric_limits<Real>::max());
    QTest::newRow("just below the halfway point to 2^1024")
        << of(Whole(largest + power_of_two(970) - 1)) << real(std::numeric_limits<Real>::max());
    QTest::newRow("halfway to 2^1024")
        << of(Whole(largest + power_of_two(970))) << u"OverflowError"_s;
    QTest::newRow("2^1024") << of(two_1024) << u"OverflowError"_s;
    QTest::newRow("-2^1024") << of(Whole(-two_1024)) << u"OverflowError"_s;
    QTest::newRow("10^400") << of(power_of_ten(400)) << u"OverflowError"_s;
}

void TestOperations::to_real() {
    QFETCH(Operand, whole);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::to_real(std::get<Whole>(whole.value)); }), expected);
}

// ---------------------------------------------------------------------------
// Forms and kind tests
// ---------------------------------------------------------------------------

void TestOperations::forms_data() {
    QTest::addColumn<Operand>("form");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NatExp()") << of(NatExp()) << u"NatExp(whole 1, whole 1)"_s;
    QTest::newRow("Root()") << of(Root()) << u"Root(whole 1, whole 1)"_s;
    QTest::newRow("Logarithm()") << of(Logarithm()) << u"Logarithm(whole 1, whole 2, whole 1)"_s;
    QTest::newRow("NatExp(2.5)") << of(NatExp(2.5)) << u"NatExp(real 2.5, whole 1)"_s;
    QTest::newRow("Root(8, 0)") << of(Root(W(8), W(0))) << u"Root(whole 8, whole 0)"_s;
    QTest::newRow("Logarithm(8, 3)")
        << of(Logarithm(W(8), W(3))) << u"Logarithm(whole 8, whole 3, whole 1)"_s;
}

void TestOperations::forms() {
    QFETCH(Operand, form);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(describe(form.value)), expected);
}

void TestOperations::kind_tests_data() {
    QTest::addColumn<Operand>("value");
    QTest::addColumn<QString>("kinds"); // numerical, nat_exp, root, logarithm
    QTest::newRow("whole") << of(W(5)) << u"1000"_s;
    QTest::newRow("real") << of(0.5) << u"1000"_s;
    QTest::newRow("text") << text("5") << u"0000"_s;
    QTest::newRow("NatExp") << of(NE_300) << u"0100"_s;
    QTest::newRow("Root") << of(RT_2) << u"0010"_s;
    QTest::newRow("Logarithm") << of(LG_3) << u"0001"_s;
}

void TestOperations::kind_tests() {
    QFETCH(Operand, value);
    QFETCH(QString, kinds);
    QString actual;
    for (const bool on : {math_lib::is_numerical(value.value), math_lib::is_nat_exp(value.value),
                          math_lib::is_root(value.value), math_lib::is_logarithm(value.value)}) {
        actual += on ? u'1' : u'0';
    }
    QCOMPARE(actual, kinds);
}

void TestOperations::numerical_data() {
    QTest::addColumn<Operand>("form");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NatExp(25, -1)") << of(NatExp(W(25), W(-1))) << real(2.5);
    QTest::newRow("NatExp(3, 2)") << of(NatExp(W(3), W(2))) << real(300.0);
    QTest::newRow("NatExp(3, -1) (exact value rounded once)")
        << of(NatExp(W(3), W(-1))) << real(0.3);
    QTest::newRow("NatExp()") << of(NatExp()) << real(10.0);
    QTest::newRow("NatExp(-7, 0)") << of(NatExp(W(-7), W(0))) << real(-7.0);
    QTest::newRow("NatExp(17976931348623157, 292)")
        << of(NatExp(big("17976931348623157"), W(292))) << real(std::numeric_limits<Real>::max());
    QTest::newRow("NatExp(1, 309)") << of(NatExp(W(1), W(309))) << u"OverflowError"_s;
    QTest::newRow("NatExp(-2, 308)") << of(NatExp(W(-2), W(308))) << u"OverflowError"_s;
    QTest::newRow("NatExp(1, 10^30)") << of(NatExp(W(1), power_of_ten(30))) << u"OverflowError"_s;
    QTest::newRow("NatExp(0, 10^30)") << of(NatExp(W(0), power_of_ten(30))) << real(0.0);
    QTest::newRow("NatExp(1, -400)") << of(NatExp(W(1), W(-400))) << real(0.0);
    QTest::newRow("NatExp(10^400, -399)") << of(NatExp(power_of_ten(400), W(-399))) << real(10.0);
    QTest::newRow("NatExp(2.5, 2)") << of(NatExp(2.5, W(2))) << real(250.0);
    QTest::newRow("NatExp(4, -2.0)") << of(NatExp(W(4), -2.0)) << real(4 * std::pow(10.0, -2.0));
    QTest::newRow("NatExp(0.0, 400.0)") << of(NatExp(0.0, 400.0)) << real(0.0);
    QTest::newRow("NatExp(1.0, 400.0)") << of(NatExp(1.0, 400.0)) << u"OverflowError"_s;
    QTest::newRow("NatExp(1e300, 10.0)") << of(NatExp(1e300, 10.0)) << u"OverflowError"_s;
    QTest::newRow("NatExp(inf, 1)") << of(NatExp(INF, W(1))) << real(INF);
    QTest::newRow("NatExp(10^400, 0.0)")
        << of(NatExp(power_of_ten(400), 0.0)) << u"OverflowError"_s;
    QTest::newRow("Root(16, 4)") << of(Root(W(16), W(4))) << real(2.0);
    QTest::newRow("Root()") << of(Root()) << real(1.0);
    QTest::newRow("Root(125, 3) (exact root)") << of(Root(W(125), W(3))) << real(5.0);
    QTest::newRow("Root(1000.0, 3.0) (exact root)") << of(Root(1000.0, 3.0)) << real(10.0);
    QTest::newRow("Root(2, 2)") << of(Root(W(2), W(2))) << real(1.4142135623730951);
    QTest::newRow("Root(4, 0.5)") << of(Root(W(4), 0.5)) << real(16.0);
    QTest::newRow("Root(-8, 1)") << of(Root(W(-8), W(1))) << real(-8.0);
    QTest::newRow("Root(8, 0)") << of(Root(W(8), W(0))) << u"DivisionByZeroError"_s;
    QTest::newRow("Root(8, -0.0)") << of(Root(W(8), -0.0)) << u"DivisionByZeroError"_s;
    QTest::newRow("Root(0, -2)") << of(Root(W(0), W(-2))) << u"DivisionByZeroError"_s;
    QTest::newRow("Root(-8, 3)") << of(Root(W(-8), W(3))) << u"KindError"_s;
    QTest::newRow("Root(-4.0, 2)") << of(Root(-4.0, W(2))) << u"KindError"_s;
    QTest::newRow("Root(1e300, 0.5)") << of(Root(1e300, 0.5)) << u"OverflowError"_s;
    QTest::newRow("Logarithm(10, 10, 3)") << of(LG_3) << real(3.0);
    QTest::newRow("Logarithm()") << of(Logarithm()) << real(0.0);
    QTest::newRow("Logarithm(8, 1, 1)")
        << of(Logarithm(W(8), W(1), W(1))) << u"DivisionByZeroError"_s;
    QTest::newRow("Logarithm(8, 1.0)") << of(Logarithm(W(8), 1.0)) << u"DivisionByZeroError"_s;
    QTest::newRow("Logarithm(0, 2)") << of(Logarithm(W(0), W(2))) << u"DomainError"_s;
    QTest::newRow("Logarithm(-8, 2)") << of(Logarithm(W(-8), W(2))) << u"DomainError"_s;
    QTest::newRow("Logarithm(8, -2)") << of(Logarithm(W(8), W(-2))) << u"DomainError"_s;
    QTest::newRow("Logarithm(8, 0.0)") << of(Logarithm(W(8), 0.0)) << u"DomainError"_s;
    QTest::newRow("Logarithm(nan, 2)") << of(Logarithm(NaN, W(2))) << u"DomainError"_s;
    QTest::newRow("Logarithm(0, 1) (domain before base 1)")
        << of(Logarithm(W(0), W(1))) << u"DomainError"_s;
}

void TestOperations::numerical() {
    QFETCH(Operand, form);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return ::numerical(form.value); }), expected);
}

void TestOperations::logarithm_numerical() {
    // Quotients of two rounded logarithms: equal within rounding, not necessarily exactly.
    QVERIFY(qFuzzyCompare(Logarithm(W(8), W(2), W(1)).numerical(), 3.0));
    QVERIFY(qFuzzyCompare(Logarithm(W(1000), W(10), 1.0).numerical(), 3.0));
    QVERIFY(qFuzzyCompare(Logarithm(W(9), W(3), W(-2)).numerical(), -4.0));
    QVERIFY(qFuzzyCompare(Logarithm(W(8), W(4), 1.5).numerical(), 2.25));
}

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

void TestOperations::read_nat_exp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("25e-3") << u"25e-3"_s << u"NatExp(whole 25, whole -3)"_s;
    QTest::newRow("3E4") << u"3E4"_s << u"NatExp(whole 3, whole 4)"_s;
    QTest::newRow("' 7e2 ' with white space") << u" \t7e2\n "_s << u"NatExp(whole 7, whole 2)"_s;
    QTest::newRow("'7 e 2'") << u"7 e 2"_s << u"NatExp(whole 7, whole 2)"_s;
    QTest::newRow("+7e+2") << u"+7e+2"_s << u"NatExp(whole 7, whole 2)"_s;
    QTest::newRow("-7e-0") << u"-7e-0"_s << u"NatExp(whole -7, whole 0)"_s;
    QTest::newRow("1e2e3 (further parts ignored)") << u"1e2e3"_s << u"NatExp(whole 1, whole 2)"_s;
    QTest::newRow("30 digits e 0") << u"123456789012345678901234567890e0"_s
                                   << u"NatExp(whole 123456789012345678901234567890, whole 0)"_s;
    QTest::newRow("7e") << u"7e"_s << u"DomainError"_s;
    QTest::newRow("e5") << u"e5"_s << u"DomainError"_s;
    QTest::newRow("7") << u"7"_s << u"MissingPartError"_s;
    QTest::newRow("empty") << u""_s << u"MissingPartError"_s;
    QTest::newRow("white space only") << u"   "_s << u"MissingPartError"_s;
    QTest::newRow("2.5e3") << u"2.5e3"_s << u"DomainError"_s;
    QTest::newRow("7e2.5") << u"7e2.5"_s << u"DomainError"_s;
    QTest::newRow("7e--2") << u"7e--2"_s << u"DomainError"_s;
    QTest::newRow("- 7e2 (sign apart)") << u"- 7e2"_s << u"DomainError"_s;
    QTest::newRow("1 2e3 (white space inside)") << u"1 2e3"_s << u"DomainError"_s;
    QTest::newRow("0x1e2") << u"0x1e2"_s << u"DomainError"_s;
    QTest::newRow("Arabic-Indic digit") << u"\u0663e2"_s << u"DomainError"_s;
}

void TestOperations::read_nat_exp() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::string utf8 = text.toStdString();
    QCOMPARE(outcome([&] { return Value(math_lib::read_nat_exp_from_txt(utf8)); }), expected);
}

void TestOperations::read_root_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2_/9") << u"2_/9"_s << u"Root(whole 9, whole 2)"_s;
    QTest::newRow("' 3 _/ -27 '") << u" 3 _/ -27 "_s << u"Root(whole -27, whole 3)"_s;
    QTest::newRow("+4_/+16") << u"+4_/+16"_s << u"Root(whole 16, whole 4)"_s;
    QTest::newRow("2_/9_/5 (further parts ignored)") << u"2_/9_/5"_s << u"Root(whole 9, whole 2)"_s;
    QTest::newRow("0_/8 (degree 0 accepted)") << u"0_/8"_s << u"Root(whole 8, whole 0)"_s;
    QTest::newRow("2/9") << u"2/9"_s << u"MissingPartError"_s;
    QTest::newRow("9") << u"9"_s << u"MissingPartError"_s;
    QTest::newRow("_/9") << u"_/9"_s << u"DomainError"_s;
    QTest::newRow("2_/") << u"2_/"_s << u"DomainError"_s;
    QTest::newRow("2_/9.0") << u"2_/9.0"_s << u"DomainError"_s;
    QTest::newRow("2_/x") << u"2_/x"_s << u"DomainError"_s;
}

void TestOperations::read_root() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::string utf8 = text.toStdString();
    QCOMPARE(outcome([&] { return Value(math_lib::read_root_from_text(utf8)); }), expected);
}

void TestOperations::read_logarithm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3log2(8)") << u"3log2(8)"_s << u"Logarithm(whole 8, whole 2, whole 3)"_s;
    QTest::newRow("log10(1000)") << u"log10(1000)"_s
                                 << u"Logarithm(whole 1000, whole 10, real 1)"_s;
    QTest::newRow("1log10(1000)") << u"1log10(1000)"_s
                                  << u"Logarithm(whole 1000, whole 10, whole 1)"_s;
    QTest::newRow("2log3(9))") << u"2log3(9))"_s << u"Logarithm(whole 9, whole 3, whole 2)"_s;
    QTest::newRow("2log3(9 (no closing parenthesis)")
        << u"2log3(9"_s << u"Logarithm(whole 9, whole 3, whole 2)"_s;
    QTest::newRow("' -2 log 3 ( 9 ) '")
        << u" -2 log 3 ( 9 ) "_s << u"Logarithm(whole 9, whole 3, whole -2)"_s;
    QTest::newRow("3log2(8)log5 (further parts ignored)")
        << u"3log2(8)log5"_s << u"Logarithm(whole 8, whole 2, whole 3)"_s;
    QTest::newRow("2log3((9))") << u"2log3((9))"_s << u"DomainError"_s;
    QTest::newRow("2log3") << u"2log3"_s << u"DomainError"_s;
    QTest::newRow("2log(9)") << u"2log(9)"_s << u"DomainError"_s;
    QTest::newRow("2log3()") << u"2log3()"_s << u"DomainError"_s;
    QTest::newRow("2log3(9) )") << u"2log3(9) )"_s << u"DomainError"_s;
    QTest::newRow("xlog2(8)") << u"xlog2(8)"_s << u"DomainError"_s;
    QTest::newRow("2.5log2(8)") << u"2.5log2(8)"_s << u"DomainError"_s;
    QTest::newRow("2lg3(9)") << u"2lg3(9)"_s << u"MissingPartError"_s;
    QTest::newRow("empty") << u""_s << u"MissingPartError"_s;
}

void TestOperations::read_logarithm() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::string utf8 = text.toStdString();
    QCOMPARE(outcome([&] { return Value(math_lib::read_logarithm_from_text(utf8)); }), expected);
}

// ---------------------------------------------------------------------------
// Binary arithmetic
// ---------------------------------------------------------------------------

void TestOperations::summ_data() {
    binary_columns();
    // text, in either place
    QTest::newRow("text + 1") << text("1") << of(W(1)) << u"none"_s;
    QTest::newRow("1 + text") << of(W(1)) << text("1") << u"none"_s;
    QTest::newRow("text + text") << text("a") << text("b") << u"none"_s;
    QTest::newRow("text + NatExp") << text("a") << of(NE_300) << u"none"_s;
    QTest::newRow("NatExp + text") << of(NE_300) << text("a") << u"none"_s;
    QTest::newRow("Root + text") << of(RT_2) << text("a") << u"none"_s;
    QTest::newRow("Logarithm + text") << of(LG_3) << text("a") << u"none"_s;
    // plain + plain
    QTest::newRow("2 + 3") << of(W(2)) << of(W(3)) << u"whole 5"_s;
    QTest::newRow("2 + 0.5") << of(W(2)) << of(0.5) << real(2.5);
    QTest::newRow("0.5 + 2") << of(0.5) << of(W(2)) << real(2.5);
    QTest::newRow("0.25 + 0.5") << of(0.25) << of(0.5) << real(0.75);
    QTest::newRow("0.1 + 0.2") << of(0.1) << of(0.2) << real(0.1 + 0.2);
    QTest::newRow("1e308 + 1e308") << of(1e308) << of(1e308) << real(INF);
    QTest::newRow("10^400 + 0.5") << of(power_of_ten(400)) << of(0.5) << u"OverflowError"_s;
    // plain + form
    QTest::newRow("2 + NatExp(3, 2)") << of(W(2)) << of(NE_300) << real(302.0);
    QTest::newRow("0.5 + Root(16, 4)") << of(0.5) << of(RT_2) << real(2.5);
    QTest::newRow("2 + Logarithm(10, 10, 3)") << of(W(2)) << of(LG_3) << real(5.0);
    // NatExp + ...
    QTest::newRow("NatExp(3, 2) + 2") << of(NE_300) << of(W(2)) << real(302.0);
    QTest::newRow("NatExp(3, 2) + NatExp(4, 0)")
        << of(NE_300) << of(NatExp(W(4), W(0))) << u"NatExp(whole 304, whole 0)"_s;
    QTest::newRow("NatExp(4, 0) + NatExp(3, 2)")
        << of(NatExp(W(4), W(0))) << of(NE_300) << u"NatExp(whole 304, whole 0)"_s;
    QTest::newRow("NatExp(5, -3) + NatExp(5, -3)")
        << of(NatExp(W(5), W(-3))) << of(NatExp(W(5), W(-3))) << u"NatExp(whole 10, whole -3)"_s;
    QTest::newRow("NatExp(2.5, 1) + NatExp(1, 0)")
        << of(NatExp(2.5, W(1))) << of(NatExp(W(1), W(0))) << u"NatExp(real 26, whole 0)"_s;
    QTest::newRow("NatExp(1, 2.0) + NatExp(1, 0)")
        << of(NatExp(W(1), 2.0)) << of(NatExp(W(1), W(0))) << u"NatExp(real 101, whole 0)"_s;
    QTest::newRow("NatExp(3, 2) + NatExp(4, 2.0) (equal exponents: the second's kept)")
        << of(NE_300) << of(NatExp(W(4), 2.0)) << u"NatExp(real 7, real 2)"_s;
    QTest::newRow("NatExp(1, 10^7) + NatExp(1, 0)")
        << of(NatExp(W(1), power_of_ten(7))) << of(NatExp(W(1), W(0))) << u"OverflowError"_s;
    QTest::newRow("NatExp(1, 5592406) + NatExp(1, 0)")
        << of(NatExp(W(1), W(5592406))) << of(NatExp(W(1), W(0))) << u"OverflowError"_s;
    QTest::newRow("NatExp(1, 0) + NatExp(1, 5592406)")
        << of(NatExp(W(1), W(0))) << of(NatExp(W(1), W(5592406))) << u"OverflowError"_s;
    QTest::newRow("NatExp(3, 2) + Root(16, 4)") << of(NE_300) << of(RT_2) << real(302.0);
    QTest::newRow("NatExp(3, 2) + Logarithm(10, 10, 3)") << of(NE_300) << of(LG_3) << real(303.0);
    // Root + ...
    QTest::newRow("Root(16, 4) + 1") << of(RT_2) << of(W(1)) << real(3.0);
    QTest::newRow("Root(16, 4) + NatExp(3, 2)") << of(RT_2) << of(NE_300) << real(302.0);
    QTest::newRow("Root(16, 4) + Root(16, 4)") << of(RT_2) << of(RT_2) << real(4.0);
    QTest::newRow("Root(16, 4) + Logarithm(10, 10, 3)") << of(RT_2) << of(LG_3) << real(5.0);
    // Logarithm + ...
    QTest::newRow("Logarithm(10, 10, 3) + 1") << of(LG_3) << of(W(1)) << real(4.0);
    QTest::newRow("Logarithm(10, 10, 3) + NatExp(3, 2)") << of(LG_3) << of(NE_300) << real(303.0);
    QTest::newRow("Logarithm(10, 10, 3) + Root(16, 4)") << of(LG_3) << of(RT_2) << real(5.0);
    QTest::newRow("Logarithm(8, 2, 1) + Logarithm(8, 2, 2)")
        << of(Logarithm(W(8), W(2), W(1))) << of(Logarithm(W(8), W(2), W(2)))
        << u"Logarithm(whole 8, whole 2, whole 3)"_s;
    QTest::newRow("Logarithm(8, 2, 1) + Logarithm(8.0, 2.0, 0.5)")
        << of(Logarithm(W(8), W(2), W(1))) << of(Logarithm(8.0, 2.0, 0.5))
        << u"Logarithm(whole 8, whole 2, real 1.5)"_s;
    QTest::newRow("Logarithm(8, 2) + Logarithm(4, 2)")
        << of(Logarithm(W(8), W(2))) << of(Logarithm(W(4), W(2))) << u"none"_s;
    QTest::newRow("Logarithm(8, 2) + Logarithm(8, 3)")
        << of(Logarithm(W(8), W(2))) << of(Logarithm(W(8), W(3))) << u"none"_s;
    // faults of numerical() reach the caller
    QTest::newRow("Root(8, 0) + 1") << of(Root(W(8), W(0))) << of(W(1)) << u"DivisionByZeroError"_s;
    QTest::newRow("1 + Root(-8, 3)") << of(W(1)) << of(Root(W(-8), W(3))) << u"KindError"_s;
    QTest::newRow("1 + Logarithm(-8, 2)")
        << of(W(1)) << of(Logarithm(W(-8), W(2))) << u"DomainError"_s;
    QTest::newRow("NatExp(1, 400) + 1")
        << of(NatExp(W(1), W(400))) << of(W(1)) << u"OverflowError"_s;
}

void TestOperations::summ() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::summ(val1.value, val2.value); }), expected);
}

void TestOperations::difference_data() {
    binary_columns();
    QTest::newRow("text - 1") << text("1") << of(W(1)) << u"none"_s;
    QTest::newRow("1 - text") << of(W(1)) << text("1") << u"none"_s;
    QTest::newRow("2 - 3") << of(W(2)) << of(W(3)) << u"whole -1"_s;
    QTest::newRow("2 - 0.5") << of(W(2)) << of(0.5) << real(1.5);
    QTest::newRow("0.5 - 2") << of(0.5) << of(W(2)) << real(-1.5);
    QTest::newRow("inf - inf") << of(INF) << of(INF) << real(NaN);
    QTest::newRow("600 - NatExp(3, 2)") << of(W(600)) << of(NE_300) << real(300.0);
    QTest::newRow("NatExp(3, 2) - 0.5") << of(NE_300) << of(0.5) << real(299.5);
    QTest::newRow("NatExp(3, 2) - NatExp(4, 0)")
        << of(NE_300) << of(NatExp(W(4), W(0))) << u"NatExp(whole 296, whole 0)"_s;
    QTest::newRow("NatExp(4, 0) - NatExp(3, 2)")
        << of(NatExp(W(4), W(0))) << of(NE_300) << u"NatExp(whole -296, whole 0)"_s;
    QTest::newRow("NatExp(3, 2) - NatExp(4, 2.0) (equal exponents: the second's kept)")
        << of(NE_300) << of(NatExp(W(4), 2.0)) << u"NatExp(real -1, real 2)"_s;
    QTest::newRow("NatExp(3, 2) - Root(16, 4)") << of(NE_300) << of(RT_2) << real(298.0);
    QTest::newRow("Root(16, 4) - 3") << of(RT_2) << of(W(3)) << real(-1.0);
    QTest::newRow("Root(16, 4) - Root(16, 4)") << of(RT_2) << of(RT_2) << real(0.0);
    QTest::newRow("Root(16, 4) - Logarithm(10, 10, 3)") << of(RT_2) << of(LG_3) << real(-1.0);
    QTest::newRow("Logarithm(10, 10, 3) - NatExp(3, 2)") << of(LG_3) << of(NE_300) << real(-297.0);
    QTest::newRow("Logarithm(8, 2, 1) - Logarithm(8, 2, 3)")
        << of(Logarithm(W(8), W(2), W(1))) << of(Logarithm(W(8), W(2), W(3)))
        << u"Logarithm(whole 8, whole 2, whole -2)"_s;
    QTest::newRow("Logarithm(8, 2) - Logarithm(4, 2)")
        << of(Logarithm(W(8), W(2))) << of(Logarithm(W(4), W(2))) << u"none"_s;
    QTest::newRow("Logarithm(8, 1) - 1")
        << of(Logarithm(W(8), W(1))) << of(W(1)) << u"DivisionByZeroError"_s;
}

void TestOperations::difference() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::difference(val1.value, val2.value); }), expected);
}

void TestOperations::multiply_data() {
    binary_columns();
    QTest::newRow("text × 2") << text("1") << of(W(2)) << u"none"_s;
    QTest::newRow("2 × text") << of(W(2)) << text("1") << u"none"_s;
    QTest::newRow("Root × text") << of(RT_2) << text("1") << u"none"_s;
    QTest::newRow("2 × 3") << of(W(2)) << of(W(3)) << u"whole 6"_s;
    QTest::newRow("-2 × 0.5") << of(W(-2)) << of(0.5) << real(-1.0);
    QTest::newRow("1.5 × 1.5") << of(1.5) << of(1.5) << real(2.25);
    QTest::newRow("1e200 × 1e200") << of(1e200) << of(1e200) << real(INF);
    QTest::newRow("0 × inf") << of(0.0) << of(INF) << real(NaN);
    QTest::newRow("3 × NatExp(2, 5)")
        << of(W(3)) << of(NatExp(W(2), W(5))) << u"NatExp(whole 6, whole 5)"_s;
    QTest::newRow("0.5 × NatExp(2, 5)")
        << of(0.5) << of(NatExp(W(2), W(5))) << u"NatExp(real 1, whole 5)"_s;
    QTest::newRow("NatExp(2, 5) × 3") << of(NatExp(W(2), W(5))) << of(W(3)) << real(600000.0);
    QTest::newRow("NatExp(2, 5) × NatExp(3, -2)")
        << of(NatExp(W(2), W(5))) << of(NatExp(W(3), W(-2))) << u"NatExp(whole 6, whole 3)"_s;
    QTest::newRow("NatExp(2, 5) × NatExp(3, 0.5)")
        << of(NatExp(W(2), W(5))) << of(NatExp(W(3), 0.5)) << u"NatExp(whole 6, real 5.5)"_s;
    QTest::newRow("NatExp(3, 2) × Root(16, 4)") << of(NE_300) << of(RT_2) << real(600.0);
    QTest::newRow("NatExp(3, 2) × Logarithm(10, 10, 3)") << of(NE_300) << of(LG_3) << real(900.0);
    QTest::newRow("2 × Root(16, 4)") << of(W(2)) << of(RT_2) << real(4.0);
    QTest::newRow("2 × Logarithm(10, 10, 3)") << of(W(2)) << of(LG_3) << real(6.0);
    QTest::newRow("Root(16, 4) × 3") << of(RT_2) << of(W(3)) << real(6.0);
    QTest::newRow("Root(16, 4) × NatExp(3, 2)") << of(RT_2) << of(NE_300) << real(600.0);
    QTest::newRow("Root(2, 2) × Root(8, 2)")
        << of(Root(W(2), W(2))) << of(Root(W(8), W(2))) << u"Root(whole 16, whole 2)"_s;
    QTest::newRow("Root(2, 2) × Root(8.0, 2.0)")
        << of(Root(W(2), W(2))) << of(Root(8.0, 2.0)) << u"Root(real 16, whole 2)"_s;
    QTest::newRow("Root(2, 2) × Root(8, 3)")
        << of(Root(W(2), W(2))) << of(Root(W(8), W(3))) << real(1.4142135623730951 * 2.0);
    QTest::newRow("Root(16, 4) × Logarithm(10, 10, 3)") << of(RT_2) << of(LG_3) << real(6.0);
    QTest::newRow("Logarithm(10, 10, 3) × 2") << of(LG_3) << of(W(2)) << real(6.0);
    QTest::newRow("Logarithm(10, 10, 3) × NatExp(3, 2)") << of(LG_3) << of(NE_300) << real(900.0);
    QTest::newRow("Logarithm(10, 10, 3) × Root(16, 4)") << of(LG_3) << of(RT_2) << real(6.0);
    QTest::newRow("Logarithm(10, 10, 3) × Logarithm(100, 10, 2) (same base)")
        << of(LG_3) << of(Logarithm(W(10), W(10), W(2))) << real(6.0);
    QTest::newRow("Logarithm(10, 10, 3) × Logarithm(2, 2, 2) (other base)")
        << of(LG_3) << of(Logarithm(W(2), W(2), W(2))) << real(6.0);
    QTest::newRow("Logarithm(8, 1) × 2")
        << of(Logarithm(W(8), W(1))) << of(W(2)) << u"DivisionByZeroError"_s;
    QTest::newRow("3 × Root(-8, 3)") << of(W(3)) << of(Root(W(-8), W(3))) << u"KindError"_s;
}

void TestOperations::multiply() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::multiply(val1.value, val2.value); }), expected);
}

void TestOperations::divide_data() {
    binary_columns();
    // the divisor first
    QTest::newRow("1 ÷ text") << of(W(1)) << text("1") << u"none"_s;
    QTest::newRow("1 ÷ 0") << of(W(1)) << of(W(0)) << u"none"_s;
    QTest::newRow("1 ÷ 0.0") << of(W(1)) << of(0.0) << u"none"_s;
    QTest::newRow("1 ÷ -0.0") << of(1.0) << of(-0.0) << u"none"_s;
    QTest::newRow("0 ÷ 0") << of(W(0)) << of(W(0)) << u"none"_s;
    QTest::newRow("5 ÷ NatExp(0, 3)") << of(W(5)) << of(NatExp(W(0), W(3))) << u"none"_s;
    QTest::newRow("5 ÷ Root(0, 2)") << of(W(5)) << of(Root(W(0), W(2))) << u"none"_s;
    QTest::newRow("5 ÷ Logarithm(1, 2)") << of(W(5)) << of(Logarithm(W(1), W(2))) << u"none"_s;
    QTest::newRow("5 ÷ Root(8, 0)") << of(W(5)) << of(Root(W(8), W(0))) << u"DivisionByZeroError"_s;
    // then the dividend
    QTest::newRow("text ÷ 2") << text("1") << of(W(2)) << u"none"_s;
    QTest::newRow("text ÷ 0") << text("1") << of(W(0)) << u"none"_s;
    QTest::newRow("text ÷ Logarithm(-1, 2) (divisor checked first)")
        << text("1") << of(Logarithm(W(-1), W(2))) << u"DomainError"_s;
    // plain ÷ plain is always real
    QTest::newRow("6 ÷ 3") << of(W(6)) << of(W(3)) << real(2.0);
    QTest::newRow("1 ÷ 4") << of(W(1)) << of(W(4)) << real(0.25);
    QTest::newRow("7.5 ÷ -2.5") << of(7.5) << of(-2.5) << real(-3.0);
    QTest::newRow("1 ÷ 3") << of(W(1)) << of(W(3)) << real(1.0 / 3.0);
    QTest::newRow("1e308 ÷ 1e-10") << of(1e308) << of(1e-10) << real(INF);
    QTest::newRow("10^400 ÷ 7") << of(power_of_ten(400)) << of(W(7)) << u"OverflowError"_s;
    // forms
    QTest::newRow("600 ÷ NatExp(3, 2)") << of(W(600)) << of(NE_300) << real(2.0);
    QTest::newRow("600 ÷ Root(16, 4)") << of(W(600)) << of(RT_2) << real(300.0);
    QTest::newRow("6 ÷ Logarithm(10, 10, 3)") << of(W(6)) << of(LG_3) << real(2.0);
    QTest::newRow("NatExp(3, 2) ÷ 3") << of(NE_300) << of(W(3)) << real(100.0);
    QTest::newRow("NatExp(6, 5) ÷ NatExp(4, 2)")
        << of(NatExp(W(6), W(5))) << of(NatExp(W(4), W(2))) << u"NatExp(real 1.5, whole 3)"_s;
    QTest::newRow("NatExp(6, 5) ÷ NatExp(3, 7)")
        << of(NatExp(W(6), W(5))) << of(NatExp(W(3), W(7))) << u"NatExp(real 2, whole -2)"_s;
    QTest::newRow("NatExp(3, 2) ÷ Root(16, 4)") << of(NE_300) << of(RT_2) << real(150.0);
    QTest::newRow("NatExp(3, 2) ÷ Logarithm(10, 10, 3)") << of(NE_300) << of(LG_3) << real(100.0);
    QTest::newRow("Root(16, 4) ÷ 4") << of(RT_2) << of(W(4)) << real(0.5);
    QTest::newRow("Root(16, 4) ÷ NatExp(3, 2)") << of(RT_2) << of(NE_300) << real(2.0 / 300.0);
    QTest::newRow("Root(8, 2) ÷ Root(2, 2)")
        << of(Root(W(8), W(2))) << of(Root(W(2), W(2))) << u"Root(real 4, whole 2)"_s;
    QTest::newRow("Root(16, 4) ÷ Root(8, 3)") << of(RT_2) << of(Root(W(8), W(3))) << real(1.0);
    QTest::newRow("Root(16, 4) ÷ Logarithm(10, 10, 3)") << of(RT_2) << of(LG_3) << real(2.0 / 3.0);
    QTest::newRow("Logarithm(10, 10, 3) ÷ 2") << of(LG_3) << of(W(2)) << real(1.5);
    QTest::newRow("Logarithm(10, 10, 3) ÷ NatExp(3, 2)") << of(LG_3) << of(NE_300) << real(0.01);
    QTest::newRow("Logarithm(10, 10, 3) ÷ Root(16, 4)") << of(LG_3) << of(RT_2) << real(1.5);
    QTest::newRow("Logarithm(8, 2, 3) ÷ Logarithm(4, 2, 2) (same base)")
        << of(Logarithm(W(8), W(2), W(3))) << of(Logarithm(W(4), W(2), W(2)))
        << u"Logarithm(whole 8, whole 4, real 1.5)"_s;
    QTest::newRow("Logarithm(10, 10, 3) ÷ Logarithm(2, 2, 2) (other base)")
        << of(LG_3) << of(Logarithm(W(2), W(2), W(2))) << real(1.5);
    QTest::newRow("Root(-8, 3) ÷ 2") << of(Root(W(-8), W(3))) << of(W(2)) << u"KindError"_s;
}

void TestOperations::divide() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::divide(val1.value, val2.value); }), expected);
}

// ---------------------------------------------------------------------------
// Powers, roots, factorial, trigonometry
// ---------------------------------------------------------------------------

void TestOperations::power_data() {
    binary_columns(); // base, exponent
    // plain base
    QTest::newRow("2 ^ 10") << of(W(2)) << of(W(10)) << real(1024.0);
    QTest::newRow("2 ^ 0.5") << of(W(2)) << of(0.5) << real(1.4142135623730951);
    QTest::newRow("2.0 ^ -1") << of(2.0) << of(W(-1)) << real(0.5);
    QTest::newRow("-2 ^ 3") << of(W(-2)) << of(W(3)) << real(-8.0);
    QTest::newRow("-2 ^ 2.0") << of(-2.0) << of(2.0) << real(4.0);
    QTest::newRow("-8 ^ 0.5") << of(W(-8)) << of(0.5) << u"none"_s;
    QTest::newRow("-8 ^ (1 / 3)") << of(-8.0) << of(1.0 / 3.0) << u"none"_s;
    QTest::newRow("-inf ^ 0.5") << of(-INF) << of(0.5) << u"none"_s;
    QTest::newRow("10.0 ^ 400.0") << of(10.0) << of(400.0) << u"OverflowError"_s;
    QTest::newRow("-10 ^ 401") << of(W(-10)) << of(W(401)) << u"OverflowError"_s;
    QTest::newRow("10 ^ -400 (underflow is no fault)") << of(W(10)) << of(W(-400)) << real(0.0);
    QTest::newRow("0 ^ -1") << of(W(0)) << of(W(-1)) << u"DivisionByZeroError"_s;
    QTest::newRow("-0.0 ^ -0.5") << of(-0.0) << of(-0.5) << u"DivisionByZeroError"_s;
    QTest::newRow("0 ^ -inf") << of(W(0)) << of(-INF) << u"DivisionByZeroError"_s;
    QTest::newRow("0 ^ 0") << of(W(0)) << of(W(0)) << real(1.0);
    QTest::newRow("nan ^ 0") << of(NaN) << of(W(0)) << real(1.0);
    QTest::newRow("2 ^ nan") << of(W(2)) << of(NaN) << real(NaN);
    QTest::newRow("inf ^ 0.5") << of(INF) << of(0.5) << real(INF);
    QTest::newRow("inf ^ -1") << of(INF) << of(W(-1)) << real(0.0);
    QTest::newRow("0.5 ^ inf") << of(0.5) << of(INF) << real(0.0);
    QTest::newRow("10^400 ^ 1") << of(power_of_ten(400)) << of(W(1)) << u"OverflowError"_s;
    // the exponent: text, or a form by its value
    QTest::newRow("2 ^ text") << of(W(2)) << text("2") << u"none"_s;
    QTest::newRow("text ^ 2") << text("2") << of(W(2)) << u"none"_s;
    QTest::newRow("4 ^ Root(4, 2)") << of(W(4)) << of(Root(W(4), W(2))) << real(16.0);
    QTest::newRow("2 ^ NatExp(1, 1)") << of(W(2)) << of(NatExp(W(1), W(1))) << real(1024.0);
    QTest::newRow("2 ^ Logarithm(10, 10, 3)") << of(W(2)) << of(LG_3) << real(8.0);
    QTest::newRow("2 ^ Root(8, 0)") << of(W(2)) << of(Root(W(8), W(0))) << u"DivisionByZeroError"_s;
    // Root base
    QTest::newRow("Root(8, 3) ^ 2")
        << of(Root(W(8), W(3))) << of(W(2)) << u"Root(whole 8, real 1.5)"_s;
    QTest::newRow("Root(8, 3) ^ Root(16, 4)")
        << of(Root(W(8), W(3))) << of(RT_2) << u"Root(whole 8, real 1.5)"_s;
    QTest::newRow("Root(8, 3) ^ 0") << of(Root(W(8), W(3))) << of(W(0)) << u"DivisionByZeroError"_s;
    // NatExp base: exact for whole fields and a whole k >= 0
    QTest::newRow("NatExp(2, 3) ^ 2")
        << of(NatExp(W(2), W(3))) << of(W(2)) << u"NatExp(whole 4, whole 6)"_s;
    QTest::newRow("NatExp(2, 3) ^ 2.0")
        << of(NatExp(W(2), W(3))) << of(2.0) << u"NatExp(whole 4, whole 6)"_s;
    QTest::newRow("NatExp(-2, -3) ^ 3")
        << of(NatExp(W(-2), W(-3))) << of(W(3)) << u"NatExp(whole -8, whole -9)"_s;
    QTest::newRow("NatExp(2, 3) ^ 0")
        << of(NatExp(W(2), W(3))) << of(W(0)) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(1, 5) ^ 2^60")
        << of(NatExp(W(1), W(5))) << of(0x1p60) << u"NatExp(whole 1, whole 5764607523034234880)"_s;
    QTest::newRow("NatExp(10, 0) ^ 10^7")
        << of(NatExp(W(10), W(0))) << of(1e7) << u"OverflowError"_s;
    // 0, 1 and -1 keep their magnitude at any exponent; anything to the power 0 is 1
    QTest::newRow("NatExp(0, 3) ^ 0")
        << of(NatExp(W(0), W(3))) << of(W(0)) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(0, 3) ^ 2")
        << of(NatExp(W(0), W(3))) << of(W(2)) << u"NatExp(whole 0, whole 6)"_s;
    QTest::newRow("NatExp(1, 3) ^ 2")
        << of(NatExp(W(1), W(3))) << of(W(2)) << u"NatExp(whole 1, whole 6)"_s;
    QTest::newRow("NatExp(1, 3) ^ 0")
        << of(NatExp(W(1), W(3))) << of(0.0) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(-1, 1) ^ 3")
        << of(NatExp(W(-1), W(1))) << of(W(3)) << u"NatExp(whole -1, whole 3)"_s;
    QTest::newRow("NatExp(-1, 1) ^ 2")
        << of(NatExp(W(-1), W(1))) << of(W(2)) << u"NatExp(whole 1, whole 2)"_s;
    QTest::newRow("NatExp(-1, 1) ^ 0")
        << of(NatExp(W(-1), W(1))) << of(W(0)) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(-1, 0) ^ (2^53 - 1)")
        << of(NatExp(W(-1), W(0))) << of(0x1p53 - 1) << u"NatExp(whole -1, whole 0)"_s;
    QTest::newRow("NatExp(-1, 2) ^ 2^60")
        << of(NatExp(W(-1), W(2))) << of(0x1p60) << u"NatExp(whole 1, whole 2305843009213693952)"_s;
    QTest::newRow("NatExp(-2, 1) ^ 0")
        << of(NatExp(W(-2), W(1))) << of(W(0)) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(2, -3) ^ 0")
        << of(NatExp(W(2), W(-3))) << of(W(0)) << u"NatExp(whole 1, whole 0)"_s;
    QTest::newRow("NatExp(-2, 1) ^ 1")
        << of(NatExp(W(-2), W(1))) << of(W(1)) << u"NatExp(whole -2, whole 1)"_s;
    QTest::newRow("NatExp(0, 3) ^ -1")
        << of(NatExp(W(0), W(3))) << of(W(-1)) << u"DivisionByZeroError"_s;
    // past the bound on an exact power's size: 2^24 bits over the base's bits less one
    QTest::newRow("NatExp(2, 0) ^ (2^24 + 1)")
        << of(NatExp(W(2), W(0))) << of(0x1p24 + 1) << u"OverflowError"_s;
    QTest::newRow("NatExp(-2, 0) ^ (2^24 + 1)")
        << of(NatExp(W(-2), W(0))) << of(0x1p24 + 1) << u"OverflowError"_s;
    QTest::newRow("NatExp(10, 0) ^ 5592406")
        << of(NatExp(W(10), W(0))) << of(5592406.0) << u"OverflowError"_s;
    QTest::newRow("NatExp(2^64, 0) ^ 262145")
        << of(NatExp(power_of_two(64), W(0))) << of(262145.0) << u"OverflowError"_s;
    QTest::newRow("NatExp(2, 3) ^ -1") << of(NatExp(W(2), W(3))) << of(W(-1)) << real(0.0005);
    QTest::newRow("NatExp(4, 2) ^ 0.5") << of(NatExp(W(4), W(2))) << of(0.5) << real(20.0);
    QTest::newRow("NatExp(-4, 2) ^ 0.5") << of(NatExp(W(-4), W(2))) << of(0.5) << u"none"_s;
    QTest::newRow("NatExp(2.5, 1) ^ 2") << of(NatExp(2.5, W(1))) << of(W(2)) << real(625.0);
    QTest::newRow("NatExp(1, 400) ^ 0.5")
        << of(NatExp(W(1), W(400))) << of(0.5) << u"OverflowError"_s;
    // Logarithm base: its value
    QTest::newRow("Logarithm(10, 10, 3) ^ 2") << of(LG_3) << of(W(2)) << real(9.0);
    QTest::newRow("Logarithm(10, 10, -3) ^ 0.5")
        << of(Logarithm(W(10), W(10), W(-3))) << of(0.5) << u"none"_s;
    QTest::newRow("Logarithm(8, 1) ^ 2")
        << of(Logarithm(W(8), W(1))) << of(W(2)) << u"DivisionByZeroError"_s;
}

void TestOperations::power() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::power(val1.value, val2.value); }), expected);
}

void TestOperations::exact_power_at_bound_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Operand>("val1");
    QTest::addColumn<Operand>("val2");
    QTest::addColumn<Operand>("expected");
    // Within the bound by a hair: a description would run to millions of digits, so the
    // result is compared as numbers, against powers built by shifting or by GMP alone.
    const Whole two_to_bound = power_of_two(math_lib::MAX_EXACT_POWER_BITS);
    QTest::newRow("NatExp(2, 0) ^ 2^24")
        << u"^"_s << of(NatExp(W(2), W(0))) << of(0x1p24) << of(NatExp(two_to_bound, W(0)));
    QTest::newRow("NatExp(-2, 3) ^ 2^24")
        << u"^"_s << of(NatExp(W(-2), W(3))) << of(0x1p24) << of(NatExp(two_to_bound, W(3L << 24)));
    QTest::newRow("NatExp(2^64, 0) ^ 262144") << u"^"_s << of(NatExp(power_of_two(64), W(0)))
                                              << of(262144.0) << of(NatExp(two_to_bound, W(0)));
    QTest::newRow("NatExp(10, 0) ^ 5592405") << u"^"_s << of(NatExp(W(10), W(0))) << of(5592405.0)
                                             << of(NatExp(power_of_ten(5592405), W(0)));
    QTest::newRow("NatExp(1, 5592405) + NatExp(1, 0)")
        << u"+"_s << of(NatExp(W(1), W(5592405))) << of(NatExp(W(1), W(0)))
        << of(NatExp(Whole(power_of_ten(5592405) + 1), W(0)));
}

void TestOperations::exact_power_at_bound() {
    QFETCH(QString, operation);
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(Operand, expected);
    const Result result = operation == u"^"_s ? math_lib::power(val1.value, val2.value)
                                              : math_lib::summ(val1.value, val2.value);
    QVERIFY(result && std::holds_alternative<NatExp>(*result));
    const NatExp& actual = std::get<NatExp>(*result);
    const NatExp& wanted = std::get<NatExp>(expected.value);
    QVERIFY(std::holds_alternative<Whole>(actual.val));
    QVERIFY(std::get<Whole>(actual.val) == std::get<Whole>(wanted.val));
    QCOMPARE(QString::fromStdString(describe(actual.pwr)),
             QString::fromStdString(describe(wanted.pwr)));
}

void TestOperations::root_data() {
    binary_columns(); // radicand, degree
    QTest::newRow("root(16, 4)") << of(W(16)) << of(W(4)) << real(2.0);
    QTest::newRow("root(27, 3)") << of(W(27)) << of(W(3)) << real(3.0);
    QTest::newRow("root(27.0, 3.0)") << of(27.0) << of(3.0) << real(3.0);
    QTest::newRow("root(125, 3) (exact root)") << of(W(125)) << of(W(3)) << real(5.0);
    QTest::newRow("root(343.0, 3) (exact root)") << of(343.0) << of(W(3)) << real(7.0);
    QTest::newRow("root(10^30, 3) (exact root)") << of(power_of_ten(30)) << of(W(3)) << real(1e10);
    QTest::newRow("root(10^15, 5) (exact root)") << of(1e15) << of(W(5)) << real(1000.0);
    QTest::newRow("root(2, 2)") << of(W(2)) << of(W(2)) << real(1.4142135623730951);
    QTest::newRow("root(0.25, 2)") << of(0.25) << of(W(2)) << real(0.5);
    QTest::newRow("root(9, 0.5)") << of(W(9)) << of(0.5) << real(81.0);
    QTest::newRow("root(8, -3)") << of(W(8)) << of(W(-3)) << real(0.5);
    QTest::newRow("root(0, 2)") << of(W(0)) << of(W(2)) << real(0.0);
    QTest::newRow("root(1, 10^18)") << of(W(1)) << of(1e18) << real(1.0);
    QTest::newRow("root(8, 0)") << of(W(8)) << of(W(0)) << u"DivisionByZeroError"_s;
    QTest::newRow("root(8, 0.0)") << of(W(8)) << of(0.0) << u"DivisionByZeroError"_s;
    QTest::newRow("root(0, -2)") << of(W(0)) << of(W(-2)) << u"DivisionByZeroError"_s;
    QTest::newRow("root(-8, 3)") << of(W(-8)) << of(W(3)) << u"none"_s;
    QTest::newRow("root(-16.0, 2)") << of(-16.0) << of(W(2)) << u"none"_s;
    QTest::newRow("root(-8, 1)") << of(W(-8)) << of(W(1)) << real(-8.0);
    QTest::newRow("root(10^400, 2)") << of(power_of_ten(400)) << of(W(2)) << u"OverflowError"_s;
    QTest::newRow("root(text, 2)") << text("4") << of(W(2)) << u"none"_s;
    QTest::newRow("root(4, text)") << of(W(4)) << text("2") << u"none"_s;
    QTest::newRow("root(4, Root(4, 2))") << of(W(4)) << of(Root(W(4), W(2))) << real(2.0);
    QTest::newRow("root(Root(729, 2), 3)") << of(Root(W(729), W(2))) << of(W(3)) << real(3.0);
    QTest::newRow("root(NatExp(8, 0), 3)") << of(NatExp(W(8), W(0))) << of(W(3)) << real(2.0);
    QTest::newRow("root(NatExp(4, 2), 2)") << of(NatExp(W(4), W(2))) << of(W(2)) << real(20.0);
    QTest::newRow("root(NatExp(-8, 0), 3)") << of(NatExp(W(-8), W(0))) << of(W(3)) << u"none"_s;
    QTest::newRow("root(Logarithm(10, 10, 4), 2)")
        << of(Logarithm(W(10), W(10), W(4))) << of(W(2)) << real(2.0);
}

void TestOperations::root() {
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::root(val1.value, val2.value); }), expected);
}

void TestOperations::factorial_data() {
    QTest::addColumn<Operand>("base");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << of(W(0)) << u"whole 1"_s;
    QTest::newRow("1") << of(W(1)) << u"whole 1"_s;
    QTest::newRow("5") << of(W(5)) << u"whole 120"_s;
    QTest::newRow("5.0") << of(5.0) << u"none"_s;
    QTest::newRow("-1") << of(W(-1)) << u"none"_s;
    QTest::newRow("-10^30") << of(Whole(-power_of_ten(30))) << u"none"_s;
    QTest::newRow("text") << text("5") << u"none"_s;
    QTest::newRow("NatExp(5, 0)") << of(NatExp(W(5), W(0))) << u"none"_s;
    QTest::newRow("Root(25, 2)") << of(Root(W(25), W(2))) << u"none"_s;
    QTest::newRow("bound + 1") << of(Whole(math_lib::MAX_FACTORIAL_ARGUMENT + 1))
                               << u"OverflowError"_s;
    QTest::newRow("10^30") << of(power_of_ten(30)) << u"OverflowError"_s;
}

void TestOperations::factorial() {
    QFETCH(Operand, base);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return math_lib::factorial(base.value); }), expected);
}

void TestOperations::factorial_of_twenty() {
    std::uint64_t product = 1;
    for (std::uint64_t i = 2; i <= 20; ++i) {
        product *= i;
    }
    const Result result = math_lib::factorial(W(20));
    QVERIFY(result && std::holds_alternative<Whole>(*result));
    QCOMPARE(QString::fromStdString(std::get<Whole>(*result).get_str()), QString::number(product));
}

void TestOperations::factorial_at_bound() {
    const unsigned long n = math_lib::MAX_FACTORIAL_ARGUMENT;
    const Result result = math_lib::factorial(Whole(n));
    QVERIFY(result && std::holds_alternative<Whole>(*result));
    const Whole& value = std::get<Whole>(*result);
    const std::string digits = value.get_str();

    // Digit count and leading digits from log10(n!) = lgamma(n + 1) / ln 10.
    const double log10_value = std::lgamma(static_cast<double>(n) + 1.0) / std::log(10.0);
    QCOMPARE(digits.size(), static_cast<std::size_t>(std::floor(log10_value)) + 1);
    const double leading = std::pow(10.0, log10_value - std::floor(log10_value));
    QCOMPARE(QString::fromStdString(digits.substr(0, 6)),
             QString::number(static_cast<long>(leading * 1e5)));

    // Trailing zeros by Legendre's formula: the number of factors 5 in n!.
    std::size_t zeros = 0;
    for (unsigned long p = 5; p <= n; p *= 5) {
        zeros += n / p;
    }
    QCOMPARE(digits.size() - 1 - digits.find_last_not_of('0'), zeros);

    // The nine digits before the trailing zeros, by modular arithmetic.
    const std::string last_nonzero = digits.substr(digits.size() - zeros - 9, 9);
    QCOMPARE(std::stoull(last_nonzero), last_nonzero_digits_of_factorial(n));

    // Divisible by the largest prime up to n, not by the next one.
    unsigned long below = n;
    while (!is_prime(below)) {
        --below;
    }
    unsigned long above = n + 1;
    while (!is_prime(above)) {
        ++above;
    }
    QVERIFY(mpz_divisible_ui_p(value.get_mpz_t(), below) != 0);
    QVERIFY(mpz_divisible_ui_p(value.get_mpz_t(), above) == 0);
}

void TestOperations::sin_cos_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<Operand>("angle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sin 30") << u"sin"_s << of(30.0) << real(0.49999999999999994);
    QTest::newRow("sin whole 30") << u"sin"_s << of(W(30)) << real(0.49999999999999994);
    QTest::newRow("sin 180") << u"sin"_s << of(W(180)) << real(1.2246467991473532e-16);
    QTest::newRow("sin 1620") << u"sin"_s << of(1620.0) << real(1.102182119232618e-15);
    QTest::newRow("sin 90") << u"sin"_s << of(90.0) << real(1.0);
    QTest::newRow("sin 0") << u"sin"_s << of(W(0)) << real(0.0);
    QTest::newRow("sin -0.0") << u"sin"_s << of(-0.0) << real(-0.0);
    QTest::newRow("sin NatExp(9, 1)") << u"sin"_s << of(NatExp(W(9), W(1))) << real(1.0);
    QTest::newRow("sin nan") << u"sin"_s << of(NaN) << real(NaN);
    QTest::newRow("sin inf") << u"sin"_s << of(INF) << u"DomainError"_s;
    QTest::newRow("sin 10^400") << u"sin"_s << of(power_of_ten(400)) << u"OverflowError"_s;
    QTest::newRow("sin text") << u"sin"_s << text("30") << u"none"_s;
    QTest::newRow("sin Root(8, 0)") << u"sin"_s << of(Root(W(8), W(0))) << u"DivisionByZeroError"_s;
    QTest::newRow("cos 90") << u"cos"_s << of(90.0) << real(6.123233995736766e-17);
    QTest::newRow("cos whole 90") << u"cos"_s << of(W(90)) << real(6.123233995736766e-17);
    QTest::newRow("cos 0") << u"cos"_s << of(0.0) << real(1.0);
    QTest::newRow("cos Root(16, 4) (2 degrees)")
        << u"cos"_s << of(RT_2) << real(std::cos(2.0 * (std::numbers::pi / 180.0)));
    QTest::newRow("cos -inf") << u"cos"_s << of(-INF) << u"DomainError"_s;
    QTest::newRow("cos nan") << u"cos"_s << of(NaN) << real(NaN);
    QTest::newRow("cos text") << u"cos"_s << text("0") << u"none"_s;
}

void TestOperations::sin_cos() {
    QFETCH(QString, function);
    QFETCH(Operand, angle);
    QFETCH(QString, expected);
    const auto fn = function == u"sin"_s ? &math_lib::sin : &math_lib::cos;
    QCOMPARE(outcome([&] { return fn(angle.value); }), expected);
}

// ---------------------------------------------------------------------------
// Exact whole arithmetic beyond 64 bits
// ---------------------------------------------------------------------------

void TestOperations::big_whole_arithmetic_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Operand>("val1");
    QTest::addColumn<Operand>("val2");
    QTest::addColumn<QString>("expected");
    const std::string nines(30, '9');
    // Expected digits are written out, so no big-number arithmetic produces them.
    QTest::newRow("10^30 + 1") << u"+"_s << of(power_of_ten(30)) << of(W(1))
                               << QString::fromStdString("whole 1" + std::string(29, '0') + "1");
    QTest::newRow("10^40 - 1") << u"-"_s << of(power_of_ten(40)) << of(W(1))
                               << QString::fromStdString("whole " + std::string(40, '9'));
    QTest::newRow("1 - 10^40") << u"-"_s << of(W(1)) << of(power_of_ten(40))
                               << QString::fromStdString("whole -" + std::string(40, '9'));
    QTest::newRow("(10^30 - 1) × (10^30 - 1)")
        << u"×"_s << of(big(nines)) << of(big(nines))
        << QString::fromStdString("whole " + std::string(29, '9') + "8" + std::string(29, '0') +
                                  "1");
    QTest::newRow("2^64 × 2^64") << u"×"_s << of(power_of_two(64)) << of(power_of_two(64))
                                 << u"whole 340282366920938463463374607431768211456"_s;
    QTest::newRow("-(2^64) × 2^64")
        << u"×"_s << of(Whole(-power_of_two(64))) << of(power_of_two(64))
        << u"whole -340282366920938463463374607431768211456"_s;
    QTest::newRow("NatExp(1, 1000) + NatExp(1, 0)")
        << u"+"_s << of(NatExp(W(1), W(1000))) << of(NatExp(W(1), W(0)))
        << QString::fromStdString("NatExp(whole 1" + std::string(999, '0') + "1, whole 0)");
    QTest::newRow("NatExp(10^30 - 1, 0) × NatExp(10^30 - 1, 5)")
        << u"×"_s << of(NatExp(big(nines), W(0))) << of(NatExp(big(nines), W(5)))
        << QString::fromStdString("NatExp(whole " + std::string(29, '9') + "8" +
                                  std::string(29, '0') + "1, whole 5)");
}

void TestOperations::big_whole_arithmetic() {
    QFETCH(QString, operation);
    QFETCH(Operand, val1);
    QFETCH(Operand, val2);
    QFETCH(QString, expected);
    const auto fn = operation == u"+"_s   ? &math_lib::summ
                    : operation == u"-"_s ? &math_lib::difference
                                          : &math_lib::multiply;
    QCOMPARE(outcome([&] { return fn(val1.value, val2.value); }), expected);
}

QTEST_APPLESS_MAIN(TestOperations)

#include "test_operations.moc"
