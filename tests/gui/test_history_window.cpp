// SPDX-License-Identifier: MIT
/**
 * @file test_history_window.cpp
 * @brief The History window with the calculator, its controller, the model and a store,
 *        offscreen: what it lists, what Enter, a double click, Ctrl+C and its menu do, Clear,
 *        the check box, and what a screen reader reads.
 */
#include "engine/model.h"
#include "gui/controller.h"
#include "gui/history_model.h"
#include "gui/history_store.h"
#include "gui/history_window.h"
#include "gui/view.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace gui;

/**
 * @brief Tests of the History window joined to the calculator.
 */
class TestHistoryWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryModel> history;
    std::unique_ptr<engine::CalculatorModel> model;
    std::unique_ptr<CalculatorView> view;
    std::unique_ptr<HistoryWindow> window;
    std::unique_ptr<CalculatorController> controller;

    /// @brief Builds everything as the start function does, from the store on.
    void build() {
        store = std::make_unique<HistoryStore>();
        history = std::make_unique<HistoryModel>(store.get());
        model = std::make_unique<engine::CalculatorModel>();
        view = std::make_unique<CalculatorView>();
        window = std::make_unique<HistoryWindow>(*history, view.get());
        // A German user's locale, whose reading of a pasted "1.234" a result must not get.
        controller =
            std::make_unique<CalculatorController>(*model, *view, QLocale(QLocale::German));
        controller->attach_history(*history, *window);
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QSignalSpy loaded(store.get(), &HistoryStore::loaded);
        store->start();
        QVERIFY(loaded.wait(10000));
    }

    /// @brief Destroys in the reverse order.
    void tear_down() {
        controller.reset();
        window.reset();
        view.reset();
        model.reset();
        history.reset();
        store.reset();
    }

    /// @brief What the calculator's display shows.
    [[nodiscard]] QString shown() const {
        return view->findChild<QLabel*>(QStringLiteral("Display"))->text();
    }
    /// @brief The History window's list.
    [[nodiscard]] QListView* list() const {
        return window->findChild<QListView*>(QStringLiteral("Entries"));
    }

    /// @brief Types @p keys into the calculator window.
    void type(const QString& keys) { QTest::keyClicks(view.get(), keys); }

    /// @brief Ctrl+H in the calculator; true once the History window is the active one.
    bool open_history() {
        view->activateWindow();
        if (!QTest::qWaitForWindowActive(view.get()))
            return false;
        QTest::keyClick(view.get(), Qt::Key_H, Qt::ControlModifier);
        // The window is shown once the key's event has been handled.
        return QTest::qWaitFor([this] { return window->isActiveWindow(); });
    }

    /// @brief The rows' display texts.
    [[nodiscard]] QStringList rows() const {
        QStringList texts;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            texts << list()->model()->index(row, 0).data().toString();
        return texts;
    }

