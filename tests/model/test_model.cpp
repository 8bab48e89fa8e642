// SPDX-License-Identifier: MIT
/**
 * @file test_model.cpp
 * @brief The calculator model on its own: key sequences, state, number text, guarded calls.
 */
#include "gui/model.h"

#include <QTest>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using gui::CalculatorModel;
using gui::CalculatorState;
using math_lib::Value;
using math_lib::Whole;

// Drives the calculator model through tables of key sequences, number texts and pasted texts, and
// compares what it shows and stores with expected values. A slot ending in _data fills a table,
// and the slot of the same name then runs once per row on a newly built model, so rows do not
// depend on each other. Key sequences go through play(), which turns text into calls on the model;
// formatter, reader and guarded-call tests call static members directly. The process locale is the
// one state shared between tests: the printf references need the C locale, so the comma-locale
// test puts it back.
Q_DECLARE_METATYPE(CalculatorState)
Q_DECLARE_METATYPE(Value)

namespace gui {

/// @brief Lets QCOMPARE print a state that differs.
char* toString(const CalculatorState& s) {
    // Seventeen significant digits tell any two different doubles apart, so operands that differ
    // only in the last bit print differently. "none" keeps an absent operand distinct from a
    // stored 0.
    const auto optional_real = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QStringLiteral("none");
    };
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    // All ten texts go into one arg() call, which substitutes them in a single pass. With chained
    // calls, a "%" followed by a digit inside an entry or operator could be taken for a later
    // placeholder.
    const QString text =
        QStringLiteral("{current_input=\"%1\" operand1=%2 operator=%3 awaiting_second=%4 "
                       "last_was_result=%5 in_root_mode=%6 root_radicand=\"%7\" "
                       "root_degree_input=\"%8\" root_awaiting_second=%9 "
                       "root_last_was_result=%10}")
            .arg(QString::fromStdString(s.current_input), optional_real(s.operand1),
                 s.operator_ ? QString::fromStdString(*s.operator_) : QStringLiteral("none"),
                 flag(s.awaiting_second), flag(s.last_was_result), flag(s.in_root_mode),
                 QString::fromStdString(s.root_radicand),
                 QString::fromStdString(s.root_degree_input), flag(s.root_awaiting_second),
                 flag(s.root_last_was_result));
    // QtTest takes ownership of the returned buffer and frees it with delete[], so it has to come
    // from qstrdup. The UTF-8 temporary lives until the copy is made.
    return qstrdup(text.toUtf8().constData());
}

} // namespace gui

namespace {

/**
 * @brief Plays a key sequence such as "16 √ 4 =" on a model.
 *
 * Tokens are separated by spaces: "+", "-", "×", "÷", "^" are binary operators,
 * "=" evaluates, "⌫" is backspace, "!" and "√" are one-operand keys, and a word
 * in capitals ("SIN", "COS", "LOG") is the function of that name in lower case.
 * A token in brackets, such as "[123]", is one digit key carrying several
 * characters at once, as a keyboard may send. Any other token is typed
 * character by character: "." as the point, every other character as a digit,
 * so "3.5" and "٣" are entries.
 *
 * @return the display text returned by the last key ("0" with no key)
 */
QString play(CalculatorModel& model, const QString& keys) {
    // The list is consulted before anything else, so "-" is always the operator and never a sign.
    // A negative value therefore has to be calculated first, as in "0 - 5 =".
    static const QStringList binary_ops{QStringLiteral("+"), QStringLiteral("-"),
                                        QStringLiteral("×"), QStringLiteral("÷"),
                                        QStringLiteral("^")};
    // Starting from the current display makes an empty sequence return what the model already
    // shows, also when play() continues on a model that has been used before.
    std::string shown = model.display();
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::string key = token.toStdString();
        if (binary_ops.contains(token)) {
            shown = model.push_binary_op(key);
        } else if (token == QStringLiteral("=")) {
            shown = model.evaluate();
        } else if (token == QStringLiteral("⌫")) {
            shown = model.backspace();
        } else if (token == QStringLiteral("!") || token == QStringLiteral("√")) {
            shown = model.push_unary_op(key);
        } else if (token.size() > 2 && token.startsWith(u'[') && token.endsWith(u']')) {
            // The characters between the brackets arrive in a single push_digit call, so "[12²]"
            // tests how one mixed key is treated, while "12²" would be three separate keys.
            shown = model.push_digit(token.mid(1, token.size() - 2).toStdString());
        } else if (token.size() > 1 && token == token.toUpper() && token.at(0).isLetter()) {
            // The check for a leading letter is needed because digits equal their own upper case:
            // without it "12" would be sent as a function name. An unknown word such as "TAN" also
            // comes here and reaches the model as "tan".
            shown = model.push_unary_op(token.toLower().toStdString());
        } else {
            // Going through UCS-4 keeps a character outside the basic plane, such as 𝟓, in one
            // piece. Walking over the QChars would send its two surrogates as two broken keys.
            for (const char32_t c : token.toUcs4()) {
                if (c == U'.') {
                    shown = model.push_dot();
                } else {
                    shown = model.push_digit(QString::fromUcs4(&c, 1).toStdString());
                }
            }
        }
    }
    return QString::fromStdString(shown);
}

/// @brief A number of @p count digits, all @p digit.
QString repeated(char digit, int count) {
    return QString(count, QLatin1Char(digit));
}

/// @brief A table row whose name is its key sequence.
void key_row(const char* keys, const char* shown) {
    // The sources hold UTF-8, so signs such as × and √ must be read with fromUtf8. Because the
    // name is the key sequence, a failing row reports the keys that reproduce it.
    QTest::newRow(keys) << QString::fromUtf8(keys) << QString::fromUtf8(shown);
}

/// @brief A state row whose name is its key sequence.
void state_row(const char* keys, const CalculatorState& expected) {
    QTest::newRow(keys) << QString::fromUtf8(keys) << expected;
}

/**
 * @brief How a few locales write numbers, as the toolkit reports them.
 * @param name "en", "de" (decimal comma, point groups) or "fr" (narrow no-break space groups)
 */
gui::NumberLocale number_locale(const QString& name) {
    // The fields stand in the order decimal mark, group mark, minus, plus, exponent.
    if (name == u"de")
        return {",", ".", "-", "+", "E"};
    if (name == u"fr")
        return {",", "\u202F", "-", "+", "E"};
    // The default-constructed value serves as "en", for which the paste rows expect a decimal
    // point and comma groups. A misspelt name ends here too, without an error.
    return {};
}

/// @brief snprintf of one double, the formatter's reference (tests run in the C locale).
QString c_printf(const char* format, double value) {
    // Sixty-four bytes hold the exponent and %g formats used here. A longer result would be cut by
    // snprintf without notice, as with "%.1f" of 1e300, so such a format needs a larger buffer.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return QString::fromLatin1(buffer.data());
}

/**
 * @brief printf's "%.9e" text in the display's exponent form, worked out here on its own.
 * @return the mantissa without trailing zeros or point, "e", and the exponent as a plain
 *         integer: "1.500000000e+10" gives "1.5e10"
 */
QString compact_printf_exponent(const QString& text) {
    // The text must contain an "e", which "%.9e" writes for finite values only; "inf" or "nan"
    // must not be passed in.
    const qsizetype marker = text.indexOf(u'e');
    QString mantissa = text.left(marker);
    // The point stops the loop, so zeros of the integer part stay. "1.500000000" becomes "1.5",
    // and "1.000000000" becomes "1.", whose point is then dropped by the next step.
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.endsWith(u'.'))
        mantissa.chop(1);
    // Converting to an integer and back removes the plus sign and the padding: "+10" gives 10 and
    // "-05" gives -5.
    return mantissa + u'e' + QString::number(text.mid(marker + 1).toInt());
}

} // namespace

/**
 * @brief Tests of @ref gui::CalculatorModel without any window.
 */
class TestCalculatorModel : public QObject {
    Q_OBJECT

private slots:
    /// @brief Rows: a key sequence, and the display text it must end with.
    void keySequences_data();
    /// @brief A key sequence on a new model returns, and then displays, the expected text.
    void keySequences();
    /// @brief Rows: a key sequence, and the whole model state it must leave.
    void stateAfterKeys_data();
    /// @brief A key sequence on a new model leaves exactly the expected state.
    void stateAfterKeys();
    /// @brief An unknown operator symbol makes the next operator or "=" show "Err - invalid input".
    void unknownSymbols();
    /// @brief The guarded call passes results on, gives none for five calculation faults, rethrows.
    void safeCall();

