// SPDX-License-Identifier: MIT
/**
 * @file test_history.cpp
 * @brief The history: the calculations keys complete, their lines and spoken forms, the
 *        bounded list, and the file written and read back, whole, broken or hostile.
 */
#include "engine/history.h"
#include "engine/model.h"
#include "key_player.h"
#include "test_helpers.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

using engine::Calculation;
using engine::CalculatorModel;
using engine::History;
namespace history_file = engine::history_file;
using test_helpers::play;
using test_helpers::repeated;

Q_DECLARE_METATYPE(engine::HistoryWords)
Q_DECLARE_METATYPE(engine::spoken_text::SpokenWords)

namespace {

/// @brief UTF-8 texts as a QStringList.
QStringList u8s(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

/// @brief A calculation's fields separated by "|", as calc() reads them, so that QCOMPARE
///        shows a calculation that differs.
QStringList written(const std::vector<Calculation>& calculations) {
    QStringList list;
    for (const Calculation& calculation : calculations) {
        QStringList fields{QString::fromStdString(calculation.operation)};
        for (const std::string& operand : calculation.operands)
            fields << QString::fromStdString(operand);
        fields << QString::fromStdString(calculation.result);
        list << fields.join(u'|');
    }
    return list;
}

/**
 * @brief A calculation written as its fields separated by "|": "+|12|3|15", "√|9||3".
 * @note The first field is the operation, the last the result, those between the operands.
 */
Calculation calc(const QString& fields) {
    QStringList parts = fields.split(u'|');
    Calculation calculation;
    calculation.operation = parts.takeFirst().toStdString();
    calculation.result = parts.isEmpty() ? std::string() : parts.takeLast().toStdString();
    for (const QString& operand : parts)
        calculation.operands.push_back(operand.toStdString());
    return calculation;
}

/// @brief Calculations written as calc() reads them.
std::vector<Calculation> calcs(const QStringList& written) {
    std::vector<Calculation> calculations;
    for (const QString& fields : written)
        calculations.push_back(calc(fields));
    return calculations;
}

/// @brief Calculations written in UTF-8 as calc() reads them.
std::vector<Calculation> calcs(std::initializer_list<const char*> written) {
    return calcs(u8s(written));
}

/// @brief A calculation written in UTF-8 as calc() reads it.
Calculation calc(const char* fields) {
    return calc(QString::fromUtf8(fields));
}

/// @brief @p count calculations "+|i|1|i+1", i counting from @p first, oldest first.
std::vector<Calculation> numbered(int count, int first = 0) {
    std::vector<Calculation> calculations;
    for (int i = first; i < first + count; ++i)
        calculations.push_back({"+", {std::to_string(i), "1"}, std::to_string(i + 1)});
    return calculations;
}

/// @brief The file a writer of this version makes of @p lines, each line with its newline.
QByteArray file(const QByteArray& lines) {
    return "calculator-history 1\n" + lines;
}

/// @brief The German words of a calculation, as a catalogue could give them.
engine::HistoryWords german_words() {
    engine::HistoryWords words;
    words.plus = "%1 plus %2";
    words.minus = "%1 minus %2";
    words.times = "%1 mal %2";
    words.divide = "%1 geteilt durch %2";
    words.power = "%1 hoch %2";
    words.factorial = "%1 Fakultät";
    words.sine = "Sinus von %1";
    words.cosine = "Kosinus von %1";
    words.logarithm = "Logarithmus von %1";
    words.equals = "%1 ist %2";
    return words;
}

/// @brief The German words of numbers and roots, as a catalogue could give them.
engine::spoken_text::SpokenWords german_numbers() {
    engine::spoken_text::SpokenWords words;
    words.ordinal_locale = "de";
    words.ordinal_rules = "%spellout-ordinal";
    words.decimal = "%1 Komma %2";
    words.negative = "minus %1";
    words.square_root = "Quadratwurzel aus %1";
    words.fourth_root = "vierte Wurzel aus %1";
    words.nth_root = "%1 Wurzel aus %2";
    words.error_reason = "Fehler, %1";
    words.divide_by_zero = "Division durch null";
    return words;
}

} // namespace

/**
 * @brief Tests of @ref engine::History, @ref engine::history_file and the calculations
 *        @ref engine::CalculatorModel completes.
 */
class TestHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Rows: a key sequence, and the calculations its last key completes.
    void completed_data();
    /// @brief The last key of a sequence completes exactly the expected calculations.
    void completed();
    /// @brief A paste, accepted or refused, completes nothing, and hides the key's before it.
    void pasteCompletesNothing();

