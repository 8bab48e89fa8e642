// SPDX-License-Identifier: MIT
/**
 * @file test_number_text.cpp
 * @brief Number text on its own: the strict and display readers, the whole reader, the formatter.
 */
#include "engine/number_text.h"
#include "test_helpers.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace number_text = engine::number_text;
using math_lib::Value;
using math_lib::Whole;
using test_helpers::c_printf;
using test_helpers::repeated;

// Each test slot hands text or values to the functions of number_text and compares the answer with
// a row written by hand or with a result computed here by other means. Rows come from a slot's
// _data partner, which Qt Test runs first and whose columns the slot fetches by name and exact
// type. The two comparison loops need no rows: one checks reals against the C library, the other
// whole numbers against their full digits. This registration with Qt's meta-type system lets a
// Value be stored in such a column.
Q_DECLARE_METATYPE(Value)

namespace {

/**
 * @brief printf's "%.9e" text in the display's exponent form, worked out here on its own.
 * @return the mantissa without trailing zeros or point, "e", and the exponent as a plain
 *         integer: "1.500000000e+10" gives "1.5e10"
 */
QString compact_printf_exponent(const QString& text) {
    // The text must contain an "e", which "%.9e" writes for every finite double. Infinity and NaN
    // have none, so callers pass finite values only.
    const qsizetype marker = text.indexOf(u'e');
    QString mantissa = text.left(marker);
    // The loop stops at the point at the latest, so the digit before it survives: "1.500000000"
    // becomes "1.5" and "1.000000000" becomes "1.".
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    // A point is left at the end only when the whole fraction was zeros, so "1." becomes "1".
    if (mantissa.endsWith(u'.'))
        mantissa.chop(1);
    // Going through an integer removes the plus sign and the zero padding: "+10" gives 10 and
    // "-05" gives -5.
    return mantissa + u'e' + QString::number(text.mid(marker + 1).toInt());
}

/// @brief "0." followed by @p zeros zeros, then @p tail: a number whose leading zeros decide.
QString after_zeros(int zeros, const char* tail) {
    // The zeros put the first digit of the tail at place zeros + 1, so after_zeros(400, "1") is
    // 1e-401. An exponent in the tail shifts that: with "1e401" the number is exactly 1.
    return QStringLiteral("0.") + repeated('0', zeros) + QString::fromUtf8(tail);
}

/// @brief "1" followed by @p zeros zeros, then @p tail: a number whose trailing zeros decide.
QString one_and_zeros(int zeros, const char* tail) {
    // one_and_zeros(400, "") is 1e400, beyond the double range, while the tail "e-400" brings the
    // same digits back to 1.
    return QStringLiteral("1") + repeated('0', zeros) + QString::fromUtf8(tail);
}

} // namespace

/**
 * @brief Tests of @ref engine::number_text, the calculator's number text both ways.
 */
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    /// @brief Rows: a value of each kind, and the display text the formatter must write for it.
    void formatValue_data();
    /// @brief The formatter writes each value as its expected display text.
    void formatValue();
    /// @brief On 60000 random reals the formatter agrees with %.10g, or compacted %.9e from 1e10.
    void formatValueMatchesPrintf();
    /// @brief Rows: the decimal digits of a whole number, and the exponent text shown for it.
    void formatLargeInt_data();
    /// @brief A whole number shows its first ten digits, trailing zeros dropped, and its exponent.
    void formatLargeInt();
    /// @brief Beside each power of ten up to 10^400 the exponent text agrees with the full digits.
    void formatLargeIntAroundPowersOfTen();
    /// @brief Rows: a printf exponent text, and its compact form (unchanged without an exponent).
    void compactExp_data();
    /// @brief Exponent text drops trailing mantissa zeros and the exponent's + and leading zeros.
    void compactExp();
    /// @brief Rows: a text, and the double the display reader must make of it (0 for no number).
    void readDisplay_data();
    /// @brief The display reader turns each text into exactly the expected double.
    void readDisplay();
    /// @brief Rows: a text, whether it is a number, and the double it reads as, sign of zero too.
    void readDecimal_data();
    /// @brief The strict reader takes exactly the decimal numbers, each as the expected double.
    void readDecimal();
    /// @brief Rows: a text, and the whole number it reads as, or nothing.
    void readWhole_data();
    /// @brief The whole reader takes white space and a sign around digits of any script, only.
    void readWhole();
    /// @brief Rows: a failure reason, whether it is absent, and the error text shown for it.
    void formatError_data();
    /// @brief A failure reason is shown after "Err - ", and an empty or absent one as "Err".
    void formatError();
    /// @brief Rows: a text, and that text with its ASCII digits turned to superscripts.
    void toSuperscript_data();
    /// @brief ASCII digits become superscript digits; every other character stays as it is.
    void toSuperscript();
    /// @brief Under a decimal-comma setlocale, reading and formatting still use ".".
    void commaLocale();
};