    /// @brief Rows: a value of each kind, and the display text the formatter must write for it.
    void fmt_data();
    /// @brief The formatter writes each value as its expected display text.
    void fmt();
    /// @brief On 60000 random reals the formatter agrees with %.10g, or compacted %.9e from 1e10.
    void fmtMatchesPrintf();
    /// @brief Rows: the decimal digits of a whole number, and the exponent text shown for it.
    void formatLargeInt_data();
    /// @brief A large whole shows its first ten digits, trailing zeros dropped, and its exponent.
    void formatLargeInt();
    /// @brief Beside each power of ten up to 10^400 the exponent text agrees with the full digits.
    void formatLargeIntAroundPowersOfTen();
    /// @brief Rows: a printf exponent text, and its compact form (unchanged without an exponent).
    void compactExp_data();
    /// @brief Exponent text drops trailing mantissa zeros and the exponent's + and leading zeros.
    void compactExp();
    /// @brief Rows: a text, and the double the reader must make of it (0 for what is no number).
    void parse_data();
    /// @brief The reader turns each text into exactly the expected double.
    void parse();
    /// @brief Rows: a failure reason, whether it is absent, and the error text shown for it.
    void formatError_data();
    /// @brief A failure reason is shown after "Err - ", and an empty or absent one as "Err".
    void formatError();
    /// @brief Rows: a text, and that text with its ASCII digits turned to superscripts.
    void toSuperscript_data();
    /// @brief ASCII digits become superscript digits; every other character stays as it is.
    void toSuperscript();
    /// @brief Rows: keys before, and a key text that holds something other than decimal digits.
    void nonDigitKeys_data();
    /// @brief A digit key whose text is not decimal digits changes nothing, in every mode.
    void nonDigitKeys();
    /// @brief Under a decimal-comma setlocale, reading, formatting and a calculation still use ".".
    void commaLocale();

    /// @brief Rows: keys before, the user's locale, the pasted text, what it shows, keys after.
    void paste_data();
    /// @brief An accepted paste shows its entry, which the next keys use; a refused one changes
    /// nothing.
    void paste();

private:
    /// @brief Whether the guarded call turns a @p Fault raised by the operation into no result.
    template <typename Fault> static bool swallowed() {
        // The lambda only throws, so its return type is spelled out to make it look like a real
        // one-operand operation. A fault that the guarded call does not catch leaves swallowed()
        // as an exception, which is what the rethrow checks look for.
        const auto raise = [](const Value&) -> math_lib::Result { throw Fault("fault"); };
        return !CalculatorModel::_safe_call(raise, Value(1.0)).has_value();
    }
};