    /// @brief An operator symbol no key sends completes no calculation, carried out or not.
    void unknownSymbolsCompleteNothing();

    /// @brief Rows: a calculation and the line a history shows for it.
    void lines_data();
    /// @brief Each calculation's line is written in the display's symbols.
    void lines();

    /// @brief Rows: a calculation and how it is read aloud in English.
    void spokenEnglish_data();
    /// @brief The English spoken forms say operands and results as the display's are said.
    void spokenEnglish();
    /// @brief Rows: a calculation, the words of another language or odd patterns, and what is
    ///        said.
    void spokenOtherWords_data();
    /// @brief A translated pattern puts its parts where its placeholders are, even missing or
    ///        repeated ones.
    void spokenOtherWords();

    /// @brief Adding beyond the bound drops the oldest.
    void historyBound();
    /// @brief Rows: how many calculations the session has, how many older ones come before.
    void historyPrepend_data();
    /// @brief Older calculations go first, the oldest dropped, never one of the session.
    void historyPrepend();
    /// @brief Clearing forgets every calculation.
    void historyClear();

    /// @brief The written bytes are exactly the documented format.
    void fileFormat();
    /// @brief Rows: calculations of every kind of display text, written and read back.
    void fileRoundTrip_data();
    /// @brief Every calculation the model can make reads back equal, with no problem.
    void fileRoundTrip();
    /// @brief A calculation the reader would refuse is left out of the file, the rest kept.
    void fileWriteLeavesOutUnsound();
    /// @brief Rows: file bytes, the calculations read from them, and the problem told.
    void fileRead_data();
    /// @brief A reader keeps every sound calculation before the first fault and names it.
    void fileRead();
    /// @brief 1000 calculations are written and read whole; of 1001 the newest 1000.
    void fileThousand();
    /// @brief A file of more than 1000 lines gives the newest 1000, and says so.
    void fileMoreThanThousandLines();
    /// @brief A file is never over the bound: the writer leaves the oldest out.
    void fileSizeBound();
    /// @brief A file of exactly the bound is read; one byte more is refused whole.
    void fileAtTheBound();
};