// The rows crowd around two borders. At 1e10 in size the text changes to the compact exponent
// form, and below 0.0001 "%.10g" changes to its own exponent form, which keeps the sign and two
// digits of the exponent. Reals are rounded to ten digits, whole numbers are cut off after ten.
void TestNumberText::formatValue_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("12345678901.0") << Value(12345678901.0) << QStringLiteral("1.23456789e10");
    QTest::newRow("10000000000.0") << Value(10000000000.0) << QStringLiteral("1e10");
    QTest::newRow("-12345678901.0") << Value(-12345678901.0) << QStringLiteral("-1.23456789e10");
    // Ten digits of 9.99999999995e10 round up and carry into the next power, so the exponent shown
    // is 11 and not 10.
    QTest::newRow("99999999999.5") << Value(99999999999.5) << QStringLiteral("1e11");
    // The value itself is below 1e10, so it takes the "%.10g" path, and only the rounding there
    // reaches 1e10. That path is not compacted, hence "1e+10" here but "1e10" for 10000000000.0.
    QTest::newRow("9999999999.5") << Value(9999999999.5) << QStringLiteral("1e+10");
    // The sum is 0.30000000000000004 as a double; ten significant digits hide the binary error.
    QTest::newRow("0.1 + 0.2") << Value(0.1 + 0.2) << QStringLiteral("0.3");
    QTest::newRow("2/3") << Value(2.0 / 3.0) << QStringLiteral("0.6666666667");
    QTest::newRow("0.00001") << Value(0.00001) << QStringLiteral("1e-05");
    QTest::newRow("-2.5e-7") << Value(-2.5e-7) << QStringLiteral("-2.5e-07");
    QTest::newRow("7.0") << Value(7.0) << QStringLiteral("7");
    QTest::newRow("-42.0") << Value(-42.0) << QStringLiteral("-42");
    QTest::newRow("9999999999.0") << Value(9999999999.0) << QStringLiteral("9999999999");
    QTest::newRow("-9999999999.0") << Value(-9999999999.0) << QStringLiteral("-9999999999");
    QTest::newRow("below 1e10") << Value(std::nextafter(1e10, 0.0)) << QStringLiteral("1e+10");
    QTest::newRow("-10000000000.0") << Value(-1e10) << QStringLiteral("-1e10");
    QTest::newRow("1.5e10") << Value(1.5e10) << QStringLiteral("1.5e10");
    // The double is an exact tie between two ten-digit numbers, and the C library rounds ties to
    // the even digit: 1234567890, not 1234567891. In 9999999999.5 the same rule rounds up.
    QTest::newRow("1234567890.5") << Value(1234567890.5) << QStringLiteral("1234567890");
    QTest::newRow("0.0001") << Value(0.0001) << QStringLiteral("0.0001");
    QTest::newRow("0.00009999999999")
        << Value(0.00009999999999) << QStringLiteral("9.999999999e-05");
    // "%.10g" picks its form after rounding. 9.99999999999e-05 rounds to 1.000000000e-04, whose
    // exponent -4 still allows the plain form, while 9.999999999e-05 fits in ten digits and keeps
    // its exponent.
    QTest::newRow("0.0000999999999999") << Value(0.0000999999999999) << QStringLiteral("0.0001");
    QTest::newRow("0.5") << Value(0.5) << QStringLiteral("0.5");
    QTest::newRow("0.0") << Value(0.0) << QStringLiteral("0");
    // The sign of a negative zero is dropped here, although "%.10g" alone would write "-0".
    QTest::newRow("-0.0") << Value(-0.0) << QStringLiteral("0");
    // "Error", "∞" and "-∞" are also the words that read_display turns back into NaN and the
    // infinities, so a change to one side needs the same change on the other.
    QTest::newRow("NaN") << Value(std::nan("")) << QStringLiteral("Error");
    QTest::newRow("inf") << Value(inf) << QStringLiteral("∞");
    QTest::newRow("-inf") << Value(-inf) << QStringLiteral("-∞");
    QTest::newRow("largest double")
        << Value(std::numeric_limits<double>::max()) << QStringLiteral("1.797693135e308");
    // This small value takes the "%.10g" path; its exponent already has three digits, so no
    // padding zero shows.
    QTest::newRow("smallest subnormal")
        << Value(std::numeric_limits<double>::denorm_min()) << QStringLiteral("4.940656458e-324");
    QTest::newRow("whole 0") << Value(Whole(0)) << QStringLiteral("0");
    QTest::newRow("whole -5") << Value(Whole(-5)) << QStringLiteral("-5");
    QTest::newRow("whole 6227020800") << Value(Whole(6227020800UL)) << QStringLiteral("6227020800");
    // Whole numbers change form at the same border as reals: ten digits are written in full, and
    // the next number, 10000000000, becomes "1e10".
    QTest::newRow("whole 9999999999") << Value(Whole(9999999999UL)) << QStringLiteral("9999999999");
    QTest::newRow("whole -9999999999")
        << Value(Whole(-9999999999L)) << QStringLiteral("-9999999999");
    QTest::newRow("whole 10000000000") << Value(Whole(10000000000UL)) << QStringLiteral("1e10");
    QTest::newRow("whole -10000000000") << Value(Whole(-10000000000L)) << QStringLiteral("-1e10");
    QTest::newRow("whole 87178291200")
        << Value(Whole(87178291200UL)) << QStringLiteral("8.71782912e10");
    // The digits after the tenth are cut off, not rounded: 2092278988|8000 gives 2.092278988,
    // where rounding would end in 9.
    QTest::newRow("whole 20922789888000")
        << Value(Whole(20922789888000UL)) << QStringLiteral("2.092278988e13");
    // Two hundred nines show the cut at its clearest, since rounding would give "1e200". The outer
    // Whole turns GMP's unevaluated difference into a real number before Value takes it.
    QTest::newRow("whole 10^200 - 1") << Value(Whole(Whole("1" + std::string(200, '0')) - 1))
                                      << QStringLiteral("9.999999999e199");
    // A text value passes through unchanged.
    QTest::newRow("text") << Value(std::string("abc")) << QStringLiteral("abc");
    QTest::newRow("NatExp(3, 2)") << Value(math_lib::NatExp(Whole(3), Whole(2)))
                                  << QStringLiteral("NatExp(3, 2)");
    // The last argument is a double here and a Whole in the row for Logarithm(8, 2, 1), so both
    // kinds of number are covered inside the brackets.
    QTest::newRow("Root(8, 1.5)") << Value(math_lib::Root(Whole(8), 1.5))
                                  << QStringLiteral("Root(8, 1.5)");
    QTest::newRow("Logarithm(8, 2, 1)") << Value(math_lib::Logarithm(Whole(8), Whole(2), Whole(1)))
                                        << QStringLiteral("Logarithm(8, 2, 1)");
    QTest::newRow("NatExp(12, -30)")
        << Value(math_lib::NatExp(Whole(12), Whole(-30))) << QStringLiteral("NatExp(12, -30)");
    QTest::newRow("Logarithm(1000, 10, 0.25)")
        << Value(math_lib::Logarithm(Whole(1000), Whole(10), 0.25))
        << QStringLiteral("Logarithm(1000, 10, 0.25)");
}