// The columns must be added before the first row, and each row has to stream its values in the
// same order and with the same types. Every sequence starts from a new model.
void TestCalculatorModel::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    // Entry editing.
    key_row("", "0");
    key_row("5", "5");
    key_row("50", "50");
    // A typed digit replaces a lone "0", so no entry gets a leading zero, while a point after the
    // "0" keeps it.
    key_row("0 7", "7");
    key_row("0 0", "0");
    key_row("0 . 7", "0.7");
    key_row(".", "0.");
    // A second point is ignored and leaves the entry as it was.
    key_row(". .", "0.");
    key_row("1.5 .", "1.5");
    // Removing the last character leaves "0", not an empty entry.
    key_row("5 ⌫", "0");
    key_row("0 ⌫", "0");
    key_row("57 ⌫", "5");
    // The result "-5" is still shown after "+", and backspace works on that text. Cutting the 5
    // would leave a bare sign, so the display falls back to "0"; in the next row "-5.5" loses one
    // character and becomes "-5.".
    key_row("0 - 5 = + ⌫", "0");
    key_row("0 - 5.5 = + ⌫", "-5.");
    // Backspace right after "=" clears the whole result: "12" goes to "0", not to "1". After an
    // operator the shown number is shortened instead, as the "12 + ⌫" row expects.
    key_row("6 + 6 = ⌫", "0");
    key_row("6 + 6 = 3", "3");
    key_row("6 + 6 = .", "0.");
    key_row("12 + ⌫", "1");
    // The backspace changes only the shown text. The first operand is still 12 and the 3 starts
    // the second one, giving 15 and not 1 + 3.
    key_row("12 + ⌫ 3 =", "15");
    // One backspace must remove one whole character, although ٣ takes two bytes in UTF-8 and 𝟓
    // takes four.
    key_row("5٣ ⌫", "5");
    // The superscript was refused as a key, so the entry is just "3" and one backspace empties it.
    key_row("3² ⌫", "0");
    key_row("3 ² + 1 =", "4");
    key_row("3 ① + 1 =", "4");
    // A key text is taken whole or not at all: the ² makes the model refuse the "12" in front of
    // it as well.
    key_row("3 [12²] =", "3");
    key_row("1𝟓 ⌫", "1");
    key_row("٣", "٣");
    // An entry is kept as text. Sixty digits stay as typed, although a double could not hold them
    // exactly.
    QTest::newRow("60 digits") << repeated('7', 60) << repeated('7', 60);

    // Chains, operator replacement, "=" with nothing pending.
    key_row("2 + 3 =", "5");
    // Operators work from left to right without precedence: 2 + 3 gives 5, and 5 × 4 gives 20, not
    // 14.
    key_row("2 + 3 × 4 =", "20");
    key_row("2 + 3 ×", "5");
    key_row("10 - 4 ÷ 3 =", "2");
    // A chain goes on with the number as shown, not with the full quotient: 1 ÷ 3 is carried as
    // 0.3333333333, and three times that is 0.9999999999.
    key_row("1 ÷ 3 × 3 =", "0.9999999999");
    key_row("2 ^ 10 =", "1024");
    key_row("2 ^ 0.5 =", "1.414213562");
    // With no second entry, "=" uses the shown number as the second operand, so 5 + 5 gives 10. By
    // the same rule "0 ÷ =" divides 0 by 0, and "0 ^ =" is 0 to the power 0, which counts as 1.
    key_row("5 + =", "10");
    key_row("5 ÷ =", "1");
    key_row("0 ÷ =", "Err - divide by zero");
    key_row("5 =", "5");
    // With no operator pending, "=" leaves the entry open instead of marking it as a result, so
    // the 3 is appended.
    key_row("5 = 3", "53");
    key_row("2 + 3 = =", "5");
    // An operator typed straight after another one replaces it without calculating: 5 × 2 gives
    // 10.
    key_row("5 + × 2 =", "10");
    key_row("0 ^ =", "1");
    key_row("0.1 + 0.2 =", "0.3");
    key_row("٣ + ٤ =", "7");
    key_row("99999 × 100000 =", "9999900000");
    // The product 9999999999 is the largest ten-digit whole number and is still written out; the
    // next row reaches 10000000000 and changes to exponent form.
    key_row("99999 × 100001 =", "9999999999");
    key_row("100000 × 100000 =", "1e10");
    key_row("123456 × 100000 =", "1.23456e10");
    key_row("1 ÷ 100000 =", "1e-05");
    key_row("1 ÷ 100000 + ⌫", "1e-0");
    // The first backspace turns "1e-05" into "1e-0". The second would leave the dangling "1e-", so
    // the sign and the "e" go as well and "1" remains.
    key_row("1 ÷ 100000 + ⌫ ⌫", "1");
    key_row("1 ÷ 100000 + ⌫ ⌫ ⌫", "0");

    // Errors and recovery.
    key_row("5 ÷ 0 =", "Err - divide by zero");
    key_row("5 ÷ 0 +", "Err - divide by zero");
    // An error text reads as 0 when the calculation goes on, so this is 0 + 2.
    key_row("5 ÷ 0 = + 2 =", "2");
    key_row("5 ÷ 0 = 3", "3");
    key_row("5 ÷ 0 = ⌫", "0");
    key_row("5 ÷ 0 = + ⌫", "0");
    key_row("5 ÷ 0 = + ⌫ 3 =", "3");
    key_row("5 ÷ 0 = =", "Err - divide by zero");
    // A power that is too large counts as invalid input, unlike a product that is too large, which
    // is reported as overflow.
    key_row("2 ^ 2000 =", "Err - invalid input");
    key_row("2 ^ 2000 +", "Err - invalid input");
    key_row("0 - 8 = ^ 0.5 =", "Err - invalid input");
    QTest::newRow("200 digits × 200 digits =")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" =")
        << QStringLiteral("Err - overflow");
    // The same infinite product is an error after "=", but an operator shows it as "∞" and carries
    // it on as the first operand.
    QTest::newRow("200 digits × 200 digits ×")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" ×")
        << QStringLiteral("∞");
    // A shown "∞", "-∞" or "Error" goes on as +∞, −∞ or not-a-number.
    const QString infinity =
        repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" × ");
    // The "=" after the subtraction makes the first factor negative before it is multiplied. Like
    // the other two prefixes, this one ends with an operator, so the keys appended to it act on a
    // pending multiplication.
    const QString minus_infinity = QStringLiteral("0 - ") + repeated('9', 200) +
                                   QStringLiteral(" = × ") + repeated('9', 200) +
                                   QStringLiteral(" × ");
    // Four hundred nines are beyond the largest double, near 1.8e308, and read as ∞. Subtracting ∞
    // from ∞ gives not-a-number, shown as "Error".
    const QString not_a_number =
        repeated('9', 400) + QStringLiteral(" - ") + repeated('9', 400) + QStringLiteral(" × ");
    // The rows get a short name of their own because the real key sequences are hundreds of digits
    // long.
    const auto shown_row = [](const char* name, const QString& before, const char* keys,
                              const char* shown) {
        QTest::newRow(name) << before + QString::fromUtf8(keys) << QString::fromUtf8(shown);
    };
    shown_row("∞ × 5 =", infinity, "5 =", "Err - overflow");
    shown_row("∞ × =", infinity, "=", "Err - overflow");
    // Infinity times zero has no value, so the reason is invalid input and not overflow.
    shown_row("∞ × 0 =", infinity, "0 =", "Err - invalid input");
    // The "-" replaces the pending "×", and "=" then takes the shown ∞ as second operand: ∞ - ∞ is
    // not a number.
    shown_row("∞ - =", infinity, "- =", "Err - invalid input");
    shown_row("∞ ÷ 5 + 1 =", infinity, "÷ 5 + 1 =", "Err - overflow");
    shown_row("∞ LOG", infinity, "LOG", "Err - overflow");
    shown_row("∞ !", infinity, "!", "Err - invalid factorial");
    shown_row("∞ SIN", infinity, "SIN", "Err - invalid input");
    shown_row("∞ ⌫", infinity, "⌫", "0");
    shown_row("∞ .", infinity, ".", "0.");
    shown_row("∞ 3", infinity, "3", "3");
    shown_row("∞ 3 =", infinity, "3 =", "Err - overflow");
    // Backspace clears only the shown "∞". The stored first operand stays infinite, so multiplying
    // it by 3 still overflows.
    shown_row("∞ ⌫ 3 =", infinity, "⌫ 3 =", "Err - overflow");
    shown_row("-∞ × 5 =", minus_infinity, "5 =", "Err - overflow");
    shown_row("-∞ × 0 =", minus_infinity, "0 =", "Err - invalid input");
    shown_row("-∞ LOG", minus_infinity, "LOG", "Err - log domain");
    shown_row("-∞ !", minus_infinity, "!", "Err - invalid factorial");
    shown_row("Error × 5 =", not_a_number, "5 =", "Err - invalid input");
    shown_row("Error LOG", not_a_number, "LOG", "Err - invalid input");
    shown_row("Error !", not_a_number, "!", "Err - invalid factorial");
    shown_row("Error ⌫", not_a_number, "⌫", "0");
    // The "-" replaces "×", subtracting 0 keeps not-a-number, and "=" raises it to its own power,
    // because "Error" is also the shown second operand.
    shown_row("Error - 0 ^ =", not_a_number, "- 0 ^ =", "Err - invalid input");
    QTest::newRow("0 - 200 digits = × 200 digits ×")
        << QStringLiteral("0 - ") + repeated('9', 200) + QStringLiteral(" = × ") +
               repeated('9', 200) + QStringLiteral(" ×")
        << QStringLiteral("-∞");
    QTest::newRow("400 nines - 400 nines -")
        << repeated('9', 400) + QStringLiteral(" - ") + repeated('9', 400) + QStringLiteral(" -")
        << QStringLiteral("Error");
    QTest::newRow("400 nines - 400 nines =")
        << repeated('9', 400) + QStringLiteral(" - ") + repeated('9', 400) + QStringLiteral(" =")
        << QStringLiteral("Err - invalid input");
    QTest::newRow("400 nines + 1 =")
        << repeated('9', 400) + QStringLiteral(" + 1 =") << QStringLiteral("Err - overflow");
    // The result is negative infinity, and overflow is reported for either sign.
    QTest::newRow("1 - 400 nines =")
        << QStringLiteral("1 - ") + repeated('9', 400) + QStringLiteral(" =")
        << QStringLiteral("Err - overflow");

    // One-operand functions.
    key_row("5 !", "120");
    key_row("0 !", "1");
    key_row("13 !", "6227020800");
    // 14! is 87178291200, the first factorial beyond ten digits and so the first in exponent form;
    // 13! is still written out.
    key_row("14 !", "8.71782912e10");
    key_row("16 !", "2.092278988e13");
    key_row("3.5 !", "Err - invalid factorial");
    key_row("0 - 3 = !", "Err - invalid factorial");
    key_row("5 ! + 1 =", "121");
    // The largest factorial accepted has the argument 100000; the next row, one higher, is refused
    // as invalid input.
    key_row("100000 !", "2.824229407e456573");
    key_row("100001 !", "Err - invalid input");
    // A function acts on the shown 30 alone and drops the pending "5 +", so a following "=" has
    // nothing left to add.
    key_row("5 + 30 SIN", "0.5");
    key_row("5 + 30 SIN =", "0.5");
    key_row("30 SIN", "0.5");
    // Angles are in degrees. π has no exact double, so the sine of 180 comes out as a tiny
    // remainder, and the row expects that remainder instead of 0.
    key_row("180 SIN", "1.224646799e-16");
    key_row("90 COS", "6.123233996e-17");
    key_row("0 COS", "1");
    QTest::newRow("400 nines SIN")
        << repeated('9', 400) + QStringLiteral(" SIN") << QStringLiteral("Err - invalid input");
    key_row("1000 LOG", "3");
    key_row("2 LOG", "0.3010299957");
    key_row("0 LOG", "Err - log domain");
    key_row("0 - 5 = LOG", "Err - log domain");
    // The function name is not known to the model, which answers with an error text and does not
    // throw.
    key_row("5 TAN", "Err - invalid input");

    // Root entry mode.
    key_row("16 √", "√16");
    // After "√" the digits build the degree, shown raised in front of the radicand. Without a
    // degree the root is the square root.
    key_row("16 √ 4", "⁴√16");
    key_row("16 √ 4 =", "2");
    key_row("16 √ =", "4");
    key_row("27 √ 3 =", "3");
    key_row("2 √ =", "1.414213562");
    key_row("√", "√0");
    key_row("√ =", "0");
    // A zero cannot begin a degree and is ignored, but it is accepted as the second digit, as in
    // the next row.
    key_row("16 √ 0", "√16");
    key_row("16 √ 1 0", "¹⁰√16");
    // A degree holds two digits at most; the 3 is dropped.
    key_row("16 √ 1 2 3", "¹²√16");
    key_row("16 √ .", "√16");
    key_row("16 √ 4 ⌫", "√16");
    // The first backspace removes the degree digit. The second finds no degree and leaves root
    // mode, which brings the entry 16 back.
    key_row("16 √ 4 ⌫ ⌫", "16");
    // The 16 comes back as an entry still being typed, so the 3 extends it to 163. A radicand that
    // was a result comes back as a result, so in "6 + 6 = √ ⌫ 3" the 3 starts a new entry.
    key_row("16 √ ⌫ 3", "163");
    key_row("16 √ ⌫ ⌫", "1");
    key_row("6 + 6 = √ ⌫ 3", "3");
    key_row("6 + 6 = √ ⌫ ⌫", "0");
    // Leaving root mode also brings back the wait for a second operand, so the 3 starts that
    // operand: 12 + 3 gives 15.
    key_row("12 + √ ⌫ 3 =", "15");
    key_row("1 + √ ⌫ 5 =", "6");
    key_row("1 + √ 3 ⌫ ⌫ 5 =", "6");
    key_row("5 ÷ 0 = √ ⌫", "Err - divide by zero");
    key_row("5 ÷ 0 = √ ⌫ 5 . 1", "5.1");
    key_row("5 ÷ 0 = √ ⌫ ⌫", "0");
    key_row("5 ÷ 0 = + √ ⌫ 4 =", "4");
    // The exact product is 999999899990000001. Rounded to nine decimals the mantissa is
    // 9.999999000, and dropping the zeros gives 9.999999e17.
    key_row("99999999999 × 9999999 =", "9.999999e17");
    key_row("99999999999 × 9999999 = √ ⌫ 5 + 1 =", "6");
    key_row("16 √ √ ⌫", "4");
    key_row("16 √ √ ⌫ 5", "5");
    // The second "√" takes the first root, 4, and opens root mode on it. Backspace leaves that
    // mode with "5 +" still pending, so "=" gives 5 + 4.
    key_row("5 + 16 √ √ ⌫ =", "9");
    key_row("16 √ 4 + 1 =", "3");
    key_row("16 √ 4 +", "2");
    // An operator in root mode takes the root first and then completes the pending operation: 5 +
    // 4 gives 9.
    key_row("5 + 16 √ ×", "9");
    // Here "=" takes only the root and drops the pending "5 +", which differs from pressing an
    // operator in the same place.
    key_row("5 + 16 √ =", "4");
    key_row("5 + √ =", "2.236067977");
    key_row("16 √ √", "√4");
    key_row("16 √ √ =", "2");
    // The radicand is the entry 4, not the pending difference, so no negative number is involved.
    // In the next row "=" has already made it -4.
    key_row("0 - 4 √", "√4");
    key_row("0 - 4 = √", "√-4");
    // Opening root mode on a negative number is allowed; the error comes only once the root is
    // taken.
    key_row("0 - 4 = √ =", "Err - invalid root");
    key_row("0 - 4 = √ +", "Err - invalid root");
    key_row("0 - 4 = √ SIN", "Err - invalid root");
    key_row("0 - 4 = √ √", "Err - invalid root");
    // Odd degrees are no exception: the cube root of -8 is refused too.
    key_row("0 - 8 = √ 3 =", "Err - invalid root");
    // The fourth root of 16 is 2, and the function is then applied to it, giving the sine of 2
    // degrees.
    key_row("16 √ 4 SIN", "0.0348994967");
    // Even an error text can become the radicand. Taking the root then fails, while backspace
    // brings the text back.
    key_row("0 LOG √", "√Err - log domain");
    key_row("0 LOG √ =", "Err - invalid root");
    key_row("0 LOG √ ⌫", "Err - log domain");
    key_row("0 LOG √ ⌫ 7", "7");
    key_row("1.5 √ ⌫ .", "1.5");
    // A decimal digit of another script is a valid degree, but it is shown as typed because only
    // ASCII digits have a raised form here.
    key_row("16 √ ٣", "٣√16");
    key_row("16 √ ²", "√16");
    key_row("16 √ ² =", "4");
    // The whole key is refused because of the ², so no degree is set and the square root is taken.
    key_row("16 √ [1²] =", "4");
    // An Arabic-Indic zero is dropped as a leading zero just like "0".
    key_row("16 √ ٠ =", "4");
    key_row("16 √ ⁰ 3", "³√16");
    key_row("16 √ [123]", "¹²√16");
    // The leading-zero rule also applies inside a key of several characters: "05" sets the degree
    // 5.
    key_row("16 √ [05]", "⁵√16");
    key_row("16 √ 1 [23]", "¹²√16");
    key_row("16 √ 2 = 5", "5");
    // The radicand is the shown text "∞", and a root of it is refused.
    QTest::newRow("200 digits × 200 digits × √ =")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) +
               QStringLiteral(" × √ =")
        << QStringLiteral("Err - invalid root");
    // Here the radicand is 400 typed nines, not the text "∞". The second "√" takes the first root,
    // which comes out as "∞" and stays as a result after the backspace.
    QTest::newRow("400 nines √ √ ⌫")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫") << QStringLiteral("∞");
    QTest::newRow("400 nines √ √ ⌫ 5")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫ 5") << QStringLiteral("5");
    QTest::newRow("400 nines √ √ ⌫ + 1 =")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫ + 1 =") << QStringLiteral("Err - overflow");
    // The infinite first operand waits unchanged behind root mode, so after the backspace the 5 is
    // multiplied by it and overflows.
    QTest::newRow("200 digits × 200 digits × √ ⌫ 5 =")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) +
               QStringLiteral(" × √ ⌫ 5 =")
        << QStringLiteral("Err - overflow");
}