void TestHistory::completed_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char* keys, std::initializer_list<const char*> expected) {
        QTest::newRow(keys) << QString::fromUtf8(keys) << u8s(expected);
    };
    // Rows whose keys hold long numbers, named by their key sequence in short.
    const auto long_row = [](const char* name, const QString& keys, const QStringList& expected) {
        QTest::newRow(name) << keys << expected;
    };
    const QString nines = repeated('9', 200);
    const QString many_nines = repeated('9', 400);
    const QString bar = QStringLiteral("|");

    // Binary steps, by "=" and by the next operator.
    row("", {});
    row("5", {});
    row("12 +", {});
    row("12 + 3", {});
    row("12 + 3 =", {"+|12|3|15"});
    row("12 - 3 =", {"-|12|3|9"});
    row("12 × 3 =", {"×|12|3|36"});
    row("12 ÷ 3 =", {"÷|12|3|4"});
    row("2 ^ 10 =", {"^|2|10|1024"});
    row("12 + 3 ×", {"+|12|3|15"});
    row("12 + 3 × 2 =", {"×|15|2|30"});
    row("1 ÷ 3 × 3 =", {"×|0.3333333333|3|0.9999999999"});
    row("5 + =", {"+|5|5|10"});
    row("5 ÷ =", {"÷|5|5|1"});
    row("٣ + ٤ =", {"+|٣|٤|7"});
    row("2.50 + 0.5 =", {"+|2.50|0.5|3"});
    row("5 + . 5 =", {"+|5|0.5|5.5"});
    row("100000 × 100000 =", {"×|100000|100000|1e10"});
    row("1 ÷ 100000 =", {"÷|1|100000|1e-05"});
    // An operator replacing another, "=" with nothing pending, keys after a result.
    row("12 + ×", {});
    row("12 + × 3 =", {"×|12|3|36"});
    row("5 =", {});
    row("2 + 3 = =", {});
    row("2 + 3 = 5", {});
    row("2 + 3 = ⌫", {});
    row("2 + 3 = .", {});
    row("2 + 3 = +", {});
    row("2 + 3 = + 1 =", {"+|5|1|6"});
    // The first operand as it was shown when its operator took it, not as edited since.
    row("12 + ⌫ 3 =", {"+|12|3|15"});
    row("12 + ⌫ =", {"+|12|1|13"});
    // Errors, and the texts that go on after them.
    row("5 ÷ 0 =", {"÷|5|0|Err - divide by zero"});
    row("5 ÷ 0 +", {"÷|5|0|Err - divide by zero"});
    row("0 ÷ =", {"÷|0|0|Err - divide by zero"});
    row("5 ÷ 0 = + 2 =", {"+|Err - divide by zero|2|2"});
    row("2 ^ 2000 =", {"^|2|2000|Err - invalid input"});
    row("2 ^ 2000 +", {"^|2|2000|Err - invalid input"});
    long_row("200 nines × 200 nines ×",
             nines + QStringLiteral(" × ") + nines + QStringLiteral(" ×"),
             {QStringLiteral("×|") + nines + bar + nines + QStringLiteral("|∞")});
    long_row(
        "200 nines × 200 nines =", nines + QStringLiteral(" × ") + nines + QStringLiteral(" ="),
        {QStringLiteral("×|") + nines + bar + nines + QStringLiteral("|Err - overflow")});
    long_row("∞ × 5 =", nines + QStringLiteral(" × ") + nines + QStringLiteral(" × 5 ="),
             u8s({"×|∞|5|Err - overflow"}));
    long_row("400 nines - 400 nines -",
             many_nines + QStringLiteral(" - ") + many_nines + QStringLiteral(" -"),
             {QStringLiteral("-|") + many_nines + bar + many_nines + QStringLiteral("|Error")});
    long_row(
        "Error - 1 =", many_nines + QStringLiteral(" - ") + many_nines + QStringLiteral(" - 1 ="),
        u8s({"-|Error|1|Err - invalid input"}));

    // Function keys, which drop a pending step.
    row("5 !", {"!|5|120"});
    row("0 !", {"!|0|1"});
    row("3.5 !", {"!|3.5|Err - invalid factorial"});
    row("100001 !", {"!|100001|Err - invalid input"});
    row("30 SIN", {"sin|30|0.5"});
    row("0 COS", {"cos|0|1"});
    row("1000 LOG", {"log|1000|3"});
    row("0 LOG", {"log|0|Err - log domain"});
    row("5 + 30 SIN", {"sin|30|0.5"});
    row("5 ! + 1 =", {"+|120|1|121"});
    row("5 ÷ 0 = !", {"!|Err - divide by zero|1"});
    row("5 TAN", {});

    // Roots, finished by "=", an operator, a function or a second root key.
    row("16 √", {});
    row("2 + 3 = √", {});
    row("16 √ 4", {});
    row("16 √ 4 =", {"√|16|4|2"});
    row("16 √ =", {"√|16||4"});
    row("√ =", {"√|0||0"});
    row("16 √ 1 =", {"√|16|1|16"});
    row("16 √ 𝟑 =", {"√|16|𝟑|2.5198421"});
    row("4096 √ ١ ٢ =", {"√|4096|١٢|2"});
    row("16 √ [05] =", {"√|16|5|1.741101127"});
    row("16 √ 4 +", {"√|16|4|2"});
    row("16 √ 4 + 1 =", {"+|2|1|3"});
    row("5 + 16 √ ×", {"√|16||4", "+|5|4|9"});
    row("5 + 16 √ =", {"√|16||4"});
    row("5 + √ =", {"√|5||2.236067977"});
    row("16 √ √", {"√|16||4"});
    row("16 √ √ =", {"√|4||2"});
    row("16 √ 4 SIN", {"√|16|4|2", "sin|2|0.0348994967"});
    row("0 - 4 = √ =", {"√|-4||Err - invalid root"});
    row("0 - 4 = √ +", {"√|-4||Err - invalid root"});
    row("0 - 4 = √ √", {"√|-4||Err - invalid root"});
    row("0 - 4 = √ SIN", {"√|-4||Err - invalid root"});
    row("0 - 8 = √ 1 + 1 =", {"+|-8|1|-7"});
    row("0 LOG √ =", {"√|Err - log domain||Err - invalid root"});
    long_row("400 nines √ +", many_nines + QStringLiteral(" √ +"),
             {QStringLiteral("√|") + many_nines + QStringLiteral("||∞")});
    long_row("400 nines √ =", many_nines + QStringLiteral(" √ ="),
             {QStringLiteral("√|") + many_nines + QStringLiteral("||Err - overflow")});
    // A root cancelled completes nothing, and its radicand goes on as it was.
    row("16 √ 4 ⌫", {});
    row("16 √ 4 ⌫ ⌫", {});
    row("1 + √ ⌫", {});
    row("1 + √ ⌫ 5 =", {"+|1|5|6"});
    row("6 + 6 = √ ⌫ + 1 =", {"+|12|1|13"});
}

void TestHistory::completed() {
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);

    CalculatorModel model;
    play(model, keys);
    QCOMPARE(written(model.completed_calculations()), expected);
}

