// SPDX-License-Identifier: MIT
/**
 * @file test_spoken_text.cpp
 * @brief Display texts put into words: the English forms, the caller's words, the model's texts.
 */
#include "engine/model.h"
#include "engine/spoken_text.h"

#include <QTest>

#include <string>

namespace spoken_text = engine::spoken_text;

namespace {

/// @brief The spoken form of @p display in the default (English) words, as a QString.
QString spoken(const QString& display, const spoken_text::SpokenWords& words = {}) {
    // Both conversions use UTF-8, so multi-byte characters such as ∞, √ and superscript digits
    // pass through the standard string intact.
    return QString::fromStdString(spoken_text::spoken_form(display.toStdString(), words));
}

/// @brief The keys of @p text, split at spaces: one table row's keys.
QStringList keys(const char* text) {
    // Decoding as UTF-8 keeps keys such as ÷ and √ whole. Skipping empty parts means a doubled
    // space in a row cannot turn into an empty key.
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

/**
 * @brief Tests of @ref engine::spoken_text::spoken_form.
 */
class TestSpokenText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Rows: a display text and what a person reading it aloud in English says.
    void english_data() {
        // Qt Test pairs this function with english() through the _data suffix. The column names
        // must match the QFETCH names there, and each row streams its values in column order.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        // A speech server would cut "2.5" into "2 .5"; the point is a word, and the fraction
        // is said digit by digit so that no zero after it is lost.
        QTest::newRow("zero") << "0"
                              << "0";
        // The digits before a point stay together as one number; the fraction rows below split
        // theirs with spaces.
        QTest::newRow("whole number") << "1234567890"
                                      << "1234567890";
        QTest::newRow("negative whole number") << "-15"
                                               << "minus 15";
        QTest::newRow("decimal") << "2.5"
                                 << "2 point 5";
        QTest::newRow("negative fraction") << "-12.5"
                                           << "minus 12 point 5";
        // Joined as "05", the fraction could be read as plain five, so the zero has to stand as a
        // digit of its own.
        QTest::newRow("zero after the point") << "0.05"
                                              << "0 point 0 5";
        // A number still being typed may end at its point. The comparison is exact, so no space
        // may trail after "point".
        QTest::newRow("point just typed") << "0."
                                          << "0 point";
        // A missing whole part is spoken as 0, so the phrase does not begin with "point".
        QTest::newRow("no whole part") << ".5"
                                       << "0 point 5";
        QTest::newRow("pasted plus sign") << "+5"
                                          << "5";
        // The plus is dropped from the mantissa without disturbing the fraction or the exponent
        // behind it.
        QTest::newRow("pasted plus, exponent") << "+2.5e3"
                                               << "2 point 5 times ten to the 3";
        QTest::newRow("Arabic-Indic digits") << "١٢"
                                             << "12";
        // Sign, script and point are handled together: the minus becomes a word and ३ and ४ become
        // the ASCII digits 3 and 4.
        QTest::newRow("Devanagari decimal") << "-३.४"
                                            << "minus 3 point 4";
        // The exponent is said as a number, not digit by digit: -07 loses its padding zero and
        // gives "minus 7".
        QTest::newRow("small result") << "2.5e-07"
                                      << "2 point 5 times ten to the minus 7";
        // The two parts follow different rules: the fraction 23456789 is split into eight digits,
        // while the exponent 10 stays whole.
        QTest::newRow("large result") << "1.23456789e10"
                                      << "1 point 2 3 4 5 6 7 8 9 times ten to the 10";
        QTest::newRow("negative mantissa") << "-2.092278988e13"
                                           << "minus 2 point 0 9 2 2 7 8 9 8 8 times ten to the 13";
        // A capital E marks an exponent as well, its plus is silent, and a mantissa without a
        // point gets no "point".
        QTest::newRow("pasted, capital and plus") << "1E+05"
                                                  << "1 times ten to the 5";
        // An exponent of zero loses its sign too, so -00 becomes "0" and not "minus 0".
        QTest::newRow("zero exponent, signed") << "3e-00"
                                               << "3 times ten to the 0";
        QTest::newRow("exponent of another script") << "١e-٠٧"
                                                    << "1 times ten to the minus 7";
        QTest::newRow("infinity") << "∞"
                                  << "infinity";
        QTest::newRow("minus infinity") << "-∞"
                                        << "minus infinity";
        QTest::newRow("not a number") << "Error"
                                      << "error";
        // The short "Err" and the full "Error" lead to the same word.
        QTest::newRow("error without reason") << "Err"
                                              << "error";
        QTest::newRow("divide by zero") << "Err - divide by zero"
                                        << "error, divide by zero";
        QTest::newRow("invalid input") << "Err - invalid input"
                                       << "error, invalid input";
        QTest::newRow("overflow") << "Err - overflow"
                                  << "error, overflow";
        QTest::newRow("invalid factorial") << "Err - invalid factorial"
                                           << "error, invalid factorial";
        QTest::newRow("log domain") << "Err - log domain"
                                    << "error, log domain";
        QTest::newRow("invalid root") << "Err - invalid root"
                                      << "error, invalid root";
        // A reason without words of its own is passed on as written, still joined to "error" like
        // the known ones.
        QTest::newRow("unknown reason") << "Err - out of paper"
                                        << "error, out of paper";
        // Without a degree the root is not assumed to be square, since the user may still type
        // one.
        QTest::newRow("root, no degree yet") << "√16"
                                             << "root of 16";
        QTest::newRow("square root") << "²√16"
                                     << "square root of 16";
        QTest::newRow("cube root") << "³√27"
                                   << "cube root of 27";
        QTest::newRow("fourth root") << "⁴√16"
                                     << "fourth root of 16";
        // Degrees other than 2 to 4 are spelled as ICU's English ordinals, without the
        // hyphen a speech server would read out as "dash".
        QTest::newRow("fifth root") << "⁵√32"
                                    << "fifth root of 32";
        QTest::newRow("degree 1") << "¹√7"
                                  << "first root of 7";
        QTest::newRow("degree 0") << "⁰√7"
                                  << "zeroth root of 7";
        QTest::newRow("degree 11") << "¹¹√7"
                                   << "eleventh root of 7";
        // An irregular form: adding "th" to "twelve" would not give it.
        QTest::newRow("degree 12") << "¹²√4096"
                                   << "twelfth root of 4096";
        QTest::newRow("degree 13") << "¹³√7"
                                   << "thirteenth root of 7";
        // The degree has to be read as a whole number; judging by its first digit alone would say
        // "square root".
        QTest::newRow("degree 20, not 2") << "²⁰√7"
                                          << "twentieth root of 7";
        // The ordinal's hyphen becomes a space, giving "twenty first" as two words.
        QTest::newRow("degree 21") << "²¹√7"
                                   << "twenty first root of 7";
        QTest::newRow("degree 22") << "²²√8"
                                   << "twenty second root of 8";
        QTest::newRow("degree 23") << "²³√7"
                                   << "twenty third root of 7";
        QTest::newRow("degree 101") << "¹⁰¹√7"
                                    << "one hundred first root of 7";
        // The degree is judged by value, not spelling: ⁰² is 2 and so takes the square root's
        // words.
        QTest::newRow("leading zero") << "⁰²√9"
                                      << "square root of 9";
        // A full-size digit before the root sign counts as a degree just as a superscript does,
        // here ٣ for 3.
        QTest::newRow("degree of another script") << "٣√8"
                                                  << "cube root of 8";
        QTest::newRow("two digits of another script") << "١٢√8"
                                                      << "twelfth root of 8";
        // This degree has 19 digits and still fits a signed 64-bit integer, yet it is said as bare
        // digits with no ordinal ending.
        QTest::newRow("degree past any ordinal") << "¹²³⁴⁵⁶⁷⁸⁹⁰¹²³⁴⁵⁶⁷⁸⁹√2"
                                                 << "1234567890123456789 root of 2";
        // The radicand follows the same rules as a number standing alone, so its sign and point
        // become words inside the root phrase.
        QTest::newRow("root of a decimal") << "√-0.5"
                                           << "root of minus 0 point 5";
        // With nothing after the root sign, 0 is spoken so that the phrase does not break off
        // after "of".
        QTest::newRow("empty radicand") << "√"
                                        << "root of 0";
        QTest::newRow("empty radicand, degree") << "⁴√"
                                                << "fourth root of 0";
        QTest::newRow("root of an exponent") << "√2.5e-07"
                                             << "root of 2 point 5 times ten to the minus 7";
        QTest::newRow("root of minus infinity") << "³√-∞"
                                                << "cube root of minus infinity";
        // An error text can be a radicand too; its reason is still found and joined with a comma.
        QTest::newRow("root of an error text") << "√Err - log domain"
                                               << "root of error, log domain";
        QTest::newRow("root of Error") << "√Error"
                                       << "root of error";
        // Texts that are no number stay as they are, e between letters included.
        QTest::newRow("marker without exponent") << "2e"
                                                 << "2e";
        // Beginning with "Err" is not enough to be an error text: the letters that follow make
        // this an ordinary word.
        QTest::newRow("word") << "Errand"
                              << "Errand";
    }

    /// @brief Each display text is said in English words, numbers as they are shown.
    void english() {
        QFETCH(QString, display);
        QFETCH(QString, expected);
        QCOMPARE(spoken(display), expected);
    }

    /**
     * @brief The caller's words are used, their parts in the order they give; a part that
     *        holds a placeholder itself is not filled again.
     */
    void callers_words() {
        // Fields not set here keep their English defaults. The same object serves all the checks
        // below and is changed between them, so their order matters.
        spoken_text::SpokenWords words;
        // With this rule set the degree stays in digits, which is why the first check expects 5
        // and not "fifth".
        words.ordinal_rules = "%digits";
        // For a root, %1 is the degree and %2 the radicand. This pattern names the radicand first,
        // so ⁵√32 becomes 32の5乗根.
        words.nth_root = "%2の%1乗根";
        words.exponent = "%1 × 10^%2";
        words.negative = "-%1";
        words.error_reason = "%1!";
        // This text carries a placeholder on purpose. Put into "%1!" it must come out as "over %1
        // flow!"; a second round of filling would replace the inner %1.
        words.overflow = "over %1 flow";
        words.root = "%1 %3 root";
        QCOMPARE(spoken(QStringLiteral("⁵√32"), words), QStringLiteral("32の5乗根"));
        // Set only now, the decimal comma affects the checks from here on.
        words.decimal = "%1,%2";
        // Three patterns nest here: 2.5 becomes "2,5", -07 becomes "-7" through the negative
        // pattern, and the exponent pattern joins them.
        QCOMPARE(spoken(QStringLiteral("2.5e-07"), words), QStringLiteral("2,5 × 10^-7"));
        // The caller's pattern replaces the point and the sign, but the fraction digits 2 and 5
        // are still separated by a space.
        QCOMPARE(spoken(QStringLiteral("-2.25"), words), QStringLiteral("-2,2 5"));
        QCOMPARE(spoken(QStringLiteral("Err - overflow"), words), QStringLiteral("over %1 flow!"));
        // A placeholder with no part stays as written.
        QCOMPARE(spoken(QStringLiteral("√9"), words), QStringLiteral("9 %3 root"));
        // A square root supplies the radicand as its single part, so %2 has nothing to fill it,
        // unlike in nth_root.
        words.square_root = "%1 %2 square";
        QCOMPARE(spoken(QStringLiteral("²√9"), words), QStringLiteral("9 %2 square"));
    }

    /// @brief Rows: a language's ICU locale and ordinal rules, its n-th root pattern, a degree
    ///        typed, and the root as that language reads it aloud.
    void ordinals_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        // ICU writes German, Italian and Dutch ordinals with soft hyphens, French ones with
        // hyphens; neither may reach the voice.
        QTest::newRow("de 22") << "de"
                               << "%spellout-ordinal"
                               << "%1 Wurzel aus %2"
                               << "²²√8"
                               << "zweiundzwanzigste Wurzel aus 8";
        QTest::newRow("de 1") << "de"
                              << "%spellout-ordinal"
                              << "%1 Wurzel aus %2"
                              << "¹√7"
                              << "erste Wurzel aus 7";
        QTest::newRow("fr 21") << "fr"
                               << "%spellout-ordinal-feminine"
                               << "racine %1 de %2"
                               << "²¹√8"
                               << "racine vingt et unième de 8";
        // The feminine rules make the ordinal agree with "raíz"; the Italian and Portuguese rows
        // need them for the same reason.
        QTest::newRow("es 22") << "es"
                               << "%spellout-ordinal-feminine"
                               << "raíz %1 de %2"
                               << "²²√8"
                               << "raíz vigésima segunda de 8";
        QTest::newRow("it 23") << "it"
                               << "%spellout-ordinal-feminine"
                               << "radice %1 di %2"
                               << "²³√8"
                               << "radice ventitreesima di 8";
        QTest::newRow("pt_BR 11") << "pt_BR"
                                  << "%spellout-ordinal-feminine"
                                  << "raiz %1 de %2"
                                  << "¹¹√8"
                                  << "raiz décima primeira de 8";
        // Russian says "root of the fifth degree", so the ordinal must be both feminine and
        // genitive to agree with "степени".
        QTest::newRow("ru 5") << "ru"
                              << "%spellout-ordinal-feminine-genitive"
                              << "корень %1 степени из %2"
                              << "⁵√32"
                              << "корень пятой степени из 32";
        // No space follows %1, so the ordinal and "machtswortel" fuse into one word; a soft hyphen
        // left in the ordinal would end up inside it.
        QTest::newRow("nl 22") << "nl"
                               << "%spellout-ordinal"
                               << "%1machtswortel van %2"
                               << "²²√8"
                               << "tweeëntwintigstemachtswortel van 8";
        // Without ordinal rules the degree is said in ASCII digits, whatever script typed it.
        QTest::newRow("pl, digits") << "pl"
                                    << "%digits"
                                    << "pierwiastek stopnia %1 z %2"
                                    << "²²√8"
                                    << "pierwiastek stopnia 22 z 8";
        QTest::newRow("zh_CN, digits") << "zh_CN"
                                       << "%digits"
                                       << "%2 的 %1 次方根"
                                       << "١٢√8"
                                       << "8 的 12 次方根";
        // Asking for a rule set that the locale does not have is no failure: the degree falls back
        // to digits.
        QTest::newRow("rules the locale lacks") << "pl"
                                                << "%spellout-ordinal"
                                                << "%1 z %2"
                                                << "⁵√32"
                                                << "5 z 32";
    }

