// SPDX-License-Identifier: MIT
/**
 * @file test_controller.cpp
 * @brief Window, controller and model together: each key goes view → model → view once.
 */
#include "engine/model.h"
#include "gui/controller.h"
#include "gui/view.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace gui;

/**
 * @brief Tests of the three layers joined by CalculatorController, offscreen.
 */
class TestController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Builds the model, the view and the controller joining them, and shows the window.
    void init() {
        model = std::make_unique<engine::CalculatorModel>();
        view = std::make_unique<CalculatorView>();
        controller = std::make_unique<CalculatorController>(*model, *view);
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    /// @brief Destroys the controller first, then the view and the model it refers to.
    void cleanup() {
        controller.reset();
        view.reset();
        model.reset();
    }

    /// @brief A new calculator shows "0" at 36 points and its model is in the initial state.
    void starts_showing_zero_at_the_largest_size() {
        QCOMPARE(display()->text(), QStringLiteral("0"));
        QCOMPARE(display()->font().pointSize(), 36);
        QCOMPARE(model->state, engine::CalculatorState{});
    }

    /// @brief Clicking 7 and 8 emits two digit signals and shows "78", the model's entry.
    void each_click_reaches_the_model_once() {
        QSignalSpy digits(view.get(), &CalculatorView::digit_pressed);
        click(u"7");
        QCOMPARE(display()->text(), QStringLiteral("7"));
        click(u"8");
        QCOMPARE(display()->text(), QStringLiteral("78"));
        QCOMPARE(digits.count(), 2);
        QCOMPARE(model->state.current_input, std::string("78"));
    }

    /// @brief Rows: the keys typed on the window, and the display text they must leave.
    void typed_keys_compute_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12+3 Enter") << "12+3\r"
                                    << "15";
        QTest::newRow("12+3=") << "12+3="
                               << "15";
        QTest::newRow("2+3*4=") << "2+3*4="
                                << "20";
        QTest::newRow("7/0=") << "7/0="
                              << "Err - divide by zero";
        QTest::newRow("16r4=") << "16r4="
                               << "2";
        QTest::newRow("16R4") << "16R4"
                              << "⁴√16";
        QTest::newRow("5!") << "5!"
                            << "120";
        QTest::newRow("1,5+1=") << "1,5+1="
                                << "2.5";
        QTest::newRow("30s") << "30s"
                             << "0.5";
        QTest::newRow("1000l") << "1000l"
                               << "3";
        QTest::newRow("2^10=") << "2^10="
                               << "1024";
        QTest::newRow("12 backspace") << "12\b"
                                      << "1";
    }

    /// @brief Keys typed on the window go through controller and model and show the result.
    void typed_keys_compute() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        for (const QChar ch : keys) {
            if (ch == u'\r')
                QTest::keyClick(view.get(), Qt::Key_Return);
            else if (ch == u'\b')
                QTest::keyClick(view.get(), Qt::Key_Backspace);
            else
                QTest::keyClicks(view.get(), QString(ch));
        }
        QCOMPARE(display()->text(), shown);
    }

    /// @brief Clicking 9 × 9 = shows 81, and backspace then clears the result to 0.
    void clicks_compute() {
        for (const char16_t* label : {u"9", u"×", u"9", u"="})
            click(label);
        QCOMPARE(display()->text(), QStringLiteral("81"));
        click(u"⌫");
        QCOMPARE(display()->text(), QStringLiteral("0"));
    }

    /// @brief Rows: the user's locale, the keys before, the clipboard, the display after the
    /// paste, keys after it and the display they leave.
    void paste_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number") << "C"
                                  << ""
                                  << "42"
                                  << "42"
                                  << "+8="
                                  << "50";
        QTest::newRow("after an operator, en_US groups") << "en_US"
                                                         << "2+"
                                                         << "1,234.5\n"
                                                         << "1234.5"
                                                         << "="
                                                         << "1236.5";
        QTest::newRow("de_DE groups and comma") << "de_DE"
                                                << ""
                                                << "1.234,5"
                                                << "1234.5"
                                                << "+0,5="
                                                << "1235";
        QTest::newRow("root degree") << "C"
                                     << "16r"
                                     << "4"
                                     << "⁴√16"
                                     << "="
                                     << "2";
        QTest::newRow("refused: ambiguous under de_DE") << "de_DE"
                                                        << "7"
                                                        << "1.234"
                                                        << "7"
                                                        << "+1="
                                                        << "8";
        QTest::newRow("refused: words") << "C"
                                        << "12"
                                        << "OS: release 17.2"
                                        << "12"
                                        << "+1="
                                        << "13";
    }

    /// @brief Ctrl+V goes through the model: an accepted number is the entry, a refused text
    /// leaves the display as it was.
    void paste() {
        QFETCH(QString, locale);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        controller = std::make_unique<CalculatorController>(*model, *view, QLocale(locale));

        type(before);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display()->text(), pasted);
        type(after);
        QCOMPARE(display()->text(), shown);
    }

    /// @brief Rows: a clipboard text, and whether the menu offers to paste it.
    void menu_offers_paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a number") << "-2.5e3" << true;
        QTest::newRow("a word") << "abc" << false;
        QTest::newRow("empty") << "" << false;
    }

    /// @brief The display's menu enables Paste exactly when the model would take the clipboard.
    void menu_offers_paste() {
        QFETCH(QString, clipboard);
        QFETCH(bool, enabled);
        QGuiApplication::clipboard()->setText(clipboard);
        std::optional<bool> offered;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                if (action->text() == u"Paste")
                    offered = action->isEnabled();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(view.get(), &event);
        QCOMPARE(offered, std::optional<bool>(enabled));
    }

    /**
     * @brief Rows: a locale, and its point, group separator, signs and exponent marker.
     * @note ar_EG's exponent marker differs between releases of the locale data ("اس" in
     *       Qt 6.4's, "أس" in Qt 6.8's), so its row takes the marker from QLocale itself
     *       ("%1"): the row still shows that the marker's letters reach the model whole.
     */
    void number_locale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format"); // the five fields, joined by "|"
        QTest::newRow("en_US") << "en_US"
                               << ".|,|-|+|E";
        QTest::newRow("de_DE") << "de_DE"
                               << ",|.|-|+|E";
        QTest::newRow("fr_FR") << "fr_FR"
                               << ",|\u202F|-|+|E";
        QTest::newRow("sv_SE") << "sv_SE"
                               << ",|\u00A0|−|+|×10^";
        QTest::newRow("ar_EG") << "ar_EG"
                               << "٫|٬|\u061C-|\u061C+|%1";
    }

    /// @brief A locale's number format reaches the model as UTF-8 text.
    void number_locale() {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        if (format.contains(u"%1"))
            format = format.arg(QLocale(locale).exponential());
        const engine::NumberLocale got = gui::number_locale(QLocale(locale));
        QCOMPARE(QStringList({QString::fromStdString(got.decimal_point),
                              QString::fromStdString(got.group_separator),
                              QString::fromStdString(got.negative_sign),
                              QString::fromStdString(got.positive_sign),
                              QString::fromStdString(got.exponential)})
                     .join(u'|'),
                 format);
    }

private:
    /// @brief Types @p keys on the window: "\r" is Return, every other character a key of its own.
    void type(const QString& keys) {
        for (const QChar ch : keys) {
            if (ch == u'\r')
                QTest::keyClick(view.get(), Qt::Key_Return);
            else
                QTest::keyClicks(view.get(), QString(ch));
        }
    }

    /// @brief The window's display label.
    QLabel* display() const { return view->findChild<QLabel*>(QStringLiteral("Display")); }

    /// @brief Clicks the button captioned @p label, failing the test when there is none.
    void click(QStringView label) {
        for (QPushButton* btn : view->findChildren<QPushButton*>()) {
            if (btn->text() == label) {
                QTest::mouseClick(btn, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no such button");
    }

    std::unique_ptr<engine::CalculatorModel> model;
    std::unique_ptr<CalculatorView> view;
    std::unique_ptr<CalculatorController> controller;
};

QTEST_MAIN(TestController)
#include "test_controller.moc"