void TestCalculatorModel::keySequences() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);

    CalculatorModel model;
    QCOMPARE(play(model, keys), shown);
    // The text returned by the last key and the text asked for afterwards must agree, because a
    // caller may use either.
    QCOMPARE(QString::fromStdString(model.display()), shown);
}

// A field not named in a row keeps its default and is compared as well, so every row also checks
// that the other flags are clear and the other texts empty.
void TestCalculatorModel::stateAfterKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<CalculatorState>("expected");

    state_row("", {});
    state_row("5 0", {.current_input = "50"});
    state_row("12 +",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    // The shown text and the first operand part here: the display has lost a digit while the
    // operand is still 12.
    state_row("12 + ⌫",
              {.current_input = "1", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    // The first digit of the second operand clears awaiting_second, so later digits extend the
    // entry instead of replacing it.
    state_row("12 + 3", {.current_input = "3", .operand1 = 12.0, .operator_ = "+"});
    state_row("12 + 3 ×",
              {.current_input = "15", .operand1 = 15.0, .operator_ = "×", .awaiting_second = true});
    state_row("12 + ×",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "×", .awaiting_second = true});
    // The operand is the rounded number on display, not the full quotient of 1 and 3.
    state_row("1 ÷ 3 ×", {.current_input = "0.3333333333",
                          .operand1 = 0.3333333333,
                          .operator_ = "×",
                          .awaiting_second = true});
    // Nothing was calculated, so last_was_result stays false and further digits extend the 5.
    state_row("5 =", {.current_input = "5"});
    state_row("5 + 5 =", {.current_input = "10", .last_was_result = true});
    state_row("5 + 5 = =", {.current_input = "10", .last_was_result = true});
    state_row("5 ÷ 0 =", {.current_input = "Err - divide by zero", .last_was_result = true});
    // Clearing a result also ends its result status, so the next digit edits a plain "0".
    state_row("6 + 6 = ⌫", {.current_input = "0"});
    state_row("6 + 6 = 3", {.current_input = "3"});
    state_row("6 + 6 = .", {.current_input = "0."});
    state_row("6 + 6 = +",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    // The error text stays on display, while the operand it stands for is stored as 0.
    state_row("5 ÷ 0 = +", {.current_input = "Err - divide by zero",
                            .operand1 = 0.0,
                            .operator_ = "+",
                            .awaiting_second = true});
    state_row("5 + 30 SIN", {.current_input = "0.5", .last_was_result = true});
    state_row("16 √", {.current_input = "16", .in_root_mode = true, .root_radicand = "16"});
    state_row("16 √ 4", {.current_input = "16",
                         .in_root_mode = true,
                         .root_radicand = "16",
                         .root_degree_input = "4"});
    state_row("5 + 16 √", {.current_input = "16",
                           .operand1 = 5.0,
                           .operator_ = "+",
                           .in_root_mode = true,
                           .root_radicand = "16"});
    // Root mode moves awaiting_second into root_awaiting_second. Backspace in the next row moves
    // it back, together with the untouched operand and operator.
    state_row("5 + √", {.current_input = "5",
                        .operand1 = 5.0,
                        .operator_ = "+",
                        .in_root_mode = true,
                        .root_radicand = "5",
                        .root_awaiting_second = true});
    state_row("5 + √ ⌫",
              {.current_input = "5", .operand1 = 5.0, .operator_ = "+", .awaiting_second = true});
    // The result status is set aside in root_last_was_result in the same way, so leaving root mode
    // makes the 12 a result again.
    state_row("6 + 6 = √", {.current_input = "12",
                            .in_root_mode = true,
                            .root_radicand = "12",
                            .root_last_was_result = true});
    state_row("6 + 6 = √ ⌫", {.current_input = "12", .last_was_result = true});
    state_row("5 ÷ 0 = + ⌫",
              {.current_input = "0", .operand1 = 0.0, .operator_ = "+", .awaiting_second = true});
    state_row("16 √ 4 ⌫ ⌫", {.current_input = "16"});
    state_row("16 √ √", {.current_input = "4",
                         .in_root_mode = true,
                         .root_radicand = "4",
                         .root_last_was_result = true});
    // A result is shown while an operator is still pending, a combination reached by backing out
    // of a second root.
    state_row("5 + 16 √ √ ⌫",
              {.current_input = "4", .operand1 = 5.0, .operator_ = "+", .last_was_result = true});
    state_row("16 √ 4 +",
              {.current_input = "2", .operand1 = 2.0, .operator_ = "+", .awaiting_second = true});
    state_row("5 + 16 √ ×",
              {.current_input = "9", .operand1 = 9.0, .operator_ = "×", .awaiting_second = true});
    state_row("5 + 16 √ =", {.current_input = "4", .last_was_result = true});
    state_row("16 √ 4 SIN", {.current_input = "0.0348994967", .last_was_result = true});
    // A failed root drops the operator that triggered it; no operand is stored and the error
    // stands as a result.
    state_row("0 - 4 = √ +", {.current_input = "Err - invalid root", .last_was_result = true});
    QTest::newRow("200 digits × 200 digits ×")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" ×")
        << CalculatorState{.current_input = "∞",
                           .operand1 = std::numeric_limits<double>::infinity(),
                           .operator_ = "×",
                           .awaiting_second = true};
    // Not-a-number is unequal to itself under the ordinary comparison, so this row can pass only
    // when the comparison of states treats two such operands as equal.
    QTest::newRow("400 nines - 400 nines ×")
        << repeated('9', 400) + QStringLiteral(" - ") + repeated('9', 400) + QStringLiteral(" ×")
        << CalculatorState{.current_input = "Error",
                           .operand1 = std::numeric_limits<double>::quiet_NaN(),
                           .operator_ = "×",
                           .awaiting_second = true};
}

void TestCalculatorModel::stateAfterKeys() {
    QFETCH(QString, keys);
    QFETCH(CalculatorState, expected);

    CalculatorModel model;
    play(model, keys);
    // The whole state is compared, which also covers fields that the display does not reveal.
    QCOMPARE(model.state, expected);
}

// A binary operator is stored without being checked; an unknown one fails only when the
// calculation is due. Both ways of triggering it are tried, another operator and "=".
void TestCalculatorModel::unknownSymbols() {
    CalculatorModel carried;
    play(carried, QStringLiteral("5"));
    // The symbol is pushed directly because play() would send "%" as a digit key.
    carried.push_binary_op("%");
    play(carried, QStringLiteral("3"));
    QCOMPARE(QString::fromStdString(carried.push_binary_op("+")),
             QStringLiteral("Err - invalid input"));
    // The "+" that brought the error to light must not stay pending, or the next entry would be
    // added to an error.
    QVERIFY(!carried.state.operator_.has_value());

    CalculatorModel evaluated;
    play(evaluated, QStringLiteral("5"));
    evaluated.push_binary_op("%");
    // No second operand was typed, so "=" calculates with the shown 5 and still meets the unknown
    // symbol.
    QCOMPARE(QString::fromStdString(evaluated.evaluate()), QStringLiteral("Err - invalid input"));
}

void TestCalculatorModel::safeCall() {
    QVERIFY(swallowed<math_lib::ArithmeticError>());
    QVERIFY(swallowed<math_lib::DivisionByZeroError>());
    QVERIFY(swallowed<math_lib::OverflowError>());
    QVERIFY(swallowed<math_lib::DomainError>());
    QVERIFY(swallowed<math_lib::KindError>());
    // These three must come through the guarded call, the general math_lib::Error included, so
    // widening its catch to that type would fail here.
    QVERIFY_THROWS_EXCEPTION(math_lib::MissingPartError, swallowed<math_lib::MissingPartError>());
    QVERIFY_THROWS_EXCEPTION(math_lib::Error, swallowed<math_lib::Error>());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, swallowed<std::logic_error>());

    // A real operation with two operands shows that the arguments and the result pass through
    // unchanged, here 2 + 3 giving 5.
    QVERIFY(CalculatorModel::_safe_call(math_lib::summ, Value(2.0), Value(3.0)) ==
            math_lib::Result(Value(5.0)));
    QVERIFY(!CalculatorModel::_safe_call(math_lib::divide, Value(1.0), Value(0.0)).has_value());
}