void TestHistory::pasteCompletesNothing() {
    const engine::NumberLocale english{};
    CalculatorModel accepted;
    play(accepted, QStringLiteral("2 + 3 ="));
    QCOMPARE(accepted.completed_calculations().size(), 1U);
    QVERIFY(accepted.paste("7", english));
    QVERIFY(accepted.completed_calculations().empty());

    CalculatorModel refused;
    play(refused, QStringLiteral("2 + 3 ="));
    const engine::CalculatorState before = refused.state;
    QVERIFY(!refused.paste("seven", english));
    QVERIFY(refused.state == before);
    QVERIFY(refused.completed_calculations().empty());

    CalculatorModel degree;
    play(degree, QStringLiteral("2 + 3 = √"));
    QVERIFY(degree.paste("4", english));
    QVERIFY(degree.completed_calculations().empty());
    play(degree, QStringLiteral("="));
    QCOMPARE(written(degree.completed_calculations()), u8s({"√|5|4|1.495348781"}));
}

void TestHistory::unknownSymbolsCompleteNothing() {
    CalculatorModel carried;
    play(carried, QStringLiteral("5"));
    carried.push_binary_op("%");
    play(carried, QStringLiteral("3 +"));
    QVERIFY(carried.completed_calculations().empty());

    CalculatorModel evaluated;
    play(evaluated, QStringLiteral("5"));
    evaluated.push_binary_op("%");
    play(evaluated, QStringLiteral("3 ="));
    QVERIFY(evaluated.completed_calculations().empty());

    CalculatorModel function;
    play(function, QStringLiteral("2 + 3 ="));
    function.push_unary_op("tan");
    QVERIFY(function.completed_calculations().empty());
}

void TestHistory::lines_data() {
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("line");
    const auto row = [](const char* calculation, const char* line) {
        QTest::newRow(calculation) << QString::fromUtf8(calculation) << QString::fromUtf8(line);
    };
    row("+|12|3|15", "12 + 3 = 15");
    row("-|12|3|9", "12 - 3 = 9");
    row("×|2.5|-4|-10", "2.5 × -4 = -10");
    row("÷|5|0|Err - divide by zero", "5 ÷ 0 = Err - divide by zero");
    row("^|2|8|256", "2 ^ 8 = 256");
    row("!|5|120", "5 ! = 120");
    row("sin|30|0.5", "sin 30 = 0.5");
    row("cos|0|1", "cos 0 = 1");
    row("log|100|2", "log 100 = 2");
    row("√|16|4|2", "⁴√16 = 2");
    row("√|9||3", "√9 = 3");
    row("√|4096|12|2", "¹²√4096 = 2");
    row("√|4096|١٢|2", "١٢√4096 = 2");
    row("√|-4||Err - invalid root", "√-4 = Err - invalid root");
    row("×|∞|5|Err - overflow", "∞ × 5 = Err - overflow");
    row("-|Error|1|Err - invalid input", "Error - 1 = Err - invalid input");
    row("+|١٢|1|13", "١٢ + 1 = 13");
    // A calculation no key makes still shows every text it holds.
    row("%|5|3|2", "5 % 3 = 2");
    row("+|5|5", "5 + = 5");
}

void TestHistory::lines() {
    QFETCH(QString, calculation);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(engine::history_line(calc(calculation))), line);
}

void TestHistory::spokenEnglish_data() {
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("spoken");
    const auto row = [](const char* calculation, const char* spoken) {
        QTest::newRow(calculation) << QString::fromUtf8(calculation) << QString::fromUtf8(spoken);
    };
    row("+|12|3|15", "12 plus 3 equals 15");
    row("-|12|3|9", "12 minus 3 equals 9");
    row("×|2.5|-4|-10", "2 point 5 times minus 4 equals minus 10");
    row("÷|5|0|Err - divide by zero", "5 divided by 0 equals error, divide by zero");
    row("^|2|8|256", "2 to the power of 8 equals 256");
    row("!|5|120", "5 factorial equals 120");
    row("sin|30|0.5", "sine of 30 equals 0 point 5");
    row("cos|0|1", "cosine of 0 equals 1");
    row("log|100|2", "logarithm of 100 equals 2");
    row("√|16|4|2", "fourth root of 16 equals 2");
    row("√|9||3", "square root of 9 equals 3");
    row("√|27|3|3", "cube root of 27 equals 3");
    row("√|8|٣|2", "cube root of 8 equals 2");
    row("√|32|5|2", "fifth root of 32 equals 2");
    row("√|8|22|1.099005424", "twenty second root of 8 equals 1 point 0 9 9 0 0 5 4 2 4");
    row("√|-4||Err - invalid root", "square root of minus 4 equals error, invalid root");
    row("×|∞|5|Err - overflow", "infinity times 5 equals error, overflow");
    row("-|-∞|1|-∞", "minus infinity minus 1 equals minus infinity");
    row("-|Error|1|Err - invalid input", "error minus 1 equals error, invalid input");
    row("×|100000|100000|1e10", "100000 times 100000 equals 1 times ten to the 10");
    row("+|١٢|1|13", "12 plus 1 equals 13");
}

