// SPDX-License-Identifier: MIT
/**
 * @file test_model.cpp
 * @brief The calculator model on its own: key sequences, state, pasting, guarded calls.
 */
#include "engine/model.h"
#include "key_player.h"
#include "test_helpers.h"

#include <QTest>
#include <array>
#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using engine::CalculatorModel;
using engine::CalculatorState;
using math_lib::Value;
using math_lib::Whole;
using test_helpers::play;
using test_helpers::repeated;

// QtTest keeps each table cell in a QVariant, so a type used with addColumn and QFETCH has to be
// declared as a metatype. The declaration has to sit outside any namespace and ahead of the tables
// that use the type.
Q_DECLARE_METATYPE(CalculatorState)
Q_DECLARE_METATYPE(Value)

namespace engine {

/// @brief Lets QCOMPARE print a state that differs.
char* toString(const CalculatorState& s) {
    // Seventeen significant digits tell any two different doubles apart. Where 0.3333333333 is
    // expected and a full 1/3 is held, the failure message shows two different numbers instead of
    // the same rounded text twice.
    const auto optional_real = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QStringLiteral("none");
    };
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    // All ten texts go into one arg() call, which fills the place markers in a single pass. With
    // chained calls, a state text that itself held something like "%2" would be filled in by a
    // later call.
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
    // QtTest releases the returned text with delete[], so it must be a heap copy made by qstrdup.
    // A pointer into the temporary UTF-8 bytes would dangle as soon as this function returned.
    return qstrdup(text.toUtf8().constData());
}

} // namespace engine

namespace {

/// @brief A table row whose name is its key sequence.
void key_row(const char* keys, const char* shown) {
    // The cells are streamed in the order in which the table added its columns. The source texts
    // hold signs such as "÷" and "⌫", so they are decoded as UTF-8.
    QTest::newRow(keys) << QString::fromUtf8(keys) << QString::fromUtf8(shown);
}

/// @brief A state row whose name is its key sequence.
void state_row(const char* keys, const CalculatorState& expected) {
    QTest::newRow(keys) << QString::fromUtf8(keys) << expected;
}

/**
 * @brief How a few locales write numbers, as the toolkit reports them.
 * @param name "en", "de" (decimal comma, point groups), "fr" (narrow no-break space groups),
 *        "sv" (no-break space groups, U+2212 minus, "×10^" exponent), "ch" (Swiss German:
 *        point, U+2019 groups) or "fa" (Persian: Arabic separators, a marked minus, and an
 *        exponent in Persian digits)
 */
engine::NumberLocale number_locale(const QString& name) {
    // The five texts are, in order, the decimal mark, the group separator, the minus sign, the
    // plus sign and the exponent mark. Their order must match the members of engine::NumberLocale.
    if (name == u"de")
        return {",", ".", "-", "+", "E"};
    if (name == u"fr")
        return {",", "\u202F", "-", "+", "E"};
    if (name == u"sv")
        return {",", "\u00A0", "\u2212", "+", "\u00D710^"};
    if (name == u"ch")
        return {".", "\u2019", "-", "+", "E"};
    // U+200E is the invisible left-to-right mark, so both signs are two characters long here. The
    // exponent mark spells its 10 in Persian digits as well.
    if (name == u"fa")
        return {"\u066B", "\u066C", "\u200E\u2212", "\u200E+", "\u00D7\u06F1\u06F0^"};
    // "en" has no branch of its own and takes the defaults of NumberLocale, which the "en" rows
    // need to be a decimal point and comma groups. A misspelt name would end here too and quietly
    // test those defaults.
    return {};
}

} // namespace