private Q_SLOTS:
    /// @brief A scratch state and config home, and everything built.
    void init() {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("config"))));
        build();
    }

    /// @brief Destroys everything, then the scratch home.
    void cleanup() {
        tear_down();
        scratch.reset();
    }

    /**
     * @brief Rows: keys typed, the line the History window then lists last, and its name to a
     *        screen reader.
     */
    void entries_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("12+3=") << "12+3="
                               << "12 + 3 = 15"
                               << "12 plus 3 equals 15";
        QTest::newRow("5!") << "5!"
                            << "5 ! = 120"
                            << "5 factorial equals 120";
        QTest::newRow("16r4=") << "16r4="
                               << "⁴√16 = 2"
                               << "fourth root of 16 equals 2";
        QTest::newRow("9r=") << "9r="
                             << "√9 = 3"
                             << "square root of 9 equals 3";
        QTest::newRow("5/0=") << "5/0="
                              << "5 ÷ 0 = Err - divide by zero"
                              << "5 divided by 0 equals error, divide by zero";
        QTest::newRow("2.5*-") << "2.5*2-"
                               << "2.5 × 2 = 5"
                               << "2 point 5 times 2 equals 5";
    }

    /**
     * @brief After the keys, Ctrl+H opens the History window with the calculations oldest
     *        first, the newest selected and focused, and named by its spoken form.
     */
    void entries() {
        QFETCH(QString, keys);
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        type(QStringLiteral("7*6="));
        type(keys);
        QVERIFY(open_history());
        QCOMPARE(rows(), QStringList({QStringLiteral("7 × 6 = 42"), line}));
        QCOMPARE(list()->currentIndex().row(), 1);
        QVERIFY(list()->selectionModel()->isRowSelected(1, QModelIndex()));
        QCOMPARE(QApplication::focusWidget(), list());

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::List);
        QCOMPARE(accessible->childCount(), 2);
        QAccessibleInterface* newest = accessible->child(1);
        QVERIFY(newest);
        QCOMPARE(newest->role(), QAccessible::ListItem);
        QCOMPARE(newest->text(QAccessible::Name), spoken);
        QVERIFY(newest->state().focused);
        QCOMPARE(accessible->child(0)->text(QAccessible::Name),
                 QStringLiteral("7 times 6 equals 42"));
    }

    /**
     * @brief Calculations made while the window is open appear at once and, the newest being
     *        in view, are scrolled into view; the selection stays where it was, since a screen
     *        reader would present its change over the calculator's result.
     */
    void live() {
        for (int i = 0; i < 12; ++i)
            type(QStringLiteral("1+1="));
        QVERIFY(open_history());
        QCOMPARE(list()->currentIndex().row(), 11);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        type(QStringLiteral("2^8="));
        QVERIFY(window->isVisible());
        QCOMPARE(rows().size(), 13);
        QCOMPARE(rows().constLast(), QStringLiteral("2 ^ 8 = 256"));
        QVERIFY(
            list()->viewport()->rect().contains(list()->visualRect(list()->model()->index(12, 0))));
        QCOMPARE(list()->currentIndex().row(), 11);
        // Opened again, the newest is selected.
        QVERIFY(open_history());
        QCOMPARE(list()->currentIndex().row(), 12);
    }

    /**
     * @brief Rows: the keys typed before, those after, the row taken (0 the oldest), how, and
     *        what the display then shows.
     */
    void take_result_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter on the newest") << "12+3=4" << 0 << "enter"
                                             << "15";
        QTest::newRow("double click") << "12+3=5!9" << 0 << "double click"
                                      << "15";
        QTest::newRow("Enter after an operator starts the operand") << "12+3=2+" << 0 << "enter"
                                                                    << "15";
        QTest::newRow("Enter on an error changes nothing") << "5/0=7" << 0 << "enter"
                                                           << "7";
        QTest::newRow("1.234 stays 1.234") << "1.234*1=8" << 0 << "enter"
                                           << "1.234";
    }

    /// @brief Enter or a double click takes the row's result into the calculator as a paste
    ///        does, and gives the keyboard back to it.
    void take_result() {
        QFETCH(QString, before);
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        type(before);
        QVERIFY(open_history());
        const QModelIndex index = list()->model()->index(row, 0);
        list()->setCurrentIndex(index);
        if (how == u"enter") {
            QTest::keyClick(list(), Qt::Key_Return);
        } else {
            // A double click is a click and then the second press.
            const QPoint at = list()->visualRect(index).center();
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QCOMPARE(this->shown(), shown);
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QVERIFY(window->isVisible());
        // A paste completes no calculation; "+ 1 =" after it is a calculation of its own.
        if (shown == u"15" && before.endsWith(u'+')) {
            type(QStringLiteral("="));
            QCOMPARE(this->shown(), QStringLiteral("17"));
        }
    }

    /// @brief Ctrl+C copies the selected row's result; the row's menu copies it or its line.
    void copy() {
        type(QStringLiteral("12+3=5!"));
        QVERIFY(open_history());
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("120"));

        const QModelIndex first = list()->model()->index(0, 0);
        for (const auto& [entry, copied] :
             {std::pair{QStringLiteral("Copy calculation"), QStringLiteral("12 + 3 = 15")},
              std::pair{QStringLiteral("Copy result"), QStringLiteral("15")}}) {
            QGuiApplication::clipboard()->clear();
            QStringList entries;
            QTimer::singleShot(0, this, [&, entry = entry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* action : menu->actions()) {
                    entries << action->text();
                    if (action->text() == entry)
                        menu->setActiveAction(action);
                }
                QTest::keyClick(menu, Qt::Key_Return);
            });
            const QPoint at = list()->visualRect(first).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                    list()->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list()->viewport(), &event);
            QCOMPARE(entries, QStringList({QStringLiteral("Copy result"),
                                           QStringLiteral("Copy calculation")}));
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        }
        // The menu's row is the selected one now, and Ctrl+C still works once it is closed.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("15"));
    }

    /**
     * @brief Clear empties the list and the file, and leaves the focus on the list, which a
     *        screen reader then reads as "History cleared"; opened again, "History is empty".
     */
    void clear() {
        type(QStringLiteral("12+3=5!"));
        QVERIFY(open_history());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list());
        QCOMPARE(accessible->text(QAccessible::Description), QString());
        auto* clear = window->findChild<QPushButton*>(QStringLiteral("Clear"));
        QCOMPARE(clear->text(), QStringLiteral("Clear history"));
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Space);
        QCOMPARE(rows(), QStringList());
        QCOMPARE(QApplication::focusWidget(), list());
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("History cleared"));
        QVERIFY(!clear->isEnabled());
        // The writes of the calculations may still come before the clear's.
        const QString path =
            scratch->filePath(QStringLiteral("state/io.github.desktopcalc.calculator/history"));
        const auto file_bytes = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_COMPARE(file_bytes(), QByteArray("calculator-history 1\n"));

        QTest::keyClick(list(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(open_history());
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("History is empty"));
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        type(QStringLiteral("1+1="));
        QCOMPARE(accessible->text(QAccessible::Description), QString());
        QVERIFY(clear->isEnabled());
    }

    /// @brief The check box is on at first, and off once unchecked, after a start too.
    void keep_setting() {
        QVERIFY(open_history());
        auto* keep = window->findChild<QCheckBox*>(QStringLiteral("Keep"));
        QCOMPARE(keep->text(), QStringLiteral("Keep history after closing"));
        QVERIFY(keep->isChecked());
        QSignalSpy written(store.get(), &HistoryStore::written);
        keep->click();
        QVERIFY(written.wait(10000));
        QVERIFY(!store->keep());

        tear_down();
        build();
        QVERIFY(open_history());
        keep = window->findChild<QCheckBox*>(QStringLiteral("Keep"));
        QVERIFY(!keep->isChecked());
        QVERIFY(!store->keep());
    }

    /**
     * @brief The window opens showing ten rows; Escape hides it and gives the keyboard back;
     *        Ctrl+H brings back the same window at the size it was given.
     */
    void reopened() {
        for (int i = 0; i < 12; ++i)
            type(QStringLiteral("1+1="));
        QVERIFY(open_history());
        const QRect first_row = list()->visualRect(list()->model()->index(0, 0));
        QCOMPARE(list()->viewport()->height(), 10 * first_row.height());
        // The newest row is in view.
        QVERIFY(
            list()->viewport()->rect().contains(list()->visualRect(list()->model()->index(11, 0))));

        window->resize(window->width() + 40, window->height() + 60);
        const QSize size = window->size();
        QTest::keyClick(list(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(view.get()));

        QVERIFY(open_history());
        QCOMPARE(window->size(), size);
        int history_windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            history_windows += top->windowTitle() == u"History" ? 1 : 0;
        QCOMPARE(history_windows, 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("History"));
        QVERIFY(!window->isModal());
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