void TestCalculatorModel::fmt_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");

    const double inf = std::numeric_limits<double>::infinity();
    // From 1e10 on, reals have nine decimals in the mantissa and a compact exponent:
    // 1.2345678901e10 rounds to 1.234567890e10, and the last zero is dropped.
    QTest::newRow("12345678901.0") << Value(12345678901.0) << QStringLiteral("1.23456789e10");
    QTest::newRow("10000000000.0") << Value(10000000000.0) << QStringLiteral("1e10");
    QTest::newRow("-12345678901.0") << Value(-12345678901.0) << QStringLiteral("-1.23456789e10");
    QTest::newRow("99999999999.5") << Value(99999999999.5) << QStringLiteral("1e11");
    // The value is below 1e10, so it takes the ten-digit path, where rounding carries it up to
    // "1e+10". That text keeps its plus sign, while 10000000000.0 itself gives "1e10".
    QTest::newRow("9999999999.5") << Value(9999999999.5) << QStringLiteral("1e+10");
    QTest::newRow("0.1 + 0.2") << Value(0.1 + 0.2) << QStringLiteral("0.3");
    QTest::newRow("2/3") << Value(2.0 / 3.0) << QStringLiteral("0.6666666667");
    // Small values keep printf's two-digit exponent; only the form used from 1e10 on is compacted.
    QTest::newRow("0.00001") << Value(0.00001) << QStringLiteral("1e-05");
    QTest::newRow("-2.5e-7") << Value(-2.5e-7) << QStringLiteral("-2.5e-07");
    QTest::newRow("7.0") << Value(7.0) << QStringLiteral("7");
    QTest::newRow("-42.0") << Value(-42.0) << QStringLiteral("-42");
    QTest::newRow("9999999999.0") << Value(9999999999.0) << QStringLiteral("9999999999");
    QTest::newRow("-9999999999.0") << Value(-9999999999.0) << QStringLiteral("-9999999999");
    QTest::newRow("below 1e10") << Value(std::nextafter(1e10, 0.0)) << QStringLiteral("1e+10");
    QTest::newRow("-10000000000.0") << Value(-1e10) << QStringLiteral("-1e10");
    QTest::newRow("1.5e10") << Value(1.5e10) << QStringLiteral("1.5e10");
    // The eleventh digit is an exact half, which is rounded to the even digit 0, so the last place
    // does not go up.
    QTest::newRow("1234567890.5") << Value(1234567890.5) << QStringLiteral("1234567890");
    QTest::newRow("0.0001") << Value(0.0001) << QStringLiteral("0.0001");
    QTest::newRow("0.00009999999999")
        << Value(0.00009999999999) << QStringLiteral("9.999999999e-05");
    // Rounding to ten digits comes before the choice of notation: the twelve nines round up to
    // 0.0001, which is written without an exponent. The row above has ten nines, needs no rounding
    // and stays in exponent form.
    QTest::newRow("0.0000999999999999") << Value(0.0000999999999999) << QStringLiteral("0.0001");
    QTest::newRow("0.5") << Value(0.5) << QStringLiteral("0.5");
    QTest::newRow("0.0") << Value(0.0) << QStringLiteral("0");
    // The sign of negative zero is dropped, where plain printf would write "-0".
    QTest::newRow("-0.0") << Value(-0.0) << QStringLiteral("0");
    QTest::newRow("NaN") << Value(std::nan("")) << QStringLiteral("Error");
    QTest::newRow("inf") << Value(inf) << QStringLiteral("∞");
    QTest::newRow("-inf") << Value(-inf) << QStringLiteral("-∞");
    QTest::newRow("largest double")
        << Value(std::numeric_limits<double>::max()) << QStringLiteral("1.797693135e308");
    QTest::newRow("smallest subnormal")
        << Value(std::numeric_limits<double>::denorm_min()) << QStringLiteral("4.940656458e-324");
    QTest::newRow("whole 0") << Value(Whole(0)) << QStringLiteral("0");
    QTest::newRow("whole -5") << Value(Whole(-5)) << QStringLiteral("-5");
    QTest::newRow("whole 6227020800") << Value(Whole(6227020800UL)) << QStringLiteral("6227020800");
    QTest::newRow("whole 9999999999") << Value(Whole(9999999999UL)) << QStringLiteral("9999999999");
    QTest::newRow("whole -9999999999")
        << Value(Whole(-9999999999L)) << QStringLiteral("-9999999999");
    QTest::newRow("whole 10000000000") << Value(Whole(10000000000UL)) << QStringLiteral("1e10");
    QTest::newRow("whole -10000000000") << Value(Whole(-10000000000L)) << QStringLiteral("-1e10");
    QTest::newRow("whole 87178291200")
        << Value(Whole(87178291200UL)) << QStringLiteral("8.71782912e10");
    QTest::newRow("whole 20922789888000")
        << Value(Whole(20922789888000UL)) << QStringLiteral("2.092278988e13");
    // Whole numbers are cut after ten digits, not rounded, so 200 nines do not become 1e200. The
    // outer Whole turns the GMP expression for the subtraction into a number that Value can take.
    QTest::newRow("whole 10^200 - 1") << Value(Whole(Whole("1" + std::string(200, '0')) - 1))
                                      << QStringLiteral("9.999999999e199");
    QTest::newRow("text") << Value(std::string("abc")) << QStringLiteral("abc");
    // Values that are neither real nor whole are written out by kind, with their parts in
    // brackets.
    QTest::newRow("NatExp(3, 2)") << Value(math_lib::NatExp(Whole(3), Whole(2)))
                                  << QStringLiteral("NatExp(3, 2)");
    QTest::newRow("Root(8, 1.5)") << Value(math_lib::Root(Whole(8), 1.5))
                                  << QStringLiteral("Root(8, 1.5)");
    QTest::newRow("Logarithm(8, 2, 1)") << Value(math_lib::Logarithm(Whole(8), Whole(2), Whole(1)))
                                        << QStringLiteral("Logarithm(8, 2, 1)");
}