void TestHistory::spokenEnglish() {
    QFETCH(QString, calculation);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(engine::spoken_calculation(calc(calculation))), spoken);
}

void TestHistory::spokenOtherWords_data() {
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<engine::HistoryWords>("words");
    QTest::addColumn<engine::spoken_text::SpokenWords>("numbers");
    QTest::addColumn<QString>("spoken");
    const auto german = [](const char* name, const char* calculation, const char* spoken) {
        QTest::newRow(name) << QString::fromUtf8(calculation) << german_words() << german_numbers()
                            << QString::fromUtf8(spoken);
    };
    german("de: sum", "+|12|3|15", "12 plus 3 ist 15");
    german("de: quotient", "÷|2.5|0|Err - divide by zero",
           "2 Komma 5 geteilt durch 0 ist Fehler, Division durch null");
    german("de: power", "^|2|8|256", "2 hoch 8 ist 256");
    german("de: factorial", "!|5|120", "5 Fakultät ist 120");
    german("de: sine", "sin|30|0.5", "Sinus von 30 ist 0 Komma 5");
    german("de: fourth root", "√|16|4|2", "vierte Wurzel aus 16 ist 2");
    german("de: square root", "√|9||3", "Quadratwurzel aus 9 ist 3");
    german("de: fifth root", "√|32|5|2", "fünfte Wurzel aus 32 ist 2");

    // A language may put the second part first, leave one out or say one twice.
    engine::HistoryWords reordered;
    reordered.power = "%2 als Exponent von %1";
    reordered.equals = "%2 ergibt %1";
    QTest::newRow("parts in the other order")
        << QStringLiteral("^|2|8|256") << reordered << german_numbers()
        << QStringLiteral("256 ergibt 8 als Exponent von 2");
    engine::HistoryWords odd;
    odd.plus = "%1 und %1";
    odd.equals = "%2";
    QTest::newRow("a part twice, one left out")
        << QStringLiteral("+|12|3|15") << odd << german_numbers() << QStringLiteral("15");
    engine::HistoryWords too_many;
    too_many.factorial = "%1 %2 %3 %9";
    too_many.equals = "%1 = %2 %3 %";
    QTest::newRow("placeholders with no part")
        << QStringLiteral("!|5|120") << too_many << german_numbers()
        << QStringLiteral("5 %2 %3 %9 = 120 %3 %");
    engine::HistoryWords holding;
    holding.equals = "%1 → %2";
    QTest::newRow("a part holding a placeholder")
        << QStringLiteral("+|%2|%1|%1%2") << holding << german_numbers()
        << QStringLiteral("%2 plus %1 → %1%2");
}

void TestHistory::spokenOtherWords() {
    QFETCH(QString, calculation);
    QFETCH(engine::HistoryWords, words);
    QFETCH(engine::spoken_text::SpokenWords, numbers);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(engine::spoken_calculation(calc(calculation), numbers, words)),
             spoken);
}

void TestHistory::historyBound() {
    History history;
    for (const Calculation& calculation : numbered(1001))
        history.add(calculation);
    QCOMPARE(history.entries().size(), History::MAX_ENTRIES);
    QVERIFY(history.entries().front() == numbered(1, 1).front());
    QVERIFY(history.entries().back() == numbered(1, 1000).front());
}

void TestHistory::historyPrepend_data() {
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("older");
    QTest::addColumn<int>("older_kept");
    QTest::newRow("none before none") << 0 << 0 << 0;
    QTest::newRow("a few before a few") << 3 << 5 << 5;
    QTest::newRow("1000 older, no session") << 0 << 1000 << 1000;
    QTest::newRow("1200 older, no session") << 0 << 1200 << 1000;
    QTest::newRow("1000 older before 10") << 10 << 1000 << 990;
    QTest::newRow("995 older before 10") << 10 << 995 << 990;
    QTest::newRow("5 older before 1000") << 1000 << 5 << 0;
    QTest::newRow("5 older before 999") << 999 << 5 << 1;
}