/**
 * @brief Tests of @ref engine::CalculatorModel without any window.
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

    /// @brief The model's number-text names give what number_text gives.
    void numberTextNames();
    /// @brief Rows: a root's radicand and degree texts set in the state, and what "=" shows.
    void rootOfState_data();
    /// @brief "=" reads the root's texts strictly, whatever put them there: a bad one is an error.
    void rootOfState();
    /// @brief Rows: keys before, and a key text that holds something other than decimal digits.
    void nonDigitKeys_data();
    /// @brief A digit key whose text is not decimal digits changes nothing, in every mode.
    void nonDigitKeys();
    /// @brief Under a decimal-comma setlocale, a calculation still reads and writes ".".
    void commaLocale();

    /// @brief Rows: a key sequence, the display it ends with, and whether its last key put a
    ///        value of its own there.
    void newValue_data();
    /// @brief The last key's value is new after results, errors and new operands, even where
    ///        the text reads as before, and not after keys that only edit or keep the entry.
    void newValue();

    /// @brief Rows: keys before, the user's locale, the pasted text, what it shows, keys after.
    void paste_data();
    /// @brief An accepted paste shows its entry, which the next keys use; a refused one changes
    /// nothing.
    void paste();

private:
    /// @brief Whether the guarded call turns a @p Fault raised by the operation into no result.
    template <typename Fault> static bool swallowed() {
        // The return type is written out because a lambda whose body only throws would otherwise
        // be deduced to return void, and the guarded call could not use it as an operation.
        const auto raise = [](const Value&) -> math_lib::Result { throw Fault("fault"); };
        // A fault that the guarded call swallows leaves an empty result, so this returns true. A
        // fault that it rethrows leaves this function as an exception, which safeCall() checks for
        // separately.
        return !CalculatorModel::_safe_call(raise, Value(1.0)).has_value();
    }
};

// Rows with similar keys belong together: the difference between neighbours pins down a rule, so a
// changed expectation in one usually has to be weighed against the others.
void TestCalculatorModel::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    // Entry editing.
    key_row("", "0");
    key_row("5", "5");
    // Digits may come as one group or as separate keys; stateAfterKeys_data() has "5 0" ending in
    // the same "50".
    key_row("50", "50");
    // A lone zero is replaced by the next digit, so "0 7" gives "7", while a point after the zero
    // keeps it and gives "0.7".
    key_row("0 7", "7");
    key_row("0 0", "0");
    key_row("0 . 7", "0.7");
    key_row(".", "0.");
    key_row(". .", "0.");
    // An entry has room for one point only, and a second one is ignored without disturbing the
    // entry.
    key_row("1.5 .", "1.5");
    key_row("5 ⌫", "0");
    key_row("0 ⌫", "0");
    key_row("57 ⌫", "5");
    // The "+" turns the result -5 into text that backspace edits. Removing the 5 would leave a
    // bare "-", so the entry falls back to "0". With -5.5 the remainder "-5." still reads as a
    // number and stays.
    key_row("0 - 5 = + ⌫", "0");
    key_row("0 - 5.5 = + ⌫", "-5.");
    // Backspace straight after a result clears all of it, so 12 becomes "0" and not "1". Once an
    // operator has followed, as in "6 + 6 = + ⌫", it removes a single digit instead.
    key_row("6 + 6 = ⌫", "0");
    key_row("6 + 6 = 3", "3");
    key_row("6 + 6 = .", "0.");
    // A point that starts an entry is the entry the next digits extend.
    key_row("5 + . 5 =", "5.5");
    // The second point is ignored and the 2 extends the entry to 0.52, so the sum is 5.52.
    key_row("5 + . 5 . 2 =", "5.52");
    key_row("6 + 6 = . 5 + 1 =", "1.5");
    key_row("5 ÷ 0 = . 5 + 1 =", "1.5");
    key_row("6 + 6 = + ⌫", "1");
    // Backspace changes the shown 12 to "1", but the first operand remains 12 and the model still
    // waits for the second. The 3 therefore starts a new entry, and 12 + 3 gives 15.
    key_row("6 + 6 = + ⌫ 3 =", "15");
    key_row("6 + 6 = ⌫ 3 3", "33");
    key_row("12 + ⌫", "1");
    key_row("12 + ⌫ 3 =", "15");
    // Backspace removes a whole character, not a byte. The Arabic-Indic three takes two bytes in
    // UTF-8 and the mathematical bold five further down takes four, so removing one byte would
    // leave broken text.
    key_row("5٣ ⌫", "5");
    // The superscript two is not a decimal digit and is not taken into the entry, so one backspace
    // already removes the 3 and leaves "0".
    key_row("3² ⌫", "0");
    key_row("3 ² + 1 =", "4");
    key_row("3 ① + 1 =", "4");
    // A key text is taken or refused as a whole: the 1 and 2 in front of the superscript are not
    // kept, and the entry stays "3".
    key_row("3 [12²] =", "3");
    key_row("1𝟓 ⌫", "1");
    key_row("٣", "٣");
    // A typed entry is shown digit for digit. Rounding to ten digits and the exponent form apply
    // to results, not to what is being typed.
    QTest::newRow("60 digits") << repeated('7', 60) << repeated('7', 60);

    // Chains, operator replacement, "=" with nothing pending.
    key_row("2 + 3 =", "5");
    // There is no operator precedence. Each operator first works out the pending one, so this is
    // (2 + 3) × 4 = 20 and not 14.
    key_row("2 + 3 × 4 =", "20");
    key_row("2 + 3 ×", "5");
    key_row("10 - 4 ÷ 3 =", "2");
    // The chain goes on from the shown text, not from the exact quotient: 1 ÷ 3 is carried as
    // 0.3333333333, and three times that is 0.9999999999.
    key_row("1 ÷ 3 × 3 =", "0.9999999999");
    key_row("2 ^ 10 =", "1024");
    key_row("2 ^ 0.5 =", "1.414213562");
    // With no second operand typed, "=" takes the shown number for it, so this is 5 + 5. In the
    // same way "5 ÷ =" is 5 ÷ 5, and "0 ÷ =" divides by zero.
    key_row("5 + =", "10");
    key_row("5 ÷ =", "1");
    key_row("0 ÷ =", "Err - divide by zero");
    key_row("5 =", "5");
    // An "=" with nothing pending does not turn the entry into a result, so the 3 extends the 5 to
    // "53". After a real result, as in "6 + 6 = 3", the digit would start afresh.
    key_row("5 = 3", "53");
    // A second "=" does not repeat the last operation: the operator is gone after the first, so
    // the display stays at 5 and does not become 8.
    key_row("2 + 3 = =", "5");
    key_row("5 + × 2 =", "10");
    key_row("0 ^ =", "1");
    // Ten significant digits hide the binary rounding error; the double sum itself is
    // 0.30000000000000004.
    key_row("0.1 + 0.2 =", "0.3");
    key_row("٣ + ٤ =", "7");
    key_row("99999 × 100000 =", "9999900000");
    // The largest value still written in full is just below 10^10: 99999 × 100001 is 9999999999.
    // The next row reaches 10^10 exactly and switches to the exponent form.
    key_row("99999 × 100001 =", "9999999999");
    key_row("100000 × 100000 =", "1e10");
    key_row("123456 × 100000 =", "1.23456e10");
    key_row("1 ÷ 100000 =", "1e-05");
    // Backspace keeps the text readable as a number. "1e-05" first loses its 5, and the next
    // backspace removes the 0 together with "e-", because an exponent mark without digits would
    // not be a number.
    key_row("1 ÷ 100000 + ⌫", "1e-0");
    key_row("1 ÷ 100000 + ⌫ ⌫", "1");
    key_row("1 ÷ 100000 + ⌫ ⌫ ⌫", "0");

    // Errors and recovery.
    key_row("5 ÷ 0 =", "Err - divide by zero");
    // An operator that works out a failing operation shows the error just as "=" does.
    key_row("5 ÷ 0 +", "Err - divide by zero");
    // An error text counts as 0 when an operator follows it, so this works out 0 + 2. The state
    // row for "5 ÷ 0 = +" shows the same 0 as first operand.
    key_row("5 ÷ 0 = + 2 =", "2");
    key_row("5 ÷ 0 = 3", "3");
    key_row("5 ÷ 0 = ⌫", "0");
    key_row("5 ÷ 0 = + ⌫", "0");
    key_row("5 ÷ 0 = + ⌫ 3 =", "3");
    key_row("5 ÷ 0 = =", "Err - divide by zero");
    // A power too large for a double is reported as invalid input, whereas the product of two
    // 200-digit numbers below is reported as an overflow.
    key_row("2 ^ 2000 =", "Err - invalid input");
    key_row("2 ^ 2000 +", "Err - invalid input");
    key_row("0 - 8 = ^ 0.5 =", "Err - invalid input");
    QTest::newRow("200 digits × 200 digits =")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" =")
        << QStringLiteral("Err - overflow");
    // The product is near 10^400, beyond the largest double of about 1.8 × 10^308. "=" reports
    // that as an error, while an operator shows "∞" and carries the infinite value into the next
    // step.
    QTest::newRow("200 digits × 200 digits ×")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" ×")
        << QStringLiteral("∞");
    // A shown "∞", "-∞" or "Error" goes on as +∞, −∞ or not-a-number.
    const QString infinity =
        repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" × ");
    // The two prefixes built here, and the one before them, end in a pending "×" and a space, so
    // the keys of each row can be appended directly.
    const QString minus_infinity = QStringLiteral("0 - ") + repeated('9', 200) +
                                   QStringLiteral(" = × ") + repeated('9', 200) +
                                   QStringLiteral(" × ");
    // Each entry of 400 nines already reads as infinity, and infinity minus infinity is not a
    // number, which the display shows as "Error".
    const QString not_a_number =
        repeated('9', 400) + QStringLiteral(" - ") + repeated('9', 400) + QStringLiteral(" × ");
    // The row name is passed separately because the keys run to hundreds of characters. "+" binds
    // tighter than "<<", so prefix and keys are joined before they are streamed as one cell.
    const auto shown_row = [](const char* name, const QString& before, const char* keys,
                              const char* shown) {
        QTest::newRow(name) << before + QString::fromUtf8(keys) << QString::fromUtf8(shown);
    };
    shown_row("∞ × 5 =", infinity, "5 =", "Err - overflow");
    shown_row("∞ × =", infinity, "=", "Err - overflow");
    // Infinity times zero is not a number, so the message is invalid input. A result that is still
    // infinite, as in the rows above, gives overflow instead.
    shown_row("∞ × 0 =", infinity, "0 =", "Err - invalid input");
    // The "-" replaces the pending "×", and "=" takes the shown infinity as second operand, so
    // infinity is subtracted from itself.
    shown_row("∞ - =", infinity, "- =", "Err - invalid input");
    shown_row("∞ ÷ 5 + 1 =", infinity, "÷ 5 + 1 =", "Err - overflow");
    shown_row("∞ LOG", infinity, "LOG", "Err - overflow");
    shown_row("∞ !", infinity, "!", "Err - invalid factorial");
    shown_row("∞ SIN", infinity, "SIN", "Err - invalid input");
    shown_row("∞ ⌫", infinity, "⌫", "0");
    shown_row("∞ .", infinity, ".", "0.");
    shown_row("∞ 3", infinity, "3", "3");
    // Typing replaces the shown "∞" but not the first operand. The operation is still infinity ×
    // 3, hence the overflow.
    shown_row("∞ 3 =", infinity, "3 =", "Err - overflow");
    shown_row("∞ ⌫ 3 =", infinity, "⌫ 3 =", "Err - overflow");
    shown_row("-∞ × 5 =", minus_infinity, "5 =", "Err - overflow");
    shown_row("-∞ × 0 =", minus_infinity, "0 =", "Err - invalid input");
    shown_row("-∞ LOG", minus_infinity, "LOG", "Err - log domain");
    shown_row("-∞ !", minus_infinity, "!", "Err - invalid factorial");
    shown_row("Error × 5 =", not_a_number, "5 =", "Err - invalid input");
    shown_row("Error LOG", not_a_number, "LOG", "Err - invalid input");
    shown_row("Error !", not_a_number, "!", "Err - invalid factorial");
    shown_row("Error ⌫", not_a_number, "⌫", "0");
    // The "-" replaces the pending "×", subtracting 0 leaves the value not a number, and "^ ="
    // then raises it to itself, which is still not a number.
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
    // The exact result is minus infinity; "=" reports overflow whichever sign the infinite result
    // has.
    QTest::newRow("1 - 400 nines =")
        << QStringLiteral("1 - ") + repeated('9', 400) + QStringLiteral(" =")
        << QStringLiteral("Err - overflow");

    // One-operand functions.
    key_row("5 !", "120");
    key_row("0 !", "1");
    // Whole numbers of up to ten digits are written in full, and 13! has exactly ten. 14! is
    // 87178291200 with eleven digits, so it takes the exponent form and loses its trailing zeros.
    key_row("13 !", "6227020800");
    key_row("14 !", "8.71782912e10");
    // Large whole numbers are cut after ten significant digits, not rounded: 16! is
    // 20922789888000, which rounding would turn into 2.092278989e13.
    key_row("16 !", "2.092278988e13");
    key_row("3.5 !", "Err - invalid factorial");
    key_row("0 - 3 = !", "Err - invalid factorial");
    key_row("5 ! + 1 =", "121");
    // 100000 is the largest number whose factorial is given; 100001 is refused. The result is far
    // outside the range of a double, so it has to be held as a whole number.
    key_row("100000 !", "2.824229407e456573");
    key_row("100001 !", "Err - invalid input");
    // A function acts on the shown entry alone, in degrees, and drops the pending "5 +". The "="
    // in the next row therefore has nothing left to add.
    key_row("5 + 30 SIN", "0.5");
    key_row("5 + 30 SIN =", "0.5");
    key_row("30 SIN", "0.5");
    // 180 degrees has no exact value in radians as a double, so a tiny remainder shows. It is
    // expected as it is and not snapped to 0; the same holds for the cosine of 90.
    key_row("180 SIN", "1.224646799e-16");
    key_row("90 COS", "6.123233996e-17");
    key_row("0 COS", "1");
    QTest::newRow("400 nines SIN")
        << repeated('9', 400) + QStringLiteral(" SIN") << QStringLiteral("Err - invalid input");
    key_row("1000 LOG", "3");
    key_row("2 LOG", "0.3010299957");
    key_row("0 LOG", "Err - log domain");
    key_row("0 - 5 = LOG", "Err - log domain");
    // A function name the model does not know ends in an error text, not in an ignored key.
    key_row("5 TAN", "Err - invalid input");

    // Root entry mode.
    key_row("16 √", "√16");
    key_row("16 √ 4", "⁴√16");
    key_row("16 √ 4 =", "2");
    key_row("16 √ =", "4");
    key_row("27 √ 3 =", "3");
    key_row("2 √ =", "1.414213562");
    key_row("√", "√0");
    key_row("√ =", "0");
    // A degree cannot start with a zero, so the key is ignored. After a 1 the zero is welcome,
    // which gives degree 10 in the next row.
    key_row("16 √ 0", "√16");
    key_row("16 √ 1 0", "¹⁰√16");
    // A degree holds at most two digits; the third is ignored.
    key_row("16 √ 1 2 3", "¹²√16");
    key_row("16 √ .", "√16");
    key_row("16 √ 4 ⌫", "√16");
    // Backspace first takes back the degree. Once that is blank, the next one leaves root mode and
    // shows the radicand as an ordinary entry.
    key_row("16 √ 4 ⌫ ⌫", "16");
    key_row("16 √ 𝟑", "𝟑√16");
    key_row("16 √ 𝟑 ⌫", "√16");
    key_row("16 √ 𝟑 ⌫ 4 =", "2");
    key_row("16 √ 𝟑 ⌫ ⌫", "16");
    key_row("16 √ 1 𝟑 ⌫", "¹√16");
    key_row("16 √ 𝟏 𝟐 ⌫", "𝟏√16");
    key_row("16 √ ٣ ⌫", "√16");
    // The bold three counts as the degree 3. The cube root of 16 is 2.519842100 at ten digits, and
    // its trailing zeros are dropped.
    key_row("16 √ 𝟑 =", "2.5198421");
    // Leaving root mode brings back the situation before "√". Here an entry was being typed, so
    // the 3 extends it to "163"; after a result, two rows down, the 3 replaces the 12.
    key_row("16 √ ⌫ 3", "163");
    key_row("16 √ ⌫ ⌫", "1");
    key_row("6 + 6 = √ ⌫ 3", "3");
    key_row("6 + 6 = √ ⌫ ⌫", "0");
    // The wait for a second operand also survives the detour through root mode: the 3 starts a new
    // entry, and 12 + 3 gives 15.
    key_row("12 + √ ⌫ 3 =", "15");
    key_row("1 + √ ⌫ 5 =", "6");
    key_row("1 + √ 3 ⌫ ⌫ 5 =", "6");
    key_row("5 ÷ 0 = √ ⌫", "Err - divide by zero");
    key_row("5 ÷ 0 = √ ⌫ 5 . 1", "5.1");
    key_row("5 ÷ 0 = √ ⌫ ⌫", "0");
    key_row("5 ÷ 0 = + √ ⌫ 4 =", "4");
    key_row("99999999999 × 9999999 =", "9.999999e17");
    key_row("99999999999 × 9999999 = √ ⌫ 5 + 1 =", "6");
    // The second "√" first works out the pending root, 4, and takes it as the new radicand.
    // Backspace then leaves that 4 as a result, so a typed 5 replaces it.
    key_row("16 √ √ ⌫", "4");
    key_row("16 √ √ ⌫ 5", "5");
    key_row("5 + 16 √ √ ⌫ =", "9");
    key_row("16 √ 4 + 1 =", "3");
    key_row("16 √ 4 +", "2");
    // An operator finishes the root and then the pending sum: 5 + √16 is 9.
    key_row("5 + 16 √ ×", "9");
    // Unlike an operator, "=" in root mode gives the root alone and drops the pending "5 +", so
    // the display is 4 and not 9.
    key_row("5 + 16 √ =", "4");
    key_row("5 + √ =", "2.236067977");
    key_row("16 √ √", "√4");
    key_row("16 √ √ =", "2");
    // The pending "0 -" is not part of the radicand, which is the entry 4. Only after "=" has made
    // the result -4 does the radicand become negative.
    key_row("0 - 4 √", "√4");
    key_row("0 - 4 = √", "√-4");
    key_row("0 - 4 = √ =", "Err - invalid root");
    key_row("0 - 4 = √ +", "Err - invalid root");
    key_row("0 - 4 = √ SIN", "Err - invalid root");
    key_row("0 - 4 = √ √", "Err - invalid root");
    key_row("0 - 8 = √ 3 =", "Err - invalid root");
    // The first root of a negative number is the number itself. The other degrees tried with -8
    // are refused, odd ones such as 3 and 11 included.
    key_row("0 - 8 = √ 1 =", "-8");
    key_row("0 - 8 = √ 1 + 1 =", "-7");
    key_row("0 - 8 = √ 2 =", "Err - invalid root");
    key_row("0 - 8 = √ 1 0 =", "Err - invalid root");
    key_row("0 - 8 = √ 1 1 =", "Err - invalid root");
    key_row("16 √ 1 =", "16");
    key_row("16 √ 4 SIN", "0.0348994967");
    // An error text can become the radicand and is shown behind the root sign. It fails only when
    // the root is worked out, and backspace brings the error back unchanged.
    key_row("0 LOG √", "√Err - log domain");
    key_row("0 LOG √ =", "Err - invalid root");
    key_row("0 LOG √ ⌫", "Err - log domain");
    key_row("0 LOG √ ⌫ 7", "7");
    key_row("1.5 √ ⌫ .", "1.5");
    key_row("16 √ ٣", "٣√16");
    key_row("16 √ ²", "√16");
    // The superscript two was refused, so the degree is still blank, and a blank degree means the
    // square root.
    key_row("16 √ ² =", "4");
    key_row("16 √ [1²] =", "4");
    key_row("16 √ ٠ =", "4");
    key_row("16 √ ⁰ 3", "³√16");
    // A text of several digits follows the same rules as single keys: the degree is filled up to
    // two digits and the rest is dropped. In the next row a leading zero is skipped and the 5 is
    // kept.
    key_row("16 √ [123]", "¹²√16");
    key_row("16 √ [05]", "⁵√16");
    key_row("16 √ 1 [23]", "¹²√16");
    key_row("16 √ 2 = 5", "5");
    // Degrees of two digits, of any script, are read as one whole number.
    key_row("4096 √ 1 2 =", "2");
    key_row("1024 √ 1 0 =", "2");
    // 3486784401 is 3 to the power of 20, so reading the two digits as separate degrees, or only
    // the first, would not give 3.
    key_row("3486784401 √ 2 0 =", "3");
    // Digits of other scripts stand before the root sign as they were typed; ASCII digits are
    // turned into superscripts.
    key_row("4096 √ ١ ٢", "١٢√4096");
    key_row("4096 √ ١ ٢ =", "2");
    key_row("4096 √ [12] =", "2");
    // The radicand is the text "∞", which the strict reading of a root refuses. The 400 nines
    // below are digits that read as infinity, so their root goes through and shows "∞".
    QTest::newRow("200 digits × 200 digits × √ =")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) +
               QStringLiteral(" × √ =")
        << QStringLiteral("Err - invalid root");
    QTest::newRow("400 nines √ √ ⌫")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫") << QStringLiteral("∞");
    QTest::newRow("400 nines √ √ ⌫ 5")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫ 5") << QStringLiteral("5");
    QTest::newRow("400 nines √ √ ⌫ + 1 =")
        << repeated('9', 400) + QStringLiteral(" √ √ ⌫ + 1 =") << QStringLiteral("Err - overflow");
    // Cancelling the root keeps the pending "×" with its infinite first operand, so the 5 is
    // multiplied by infinity.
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
    QCOMPARE(QString::fromStdString(model.display()), shown);
}

// Members a row does not name keep their defaults, so each row also demands that everything else
// is blank. The named members must follow the declaration order of CalculatorState.
void TestCalculatorModel::stateAfterKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<CalculatorState>("expected");

    state_row("", {});
    state_row("5 0", {.current_input = "50"});
    state_row("12 +",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    // The edited text and the first operand part ways here: the entry is "1", operand1 stays 12,
    // and awaiting_second stays set so that the next digit starts a new entry.
    state_row("12 + ⌫",
              {.current_input = "1", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    state_row("12 + 3", {.current_input = "3", .operand1 = 12.0, .operator_ = "+"});
    state_row("12 + 3 ×",
              {.current_input = "15", .operand1 = 15.0, .operator_ = "×", .awaiting_second = true});
    state_row("12 + ×",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "×", .awaiting_second = true});
    // The operand is the rounded number that is shown, not the exact third.
    state_row("1 ÷ 3 ×", {.current_input = "0.3333333333",
                          .operand1 = 0.3333333333,
                          .operator_ = "×",
                          .awaiting_second = true});
    // An "=" with nothing pending leaves last_was_result unset, which is why a digit typed next
    // extends the 5.
    state_row("5 =", {.current_input = "5"});
    state_row("5 + 5 =", {.current_input = "10", .last_was_result = true});
    state_row("5 + 5 = =", {.current_input = "10", .last_was_result = true});
    state_row("5 ÷ 0 =", {.current_input = "Err - divide by zero", .last_was_result = true});
    // Backspace clears the result and its flag together, so the model is an ordinary entry of "0"
    // again.
    state_row("6 + 6 = ⌫", {.current_input = "0"});
    state_row("6 + 6 = 3", {.current_input = "3"});
    state_row("6 + 6 = .", {.current_input = "0."});
    state_row("6 + 6 = +",
              {.current_input = "12", .operand1 = 12.0, .operator_ = "+", .awaiting_second = true});
    state_row("5 ÷ 0 = +", {.current_input = "Err - divide by zero",
                            .operand1 = 0.0,
                            .operator_ = "+",
                            .awaiting_second = true});
    // Neither operand1 nor the operator is named, so both must be blank: the function has dropped
    // the pending sum.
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
    // On entering root mode the waiting flag moves to root_awaiting_second, and awaiting_second is
    // cleared. Backspace moves it back, as the next row shows.
    state_row("5 + √", {.current_input = "5",
                        .operand1 = 5.0,
                        .operator_ = "+",
                        .in_root_mode = true,
                        .root_radicand = "5",
                        .root_awaiting_second = true});
    state_row("5 + √ ⌫",
              {.current_input = "5", .operand1 = 5.0, .operator_ = "+", .awaiting_second = true});
    // The result flag is parked in root_last_was_result in the same way, and leaving root mode
    // restores last_was_result.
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
    state_row("5 + 16 √ √ ⌫",
              {.current_input = "4", .operand1 = 5.0, .operator_ = "+", .last_was_result = true});
    state_row("16 √ 4 +",
              {.current_input = "2", .operand1 = 2.0, .operator_ = "+", .awaiting_second = true});
    state_row("5 + 16 √ ×",
              {.current_input = "9", .operand1 = 9.0, .operator_ = "×", .awaiting_second = true});
    state_row("5 + 16 √ =", {.current_input = "4", .last_was_result = true});
    state_row("16 √ 4 SIN", {.current_input = "0.0348994967", .last_was_result = true});
    // A root that fails under an operator leaves no operator pending; the error is simply shown as
    // a result.
    state_row("0 - 4 = √ +", {.current_input = "Err - invalid root", .last_was_result = true});
    QTest::newRow("200 digits × 200 digits ×")
        << repeated('9', 200) + QStringLiteral(" × ") + repeated('9', 200) + QStringLiteral(" ×")
        << CalculatorState{.current_input = "∞",
                           .operand1 = std::numeric_limits<double>::infinity(),
                           .operator_ = "×",
                           .awaiting_second = true};
    // NaN compares unequal to itself, so this row can only pass while the equality of
    // CalculatorState counts two NaN operands as equal. A plain comparison of the doubles would
    // break it.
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
    QCOMPARE(model.state, expected);
}

// The symbol is handed to push_binary_op() directly. It is stored like any other operator, and the
// error appears only when the operation is worked out.
void TestCalculatorModel::unknownSymbols() {
    CalculatorModel carried;
    play(carried, QStringLiteral("5"));
    carried.push_binary_op("%");
    play(carried, QStringLiteral("3"));
    QCOMPARE(QString::fromStdString(carried.push_binary_op("+")),
             QStringLiteral("Err - invalid input"));
    // After a failed calculation the new "+" must not become pending, or the next number would be
    // added to an error.
    QVERIFY(!carried.state.operator_.has_value());

    CalculatorModel evaluated;
    play(evaluated, QStringLiteral("5"));
    // No second operand follows, so evaluate() takes the shown 5 for both sides and still has to
    // report the unknown symbol.
    evaluated.push_binary_op("%");
    QCOMPARE(QString::fromStdString(evaluated.evaluate()), QStringLiteral("Err - invalid input"));
}

void TestCalculatorModel::safeCall() {
    QVERIFY(swallowed<math_lib::ArithmeticError>());
    QVERIFY(swallowed<math_lib::DivisionByZeroError>());
    QVERIFY(swallowed<math_lib::OverflowError>());
    QVERIFY(swallowed<math_lib::DomainError>());
    QVERIFY(swallowed<math_lib::KindError>());
    // These faults must come out of the guarded call. Widening its handler to math_lib::Error, for
    // example, would break the second of these rows.
    QVERIFY_THROWS_EXCEPTION(math_lib::MissingPartError, swallowed<math_lib::MissingPartError>());
    QVERIFY_THROWS_EXCEPTION(math_lib::Error, swallowed<math_lib::Error>());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, swallowed<std::logic_error>());

    QVERIFY(CalculatorModel::_safe_call(math_lib::summ, Value(2.0), Value(3.0)) ==
            math_lib::Result(Value(5.0)));
    // Here the fault comes from a real operation, so the guard is also checked on a division that
    // math_lib itself refuses.
    QVERIFY(!CalculatorModel::_safe_call(math_lib::divide, Value(1.0), Value(0.0)).has_value());
}

void TestCalculatorModel::numberTextNames() {
    // A string_view need not end in a zero byte, so the length is passed along. The text is copied
    // into the QString before any temporary it views is gone.
    const auto text = [](std::string_view shown) {
        return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    };
    QCOMPARE(CalculatorModel::FLOAT_TRESHOLD, 10000000000.0);
    QCOMPARE(CalculatorModel::INT_TRESHOLD, 10);
    QCOMPARE(text(CalculatorModel::ERROR_PREFIX), QStringLiteral("Err"));
    QCOMPARE(CalculatorModel::_parse("1.5e10"), 15000000000.0);
    // This is 16!, whose digits after the tenth are cut and not rounded: 2.0922789888 becomes
    // 2.092278988.
    QCOMPARE(text(CalculatorModel::_fmt(Value(Whole(20922789888000UL)))),
             QStringLiteral("2.092278988e13"));
    QCOMPARE(text(CalculatorModel::_format_large_int(Whole(87178291200UL))),
             QStringLiteral("8.71782912e10"));
    // Only the zeros at the end of the mantissa go. Those of the exponent count, and 300 stays
    // 300.
    QCOMPARE(text(CalculatorModel::_compact_exp("2.500000000e-300")), QStringLiteral("2.5e-300"));
    QCOMPARE(text(CalculatorModel::_format_error("overflow")), QStringLiteral("Err - overflow"));
    QCOMPARE(text(CalculatorModel::_to_superscript("12")), QStringLiteral("¹²"));
}

void TestCalculatorModel::rootOfState_data() {
    QTest::addColumn<QString>("radicand");
    QTest::addColumn<QString>("degree");
    QTest::addColumn<QString>("shown");

    // Keys never type these degrees; a state set by other means must still end in an error.
    const auto row = [](const char* radicand, const char* degree, const char* shown) {
        QTest::addRow("radicand \"%s\", degree \"%s\"", radicand, degree)
            << QString::fromUtf8(radicand) << QString::fromUtf8(degree) << QString::fromUtf8(shown);
    };
    // A blank degree means 2. A blank radicand, five rows down, reads as 0.
    row("16", "", "4");
    row("16", "4", "2");
    // Leading zeros and a plus sign are accepted when the degree is read, although the keys do not
    // let a degree start with a zero.
    row("16", "04", "2");
    row("16", "+4", "2");
    row("16", "٤", "2");
    row("", "", "0");
    row("-8", "1", "-8");
    row("16", "0", "Err - invalid root");
    row("16", "00", "Err - invalid root");
    row("16", "-2", "Err - invalid root");
    row("16", "2.5", "Err - invalid root");
    row("16", "x", "Err - invalid root");
    // A superscript two is how a degree is shown, not how it is stored, so it does not read as a
    // number.
    row("16", "²", "Err - invalid root");
    row("∞", "2", "Err - invalid root");
    row("Error", "", "Err - invalid root");
    row("Err - overflow", "", "Err - invalid root");
    row("-16", "4", "Err - invalid root");
    row("-0.5", "", "Err - invalid root");
}

void TestCalculatorModel::rootOfState() {
    QFETCH(QString, radicand);
    QFETCH(QString, degree);
    QFETCH(QString, shown);

    CalculatorModel model;
    // The root fields are filled in directly because the digit keys would filter out most of these
    // texts. current_input equals the radicand, as it does after the "√" key.
    model.state.in_root_mode = true;
    model.state.current_input = radicand.toStdString();
    model.state.root_radicand = radicand.toStdString();
    model.state.root_degree_input = degree.toStdString();
    QCOMPARE(QString::fromStdString(model.evaluate()), shown);
    // Whether the root succeeded or failed, evaluate() must leave root mode and blank all root
    // fields. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(model.state,
             (CalculatorState{.current_input = shown.toStdString(), .last_was_result = true}));
}

void TestCalculatorModel::nonDigitKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    // One key sequence for each situation: a new model, a typed entry, waiting for the second
    // operand, after a result, and a root degree. The degree has one digit, so a second would
    // still fit and the refusal must come from the text.
    const std::array<const char*, 5> befores{"", "12", "12 +", "2 + 3 =", "16 √ 4"};
    const std::array<const char*, 9> texts{
        "", "²", "⁰", "₃", "①", "½", "Ⅻ", "1²", "a",
    };
    // Every situation is paired with every text, which makes 5 × 9 = 45 rows, and one more follows
    // for bytes that are not UTF-8.
    for (const char* keys : befores) {
        for (const char* text : texts) {
            QTest::addRow("%s then \"%s\"", keys, text)
                << QString::fromUtf8(keys) << QString::fromUtf8(text);
        }
    }
    // A QString cannot carry broken UTF-8 bytes, so the row holds a marker word that
    // nonDigitKeys() exchanges for the bytes.
    QTest::newRow("ill-formed UTF-8") << QString() << QStringLiteral("ill-formed");
}

void TestCalculatorModel::nonDigitKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, text);

    CalculatorModel model;
    play(model, keys);
    const CalculatorState before = model.state;
    // The byte 0xFF does not occur in UTF-8. The valid "1" in front of it must not be taken
    // either, since a key text counts as a whole.
    const std::string digit = text == u"ill-formed" ? std::string("1\xff") : text.toStdString();
    // A refused key still returns the current display text.
    QCOMPARE(QString::fromStdString(model.push_digit(digit)),
             QString::fromStdString(model.display()));
    QCOMPARE(model.state, before);
}

void TestCalculatorModel::commaLocale() {
    // The running program calls setlocale(LC_ALL, ""); the keys' number text must not follow it.
    const char* chosen = test_helpers::set_comma_locale();
    if (chosen == nullptr) {
        QSKIP("no locale with a decimal comma is installed");
    }
    // The locale is probed while it is active, but the outcome is checked only after it has been
    // reset.
    const bool comma = test_helpers::writes_decimal_comma();
    CalculatorModel model;
    const QString shown = play(model, QStringLiteral("1.5 + 1 ="));
    CalculatorModel large_model;
    // 100000 × 150000 is 15000000000, past the limit for plain notation, so this covers the
    // writing of the exponent form as well.
    const QString large = play(large_model, QStringLiteral("100000 × 150000 ="));
    // setlocale acts on the whole process, and a failing check returns from the test at once.
    // Resetting before the checks keeps a failure here from running the later tests under a
    // decimal comma.
    std::setlocale(LC_ALL, "C");

    // Without this check the test could pass although the comma was never in force.
    QVERIFY2(comma, chosen);
    QCOMPARE(shown, QStringLiteral("2.5"));
    QCOMPARE(large, QStringLiteral("1.5e10"));
}

void TestCalculatorModel::paste_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("final");

    const auto row = [](const char* name, const char* keys, const char* locale, const QString& text,
                        const char* shown, const char* then = "", const char* final = "") {
        QTest::newRow(name) << QString::fromUtf8(keys) << QString::fromUtf8(locale) << text
                            << QString::fromUtf8(shown) << QString::fromUtf8(then)
                            << QString::fromUtf8(final);
    };
    // A refused row leaves the shown text empty, which paste() takes as the sign that nothing may
    // change.
    const auto refused = [&row](const char* name, const char* keys, const char* locale,
                                const QString& text) { row(name, keys, locale, text, ""); };
    // With the parenthesis this is a call to the lambda. Without it, u8"..." would be a C++
    // literal prefix with a different character type.
    const auto u8 = [](const char* text) { return QString::fromUtf8(text); };

    // The calculator's own number text, in every state where a digit starts an entry.
    row("42 on a new model", "", "en", u8("42"), "42", "+ 8 =", "50");
    // The white space goes, but the calculator's own number form is kept as it was pasted and not
    // rewritten as -2500.
    row("white space around", "", "en", u8(" \t-2.5e3\r\n"), "-2.5e3", "+ 500 =", "-2000");
    row("exponent form", "", "en", u8("1.5e10"), "1.5e10", "÷ 3 =", "5000000000");
    row("Arabic-Indic digits", "", "en", u8("١٢.٥"), "١٢.٥", "× 2 =", "25");
    row("leading point", "", "en", u8(".5"), ".5", "+ 1 =", "1.5");
    row("replaces the entry being typed", "12", "en", u8("7"), "7", "+ 1 =", "8");
    row("after an operator", "2 +", "en", u8("7"), "7", "=", "9");
    row("after a result", "2 + 3 =", "en", u8("7"), "7", "+ 1 =", "8");
    row("after an error", "5 ÷ 0 =", "en", u8("7"), "7", "+ 1 =", "8");
    row("then typed on", "", "en", u8("12"), "12", "3 + 1 =", "124");
    // The pasted 7 counts as the second operand being typed, so the 5 extends it to 75 and 2 + 75
    // gives 77.
    row("after an operator, then typed on", "2 +", "en", u8("7"), "7", "5 =", "77");
    row("after an operator, then a point", "2 +", "en", u8("7"), "7", ". 5 =", "9.5");
    row("after a result, then typed on", "2 + 3 =", "en", u8("7"), "7", "5 + 1 =", "76");
    row("after a result, then backspace", "2 + 3 =", "en", u8("75"), "75", "⌫", "7");
    row("after an error, then typed on", "5 ÷ 0 =", "en", u8("7"), "7", "5 + 1 =", "76");
    // A value too small for a double is accepted and counts as 0, while one that is too large,
    // such as 1e999999, is refused further down.
    row("tiny value reads as zero", "", "en", u8("1e-999999"), "1e-999999", "+ 1 =", "1");
    row("leading zeros read as zero", "", "en", QStringLiteral("0.") + repeated('0', 400) + u8("1"),
        qPrintable(QStringLiteral("0.") + repeated('0', 400) + u8("1")), "+ 1 =", "1");
    row("signed leading zeros read as zero", "", "en",
        QStringLiteral("-0.") + repeated('0', 400) + u8("1"),
        qPrintable(QStringLiteral("-0.") + repeated('0', 400) + u8("1")), "× 5 =", "0");
    // The mantissa alone is 10^400 and would overflow, but the exponent brings the value back to
    // 1. The size has to be judged for the whole number.
    row("trailing zeros brought back by the exponent", "", "en",
        u8("1") + repeated('0', 400) + u8("e-400"),
        qPrintable(u8("1") + repeated('0', 400) + u8("e-400")), "+ 1 =", "2");

    // A pasted entry is edited so that it stays a number.
    row("exponent: no point after it", "", "en", u8("2e5"), "2e5", ". + 1 =", "200001");
    // An exponent takes no point, so the key is ignored, and the capital "E" stays as pasted.
    row("exponent: capital E", "", "en", u8("2E5"), "2E5", ".", "2E5");
    // The 1 extends the exponent to 51, and adding 1 to 2e51 does not change the ten digits shown.
    row("exponent: digits extend it", "", "en", u8("2e5"), "2e5", "1 + 1 =", "2e51");
    // Removing the 5 would leave "2e", which is no number, so the exponent mark goes with it. A
    // sign in the exponent goes as well: "-2.5e-3" becomes "-2.5".
    row("exponent: backspace to the mantissa", "", "en", u8("2e5"), "2e5", "⌫", "2");
    row("exponent: backspace, then on", "", "en", u8("2e5"), "2e5", "⌫ + 1 =", "3");
    row("exponent: signed", "", "en", u8("-2.5e-3"), "-2.5e-3", "⌫", "-2.5");
    row("exponent: signed, twice", "", "en", u8("-2.5e-3"), "-2.5e-3", "⌫ ⌫", "-2.");
    row("exponent: two digits", "", "en", u8("1e12"), "1e12", "⌫", "1e1");
    // A sign, a point or both with no digit left is no number, so the entry falls back to "0".
    row("plus sign: backspace", "", "en", u8("+5"), "+5", "⌫", "0");
    row("lone point: backspace", "", "en", u8(".5"), ".5", "⌫", "0");
    row("signed lone point: backspace", "", "en", u8("-.5"), "-.5", "⌫", "0");
    row("signed point: backspace", "", "en", u8("-5."), "-5.", "⌫", "-5");
    row("after an operator, then backspace", "2 +", "en", u8("2e5"), "2e5", "⌫ =", "4");

    // The user's locale, rewritten in the calculator's own form.
    row("en: groups", "", "en", u8("1,234.5"), "1234.5", "+ 0.5 =", "1235");
    row("en: groups only", "", "en", u8("12,345,678"), "12345678");
    row("en: a first group of three", "", "en", u8("123,456"), "123456", "+ 1 =", "123457");
    row("en: a group with zeros", "", "en", u8("10,050"), "10050");
    // A number read by the locale's rules is rewritten and loses its plus sign, whereas the
    // calculator's own form "+5" above keeps it.
    row("en: plus sign and groups", "", "en", u8("+1,234"), "1234");
    row("de: groups and comma", "", "de", u8("1.234,5"), "1234.5", "+ 0.5 =", "1235");
    row("de: comma", "", "de", u8("-1234,5"), "-1234.5");
    row("de: a number with a 0", "", "de", u8("10,5"), "10.5", "+ 1 =", "11.5");
    row("de: zero before the comma", "", "de", u8("0,5"), "0.5");
    // The rewriting puts a 0 in front of a leading decimal mark; the calculator's own ".5" is kept
    // without one.
    row("de: comma first", "", "de", u8(",5"), "0.5");
    row("de: groups with zeros", "", "de", u8("1.000.000"), "1000000");
    row("de: negative with groups", "", "de", u8("-1.234,5"), "-1234.5");
    row("de: signed exponent", "", "de", u8("1,5E-3"), "1.5e-3");
    row("de: own number with a 0", "", "de", u8("100"), "100");
    row("de: exponent", "", "de", u8("12,5E3"), "12.5e3", "=", "12.5e3");
    // As German text "1.5" would have a group of one digit, which is not allowed, so only the
    // calculator's own reading remains: 1.5. Compare "1.234" further down, where both readings are
    // possible.
    row("de: own point, no locale reading", "", "de", u8("1.5"), "1.5", "× 2 =", "3");
    row("de: own and locale agree", "", "de", u8("1234"), "1234");
    row("fr: narrow no-break space", "", "fr", u8("1\u202F234,5"), "1234.5");
    // Where the locale groups with a kind of space, the other kinds count too: plain, no-break and
    // even a tab.
    row("fr: plain space", "", "fr", u8("1 234 567,25"), "1234567.25");
    row("fr: no-break space", "", "fr", u8("1\u00A0234"), "1234");
    row("fr: tab", "", "fr", u8("1\t234"), "1234");
    row("sv: its own minus sign", "", "sv", u8("\u22121\u00A0234,5"), "-1234.5");
    row("sv: an ASCII minus and a plain space", "", "sv", u8("-1 234,5"), "-1234.5");
    row("sv: its own exponent", "", "sv", u8("1,5\u00D710^3"), "1.5e3", "+ 1 =", "1501");
    row("sv: its own exponent and minus", "", "sv", u8("2,5\u00D710^\u22123"), "2.5e-3");
    row("ch: apostrophe groups", "", "ch", u8("1\u2019234.5"), "1234.5", "+ 0.5 =", "1235");
    row("fa: Arabic separators", "", "fa", u8("\u0661\u066C\u0662\u0663\u0664\u066B\u0665"),
        "1234.5");
    row("fa: marked minus", "", "fa", u8("\u200E\u2212\u0661\u0662"), "-12");
    row("fa: marked plus", "", "fa", u8("\u200E+\u0661\u0662"), "12");
    // A bare "+" is taken where the locale's own plus sign is another (the groups keep the
    // text from being read as the calculator's own number text).
    row("fa: ASCII plus", "", "fa", u8("+\u0661\u066C\u0662\u0663\u0664"), "1234");
    // Digits, decimal mark and exponent mark are all rewritten, digits into ASCII. In the
    // calculator's own form, as in "١٢.٥" above, digits of another script are kept.
    row("fa: Persian exponent", "", "fa", u8("\u06F1\u066B\u06F5\u00D7\u06F1\u06F0^\u06F3"),
        "1.5e3");
    row("de: lower-case exponent", "", "de", u8("1,5e3"), "1.5e3");
    row("de: exponent with a plus", "", "de", u8("1,5E+3"), "1.5e3");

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
    refused("overflow", "", "en", u8("1e999999"));
    refused("negative overflow", "", "en", u8("-1e999999"));
    // The comma is the group separator here and a group needs three digits. The text is not
    // guessed to be a decimal comma.
    refused("en: broken groups", "", "en", u8("1,5"));
    refused("en: long first group", "", "en", u8("1234,567"));
    // This is 1.234 in the calculator's own form and 1234 in German. The readings differ, so
    // neither is chosen; "1234" above is accepted because both agree.
    refused("de: ambiguous", "", "de", u8("1.234"));
    refused("de: en groups", "", "de", u8("1,234.5"));
    refused("fr: space without groups", "", "fr", u8("12 5"));
    refused("en: space between groups", "", "en", u8("1 234"));
    refused("de: space between groups", "", "de", u8("1 234,5"));
    refused("fr: two spaces between groups", "", "fr", u8("1  234"));
    refused("en: a short later group", "", "en", u8("1,234,56"));
    refused("en: a long later group", "", "en", u8("1,2345"));
    refused("en: a separator first", "", "en", u8(",123"));
    refused("en: a separator last", "", "en", u8("1,"));
    refused("en: two plus signs", "", "en", u8("++1,234"));
    refused("sv: a minus sign alone", "", "sv", u8("\u2212"));
    refused("sv: two minus signs", "", "sv", u8("\u2212-1"));
    refused("sv: an exponent without digits", "", "sv", u8("1,5\u00D710^"));
    refused("ch: apostrophe out of place", "", "ch", u8("12\u201934"));
    refused("de: exponent without digits", "", "de", u8("1,5E"));
    refused("overflow by trailing zeros", "", "en", u8("1") + repeated('0', 400));
    // The value is 10^-401 × 10^800 = 10^399, which is too large although the mantissa is tiny.
    refused("overflow by the exponent past leading zeros", "", "en",
            QStringLiteral("0.") + repeated('0', 400) + u8("1e800"));
    refused("refused after an operator", "2 +", "en", u8("x"));
    refused("refused after a result", "2 + 3 =", "en", u8("x"));

    // The length bound counts every character, white space included.
    const int bound = static_cast<int>(engine::MAX_PASTE_LENGTH);
    // The "0." takes two of the characters, so the text is exactly as long as the bound allows and
    // one more digit must be refused.
    const QString longest = QStringLiteral("0.") + repeated('7', bound - 2);
    row("at the bound", "", "en", longest, longest.toUtf8().constData(), "× 0 =", "0");
    refused("over the bound", "", "en", longest + QStringLiteral("7"));
    // The newline would be trimmed from the number, but it is counted first.
    refused("over the bound with white space", "", "en", longest + QStringLiteral("\n"));
    // The bound in bytes lets through the longest text of four-byte characters.
    const QString four_byte_zeros = QString(QStringLiteral("𝟎")).repeated(bound);
    row("four-byte digits at the bound", "", "en", four_byte_zeros,
        four_byte_zeros.toUtf8().constData(), "+ 1 =", "1");
    // One character more is refused. Each of these zeros is two UTF-16 units and four UTF-8 bytes,
    // so the count has to be of characters.
    refused("four-byte digits over the bound", "", "en", four_byte_zeros + QStringLiteral("𝟎"));

    // In root entry mode plain digits type the degree, by the degree's rules.
    row("root: degree", "16 √", "en", u8("4"), "⁴√16", "=", "2");
    row("root: degree with white space", "16 √", "en", u8(" 3\n"), "³√16");
    row("root: degree keeps two digits", "16 √", "en", u8("123"), "¹²√16");
    // The leading zero is skipped and the 4 is kept, as with typed keys.
    row("root: no leading zero", "16 √", "en", u8("04"), "⁴√16");
    row("root: onto a typed digit", "16 √ 1", "en", u8("2"), "¹²√16");
    row("root: then a typed digit", "4096 √", "en", u8("1"), "¹√4096", "2 =", "2");
    row("root: degree 9", "16 √", "en", u8("9"), "⁹√16");
    row("root: degree 0 then 9", "16 √", "en", u8("09"), "⁹√16");
    refused("root: a point", "16 √", "en", u8("2.5"));
    refused("root: a sign", "16 √", "en", u8("-2"));
    // Pasting is stricter than typing here: the key "٣" is accepted as a degree, while the pasted
    // one is refused.
    refused("root: other scripts", "16 √", "en", u8("٣"));
    refused("root: a word", "16 √", "en", u8("abc"));
    refused("root: empty", "16 √", "en", QString());
}

// The rows are chosen so that the text alone often does not show whether the value is new, so
// comparing old and new display text would not be enough.
void TestCalculatorModel::newValue_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fresh");
    const auto row = [](const char* keys, const char* shown, bool fresh) {
        QTest::newRow(keys) << QString::fromUtf8(keys) << QString::fromUtf8(shown) << fresh;
    };
    // Results that read as the text before them.
    row("1 × 5 =", "5", true);
    row("0 + 7 =", "7", true);
    row("1 × 5 +", "5", true);
    // Pressing "=" counts as giving a value even with nothing to work out, although the state does
    // not mark the 5 as a result.
    row("5 =", "5", true);
    row("5 = =", "5", true);
    row("1 !", "1", true);
    row("0 COS", "1", true);
    row("1 ÷ 0 =", "Err - divide by zero", true);
    row("1 ÷ 0 = =", "Err - divide by zero", true);
    row("1 ÷ 0 +", "Err - divide by zero", true);
    row("4 √ =", "2", true);
    row("4 √ +", "2", true);
    row("0 - 1 = √ 2 +", "Err - invalid root", true);
    row("16 √", "√16", true);
    // A new operand that reads as the display, typed or after a result.
    row("2 + 2", "2", true);
    row("2 + 3 = 5", "5", true);
    row("2 + .", "0.", true);
    // Keys that only edit or keep the entry.
    row("", "0", false);
    row("5", "5", false);
    // The first 2 after "+" starts the operand and is new, but the 3 only extends it.
    row("2 + 2 3", "23", false);
    // No operation was pending, so the "+" merely keeps the 5. In "1 × 5 +" above, the same key
    // works out a product and the 5 is new.
    row("5 +", "5", false);
    row("5 + ×", "5", false);
    row("5 ⌫", "0", false);
    row("0 ⌫", "0", false);
    row("2.", "2.", false);
    row("2. .", "2.", false);
    // A degree digit changes the display but counts as editing, whereas the "√" key itself gives a
    // new value.
    row("16 √ 4", "⁴√16", false);
}

void TestCalculatorModel::newValue() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, fresh);

    CalculatorModel model;
    QCOMPARE(play(model, keys), shown);
    QCOMPARE(model.shows_new_value(), fresh);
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
    const engine::NumberLocale number_format = number_locale(locale);
    // The question is asked before the paste and must leave the state alone. Its answer is then
    // held against what paste() really does, so the two cannot drift apart.
    const bool accepts = model.accepts_paste(text.toStdString(), number_format);
    QCOMPARE(model.state, before);

    const std::optional<std::string> result = model.paste(text.toStdString(), number_format);
    QCOMPARE(result.has_value(), accepts);
    // An empty shown text marks a refused row. The state must equal the copy taken before the
    // paste, not just look the same on the display.
    if (shown.isEmpty()) {
        QVERIFY(!result);
        QCOMPARE(model.state, before);
        return;
    }
    QVERIFY(result);
    QCOMPARE(QString::fromStdString(*result), shown);
    QCOMPARE(QString::fromStdString(model.display()), shown);
    // Pasted over itself, "5" is still a value of its own, which a screen reader is told of.
    QVERIFY(model.shows_new_value() || model.state.in_root_mode);
    // The further keys run on the same model, so they show that the pasted entry can be edited and
    // calculated with. Rows without such keys end here.
    if (!then.isEmpty())
        QCOMPARE(play(model, then), final);
}

// The generated main() creates no application object, which is enough as the model needs neither a
// window nor an event loop. For each test function QtTest first calls the one of the same name
// ending in _data, then runs the test once per row.
QTEST_APPLESS_MAIN(TestCalculatorModel)
#include "test_model.moc"