void TestCalculatorModel::fmt() {
    QFETCH(Value, value);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(CalculatorModel::_fmt(value)), text);
}

// The generator has a fixed seed, so a failure comes back on every run with the same standard
// library.
void TestCalculatorModel::fmtMatchesPrintf() {
    // Reals of every magnitude and both signs, whole and not, against the C library.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The lower end reaches into the subnormal numbers. The upper end keeps a mantissa below 10
    // under 1e308, so no value is infinite and the printf text always has an exponent.
    std::uniform_int_distribution<int> exponent(-320, 307);
    // The range lies on both sides of 1e10, so both notations occur. Its bounds do not fit in 32
    // bits, so long has to be wider than that.
    std::uniform_int_distribution<long> whole(-99999999999L, 99999999999L);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        // Each turn adds three values, a real of either sign, a whole number and a multiple of a
        // thousandth, which makes 60000.
        values.push_back(i % 2 == 0 ? x : -x);
        values.push_back(static_cast<double>(whole(random)));
        values.push_back(static_cast<double>(whole(random)) / 1000.0);
    }
    for (const double x : values) {
        QString expected;
        // The threshold is taken from the model, so the reference changes notation at the same
        // value as the formatter.
        if (std::fabs(x) >= CalculatorModel::FLOAT_TRESHOLD) {
            expected = compact_printf_exponent(c_printf("%.9e", x));
        } else {
            expected = c_printf("%.10g", x);
        }
        const QString actual = QString::fromStdString(CalculatorModel::_fmt(Value(x)));
        // These values have no table row to name them, so the message carries the number with 17
        // digits and both texts. The first mismatch ends the test.
        QVERIFY2(actual == expected, qPrintable(c_printf("%.17g", x) + QStringLiteral(": ") +
                                                actual + QStringLiteral(" != ") + expected));
    }
}

void TestCalculatorModel::formatLargeInt_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("20922789888000")
        << QStringLiteral("20922789888000") << QStringLiteral("2.092278988e13");
    QTest::newRow("87178291200") << QStringLiteral("87178291200")
                                 << QStringLiteral("8.71782912e10");
    QTest::newRow("10000000000") << QStringLiteral("10000000000") << QStringLiteral("1e10");
    // Digits after the tenth are lost: 10000000001 keeps 1000000000, which shortens to the
    // mantissa 1.
    QTest::newRow("10000000001") << QStringLiteral("10000000001") << QStringLiteral("1e10");
    QTest::newRow("12345678901") << QStringLiteral("12345678901")
                                 << QStringLiteral("1.23456789e10");
    // Cutting keeps the mantissa at 9.999999999. Rounding would give 1e11, as the formatter does
    // for the real 99999999999.5.
    QTest::newRow("99999999999") << QStringLiteral("99999999999")
                                 << QStringLiteral("9.999999999e10");
    QTest::newRow("-20922789888000")
        << QStringLiteral("-20922789888000") << QStringLiteral("-2.092278988e13");
    QTest::newRow("10^100") << QStringLiteral("1") + repeated('0', 100) << QStringLiteral("1e100");
    // 100! has 158 digits, so the exponent is 157.
    QTest::newRow("100!")
        << QStringLiteral("933262154439441526816992388562667004907159682643816214685929638952175999"
                          "93229915608941463"
                          "976156518286253697920827223758251185210916864000000000000000000000000")
        << QStringLiteral("9.332621544e157");
}

void TestCalculatorModel::formatLargeInt() {
    QFETCH(QString, digits);
    QFETCH(QString, text);

    // Base 10 is stated because GMP's automatic base would read a leading zero as octal.
    const Whole value(digits.toStdString(), 10);
    QCOMPARE(QString::fromStdString(CalculatorModel::_format_large_int(value)), text);
}

void TestCalculatorModel::formatLargeIntAroundPowersOfTen() {
    // Where the digit count is hardest to get right, compare with the number written out in full.
    for (unsigned long exponent = 10; exponent <= 400; ++exponent) {
        Whole power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
        // For exponent 11 these are 99999999999, 100000000000, 100000000001 and -99999999999: both
        // digit counts next to the power, and one negative number.
        for (const Whole& value : {Whole(power - 1), power, Whole(power + 1), Whole(-power + 1)}) {
            // Only exponent 10 is affected: 10^10 - 1 and its negative have ten digits and are too
            // small for the exponent text.
            if (abs(value) < Whole(10000000000UL)) {
                continue;
            }
            const std::string full = Whole(abs(value)).get_str(10);
            // At least eleven digits are left at this point, so nine more always follow the first.
            std::string mantissa = full.substr(0, 1) + "." + full.substr(1, 9);
            // The first digit is never zero, so the search always finds a character to keep. For a
            // power of ten "1.000000000" shrinks to "1.", and the point is removed next.
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') {
                mantissa.pop_back();
            }
            // The exponent is one less than the digit count: the eleven nines of 10^11 - 1 give
            // "9.999999999e10".
            const std::string expected =
                (value < 0 ? "-" : "") + mantissa + "e" + std::to_string(full.size() - 1);
            QCOMPARE(CalculatorModel::_format_large_int(value), expected);
        }
    }
}

void TestCalculatorModel::compactExp_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");

    QTest::newRow("1.000000000e+10") << QStringLiteral("1.000000000e+10") << QStringLiteral("1e10");
    QTest::newRow("2.500000000e-300")
        << QStringLiteral("2.500000000e-300") << QStringLiteral("2.5e-300");
    // A capital E is recognised and comes out in lower case.
    QTest::newRow("1.234567890E+10")
        << QStringLiteral("1.234567890E+10") << QStringLiteral("1.23456789e10");
    QTest::newRow("-1.500000000e+100")
        << QStringLiteral("-1.500000000e+100") << QStringLiteral("-1.5e100");
    QTest::newRow("2.0e-0010") << QStringLiteral("2.0e-0010") << QStringLiteral("2e-10");
    // A zero exponent loses its minus sign along with its padding.
    QTest::newRow("1.0e-00") << QStringLiteral("1.0e-00") << QStringLiteral("1e0");
    // Without a valid exponent nothing is trimmed, not even the zeros of "123.400".
    QTest::newRow("no exponent") << QStringLiteral("123.400") << QStringLiteral("123.400");
    QTest::newRow("exponent not a number") << QStringLiteral("1.5ex") << QStringLiteral("1.5ex");
}

void TestCalculatorModel::compactExp() {
    QFETCH(QString, input);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(CalculatorModel::_compact_exp(input.toStdString())), text);
}