void TestHistory::historyPrepend() {
    QFETCH(int, session);
    QFETCH(int, older);
    QFETCH(int, older_kept);

    // The session's calculations count from 100000, the older ones from 0.
    History history;
    for (const Calculation& calculation : numbered(session, 100000))
        history.add(calculation);
    history.prepend(numbered(older));

    std::vector<Calculation> expected = numbered(older_kept, older - older_kept);
    for (const Calculation& calculation : numbered(session, 100000))
        expected.push_back(calculation);
    const std::vector<Calculation> entries(history.entries().begin(), history.entries().end());
    QCOMPARE(written(entries), written(expected));
}

void TestHistory::historyClear() {
    History history;
    history.prepend(numbered(5));
    history.add(numbered(1, 7).front());
    history.clear();
    QVERIFY(history.entries().empty());
    history.add(numbered(1, 9).front());
    QCOMPARE(history.entries().size(), 1U);
}

void TestHistory::fileFormat() {
    const std::vector<Calculation> calculations =
        calcs({"+|12|3|15", "!|5|120", "√|16|4|2", "√|9||3", "÷|5|0|Err - divide by zero"});
    QCOMPARE(QByteArray::fromStdString(history_file::write(calculations)),
             QByteArray("calculator-history 1\n"
                        "+\t12\t3\t15\n"
                        "!\t5\t120\n"
                        "\xE2\x88\x9A\t16\t4\t2\n"
                        "\xE2\x88\x9A\t9\t\t3\n"
                        "\xC3\xB7\t5\t0\tErr - divide by zero\n"));
    QCOMPARE(QByteArray::fromStdString(history_file::write({})),
             QByteArray("calculator-history 1\n"));
}

void TestHistory::fileRoundTrip_data() {
    QTest::addColumn<QStringList>("calculations");
    const QString nines = repeated('9', 200);
    const QString many_nines = repeated('9', 400);
    QTest::newRow("none") << QStringList{};
    QTest::newRow("every operation")
        << u8s({"+|12|3|15", "-|12|3|9", "×|12|3|36", "÷|12|3|4", "^|2|8|256", "!|5|120",
                "sin|30|0.5", "cos|0|1", "log|100|2", "√|16|4|2", "√|9||3"});
    QTest::newRow("every kind of result")
        << QStringList{QStringLiteral("×|") + nines + QStringLiteral("|") + nines +
                           QStringLiteral("|∞"),
                       QStringLiteral("-|0|") + nines + QStringLiteral("|-∞"),
                       QStringLiteral("-|") + many_nines + QStringLiteral("|") + many_nines +
                           QStringLiteral("|Error")} +
               u8s({"÷|5|0|Err - divide by zero", "^|2|2000|Err - invalid input",
                    "!|3.5|Err - invalid factorial", "log|0|Err - log domain",
                    "√|-4||Err - invalid root", "×|∞|5|Err - overflow", "×|100000|100000|1e10",
                    "÷|1|100000|1e-05"});
    QTest::newRow("texts of other scripts and as pasted")
        << u8s({"+|١٢|٣|15", "+|１２|𝟑|15", "√|4096|١٢|2", "+|-2.5e3|500|-2000", "+|+5|1|6",
                "×|1.5e10|2|3e10", "√|Err - log domain||Err - invalid root"});
}

void TestHistory::fileRoundTrip() {
    QFETCH(QStringList, calculations);
    const history_file::ReadResult read =
        history_file::read(history_file::write(calcs(calculations)));
    QCOMPARE(QString::fromStdString(read.problem), QString());
    QCOMPARE(written(read.calculations), calculations);
}

void TestHistory::fileWriteLeavesOutUnsound() {
    const std::vector<Calculation> calculations{
        calc("+|1|2|3"), calc("+|1\t2|3|4"),         calc("+|1|2\n|3"),        calc("%|5|3|2"),
        calc("+|5|5"),   calc("!|5|1|120"),          calc("+||2|2"),           calc("+|1|2|"),
        calc("√||2|0"),  {"-", {"5\xFF", "1"}, "4"}, {"-", {"5", "1"}, "4\r"}, calc("sin|30|0.5"),
    };
    const history_file::ReadResult read = history_file::read(history_file::write(calculations));
    QCOMPARE(QString::fromStdString(read.problem), QString());
    QCOMPARE(written(read.calculations), u8s({"+|1|2|3", "sin|30|0.5"}));
}

