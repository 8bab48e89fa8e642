// SPDX-License-Identifier: MIT
/**
 * @file test_view.cpp
 * @brief The window on its own: layout, signals from clicks and keys, display sizing, focus, help.
 */
#include "gui/accessibility.h"
#include "gui/view.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using gui::CalculatorView;

namespace {

/// Names the six signals so that a table row can say which one it expects.
enum class Sig { digit, dot, binary, unary, equals, backspace, none };

/**
 * @brief Spies on all six signals of one view and tells which of them fired.
 */
class SignalRecorder {
public:
    /// @brief Starts spying on all six signals of @p view.
    explicit SignalRecorder(CalculatorView& view)
        : digit(&view, &CalculatorView::digit_pressed), dot(&view, &CalculatorView::dot_pressed),
          binary(&view, &CalculatorView::binary_op_pressed),
          unary(&view, &CalculatorView::unary_op_pressed),
          equals(&view, &CalculatorView::equals_pressed),
          backspace(&view, &CalculatorView::backspace_pressed) {}

    /// @brief Total emissions over all six signals.
    [[nodiscard]] qsizetype total() const {
        return digit.count() + dot.count() + binary.count() + unary.count() + equals.count() +
               backspace.count();
    }

    /// @brief Checks that exactly one emission of @p sig happened, carrying @p arg if it has one.
    void expect_one(Sig sig, const QString& arg) const {
        if (sig == Sig::none) {
            QCOMPARE(total(), 0);
            return;
        }
        QCOMPARE(total(), 1);
        const QSignalSpy* spy = spy_for(sig);
        QCOMPARE(spy->count(), 1);
        if (spy->at(0).isEmpty())
            QVERIFY(arg.isEmpty());
        else
            QCOMPARE(spy->at(0).at(0).toString(), arg);
    }

    QSignalSpy digit, dot, binary, unary, equals, backspace;

private:
    /// @brief The spy that records @p sig, or nullptr for Sig::none.
    [[nodiscard]] const QSignalSpy* spy_for(Sig sig) const {
        switch (sig) {
        case Sig::digit:
            return &digit;
        case Sig::dot:
            return &dot;
        case Sig::binary:
            return &binary;
        case Sig::unary:
            return &unary;
        case Sig::equals:
            return &equals;
        case Sig::backspace:
            return &backspace;
        case Sig::none:
            break;
        }
        return nullptr;
    }
};

/// @brief The first push button of @p view captioned @p text, or nullptr.
QPushButton* button_with_text(const CalculatorView& view, const QString& text) {
    const auto buttons = view.findChildren<QPushButton*>();
    for (QPushButton* btn : buttons)
        if (btn->text() == text)
            return btn;
    return nullptr;
}

/// @brief The geometry of the display and of every key, in the window's coordinates.
QList<QRect> key_geometries(const CalculatorView& view) {
    QList<QRect> rects;
    rects.append(view.findChild<QLabel*>(QStringLiteral("Display"))->geometry());
    const auto buttons = view.findChildren<QPushButton*>();
    for (const QPushButton* btn : buttons)
        rects.append(QRect(btn->mapTo(&view, QPoint(0, 0)), btn->size()));
    return rects;
}

/**
 * @brief Sends a context menu request to the widget under @p pos, as a right click does.
 * @return whether the request was accepted by the widget or one of its parents
 */
bool request_context_menu(CalculatorView& view, QPoint pos) {
    QWidget* target = view.childAt(pos);
    if (!target)
        target = &view;
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(&view, pos),
                            view.mapToGlobal(pos));
    event.setAccepted(false);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

/// @brief Sends the keyboard's context menu request, which the platform makes of the Menu key.
void send_menu_key(CalculatorView& view) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), view.mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(&view, &event);
}

/// @brief Sends one key press whose text may be anything, such as a digit of another script.
bool send_key(QWidget& target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    press.setAccepted(false);
    QCoreApplication::sendEvent(&target, &press);
    return press.isAccepted();
}

} // namespace

Q_DECLARE_METATYPE(Sig)

/**
 * @brief Tests of CalculatorView on the offscreen platform.
 */