// The reader has no error result, so a text that is no number gives 0. The calculator's own "∞",
// "-∞" and "Error" are read back as the values they stand for.
void TestCalculatorModel::parse_data() {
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
    QTest::newRow("no-break spaces") << QStringLiteral("\u00A05\u2003") << 5.0;
    QTest::newRow("Arabic-Indic ٣") << QStringLiteral("٣") << 3.0;
    QTest::newRow("Arabic-Indic ١٢.٥") << QStringLiteral("١٢.٥") << 12.5;
    QTest::newRow("Devanagari ४२") << QStringLiteral("४२") << 42.0;
    QTest::newRow("fullwidth １２") << QStringLiteral("１２") << 12.0;
    QTest::newRow("mathematical bold 𝟓") << QStringLiteral("𝟓") << 5.0;
    // Digits of different scripts may be mixed, in the exponent too: 13 times 10 to the power 2 is
    // 1300.
    QTest::newRow("mixed scripts 1٣e٢") << QStringLiteral("1٣e٢") << 1300.0;
    QTest::newRow("400 nines") << repeated('9', 400) << inf;
    QTest::newRow("-400 nines") << QStringLiteral("-") + repeated('9', 400) << -inf;
    QTest::newRow("1e400") << QStringLiteral("1e400") << inf;
    QTest::newRow("-1e400") << QStringLiteral("-1e400") << -inf;
    // Range is judged on the whole number, not on the exponent: 0.0001e313 is 1e309 and overflows,
    // while 0.0001e312 is 1e308 and fits.
    QTest::newRow("0.0001e313") << QStringLiteral("0.0001e313") << inf;
    QTest::newRow("0.0001e312") << QStringLiteral("0.0001e312") << 1e308;
    // The exponent is too long for a 64-bit integer and must still be read as a very large one.
    QTest::newRow("1e99999999999999999999") << QStringLiteral("1e99999999999999999999") << inf;
    QTest::newRow("1e-400") << QStringLiteral("1e-400") << 0.0;
    // The comparison treats negative zero as equal to 0, so this row leaves the sign of the
    // underflow open.
    QTest::newRow("-1e-400") << QStringLiteral("-1e-400") << 0.0;
    QTest::newRow("4e-324") << QStringLiteral("4e-324") << subnormal;
    // The smallest double is about 4.94e-324 and half of it about 2.47e-324, so 2.5e-324 rounds up
    // to it and 2.4e-324 rounds down to 0.
    QTest::newRow("2.5e-324") << QStringLiteral("2.5e-324") << subnormal;
    QTest::newRow("2.4e-324") << QStringLiteral("2.4e-324") << 0.0;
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
    // The special texts must match exactly. White space, which is trimmed around ordinary numbers,
    // makes "∞" unreadable.
    QTest::newRow("∞ with white space") << QStringLiteral(" ∞") << 0.0;
    QTest::newRow("+∞") << QStringLiteral("+∞") << 0.0;
    QTest::newRow("∞5") << QStringLiteral("∞5") << 0.0;
    QTest::newRow("error") << QStringLiteral("error") << 0.0;
    // The C library's strtod would accept "inf", "nan" and "0x10"; the reader must not.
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

void TestCalculatorModel::parse() {
    QFETCH(QString, text);
    QFETCH(double, value);

    const double actual = CalculatorModel::_parse(text.toStdString());
    // QCOMPARE allows a small tolerance for doubles, so exact equality is tested by hand.
    // Not-a-number never equals itself and needs its own condition.
    QVERIFY2(actual == value || (std::isnan(actual) && std::isnan(value)),
             qPrintable(c_printf("%.17g", actual)));
}

// A QString column cannot say that there is no reason, so a separate flag does. It decides whether
// an empty text or no text at all is passed.
void TestCalculatorModel::formatError_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");

    QTest::newRow("overflow") << QStringLiteral("overflow") << false
                              << QStringLiteral("Err - overflow");
    QTest::newRow("divide by zero")
        << QStringLiteral("divide by zero") << false << QStringLiteral("Err - divide by zero");
    QTest::newRow("empty") << QString() << false << QStringLiteral("Err");
    QTest::newRow("absent") << QString() << true << QStringLiteral("Err");
}

void TestCalculatorModel::formatError() {
    QFETCH(QString, reason);
    QFETCH(bool, absent);
    QFETCH(QString, text);

    // The optional holds only a view, so this string has to outlive the call below.
    const std::string reason_text = reason.toStdString();
    const auto argument = absent ? std::nullopt : std::optional<std::string_view>(reason_text);
    QCOMPARE(QString::fromStdString(CalculatorModel::_format_error(argument)), text);
}

void TestCalculatorModel::toSuperscript_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("0123456789") << QStringLiteral("0123456789") << QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QTest::newRow("empty") << QString() << QString();
    // The Arabic-Indic digit is left alone, although it counts as a digit when typed.
    QTest::newRow("others stay") << QStringLiteral("4a٣.") << QStringLiteral("⁴a٣.");
}

void TestCalculatorModel::toSuperscript() {
    QFETCH(QString, digits);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(CalculatorModel::_to_superscript(digits.toStdString())), text);
}

void TestCalculatorModel::nonDigitKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    // The five beginnings put the model into its different modes: untouched, typing an entry,
    // waiting for a second operand, showing a result, and typing a root degree.
    const std::array<const char*, 5> befores{"", "12", "12 +", "2 + 3 =", "16 √ 4"};
    // Several of these have a numeric value in Unicode without being decimal digits, so a test for
    // "numeric" would be too wide. "1²" starts with a proper digit and must still be refused as a
    // whole.
    const std::array<const char*, 9> texts{
        "", "²", "⁰", "₃", "①", "½", "Ⅻ", "1²", "a",
    };
    for (const char* keys : befores) {
        for (const char* text : texts) {
            QTest::addRow("%s then \"%s\"", keys, text)
                << QString::fromUtf8(keys) << QString::fromUtf8(text);
        }
    }
    // Broken bytes would not survive in a QString, so the table holds a marker word and the test
    // puts the bytes in.
    QTest::newRow("ill-formed UTF-8") << QString() << QStringLiteral("ill-formed");
}

void TestCalculatorModel::nonDigitKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, text);

    CalculatorModel model;
    play(model, keys);
    const CalculatorState before = model.state;
    // The byte 0xFF cannot occur in UTF-8. The valid "1" before it must not be taken on its own.
    const std::string digit = text == u"ill-formed" ? std::string("1\xff") : text.toStdString();
    QCOMPARE(QString::fromStdString(model.push_digit(digit)),
             QString::fromStdString(model.display()));
    QCOMPARE(model.state, before);
}

void TestCalculatorModel::commaLocale() {
    // The running program calls setlocale(LC_ALL, ""); number text must not follow it.
    const char* chosen = nullptr;
    // Systems spell and install these locales differently, so the first that loads is used. A
    // failed setlocale changes nothing, so skipping the test leaves the locale as it was.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        QSKIP("no locale with a decimal comma is installed");
    }
    // These two values show that the comma was really in force; without them the test could pass
    // under a locale that still uses a point.
    const bool comma = std::string(std::localeconv()->decimal_point) == ",";
    const QString printed = c_printf("%.1f", 2.5);
    CalculatorModel model;
    const QString shown = play(model, QStringLiteral("1.5 + 1 ="));
    const double parsed = CalculatorModel::_parse("1.5");
    const std::string formatted = CalculatorModel::_fmt(Value(2.5));
    const std::string large = CalculatorModel::_fmt(Value(1.5e10));
    // The locale is restored before the first check, because a failing check returns at once and
    // would leave the comma in place for the printf references of later tests.
    std::setlocale(LC_ALL, "C");

    QVERIFY2(comma && printed == QStringLiteral("2,5"), chosen);
    QCOMPARE(parsed, 1.5);
    QCOMPARE(QString::fromStdString(formatted), QStringLiteral("2.5"));
    QCOMPARE(QString::fromStdString(large), QStringLiteral("1.5e10"));
    QCOMPARE(shown, QStringLiteral("2.5"));
}