void TestHistory::fileRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("problem");
    const auto row = [](const char* name, const QByteArray& bytes,
                        std::initializer_list<const char*> expected, const char* problem) {
        QTest::newRow(name) << bytes << u8s(expected) << QString::fromUtf8(problem);
    };
    const QByteArray sum = "+\t12\t3\t15\n";
    const std::initializer_list<const char*> one_sum{"+|12|3|15"};

    // Sound files.
    row("header only", file(""), {}, "");
    row("one calculation", file(sum), one_sum, "");
    row("every kind of text",
        file("\xC3\x97\t\xE2\x88\x9E\t5\tErr - overflow\n"
             "-\tError\t1\tErr - invalid input\n"
             "+\t\xD9\xA1\xD9\xA2\t1\t13\n"
             "\xE2\x88\x9A\t9\t\t3\n"
             "log\t0\tErr - log domain\n"),
        {"×|∞|5|Err - overflow", "-|Error|1|Err - invalid input", "+|١٢|1|13", "√|9||3",
         "log|0|Err - log domain"},
        "");
    // A format mark or a space is no control character.
    row("marks and spaces",
        file("+\t\xE2\x80\x8E"
             "12\t 3 \t15\n"),
        {"+|\u200E12| 3 |15"}, "");

    // Not this program's history.
    row("empty", "", {}, "the file is empty");
    row("no header", sum, {}, "not a history file");
    row("another program's file", "GIF89a\x01\x00\x01\x00\n", {}, "not a history file");
    row("header after a byte order mark", "\xEF\xBB\xBF" + file(sum), {}, "not a history file");
    row("header with a carriage return", "calculator-history 1\r\n" + sum, {},
        "not a history file");
    row("header of no version", "calculator-history one\n" + sum, {}, "not a history file");
    row("header with a signed version", "calculator-history +1\n" + sum, {}, "not a history file");
    row("another version", "calculator-history 2\n" + sum, {}, "version 2 is not known");
    row("version 0", "calculator-history 0\n" + sum, {}, "version 0 is not known");
    row("a long version", "calculator-history 12345678901234567890\n" + sum, {},
        "not a history file");

    // Truncated.
    row("header cut short", "calculator-hist", {}, "line 1: cut short");
    row("header without its newline", "calculator-history 1", {}, "line 1: cut short");
    row("last line without its newline", file(sum + "+\t1\t2\t3"), one_sum, "line 3: cut short");
    row("cut in a field", file(sum + "\xC3\x97\t4\t"), one_sum, "line 3: cut short");
    row("cut in a character", file(sum + "+\t1\t2\t\xE2\x88"), one_sum, "line 3: cut short");

    // Corrupt lines: what comes before the first is kept, nothing after it.
    row("unknown operation on line 7", file(sum + sum + sum + sum + sum + "%\t5\t3\t2\n" + sum),
        {"+|12|3|15", "+|12|3|15", "+|12|3|15", "+|12|3|15", "+|12|3|15"},
        "line 7: unknown operation");
    row("operation of another case", file("SIN\t30\t0.5\n"), {}, "line 2: unknown operation");
    row("operation and no field", file(sum + "+\n"), one_sum, "line 3: wrong number of operands");
    row("one operand for a sum", file("+\t12\t15\n"), {}, "line 2: wrong number of operands");
    row("three operands for a sum", file("+\t1\t2\t3\t6\n"), {},
        "line 2: wrong number of operands");
    row("two operands for a factorial", file("!\t5\t1\t120\n"), {},
        "line 2: wrong number of operands");
    row("a root without its degree field", file("\xE2\x88\x9A\t9\t3\n"), {},
        "line 2: wrong number of operands");
    row("empty operand", file(sum + "+\t\t3\t3\n"), one_sum, "line 3: empty field");
    row("empty result", file("+\t12\t3\t\n"), {}, "line 2: empty field");
    row("empty radicand", file("\xE2\x88\x9A\t\t2\t0\n"), {}, "line 2: empty field");
    row("empty line", file(sum + "\n" + sum), one_sum, "line 3: empty line");
    row("empty operation", file("\t12\t3\t15\n"), {}, "line 2: unknown operation");
    row("a C0 control character", file(sum + "+\t1\x01\t2\t3\n"), one_sum,
        "line 3: control character");
    row("a NUL byte", file(QByteArray("+\t1\0\t2\t3\n", 9)), {}, "line 2: control character");
    row("a carriage return", file("+\t12\t3\t15\r\n"), {}, "line 2: control character");
    row("DEL", file("+\t12\x7F\t3\t15\n"), {}, "line 2: control character");
    row("a C1 control character", file("+\t12\xC2\x85\t3\t15\n"), {}, "line 2: control character");
    row("a line separator", file("+\t12\xE2\x80\xA8\t3\t15\n"), {}, "line 2: control character");
    row("an escape sequence", file("+\t\x1B[31m12\t3\t15\n"), {}, "line 2: control character");
    row("not UTF-8", file(sum + "+\t1\xFF\t2\t3\n"), one_sum, "line 3: not UTF-8");
    row("a Latin-1 text", file("+\t1\xB2\t2\t3\n"), {}, "line 2: not UTF-8");
    row("an overlong encoding", file("+\t\xC0\xAF\t2\t3\n"), {}, "line 2: not UTF-8");
    row("a surrogate", file("+\t\xED\xA0\x80\t2\t3\n"), {}, "line 2: not UTF-8");
    row("not UTF-8 in the operation", file("\xC3\t1\t2\t3\n"), {}, "line 2: not UTF-8");
}