    /// @brief A root's degree is spelled by the language's ordinal rules, or kept as digits.
    void ordinals() {
        QFETCH(QString, locale);
        QFETCH(QString, rules);
        QFETCH(QString, pattern);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        // Square, cube and fourth root words stay English here, so the rows use degrees that go
        // through nth_root.
        spoken_text::SpokenWords words;
        words.ordinal_locale = locale.toStdString();
        words.ordinal_rules = rules.toStdString();
        words.nth_root = pattern.toStdString();
        QCOMPARE(spoken(display, words), expected);
    }

    /// @brief Rows: keys given to the model, the display they leave, and its spoken form.
    void model_displays_data() {
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        // 1 ÷ 4000000 is 0.00000025, which the model shows as 2.5e-07.
        QTest::newRow("1 ÷ 4000000 =") << keys("1 ÷ 4000000 =") << "2.5e-07"
                                       << "2 point 5 times ten to the minus 7";
        QTest::newRow("5 ÷ 2 =") << keys("5 ÷ 2 =") << "2.5"
                                 << "2 point 5";
        // The radicand is entered first and the degree after the root key, the reverse of the
        // order on the display.
        QTest::newRow("16 √ 4") << keys("16 √ 4") << "⁴√16"
                                << "fourth root of 16";
        QTest::newRow("16 √") << keys("16 √") << "√16"
                              << "root of 16";
        QTest::newRow("5 ÷ 0 =") << keys("5 ÷ 0 =") << "Err - divide by zero"
                                 << "error, divide by zero";
        // The logarithm acts as soon as its key is pressed, so the error appears without "=".
        QTest::newRow("0 log") << keys("0 log") << "Err - log domain"
                               << "error, log domain";
        // 20! is 2432902008176640000; the display keeps ten significant digits, and the nine after
        // the point are spoken one by one.
        QTest::newRow("20 !") << keys("20 !") << "2.432902008e18"
                              << "2 point 4 3 2 9 0 2 0 0 8 times ten to the 18";
    }

    /// @brief The model's own display texts, whatever made them, have the expected spoken form.
    void model_displays() {
        // Keys are replayed in order and the last returned text is kept. An entry such as 4000000
        // goes to push_digit in a single call, not digit by digit.
        QFETCH(QStringList, pressed);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        engine::CalculatorModel model;
        std::string shown;
        for (const QString& key : pressed) {
            const std::string text = key.toStdString();
            if (key == u"=")
                shown = model.evaluate();
            else if (key == u"√" || key == u"log" || key == u"!")
                shown = model.push_unary_op(text);
            else if (key == u"÷")
                shown = model.push_binary_op(text);
            else
                shown = model.push_digit(text);
        }
        // Checking the display first separates a change in the model's text from a wrong spoken
        // form, because a failed comparison ends the test function here.
        QCOMPARE(QString::fromStdString(shown), display);
        QCOMPARE(spoken(display), expected);
    }
};

// No application object is created, which suffices because these tests work on strings and the
// model without a window or an event loop.
QTEST_APPLESS_MAIN(TestSpokenText)
#include "test_spoken_text.moc"