void TestCalculatorModel::paste_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("final");

    // Rows without further keys leave "then" empty, and the test stops after looking at the pasted
    // entry.
    const auto row = [](const char* name, const char* keys, const char* locale, const QString& text,
                        const char* shown, const char* then = "", const char* final = "") {
        QTest::newRow(name) << QString::fromUtf8(keys) << QString::fromUtf8(locale) << text
                            << QString::fromUtf8(shown) << QString::fromUtf8(then)
                            << QString::fromUtf8(final);
    };
    // An empty expected display marks a refusal. This is unambiguous because an accepted paste is
    // expected to show some text.
    const auto refused = [&row](const char* name, const char* keys, const char* locale,
                                const QString& text) { row(name, keys, locale, text, ""); };
    const auto u8 = [](const char* text) { return QString::fromUtf8(text); };

    // The calculator's own number text, in every state where a digit starts an entry.
    row("42 on a new model", "", "en", u8("42"), "42", "+ 8 =", "50");
    row("white space around", "", "en", u8(" \t-2.5e3\r\n"), "-2.5e3", "+ 500 =", "-2000");
    // The pasted form is kept as the entry, and the calculation reads it as a number: 15000000000
    // ÷ 3 is 5000000000.
    row("exponent form", "", "en", u8("1.5e10"), "1.5e10", "÷ 3 =", "5000000000");
    row("Arabic-Indic digits", "", "en", u8("١٢.٥"), "١٢.٥", "× 2 =", "25");
    row("leading point", "", "en", u8(".5"), ".5", "+ 1 =", "1.5");
    // A paste replaces the 12 instead of being appended to it, so the sum is 7 + 1.
    row("replaces the entry being typed", "12", "en", u8("7"), "7", "+ 1 =", "8");
    row("after an operator", "2 +", "en", u8("7"), "7", "=", "9");
    row("after a result", "2 + 3 =", "en", u8("7"), "7", "+ 1 =", "8");
    row("after an error", "5 ÷ 0 =", "en", u8("7"), "7", "+ 1 =", "8");
    row("then typed on", "", "en", u8("12"), "12", "3 + 1 =", "124");
    // A number too small for a double is accepted and counts as 0, whereas one that is too large
    // is refused.
    row("tiny value reads as zero", "", "en", u8("1e-999999"), "1e-999999", "+ 1 =", "1");

    // A pasted entry is edited so that it stays a number.
    row("exponent: no point after it", "", "en", u8("2e5"), "2e5", ". + 1 =", "200001");
    row("exponent: capital E", "", "en", u8("2E5"), "2E5", ".", "2E5");
    // The 1 extends the exponent to 51, and adding 1 to 2e51 is far below the ten digits shown.
    row("exponent: digits extend it", "", "en", u8("2e5"), "2e5", "1 + 1 =", "2e51");
    // Removing the only exponent digit takes the "e" with it, since "2e" would not be a number.
    // With two digits, as in "1e12", only the last one goes.
    row("exponent: backspace to the mantissa", "", "en", u8("2e5"), "2e5", "⌫", "2");
    row("exponent: backspace, then on", "", "en", u8("2e5"), "2e5", "⌫ + 1 =", "3");
    row("exponent: signed", "", "en", u8("-2.5e-3"), "-2.5e-3", "⌫", "-2.5");
    row("exponent: signed, twice", "", "en", u8("-2.5e-3"), "-2.5e-3", "⌫ ⌫", "-2.");
    row("exponent: two digits", "", "en", u8("1e12"), "1e12", "⌫", "1e1");
    row("plus sign: backspace", "", "en", u8("+5"), "+5", "⌫", "0");
    // Cutting the 5 would leave a bare point, so the entry becomes "0"; a leftover plus or minus
    // sign is treated alike.
    row("lone point: backspace", "", "en", u8(".5"), ".5", "⌫", "0");
    row("signed lone point: backspace", "", "en", u8("-.5"), "-.5", "⌫", "0");
    row("signed point: backspace", "", "en", u8("-5."), "-5.", "⌫", "-5");
    row("after an operator, then backspace", "2 +", "en", u8("2e5"), "2e5", "⌫ =", "4");

    // The user's locale, rewritten in the calculator's own form.
    row("en: groups", "", "en", u8("1,234.5"), "1234.5", "+ 0.5 =", "1235");
    row("en: groups only", "", "en", u8("12,345,678"), "12345678");
    row("de: groups and comma", "", "de", u8("1.234,5"), "1234.5", "+ 0.5 =", "1235");
    row("de: comma", "", "de", u8("-1234,5"), "-1234.5");
    // Rewriting from the user's locale turns the comma into a point and the "E" into "e". "2E5"
    // above is already in the calculator's own form and keeps its capital.
    row("de: exponent", "", "de", u8("12,5E3"), "12.5e3", "=", "12.5e3");
    // Read the German way the point would separate groups, and a group of one digit is not valid.
    // Only the calculator's own reading is left, so the text is not ambiguous.
    row("de: own point, no locale reading", "", "de", u8("1.5"), "1.5", "× 2 =", "3");
    row("de: own and locale agree", "", "de", u8("1234"), "1234");
    row("fr: narrow no-break space", "", "fr", u8("1\u202F234,5"), "1234.5");
    // A plain space or an ordinary no-break space is accepted in place of the narrow one that the
    // locale uses between groups.
    row("fr: plain space", "", "fr", u8("1 234 567,25"), "1234567.25");
    row("fr: no-break space", "", "fr", u8("1\u00A0234"), "1234");

    // Anything else is refused, and nothing changes.
    refused("empty", "", "en", QString());
    refused("white space only", "", "en", u8(" \n "));
    refused("a word", "", "en", u8("abc"));
    refused("words around a number", "", "en", u8("OS: release 17.2"));
    refused("a number and a word", "", "en", u8("12abc"));
    refused("an expression", "", "en", u8("1 + 2"));
    refused("two numbers", "", "en", u8("1 2"));
    refused("two numbers on two lines", "", "en", u8("3\n4"));
    refused("double sign", "", "en", u8("--5"));
    refused("trailing sign", "", "en", u8("5-"));
    refused("exponent without mantissa", "", "en", u8("e5"));
    refused("exponent without digits", "", "en", u8("5e"));
    refused("point alone", "", "en", u8("."));
    refused("sign alone", "", "en", u8("-"));
    refused("two points", "", "en", u8("1.2.3"));
    refused("superscript digits", "", "en", u8("²"));
    refused("infinity sign", "", "en", u8("∞"));
    refused("inf", "", "en", u8("inf"));
    refused("nan", "", "en", u8("nan"));
    refused("hexadecimal", "", "en", u8("0x10"));
    refused("underscore", "", "en", u8("1_0"));
    refused("an error text", "", "en", u8("Err - divide by zero"));
    // A paste may not bring in an infinite value, although the reader itself would return ∞ for
    // this text.
    refused("overflow", "", "en", u8("1e999999"));
    refused("negative overflow", "", "en", u8("-1e999999"));
    refused("en: broken groups", "", "en", u8("1,5"));
    refused("en: long first group", "", "en", u8("1234,567"));
    // Both readings are valid here and disagree, 1.234 in the calculator's form and 1234 in the
    // German one, so the paste is refused instead of guessed.
    refused("de: ambiguous", "", "de", u8("1.234"));
    refused("de: en groups", "", "de", u8("1,234.5"));
    // Spaces separate groups in this locale, but a group needs three digits, so this stays two
    // numbers.
    refused("fr: space without groups", "", "fr", u8("12 5"));
    refused("refused after an operator", "2 +", "en", u8("x"));
    refused("refused after a result", "2 + 3 =", "en", u8("x"));

    // The length bound counts every character, white space included.
    const int bound = static_cast<int>(gui::MAX_PASTE_LENGTH);
    // "0." takes two characters, so the text is exactly as long as the bound allows.
    const QString longest = QStringLiteral("0.") + repeated('7', bound - 2);
    row("at the bound", "", "en", longest, longest.toUtf8().constData(), "× 0 =", "0");
    refused("over the bound", "", "en", longest + QStringLiteral("7"));
    // The newline would be trimmed, but the length is judged before that, so one extra blank is
    // enough for a refusal.
    refused("over the bound with white space", "", "en", longest + QStringLiteral("\n"));

    // In root entry mode plain digits type the degree, by the degree's rules.
    row("root: degree", "16 √", "en", u8("4"), "⁴√16", "=", "2");
    row("root: degree with white space", "16 √", "en", u8(" 3\n"), "³√16");
    row("root: degree keeps two digits", "16 √", "en", u8("123"), "¹²√16");
    row("root: no leading zero", "16 √", "en", u8("04"), "⁴√16");
    row("root: onto a typed digit", "16 √ 1", "en", u8("2"), "¹²√16");
    refused("root: a point", "16 √", "en", u8("2.5"));
    refused("root: a sign", "16 √", "en", u8("-2"));
    // Pasting is stricter than typing here: the key ٣ is accepted as a degree, the pasted
    // character is not.
    refused("root: other scripts", "16 √", "en", u8("٣"));
    refused("root: a word", "16 √", "en", u8("abc"));
    refused("root: empty", "16 √", "en", QString());
}

void TestCalculatorModel::paste() {
    QFETCH(QString, keys);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, then);
    QFETCH(QString, final);

    CalculatorModel model;
    play(model, keys);
    const CalculatorState before = model.state;
    const gui::NumberLocale number_format = number_locale(locale);
    // Asking whether a paste would be accepted must not change the model, and its answer must
    // match what paste() then does with the same text and locale.
    const bool accepts = model.accepts_paste(text.toStdString(), number_format);
    QCOMPARE(model.state, before);

    const std::optional<std::string> result = model.paste(text.toStdString(), number_format);
    QCOMPARE(result.has_value(), accepts);
    // A refused paste must leave every field as it was, so the keys typed before it can simply go
    // on.
    if (shown.isEmpty()) {
        QVERIFY(!result);
        QCOMPARE(model.state, before);
        return;
    }
    QVERIFY(result);
    QCOMPARE(QString::fromStdString(*result), shown);
    QCOMPARE(QString::fromStdString(model.display()), shown);
    // The further keys run on the same model, which shows that the pasted text works as a real
    // entry and not just as a display.
    if (!then.isEmpty())
        QCOMPARE(play(model, then), final);
}

// No application object is created, since the model needs neither a window nor an event loop. The
// test class is declared in a source file, so its generated moc code has to be included below it.
QTEST_APPLESS_MAIN(TestCalculatorModel)
#include "test_model.moc"