void TestHistory::fileRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QString, problem);
    const history_file::ReadResult read = history_file::read(bytes.toStdString());
    QCOMPARE(QString::fromStdString(read.problem), problem);
    QCOMPARE(written(read.calculations), expected);
}

void TestHistory::fileThousand() {
    const std::vector<Calculation> thousand = numbered(1000);
    const history_file::ReadResult whole = history_file::read(history_file::write(thousand));
    QCOMPARE(QString::fromStdString(whole.problem), QString());
    QCOMPARE(written(whole.calculations), written(thousand));

    const history_file::ReadResult newest = history_file::read(history_file::write(numbered(1001)));
    QCOMPARE(QString::fromStdString(newest.problem), QString());
    QCOMPARE(written(newest.calculations), written(numbered(1000, 1)));
}

void TestHistory::fileMoreThanThousandLines() {
    QByteArray lines;
    for (int i = 0; i < 1001; ++i)
        lines += "+\t" + QByteArray::number(i) + "\t1\t" + QByteArray::number(i + 1) + "\n";
    const history_file::ReadResult read = history_file::read(file(lines).toStdString());
    QCOMPARE(QString::fromStdString(read.problem),
             QStringLiteral("more than 1000 calculations: the oldest were left out"));
    QCOMPARE(written(read.calculations), written(numbered(1000, 1)));

    // A fault after them is the one told; the newest 1000 before it are kept.
    const history_file::ReadResult faulty =
        history_file::read(file(lines + "%\t1\t1\t1\n").toStdString());
    QCOMPARE(QString::fromStdString(faulty.problem),
             QStringLiteral("line 1003: unknown operation"));
    QCOMPARE(written(faulty.calculations), written(numbered(1000, 1)));
}

void TestHistory::fileSizeBound() {
    // Typed entries have no length bound: 1000 of 2000 digits are twice what a file holds.
    std::vector<Calculation> calculations;
    for (int i = 0; i < 1000; ++i)
        calculations.push_back({"+", {std::to_string(i) + std::string(2000, '7'), "1"}, "8"});
    const std::string bytes = history_file::write(calculations);
    QVERIFY(bytes.size() <= history_file::MAX_BYTES);
    const history_file::ReadResult read = history_file::read(bytes);
    QCOMPARE(QString::fromStdString(read.problem), QString());
    // Each line is at least 2011 bytes, so no more than 521 fit, and no fewer than 520.
    QVERIFY(read.calculations.size() >= 520 && read.calculations.size() <= 521);
    QVERIFY(read.calculations.back() == calculations.back());
    QVERIFY(read.calculations.front() ==
            calculations[calculations.size() - read.calculations.size()]);

    // A newest line alone too long for any file is left out, and the older ones kept.
    calculations.push_back({"+", {std::string(history_file::MAX_BYTES, '7'), "1"}, "8"});
    const history_file::ReadResult without_it =
        history_file::read(history_file::write(calculations));
    QCOMPARE(QString::fromStdString(without_it.problem), QString());
    QCOMPARE(written(without_it.calculations), written(read.calculations));
}

void TestHistory::fileAtTheBound() {
    const QByteArray header = file("");
    const QByteArray frame = "+\t\t1\t8\n";
    const QByteArray at_bound =
        header + "+\t" +
        QByteArray(static_cast<int>(history_file::MAX_BYTES) - header.size() - frame.size(), '7') +
        "\t1\t8\n";
    QCOMPARE(static_cast<std::size_t>(at_bound.size()), history_file::MAX_BYTES);
    const history_file::ReadResult read = history_file::read(at_bound.toStdString());
    QCOMPARE(QString::fromStdString(read.problem), QString());
    QCOMPARE(read.calculations.size(), 1U);

    const history_file::ReadResult over = history_file::read((at_bound + "\n").toStdString());
    QCOMPARE(QString::fromStdString(over.problem), QStringLiteral("over 1 MiB"));
    QVERIFY(over.calculations.empty());
}

QTEST_APPLESS_MAIN(TestHistory)
#include "test_history.moc"
