// SPDX-License-Identifier: MIT
/**
 * @file test_spoken_text.cpp
 * @brief Display texts put into words: the English forms, the caller's words, the model's texts.
 */
#include "gui/model.h"
#include "gui/spoken_text.h"

#include <QTest>

#include <string>

namespace spoken_text = gui::spoken_text;

namespace {

/// @brief The spoken form of @p display in the default (English) words, as a QString.
QString spoken(const QString& display, const spoken_text::SpokenWords& words = {}) {
    return QString::fromStdString(spoken_text::spoken_form(display.toStdString(), words));
}

/// @brief The keys of @p text, split at spaces: one table row's keys.
QStringList keys(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

/**
 * @brief Tests of @ref gui::spoken_text::spoken_form.
 */
class TestSpokenText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Rows: a display text and what a person reading it aloud in English says.
    void english_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        // Plain numbers are read well by speech engines and stay as they are.
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative fraction") << "-12.5"
                                           << "-12.5";
        QTest::newRow("point just typed") << "0."
                                          << "0.";
        QTest::newRow("Arabic-Indic digits") << "١٢"
                                             << "١٢";
        QTest::newRow("small result") << "2.5e-07"
                                      << "2.5 times ten to the minus 7";
        QTest::newRow("large result") << "1.23456789e10"
                                      << "1.23456789 times ten to the 10";
        QTest::newRow("negative mantissa") << "-2.092278988e13"
                                           << "-2.092278988 times ten to the 13";
        QTest::newRow("pasted, capital and plus") << "1E+05"
                                                  << "1 times ten to the 5";
        QTest::newRow("zero exponent, signed") << "3e-00"
                                               << "3 times ten to the 0";
        QTest::newRow("exponent of another script") << "١e-٠٧"
                                                    << "١ times ten to the minus ٧";
        QTest::newRow("infinity") << "∞"
                                  << "infinity";
        QTest::newRow("minus infinity") << "-∞"
                                        << "minus infinity";
        QTest::newRow("not a number") << "Error"
                                      << "error";
        QTest::newRow("error without reason") << "Err"
                                              << "error";
        QTest::newRow("divide by zero") << "Err - divide by zero"
                                        << "error: divide by zero";
        QTest::newRow("invalid input") << "Err - invalid input"
                                       << "error: invalid input";
        QTest::newRow("overflow") << "Err - overflow"
                                  << "error: overflow";
        QTest::newRow("invalid factorial") << "Err - invalid factorial"
                                           << "error: invalid factorial";
        QTest::newRow("log domain") << "Err - log domain"
                                    << "error: log domain";
        QTest::newRow("invalid root") << "Err - invalid root"
                                      << "error: invalid root";
        QTest::newRow("unknown reason") << "Err - out of paper"
                                        << "error: out of paper";
        QTest::newRow("root, no degree yet") << "√16"
                                             << "root of 16";
        QTest::newRow("square root") << "²√16"
                                     << "square root of 16";
        QTest::newRow("cube root") << "³√27"
                                   << "cube root of 27";
        QTest::newRow("fourth root") << "⁴√16"
                                     << "fourth root of 16";
        QTest::newRow("fifth root") << "⁵√32"
                                    << "5th root of 32";
        QTest::newRow("two-digit degree") << "¹²√4096"
                                          << "12th root of 4096";
        QTest::newRow("degree 1") << "¹√7"
                                  << "1th root of 7";
        QTest::newRow("degree 20, not 2") << "²⁰√7"
                                          << "20th root of 7";
        QTest::newRow("degree of another script") << "٣√8"
                                                  << "cube root of 8";
        QTest::newRow("two digits of another script") << "١٢√8"
                                                      << "١٢th root of 8";
        QTest::newRow("empty radicand") << "√"
                                        << "root of 0";
        QTest::newRow("empty radicand, degree") << "⁴√"
                                                << "fourth root of 0";
        QTest::newRow("root of an exponent") << "√2.5e-07"
                                             << "root of 2.5 times ten to the minus 7";
        QTest::newRow("root of minus infinity") << "³√-∞"
                                                << "cube root of minus infinity";
        QTest::newRow("root of an error text") << "√Err - log domain"
                                               << "root of error: log domain";
        QTest::newRow("root of Error") << "√Error"
                                       << "root of error";
        // Texts that are no number stay as they are, e between letters included.
        QTest::newRow("marker without exponent") << "2e"
                                                 << "2e";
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
        spoken_text::SpokenWords words;
        words.nth_root = "%2の%1乗根";
        words.exponent = "%1 × 10^%2";
        words.negative = "-%1";
        words.error_reason = "%1!";
        words.overflow = "over %1 flow";
        words.root = "%1 %3 root";
        QCOMPARE(spoken(QStringLiteral("⁵√32"), words), QStringLiteral("32の5乗根"));
        QCOMPARE(spoken(QStringLiteral("2.5e-07"), words), QStringLiteral("2.5 × 10^-7"));
        QCOMPARE(spoken(QStringLiteral("Err - overflow"), words), QStringLiteral("over %1 flow!"));
        // A placeholder with no part stays as written.
        QCOMPARE(spoken(QStringLiteral("√9"), words), QStringLiteral("9 %3 root"));
    }

    /// @brief Rows: keys given to the model, the display they leave, and its spoken form.
    void model_displays_data() {
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 ÷ 4000000 =") << keys("1 ÷ 4000000 =") << "2.5e-07"
                                       << "2.5 times ten to the minus 7";
        QTest::newRow("16 √ 4") << keys("16 √ 4") << "⁴√16"
                                << "fourth root of 16";
        QTest::newRow("16 √") << keys("16 √") << "√16"
                              << "root of 16";
        QTest::newRow("5 ÷ 0 =") << keys("5 ÷ 0 =") << "Err - divide by zero"
                                 << "error: divide by zero";
        QTest::newRow("0 log") << keys("0 log") << "Err - log domain"
                               << "error: log domain";
        QTest::newRow("20 !") << keys("20 !") << "2.432902008e18"
                              << "2.432902008 times ten to the 18";
    }

    /// @brief The model's own display texts, whatever made them, have the expected spoken form.
    void model_displays() {
        QFETCH(QStringList, pressed);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        gui::CalculatorModel model;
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
        QCOMPARE(QString::fromStdString(shown), display);
        QCOMPARE(spoken(display), expected);
    }
};

QTEST_APPLESS_MAIN(TestSpokenText)
#include "test_spoken_text.moc"