void TestNumberText::formatValue() {
    QFETCH(Value, value);
    QFETCH(QString, text);

    // The result is converted to QString because QCOMPARE wants both sides of one type, and the
    // text column is a QString.
    QCOMPARE(QString::fromStdString(number_text::format_value(value)), text);
}

void TestNumberText::formatValueMatchesPrintf() {
    // Reals of every magnitude and both signs, whole and not, against the C library.
    std::mt19937_64 random(20240601);
    // The upper end is excluded, so the largest product with 10^307 stays just under 1e308 and is
    // finite, as compact_printf_exponent needs.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The lower end goes below the smallest normal double, about 2.2e-308, so subnormal numbers
    // with fewer exact digits are tried too.
    std::uniform_int_distribution<int> exponent(-320, 307);
    // With up to eleven digits, about nine in ten of these numbers lie at or above 1e10 and the
    // rest below, so both forms are tried. All are under 2^53 and convert to double exactly.
    std::uniform_int_distribution<long> whole(-99999999999L, 99999999999L);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        // The generated products are all positive, so every second one is negated. None of the
        // three sources yields a negative zero, for which the formatter and printf differ.
        values.push_back(i % 2 == 0 ? x : -x);
        values.push_back(static_cast<double>(whole(random)));
        // Divided by 1000, the value has at most three decimals and stays under 1e8, so it falls
        // in the plain branch with a fraction to round.
        values.push_back(static_cast<double>(whole(random)) / 1000.0);
    }
    for (const double x : values) {
        QString expected;
        // The choice is made on the unrounded size, as the formatter must do: 9999999999.5 belongs
        // to the other branch even though it rounds to 1e10.
        if (std::fabs(x) >= number_text::FLOAT_TRESHOLD) {
            expected = compact_printf_exponent(c_printf("%.9e", x));
        } else {
            expected = c_printf("%.10g", x);
        }
        const QString actual = QString::fromStdString(number_text::format_value(Value(x)));
        // Seventeen significant digits identify a double exactly, so the message is enough to
        // repeat a failing value by hand.
        QVERIFY2(actual == expected, qPrintable(c_printf("%.17g", x) + QStringLiteral(": ") +
                                                actual + QStringLiteral(" != ") + expected));
    }
}