class TestView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Creates a new view, shows it and waits until it is the active window.
    void init() {
        view = std::make_unique<CalculatorView>();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    /// @brief Destroys the view, so that every test starts with a new window.
    void cleanup() { view.reset(); }

    /// @brief The window is a fixed 460 × 590 "Calculator" with its style sheet and grid stretches.
    void window_frame() {
        QCOMPARE(view->objectName(), QStringLiteral("Calculator"));
        QCOMPARE(view->windowTitle(), QStringLiteral("Calculator"));
        QCOMPARE(view->size(), QSize(460, 590));
        QCOMPARE(view->minimumSize(), QSize(460, 590));
        QCOMPARE(view->maximumSize(), QSize(460, 590));
        QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
        QVERIFY(view->testAttribute(Qt::WA_StyledBackground));
        QCOMPARE(view->styleSheet(), CalculatorView::STYLESHEET);
        for (const char* rule : {"/* Window */", "/* Display */", "/* Standard buttons */",
                                 "/* Backspace */", "/* Help */", "QWidget#Calculator",
                                 "rgba(255, 255, 255, 70)", "padding: 0 18px 0 12px;"})
            QVERIFY2(CalculatorView::STYLESHEET.contains(QString::fromUtf8(rule)), rule);

        auto* grid = qobject_cast<QGridLayout*>(view->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 9);
        QCOMPARE(grid->contentsMargins(), QMargins(14, 14, 14, 14));
        QCOMPARE(grid->rowStretch(0), 11);
        for (int row = 1; row <= 5; ++row)
            QCOMPARE(grid->rowStretch(row), 10);
        for (int col = 0; col <= 4; ++col)
            QCOMPARE(grid->columnStretch(col), 1);
    }

    /// @brief The display, the "?" help key inside it and backspace have their fonts and geometry.
    void display_and_help_key() {
        auto* display = view->findChild<QLabel*>(QStringLiteral("Display"));
        QVERIFY(display);
        QCOMPARE(display->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(display->height(), 82);
        QCOMPARE(display->font().pointSize(), 36);
        QCOMPARE(display->font().weight(), QFont::Bold);
        QCOMPARE(display->font().family(), QApplication::font().family());

        auto* help = view->findChild<QPushButton*>(QStringLiteral("Help"));
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), display);
        QCOMPARE(help->text(), QStringLiteral("?"));
        QCOMPARE(help->geometry(), QRect(8, 8, 26, 26));
        QVERIFY(help->isVisible());
        QCOMPARE(help->font().pointSize(), 16);
        QCOMPARE(help->toolTip(), QStringLiteral("Show keyboard shortcuts (F1)"));
        QCOMPARE(help->focusPolicy(), Qt::NoFocus);

        auto* backspace = view->findChild<QPushButton*>(QStringLiteral("Backspace"));
        QVERIFY(backspace);
        QCOMPARE(backspace->text(), QStringLiteral("⌫"));
        QCOMPARE(backspace->font().pointSize(), 22);
        QCOMPARE(backspace->height(), 82);
    }

    /// @brief Rows: a caption, its cell and span, the signal a click emits, its spoken name.
    void buttons_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row_span");
        QTest::addColumn<int>("col_span");
        QTest::addColumn<Sig>("sig");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("spoken");

        struct Row {
            const char* label;
            int row, col, row_span, col_span;
            Sig sig;
            const char* arg;
            const char* spoken;
        };
        const Row rows[] = {
            {"⌫", 0, 4, 1, 1, Sig::backspace, "", "Backspace"},
            {"×", 1, 0, 1, 1, Sig::binary, "×", "Multiply"},
            {"÷", 1, 1, 1, 1, Sig::binary, "÷", "Divide"},
            {"-", 1, 2, 1, 1, Sig::binary, "-", "Subtract"},
            {"COS", 1, 3, 1, 1, Sig::unary, "cos", "Cosine"},
            {"SIN", 1, 4, 1, 1, Sig::unary, "sin", "Sine"},
            {"!", 2, 0, 1, 1, Sig::unary, "!", "Factorial"},
            {"7", 2, 1, 1, 1, Sig::digit, "7", "7"},
            {"8", 2, 2, 1, 1, Sig::digit, "8", "8"},
            {"9", 2, 3, 1, 1, Sig::digit, "9", "9"},
            {"+", 2, 4, 2, 1, Sig::binary, "+", "Add"},
            {"√", 3, 0, 1, 1, Sig::unary, "√", "Square root or n-th root"},
            {"4", 3, 1, 1, 1, Sig::digit, "4", "4"},
            {"5", 3, 2, 1, 1, Sig::digit, "5", "5"},
            {"6", 3, 3, 1, 1, Sig::digit, "6", "6"},
            {"^", 4, 0, 1, 1, Sig::binary, "^", "Power"},
            {"1", 4, 1, 1, 1, Sig::digit, "1", "1"},
            {"2", 4, 2, 1, 1, Sig::digit, "2", "2"},
            {"3", 4, 3, 1, 1, Sig::digit, "3", "3"},
            {"=", 4, 4, 2, 1, Sig::equals, "", "Equals"},
            {"LOG", 5, 0, 1, 1, Sig::unary, "log", "Logarithm"},
            {"0", 5, 1, 1, 2, Sig::digit, "0", "0"},
            {".", 5, 3, 1, 1, Sig::dot, "", "Decimal point"},
        };
        for (const Row& r : rows)
            QTest::newRow(r.label) << r.row << r.col << r.row_span << r.col_span << r.sig
                                   << QString::fromUtf8(r.arg) << QString::fromUtf8(r.spoken);
    }

    /// @brief Each button has its cell, style and name; a click emits one signal and keeps focus.
    void buttons() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, row_span);
        QFETCH(int, col_span);
        QFETCH(Sig, sig);
        QFETCH(QString, arg);
        QFETCH(QString, spoken);

        QPushButton* btn = button_with_text(*view, QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(btn);
        auto* grid = qobject_cast<QGridLayout*>(view->layout());
        int r = -1, c = -1, rs = -1, cs = -1;
        grid->getItemPosition(grid->indexOf(btn), &r, &c, &rs, &cs);
        QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({row, col, row_span, col_span}));

        QCOMPARE(btn->focusPolicy(), Qt::NoFocus);
        QCOMPARE(btn->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(btn->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(btn->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(btn->font().weight(), QFont::Medium);
        QCOMPARE(btn->font().family(), QApplication::font().family());
        if (row > 0)
            QCOMPARE(btn->font().pointSize(), 29);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(btn);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);

        SignalRecorder recorder(*view);
        QTest::mouseClick(btn, Qt::LeftButton);
        recorder.expect_one(sig, arg);
        QVERIFY(view->hasFocus());
    }

    /// @brief The window holds 24 buttons: the 22 grid keys, backspace and the help key.
    void grid_has_no_other_buttons() {
        // 22 grid buttons, backspace and the floating help key.
        QCOMPARE(view->findChildren<QPushButton*>().size(), 24);
    }

    /// @brief Rows: a key code and its text, and the one signal and argument it must emit, or none.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Sig>("sig");
        QTest::addColumn<QString>("arg");

        QTest::newRow("0") << int(Qt::Key_0) << "0" << Sig::digit << "0";
        QTest::newRow("9") << int(Qt::Key_9) << "9" << Sig::digit << "9";
        QTest::newRow("superscript two") << int(Qt::Key_twosuperior) << "²" << Sig::none << "";
        QTest::newRow("circled one") << int(Qt::Key_unknown) << "①" << Sig::none << "";
        QTest::newRow("digit and superscript") << int(Qt::Key_unknown) << "3²" << Sig::none << "";
        QTest::newRow("full-width five") << int(Qt::Key_unknown) << "５" << Sig::digit << "５";
        QTest::newRow("Arabic-Indic three") << int(Qt::Key_unknown) << "٣" << Sig::digit << "٣";
        QTest::newRow("Devanagari seven") << int(Qt::Key_unknown) << "७" << Sig::digit << "७";
        QTest::newRow("two digits at once") << int(Qt::Key_unknown) << "42" << Sig::digit << "42";
        QTest::newRow("digit and letter") << int(Qt::Key_unknown) << "4a" << Sig::none << "";
        QTest::newRow(".") << int(Qt::Key_Period) << "." << Sig::dot << "";
        QTest::newRow(",") << int(Qt::Key_Comma) << "," << Sig::dot << "";
        QTest::newRow("+") << int(Qt::Key_Plus) << "+" << Sig::binary << "+";
        QTest::newRow("-") << int(Qt::Key_Minus) << "-" << Sig::binary << "-";
        QTest::newRow("^") << int(Qt::Key_AsciiCircum) << "^" << Sig::binary << "^";
        QTest::newRow("*") << int(Qt::Key_Asterisk) << "*" << Sig::binary << "×";
        QTest::newRow("x") << int(Qt::Key_X) << "x" << Sig::binary << "×";
        QTest::newRow("X") << int(Qt::Key_X) << "X" << Sig::binary << "×";
        QTest::newRow("/") << int(Qt::Key_Slash) << "/" << Sig::binary << "÷";
        QTest::newRow("!") << int(Qt::Key_Exclam) << "!" << Sig::unary << "!";
        QTest::newRow("s") << int(Qt::Key_S) << "s" << Sig::unary << "sin";
        QTest::newRow("S") << int(Qt::Key_S) << "S" << Sig::unary << "sin";
        QTest::newRow("c") << int(Qt::Key_C) << "c" << Sig::unary << "cos";
        QTest::newRow("C") << int(Qt::Key_C) << "C" << Sig::unary << "cos";
        QTest::newRow("l") << int(Qt::Key_L) << "l" << Sig::unary << "log";
        QTest::newRow("L") << int(Qt::Key_L) << "L" << Sig::unary << "log";
        QTest::newRow("r") << int(Qt::Key_R) << "r" << Sig::unary << "√";
        QTest::newRow("R") << int(Qt::Key_R) << "R" << Sig::unary << "√";
        QTest::newRow("=") << int(Qt::Key_Equal) << "=" << Sig::equals << "";
        QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << Sig::equals << "";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "\r" << Sig::equals << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << Sig::backspace << "";
        QTest::newRow("t") << int(Qt::Key_T) << "t" << Sig::none << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << Sig::none << "";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << Sig::none << "";
        QTest::newRow("sin spelled out") << int(Qt::Key_unknown) << "sin" << Sig::none << "";
        QTest::newRow("mathematical bold five") << int(Qt::Key_unknown) << "𝟓" << Sig::digit << "𝟓";
        QTest::newRow("two Arabic-Indic digits at once")
            << int(Qt::Key_unknown) << "٣٤" << Sig::digit << "٣٤";
        QTest::newRow("Return without text") << int(Qt::Key_Return) << "" << Sig::equals << "";
        QTest::newRow("Enter without text") << int(Qt::Key_Enter) << "" << Sig::equals << "";
        QTest::newRow("Backspace without text")
            << int(Qt::Key_Backspace) << "" << Sig::backspace << "";
        QTest::newRow("line feed") << int(Qt::Key_J) << "\n" << Sig::none << "";
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << Sig::none << "";
        QTest::newRow("long s") << int(Qt::Key_unknown) << "ſ" << Sig::none << "";
        QTest::newRow("full-width S") << int(Qt::Key_unknown) << "Ｓ" << Sig::none << "";
        QTest::newRow("multiplication sign typed")
            << int(Qt::Key_multiply) << "×" << Sig::none << "";
        QTest::newRow("digit typed on the Backspace key")
            << int(Qt::Key_Backspace) << "5" << Sig::digit << "5";
        QTest::newRow("s typed on the Return key")
            << int(Qt::Key_Return) << "s" << Sig::unary << "sin";
    }

    /// @brief A key press emits its one signal or none, and is accepted exactly when it emits one.
    void keys() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Sig, sig);
        QFETCH(QString, arg);

        SignalRecorder recorder(*view);
        const bool accepted = send_key(*view, key, text);
        recorder.expect_one(sig, arg);
        QCOMPARE(accepted, sig != Sig::none);
    }

    /// @brief Typing "12+3" and Return emits three digit signals, one operator and one equals.
    void key_clicks_reach_the_window() {
        SignalRecorder recorder(*view);
        QTest::keyClicks(view.get(), QStringLiteral("12+3"));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(recorder.digit.count(), 3);
        QCOMPARE(recorder.binary.count(), 1);
        QCOMPARE(recorder.equals.count(), 1);
    }

    /// @brief Rows: a display text, and the point size its length in code points calls for.
    void font_size_by_length_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::newRow("0") << "0" << 36;
        QTest::newRow("9 characters") << "123456789" << 36;
        QTest::newRow("10 characters") << "1234567890" << 26;
        QTest::newRow("13 characters") << "1234567890123" << 26;
        QTest::newRow("14 characters") << "2.092278988e13" << 18;
        QTest::newRow("error text") << "Err - divide by zero" << 18;
        QTest::newRow("root with degree, 9 code points") << "¹²√123456" << 36;
        QTest::newRow("9 non-BMP code points") << "𝟏𝟐𝟑𝟒𝟓𝟔𝟕𝟖𝟗" << 36;
        QTest::newRow("empty") << "" << 36;
    }

    /// @brief A display text is shown bold at the size its length calls for, also to accessibility.
    void font_size_by_length() {
        QFETCH(QString, text);
        QFETCH(int, points);
        QCOMPARE(CalculatorView::_display_font_size(text), points);

        auto* display = view->findChild<QLabel*>(QStringLiteral("Display"));
        const QString family = display->font().family();
        view->set_display(text);
        QCOMPARE(display->text(), text);
        QCOMPARE(display->font().pointSize(), points);
        QCOMPARE(display->font().family(), family);
        QCOMPARE(display->font().weight(), QFont::Bold);
        QCOMPARE(QAccessible::queryAccessibleInterface(display)->text(QAccessible::Value), text);
        QCOMPARE(QAccessible::queryAccessibleInterface(display)->text(QAccessible::Name),
                 QStringLiteral("Display"));
    }

    /// @brief Rows: a display text, from empty to thousands of characters.
    void steady_grid_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("9 digits") << QStringLiteral("123456789");
        QTest::newRow("30 digits") << QString(30, u'8');
        QTest::newRow("error text") << QStringLiteral("Err - divide by zero");
        QTest::newRow("root entry") << QStringLiteral("¹²√1234567890123456789012345");
        QTest::newRow("1000 digits") << QString(1000, u'9');
        QTest::newRow("5000 wide letters") << QString(5000, u'W');
    }

    /// @brief Whatever text the display shows, no key and not the display itself moves or resizes.
    void steady_grid() {
        QFETCH(QString, text);
        view->set_display(QStringLiteral("0"));
        QApplication::sendPostedEvents();
        const QList<QRect> before = key_geometries(*view);

        view->set_display(text);
        QApplication::sendPostedEvents();
        view->layout()->activate();
        QCOMPARE(key_geometries(*view), before);
        QCOMPARE(view->size(), QSize(460, 590));
    }

    /// @brief Rows: a shown text, and the shortcut that copies it.
    void copy_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QKeyCombination>("shortcut");
        QTest::newRow("result, Ctrl+C") << "15" << (Qt::ControlModifier | Qt::Key_C);
        QTest::newRow("error text, Ctrl+C")
            << "Err - divide by zero" << (Qt::ControlModifier | Qt::Key_C);
        QTest::newRow("root entry, Ctrl+Insert")
            << "⁴√16" << (Qt::ControlModifier | Qt::Key_Insert);
        QTest::newRow("entry, Ctrl+Insert") << "-2.5e3" << (Qt::ControlModifier | Qt::Key_Insert);
    }

    /// @brief Copy puts exactly the shown text on the clipboard, and no key signal fires.
    void copy() {
        QFETCH(QString, shown);
        QFETCH(QKeyCombination, shortcut);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        view->set_display(shown);
        SignalRecorder recorder(*view);
        QSignalSpy pasted(view.get(), &CalculatorView::paste_pressed);

        QTest::keyClick(view.get(), shortcut.key(), shortcut.keyboardModifiers());
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        QCOMPARE(recorder.total(), 0);
        QCOMPARE(pasted.count(), 0);
        QCOMPARE(QApplication::focusWidget(), view.get());
    }

    /// @brief Rows: a clipboard text, and the shortcut that pastes it.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QKeyCombination>("shortcut");
        QTest::newRow("Ctrl+V") << "42" << (Qt::ControlModifier | Qt::Key_V);
        QTest::newRow("Shift+Insert") << "1,234.5" << (Qt::ShiftModifier | Qt::Key_Insert);
        QTest::newRow("words, Ctrl+V") << "OS: release 17.2" << (Qt::ControlModifier | Qt::Key_V);
        QTest::newRow("empty, Ctrl+V") << "" << (Qt::ControlModifier | Qt::Key_V);
    }

    /// @brief Paste hands on the clipboard's text as it is, and no key signal fires.
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QKeyCombination, shortcut);
        QGuiApplication::clipboard()->setText(clipboard);
        SignalRecorder recorder(*view);
        QSignalSpy pasted(view.get(), &CalculatorView::paste_pressed);

        QTest::keyClick(view.get(), shortcut.key(), shortcut.keyboardModifiers());
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(pasted.at(0).at(0).toString(), clipboard);
        QCOMPARE(recorder.total(), 0);
    }

    /// @brief Rows: how the menu is asked for, whether it opens, whether Paste is to be enabled.
    void context_menu_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("paste_enabled");
        QTest::newRow("right click on the display") << "display" << true << true;
        QTest::newRow("right click on the display, nothing to paste") << "display" << true << false;
        QTest::newRow("right click on the help key") << "help" << true << true;
        QTest::newRow("Menu key") << "menu key" << true << false;
        QTest::newRow("right click on a key") << "key" << false << true;
        QTest::newRow("right click on backspace") << "backspace" << false << true;
    }

    /// @brief The display's menu holds Copy, Paste and History with their shortcuts; Paste
    /// follows the clipboard.
    void context_menu() {
        QFETCH(QString, how);
        QFETCH(bool, opens);
        QFETCH(bool, paste_enabled);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        view->set_display(QStringLiteral("15"));
        QSignalSpy requested(view.get(), &CalculatorView::context_menu_requested);
        connect(view.get(), &CalculatorView::context_menu_requested, this,
                [&] { view->set_paste_enabled(paste_enabled); });

        QStringList entries, shortcuts;
        QList<bool> enabled;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction* action : menu->actions()) {
                entries.append(action->text());
                shortcuts.append(action->shortcut().toString(QKeySequence::NativeText));
                enabled.append(action->isEnabled());
            }
            menu->close();
        });
        if (how == u"menu key") {
            // The X11 and Wayland platforms turn the Menu key into this request.
            send_menu_key(*view);
        } else {
            QWidget* target = view->findChild<QLabel*>(QStringLiteral("Display"));
            if (how == u"help")
                target = view->findChild<QPushButton*>(QStringLiteral("Help"));
            else if (how == u"backspace")
                target = view->findChild<QPushButton*>(QStringLiteral("Backspace"));
            else if (how == u"key")
                target = button_with_text(*view, QStringLiteral("7"));
            request_context_menu(*view, target->mapTo(view.get(), target->rect().center()));
        }
        QCoreApplication::processEvents();

        if (!opens) {
            QCOMPARE(requested.count(), 0);
            QVERIFY(entries.isEmpty());
            return;
        }
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("7"));
        QCOMPARE(entries, QStringList({QStringLiteral("Copy"), QStringLiteral("Paste"),
                                       QStringLiteral("History")}));
        QCOMPARE(shortcuts, QStringList({QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"),
                                         QStringLiteral("Ctrl+H")}));
        QCOMPARE(enabled, QList<bool>({true, paste_enabled, true}));

        // Once the menu is closed, the Paste shortcut works whatever the menu showed. The
        // offscreen platform does not give activation back by itself, as a desktop does.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QSignalSpy pasted(view.get(), &CalculatorView::paste_pressed);
        QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(QApplication::focusWidget(), view.get());
    }

    /// @brief The menu's entries do what their shortcuts do.
    void context_menu_entries() {
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        view->set_display(QStringLiteral("⁴√16"));
        QSignalSpy pasted(view.get(), &CalculatorView::paste_pressed);
        QSignalSpy history(view.get(), &CalculatorView::history_requested);
        for (const QString& entry :
             {QStringLiteral("Paste"), QStringLiteral("Copy"), QStringLiteral("History")}) {
            QTimer::singleShot(0, this, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* action : menu->actions())
                    if (action->text() == entry)
                        menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            send_menu_key(*view);
            QCoreApplication::processEvents();
        }
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(pasted.at(0).at(0).toString(), QStringLiteral("7"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("⁴√16"));
        // History asks for its window once the menu has closed.
        QTRY_COMPARE(history.count(), 1);
    }

    /// @brief Rows: a display text of each kind.
    void display_accessible_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("entry") << "12";
        QTest::newRow("result") << "15";
        QTest::newRow("error text") << "Err - divide by zero";
        QTest::newRow("root entry") << "⁴√16";
        QTest::newRow("long result") << "1.23456789e10";
        QTest::newRow("non-BMP digits") << "𝟏𝟐";
    }

    /// @brief The display is a read-only text whose text interface holds exactly the shown text,
    ///        nothing of it selected; its description is the text's spoken form.
    void display_accessible() {
        QFETCH(QString, text);
        auto* display = view->findChild<QLabel*>(QStringLiteral("Display"));
        view->set_display(text);

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(display);
        QVERIFY(accessible);
        // A text, which Orca brailles by its text; a status bar it brailles by its name.
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
        QVERIFY(!accessible->state().focusable);
        QVERIFY(!accessible->editableTextInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Display"));
        QCOMPARE(accessible->text(QAccessible::Value), text);
        // The words themselves are test_spoken_text's; here, that the display reports them.
        QCOMPARE(accessible->text(QAccessible::Description),
                 gui::accessibility::spoken_display(text));

        QAccessibleTextInterface* text_interface = accessible->textInterface();
        QVERIFY(text_interface);
        QCOMPARE(text_interface->characterCount(), text.size());
        QCOMPARE(text_interface->text(0, -1), text);
        QCOMPARE(text_interface->text(0, text_interface->characterCount()), text);
        QCOMPARE(text_interface->text(1, 2), text.mid(1, 1));
        QCOMPARE(text_interface->text(-5, 1000), text);
        QCOMPARE(text_interface->selectionCount(), 0);
        int start = -1, end = -1;
        text_interface->selection(0, &start, &end);
        QCOMPARE(QList<int>({start, end}), QList<int>({0, 0}));

        // The window, which holds the focus, describes what the display shows.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view.get());
        QCOMPARE(window->role(), QAccessible::Client);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Calculator"));
        QCOMPARE(window->text(QAccessible::Description), text);
    }

    /// @brief Rows: whether the help is opened by F1 or by clicking the "?" key.
    void help_dialog_data() {
        QTest::addColumn<bool>("by_f1");
        QTest::newRow("F1") << true;
        QTest::newRow("? key") << false;
    }

    /// @brief F1 and "?" open the shortcuts box over the window; keys then reach the window again.
    void help_dialog() {
        QFETCH(bool, by_f1);

        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* dialog_parent = nullptr;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            dialog_parent = box->parentWidget();
            box->close();
        });
        if (by_f1)
            QTest::keyClick(view.get(), Qt::Key_F1);
        else
            QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("Help")),
                              Qt::LeftButton);

        QCOMPARE(title, QStringLiteral("Keyboard Shortcuts & Usage"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(dialog_parent, view.get());
        QCOMPARE(text, QStringLiteral("Digits: 0-9\n"
                                      "Decimal: . or ,\n"
                                      "Operators: +  -  * or x  /  ^\n"
                                      "Unary: ! (factorial), S (sin), C (cos), L (log), R (sqrt)\n"
                                      "Evaluate: Enter or =\n"
                                      "Delete: Backspace\n"
                                      "Show this help: F1\n"
                                      "\n"
                                      "Root usage:\n"
                                      "  Type the radicand, press √, then optionally type the\n"
                                      "  degree (shown as a small superscript) and press = .\n"
                                      "  Example: 16 √ 4 =  → 2  (4th root of 16)\n"
                                      "  Pressing = without a degree gives a square root."));

        // Once the window is active again, keys land on the window itself, not on a button.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QCOMPARE(QApplication::focusWidget(), view.get());
        SignalRecorder recorder(*view);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        recorder.expect_one(Sig::digit, QStringLiteral("7"));
    }

private:
    std::unique_ptr<CalculatorView> view;
};

QTEST_MAIN(TestView)
#include "test_view.moc"