// These rows call the exponent form directly, so they also cover numbers below 10^10, which
// format_value writes in full.
void TestNumberText::formatLargeInt_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("20922789888000")
        << QStringLiteral("20922789888000") << QStringLiteral("2.092278988e13");
    QTest::newRow("87178291200") << QStringLiteral("87178291200")
                                 << QStringLiteral("8.71782912e10");
    QTest::newRow("10000000000") << QStringLiteral("10000000000") << QStringLiteral("1e10");
    // The eleventh digit is cut off, so this number shows the same text as 10000000000.
    QTest::newRow("10000000001") << QStringLiteral("10000000001") << QStringLiteral("1e10");
    QTest::newRow("12345678901") << QStringLiteral("12345678901")
                                 << QStringLiteral("1.23456789e10");
    // Eleven nines stay 9.999999999e10, whereas the real 99999999999.5 in formatValue_data rounds
    // up to 1e11.
    QTest::newRow("99999999999") << QStringLiteral("99999999999")
                                 << QStringLiteral("9.999999999e10");
    QTest::newRow("-20922789888000")
        << QStringLiteral("-20922789888000") << QStringLiteral("-2.092278988e13");
    QTest::newRow("10^100") << QStringLiteral("1") + repeated('0', 100) << QStringLiteral("1e100");
    // The number has 158 digits, hence the exponent 157. Its first ten digits are 9332621544.
    QTest::newRow("100!")
        << QStringLiteral("933262154439441526816992388562667004907159682643816214685929638952175999"
                          "93229915608941463"
                          "976156518286253697920827223758251185210916864000000000000000000000000")
        << QStringLiteral("9.332621544e157");
    // Below 10^10 too: every digit, the exponent one less than their count; 0 has one digit.
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("0e0");
    QTest::newRow("5") << QStringLiteral("5") << QStringLiteral("5e0");
    QTest::newRow("-7") << QStringLiteral("-7") << QStringLiteral("-7e0");
    QTest::newRow("12") << QStringLiteral("12") << QStringLiteral("1.2e1");
    QTest::newRow("100") << QStringLiteral("100") << QStringLiteral("1e2");
    // All ten digits are kept at first, then the final zero is dropped from the mantissa; the
    // exponent still counts it, giving 9 and not 8.
    QTest::newRow("1234567890") << QStringLiteral("1234567890") << QStringLiteral("1.23456789e9");
    QTest::newRow("-9999999999") << QStringLiteral("-9999999999")
                                 << QStringLiteral("-9.999999999e9");
}

void TestNumberText::formatLargeInt() {
    QFETCH(QString, digits);
    QFETCH(QString, text);

    // The Whole is built from text because some rows are far too long for any built-in integer.
    // The base is fixed at 10, and GMP throws if the text is not a number.
    const Whole value(digits.toStdString(), 10);
    QCOMPARE(QString::fromStdString(number_text::format_large_int(value)), text);
}

void TestNumberText::formatLargeIntAroundPowersOfTen() {
    // Where the digit count is hardest to get right, compare with the number written out in full.
    for (unsigned long exponent = 10; exponent <= 400; ++exponent) {
        Whole power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
        // The four values are the last number with n digits, the first two with n + 1 digits, and
        // the negative of the first. A digit count that is off by one fails on one side of the
        // border. The Whole casts give the list a single type, since GMP's arithmetic yields
        // expression types.
        for (const Whole& value : {Whole(power - 1), power, Whole(power + 1), Whole(-power + 1)}) {
            // Only exponent 10 reaches this, with 9999999999 and its negative. They have ten
            // digits, and the comparison here is for numbers with more than ten.
            if (abs(value) < Whole(10000000000UL)) {
                continue;
            }
            // The absolute value keeps the minus sign out of the digit count and out of the first
            // ten digits.
            const std::string full = Whole(abs(value)).get_str(10);
            // At least eleven digits are present here, so both pieces are full: 10^10 + 1 gives
            // "1.000000000", with its last digit left out.
            std::string mantissa = full.substr(0, 1) + "." + full.substr(1, 9);
            // The search always finds something, at worst the point, so zeros before the point are
            // never touched: "1.000000000" becomes "1." and then "1".
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') {
                mantissa.pop_back();
            }
            // The exponent is the digit count less one. For 10^10 + 1 the eleven digits give
            // "1e10", and for -(10^11 - 1) they give "-9.999999999e10".
            const std::string expected =
                (value < 0 ? "-" : "") + mantissa + "e" + std::to_string(full.size() - 1);
            QCOMPARE(number_text::format_large_int(value), expected);
        }
    }
}

// The function works on text alone. A row is rewritten only if a whole number in ASCII digits,
// with at most one sign, follows the exponent letter; otherwise input and output are equal.
void TestNumberText::compactExp_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");

    QTest::newRow("1.000000000e+10") << QStringLiteral("1.000000000e+10") << QStringLiteral("1e10");
    QTest::newRow("2.500000000e-300")
        << QStringLiteral("2.500000000e-300") << QStringLiteral("2.5e-300");
    // A capital E is written as a small one when the exponent is valid.
    QTest::newRow("1.234567890E+10")
        << QStringLiteral("1.234567890E+10") << QStringLiteral("1.23456789e10");
    QTest::newRow("-1.500000000e+100")
        << QStringLiteral("-1.500000000e+100") << QStringLiteral("-1.5e100");
    QTest::newRow("2.0e-0010") << QStringLiteral("2.0e-0010") << QStringLiteral("2e-10");
    // A negative zero exponent loses its sign as well as its padding.
    QTest::newRow("1.0e-00") << QStringLiteral("1.0e-00") << QStringLiteral("1e0");
    QTest::newRow("exponent without a sign")
        << QStringLiteral("1.500000000e10") << QStringLiteral("1.5e10");
    // Zeros that are no fraction's are part of the number's value.
    QTest::newRow("all-zero mantissa") << QStringLiteral("0e5") << QStringLiteral("0e5");
    // Without a point the zeros are not a fraction's, and dropping them would turn 1000e5 into
    // 1e5.
    QTest::newRow("whole mantissa with zeros")
        << QStringLiteral("1000e5") << QStringLiteral("1000e5");
    QTest::newRow("zero with a fraction") << QStringLiteral("0.000e+00") << QStringLiteral("0e0");
    // Without an exponent even the fraction's trailing zeros stay, so the function may be given
    // plain numbers too.
    QTest::newRow("no exponent") << QStringLiteral("123.400") << QStringLiteral("123.400");
    QTest::newRow("exponent not a number") << QStringLiteral("1.5ex") << QStringLiteral("1.5ex");
    QTest::newRow("exponent empty") << QStringLiteral("1.5e") << QStringLiteral("1.5e");
    QTest::newRow("exponent a sign alone") << QStringLiteral("1.5e+") << QStringLiteral("1.5e+");
    // An exponent that starts with digits but goes on is no whole number either:
    // the text comes back as it was, its case and its mantissa's zeros included.
    QTest::newRow("exponent digits then a letter")
        << QStringLiteral("1.5e1x") << QStringLiteral("1.5e1x");
    QTest::newRow("exponent a minus then a letter")
        << QStringLiteral("3e-a") << QStringLiteral("3e-a");
    QTest::newRow("exponent a plus alone, whole mantissa")
        << QStringLiteral("2e+") << QStringLiteral("2e+");
    QTest::newRow("exponent not a number, E and zeros kept")
        << QStringLiteral("1.500000000E+1x") << QStringLiteral("1.500000000E+1x");
    QTest::newRow("exponent with a point") << QStringLiteral("1e1.5") << QStringLiteral("1e1.5");
    QTest::newRow("exponent with a second e") << QStringLiteral("1e5e5") << QStringLiteral("1e5e5");
    QTest::newRow("exponent after a space") << QStringLiteral("1e 5") << QStringLiteral("1e 5");
    QTest::newRow("exponent with two signs") << QStringLiteral("1e--5") << QStringLiteral("1e--5");
    // Digits of other scripts are not accepted here, unlike in read_display and read_decimal, so
    // the mantissa's zero stays as well.
    QTest::newRow("exponent Arabic-Indic ٣") << QStringLiteral("1.0e٣") << QStringLiteral("1.0e٣");
    QTest::newRow("1.500000000e+00")
        << QStringLiteral("1.500000000e+00") << QStringLiteral("1.5e0");
    QTest::newRow("2.500000000E-07")
        << QStringLiteral("2.500000000E-07") << QStringLiteral("2.5e-7");
    QTest::newRow("-9.999999999e+307")
        << QStringLiteral("-9.999999999e+307") << QStringLiteral("-9.999999999e307");
}

void TestNumberText::compactExp() {
    QFETCH(QString, input);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(number_text::compact_exp(input.toStdString())), text);
}

// Text that is no number reads as 0, so an expected 0 stands for a rejected text as well as for a
// true zero; readDecimal_data tells the two apart.
void TestNumberText::readDisplay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const double inf = std::numeric_limits<double>::infinity();
    const double subnormal = std::numeric_limits<double>::denorm_min();
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("5.") << QStringLiteral("5.") << 5.0;
    QTest::newRow(".5") << QStringLiteral(".5") << 0.5;
    QTest::newRow("1.5e10") << QStringLiteral("1.5e10") << 15000000000.0;
    QTest::newRow("1E+5") << QStringLiteral("1E+5") << 100000.0;
    QTest::newRow("2.5e-3") << QStringLiteral("2.5e-3") << 0.0025;
    QTest::newRow("+7") << QStringLiteral("+7") << 7.0;
    QTest::newRow("-3.25") << QStringLiteral("-3.25") << -3.25;
    QTest::newRow("white space") << QStringLiteral(" \t42\n ") << 42.0;
    // The white space taken off the ends includes Unicode spaces, here a no-break space and an em
    // space.
    QTest::newRow("no-break spaces") << QStringLiteral("\u00A05\u2003") << 5.0;
    QTest::newRow("Arabic-Indic ٣") << QStringLiteral("٣") << 3.0;
    QTest::newRow("Arabic-Indic ١٢.٥") << QStringLiteral("١٢.٥") << 12.5;
    QTest::newRow("Devanagari ४२") << QStringLiteral("४२") << 42.0;
    QTest::newRow("fullwidth １２") << QStringLiteral("１２") << 12.0;
    // This digit lies outside the 16-bit range: two QChars, four bytes in UTF-8. A reader that
    // went byte by byte or by 16-bit unit would miss it.
    QTest::newRow("mathematical bold 𝟓") << QStringLiteral("𝟓") << 5.0;
    // Scripts may be mixed within one number, in the exponent too: the digits are 13e2, which is
    // 1300.
    QTest::newRow("mixed scripts 1٣e٢") << QStringLiteral("1٣e٢") << 1300.0;
    QTest::newRow("400 nines") << repeated('9', 400) << inf;
    QTest::newRow("-400 nines") << QStringLiteral("-") + repeated('9', 400) << -inf;
    QTest::newRow("1e400") << QStringLiteral("1e400") << inf;
    QTest::newRow("-1e400") << QStringLiteral("-1e400") << -inf;
    // Digits and exponent count together: 0.0001e313 is 1e309 and overflows, while 0.0001e312 is
    // 1e308 and fits.
    QTest::newRow("0.0001e313") << QStringLiteral("0.0001e313") << inf;
    QTest::newRow("0.0001e312") << QStringLiteral("0.0001e312") << 1e308;
    QTest::newRow("1e99999999999999999999") << QStringLiteral("1e99999999999999999999") << inf;
    QTest::newRow("1e-400") << QStringLiteral("1e-400") << 0.0;
    QTest::newRow("-1e-400") << QStringLiteral("-1e-400") << 0.0;
    QTest::newRow("4e-324") << QStringLiteral("4e-324") << subnormal;
    // The smallest subnormal is about 4.94e-324 and half of it about 2.47e-324. So 2.5e-324 rounds
    // up to it, and 2.4e-324 in the next row rounds down to zero.
    QTest::newRow("2.5e-324") << QStringLiteral("2.5e-324") << subnormal;
    QTest::newRow("2.4e-324") << QStringLiteral("2.4e-324") << 0.0;
    // A zero mantissa stays zero however large the exponent is; judging by the exponent alone
    // would give infinity.
    QTest::newRow("0e99999999999") << QStringLiteral("0e99999999999") << 0.0;
    QTest::newRow("1.7976931348623157e308")
        << QStringLiteral("1.7976931348623157e308") << std::numeric_limits<double>::max();
    QTest::newRow("superscript ²") << QStringLiteral("²") << 0.0;
    QTest::newRow("1²") << QStringLiteral("1²") << 0.0;
    QTest::newRow("⁴√16") << QStringLiteral("⁴√16") << 0.0;
    QTest::newRow("Err - invalid input") << QStringLiteral("Err - invalid input") << 0.0;
    QTest::newRow("Error") << QStringLiteral("Error") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("∞") << QStringLiteral("∞") << inf;
    QTest::newRow("-∞") << QStringLiteral("-∞") << -inf;
    // The infinity sign counts only as the exact display text: white space, a plus sign or further
    // characters make it no number.
    QTest::newRow("∞ with white space") << QStringLiteral(" ∞") << 0.0;
    QTest::newRow("+∞") << QStringLiteral("+∞") << 0.0;
    QTest::newRow("∞5") << QStringLiteral("∞5") << 0.0;
    QTest::newRow("error") << QStringLiteral("error") << 0.0;
    // strtod would take "inf", "nan" and "0x10", but this reader does not.
    QTest::newRow("inf") << QStringLiteral("inf") << 0.0;
    QTest::newRow("nan") << QStringLiteral("nan") << 0.0;
    QTest::newRow("0x10") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("1_0") << QStringLiteral("1_0") << 0.0;
    QTest::newRow(".") << QStringLiteral(".") << 0.0;
    QTest::newRow("-") << QStringLiteral("-") << 0.0;
    QTest::newRow("1e") << QStringLiteral("1e") << 0.0;
    QTest::newRow("e5") << QStringLiteral("e5") << 0.0;
    QTest::newRow("1.2.3") << QStringLiteral("1.2.3") << 0.0;
    QTest::newRow("- 5") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("5 5") << QStringLiteral("5 5") << 0.0;
    QTest::newRow("++5") << QStringLiteral("++5") << 0.0;
    QTest::newRow("1,5") << QStringLiteral("1,5") << 0.0;
    QTest::newRow("Arabic decimal separator ١٫٥") << QStringLiteral("١٫٥") << 0.0;
}

void TestNumberText::readDisplay() {
    QFETCH(QString, text);
    QFETCH(double, value);

    const double actual = number_text::read_display(text.toStdString());
    // NaN never equals itself, so it needs a case of its own. The == also treats both zeros as
    // equal, which is why -1e-400 may expect 0.0; the sign of zero is checked in readDecimal.
    QVERIFY2(actual == value || (std::isnan(actual) && std::isnan(value)),
             qPrintable(c_printf("%.17g", actual)));
}

void TestNumberText::formatError_data() {
    QTest::addColumn<QString>("reason");
    // A QString column cannot hold an absent reason apart from an empty one, so this flag carries
    // the difference.
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");

    QTest::newRow("overflow") << QStringLiteral("overflow") << false
                              << QStringLiteral("Err - overflow");
    QTest::newRow("divide by zero")
        << QStringLiteral("divide by zero") << false << QStringLiteral("Err - divide by zero");
    QTest::newRow("empty") << QString() << false << QStringLiteral("Err");
    QTest::newRow("absent") << QString() << true << QStringLiteral("Err");
}

void TestNumberText::formatError() {
    QFETCH(QString, reason);
    QFETCH(bool, absent);
    QFETCH(QString, text);

    const std::string reason_text = reason.toStdString();
    // The view points into reason_text, which therefore has to be a named string that lives until
    // the call has returned.
    const auto argument = absent ? std::nullopt : std::optional<std::string_view>(reason_text);
    QCOMPARE(QString::fromStdString(number_text::format_error(argument)), text);
}

void TestNumberText::toSuperscript_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");

    // All ten digits are listed because Unicode does not keep the superscripts together: ¹²³ stand
    // in the Latin-1 range and the others from U+2070 on, so no single offset maps them.
    QTest::newRow("0123456789") << QStringLiteral("0123456789") << QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("others stay") << QStringLiteral("4a٣.") << QStringLiteral("⁴a٣.");
}

void TestNumberText::toSuperscript() {
    QFETCH(QString, digits);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(number_text::to_superscript(digits.toStdString())), text);
}

// In contrast to read_display, a rejected text is told apart from zero here, and the display words
// "∞" and "Error" are rejected too.
void TestNumberText::readDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");

    const double inf = std::numeric_limits<double>::infinity();
    const auto number = [](const char* name, const QString& text, double value) {
        QTest::newRow(name) << text << true << value;
    };
    // The 0.0 only fills the column; readDecimal does not look at the value when no number is
    // expected.
    const auto none = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << false << 0.0;
    };
    number("5", QStringLiteral("5"), 5.0);
    number("0", QStringLiteral("0"), 0.0);
    // The sign of zero is kept, and readDecimal compares it, so -0.0 and 0.0 are different
    // expectations in this table.
    number("-0", QStringLiteral("-0"), -0.0);
    number("+0", QStringLiteral("+0"), 0.0);
    number("5.", QStringLiteral("5."), 5.0);
    number(".5", QStringLiteral(".5"), 0.5);
    number("-.5", QStringLiteral("-.5"), -0.5);
    number("1.5e+3", QStringLiteral("1.5e+3"), 1500.0);
    number("1E-3", QStringLiteral("1E-3"), 0.001);
    number("white space", QStringLiteral(" \t7\n"), 7.0);
    number("Arabic-Indic ١٢", QStringLiteral("١٢"), 12.0);
    number("Arabic-Indic exponent ٢e-٢", QStringLiteral("٢e-٢"), 0.02);
    none("empty", QString());
    none("white space only", QStringLiteral("  "));
    none("-", QStringLiteral("-"));
    none(".", QStringLiteral("."));
    none("-.", QStringLiteral("-."));
    none("1e", QStringLiteral("1e"));
    none("1e+", QStringLiteral("1e+"));
    none("1e5.5", QStringLiteral("1e5.5"));
    none("e5", QStringLiteral("e5"));
    none("--1", QStringLiteral("--1"));
    none("+-1", QStringLiteral("+-1"));
    none("1 2", QStringLiteral("1 2"));
    none("1.2.3", QStringLiteral("1.2.3"));
    none("∞", QStringLiteral("∞"));
    none("-∞", QStringLiteral("-∞"));
    none("Error", QStringLiteral("Error"));
    none("Err - invalid input", QStringLiteral("Err - invalid input"));
    none("1²", QStringLiteral("1²"));
    none("inf", QStringLiteral("inf"));
    // QString cannot carry the broken bytes to the test, so this text is a marker that readDecimal
    // replaces with them.
    none("ill-formed UTF-8", QStringLiteral("ill-formed"));

    // Beyond the double range the first nonzero digit's place decides: its leading and
    // trailing zeros count as much as the exponent.
    number("0.(400 zeros)1", after_zeros(400, "1"), 0.0);
    number("-0.(400 zeros)1", QStringLiteral("-") + after_zeros(400, "1"), -0.0);
    // The first digit stands for 1e-401, so the exponent 800 makes 1e399, which overflows. With
    // 401 the result is 1, and with 100 it is 1e-301.
    number("0.(400 zeros)1e800", after_zeros(400, "1e800"), inf);
    number("0.(400 zeros)1e401", after_zeros(400, "1e401"), 1.0);
    number("0.(400 zeros)1e100", after_zeros(400, "1e100"), 1e-301);
    number("0.(400 zeros)", after_zeros(400, ""), 0.0);
    number("(400 zeros)1e-400", repeated('0', 400) + QStringLiteral("1e-400"), 0.0);
    // Leading zeros before the point add nothing to the size, so this is 1e309 and overflows just
    // as it would without them.
    number("(400 zeros)1e309", repeated('0', 400) + QStringLiteral("1e309"), inf);
    number("(400 zeros)1", repeated('0', 400) + QStringLiteral("1"), 1.0);
    number("1(400 zeros)", one_and_zeros(400, ""), inf);
    number("-1(400 zeros)", QStringLiteral("-") + one_and_zeros(400, ""), -inf);
    number("1(400 zeros)e-400", one_and_zeros(400, "e-400"), 1.0);
    // The number is 1e400 times 1e-800, or 1e-400, which is below half the smallest subnormal and
    // becomes zero; its negative keeps the minus sign.
    number("1(400 zeros)e-800", one_and_zeros(400, "e-800"), 0.0);
    number("-1(400 zeros)e-800", QStringLiteral("-") + one_and_zeros(400, "e-800"), -0.0);
    number("1(400 zeros).5", one_and_zeros(400, ".5"), inf);
    // Four hundred nines are 1e400 less one, so the result is so close to 1e-300 that it rounds to
    // the same double.
    number("400 nines e-700", repeated('9', 400) + QStringLiteral("e-700"), 1e-300);
    number("0.5e-400", QStringLiteral("0.5e-400"), 0.0);
    number("99.9e307", QStringLiteral("99.9e307"), inf);
    // The exponent has twenty digits and does not fit in 64 bits, so it must not wrap round: the
    // result is still zero here and minus infinity in the next row.
    number("1e-99999999999999999999", QStringLiteral("1e-99999999999999999999"), 0.0);
    number("-1e99999999999999999999", QStringLiteral("-1e99999999999999999999"), -inf);
    number("0e-99999999999999999999", QStringLiteral("0e-99999999999999999999"), 0.0);
    // The exponent's exact value against thousands of zeros, either way round.
    number("0.(10000 zeros)1e9000", after_zeros(10000, "1e9000"), 0.0);
    // This is 1e-7001 times 1e9000, or 1e1999. Capping the exponent at, say, 5000 would turn it
    // into 1e-2001 and give zero instead of infinity.
    number("0.(7000 zeros)1e9000", after_zeros(7000, "1e9000"), inf);
    number("1(10000 zeros)e-9000", one_and_zeros(10000, "e-9000"), inf);
    // This mirrors the case of zeros after the point: 1e7000 times 1e-9000 is 1e-2000, so zero,
    // while 10000 zeros leave 1e1000 and overflow.
    number("1(7000 zeros)e-9000", one_and_zeros(7000, "e-9000"), 0.0);
}

void TestNumberText::readDecimal() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);

    // The byte 0xFF never occurs in UTF-8, so the digit before it must not be enough to make a
    // number.
    const std::string utf8 = text == u"ill-formed" ? std::string("1\xff") : text.toStdString();
    const std::optional<double> actual = number_text::read_decimal(utf8);
    // A mismatch ends the slot here, so the value below is read only when there is one.
    QCOMPARE(actual.has_value(), number);
    if (number) {
        // The == alone would accept 0.0 for -0.0, so the sign bits are compared as well.
        QVERIFY2(*actual == value && std::signbit(*actual) == std::signbit(value),
                 qPrintable(c_printf("%.17g", *actual)));
    }
}

void TestNumberText::readWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits"); // empty: no whole number

    // The input text serves as the row's name too, so a failing row shows what was read.
    const auto row = [](const char* text, const char* digits) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(digits);
    };
    row("12", "12");
    row("-12", "-12");
    row("+12", "12");
    row("0", "0");
    // A whole number has no negative zero, so the sign disappears, unlike in readDecimal_data.
    row("-0", "0");
    row("007", "7");
    row(" 7 ", "7");
    row("\u00A0-3\u2003", "-3");
    row("٣٤", "34");
    row("-٣", "-3");
    // Thirty digits are more than 64 bits can hold, so a reader that went through a built-in
    // integer or a double would fail here.
    row("123456789012345678901234567890", "123456789012345678901234567890");
    row("-123456789012345678901234567890", "-123456789012345678901234567890");
    row("", "");
    row(" ", "");
    row("-", "");
    row("+", "");
    row("+-1", "");
    row("--1", "");
    row("- 1", "");
    row("1 2", "");
    row("1.5", "");
    // The form of the text decides, not its value: 1e3 is a whole number in value but is refused
    // for its exponent.
    row("1e3", "");
    row("²", "");
    row("1-", "");
    row("a", "");
}

void TestNumberText::readWhole() {
    QFETCH(QString, text);
    QFETCH(QString, digits);

    const std::optional<Whole> actual = number_text::read_whole(text.toStdString());
    QCOMPARE(actual.has_value(), !digits.isEmpty());
    if (actual) {
        // Comparing the digits written back in base 10 checks numbers of any length and shows that
        // leading zeros and a plus sign are gone.
        QCOMPARE(QString::fromStdString(actual->get_str(10)), digits);
    }
}

void TestNumberText::commaLocale() {
    // The running program calls setlocale(LC_ALL, ""); number text must not follow it.
    const char* chosen = test_helpers::set_comma_locale();
    // Without such a locale the test would prove nothing, so it is reported as skipped and not as
    // passed.
    if (chosen == nullptr) {
        QSKIP("no locale with a decimal comma is installed");
    }
    // This has to be asked while the locale is still set; it confirms that the C library really
    // writes a comma, without which the later checks would pass for the wrong reason.
    const bool comma = test_helpers::writes_decimal_comma();
    const double parsed = number_text::read_display("1.5");
    const std::optional<double> strict = number_text::read_decimal("-2.25e1");
    const std::string formatted = number_text::format_value(Value(2.5));
    // The two values take the two paths of the formatter, 2.5 the plain one and 1.5e10 the
    // exponent form, as each could pick up the comma.
    const std::string large = number_text::format_value(Value(1.5e10));
    // The locale belongs to the whole process, and a failing check returns from the slot at once.
    // So all results are gathered first and the locale is reset before the first check.
    std::setlocale(LC_ALL, "C");

    QVERIFY2(comma, chosen);
    QCOMPARE(parsed, 1.5);
    QCOMPARE(strict, std::optional<double>(-22.5));
    QCOMPARE(QString::fromStdString(formatted), QStringLiteral("2.5"));
    QCOMPARE(QString::fromStdString(large), QStringLiteral("1.5e10"));
}

// This main function creates no application object, as the tests use only strings and numbers. The
// moc include after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
