// SPDX-License-Identifier: MIT
/**
 * @file test_orca_history.cpp
 * @brief The real calculator's History window under the Orca screen reader: each entry read
 *        as its calculation in words, and what Orca says when the window opens empty and after
 *        Clear.
 *
 * Run under xvfb-run in the tests' accessibility session, as test_orca_speech is: Orca is
 * started through the session's script with its debug log on a terminal, and the test waits
 * for the `SPEECH OUTPUT: '…'` lines it writes for every utterance.
 */
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "orca_testing.h"
#include "process_testing.h"
#include "x11_window.h"

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;
using orca_testing::run_xdotool;
using orca_testing::WAIT;
using orca_testing::WAIT_MS;
using orca_testing::words;
using process_testing::stop;
using x11_testing::DisplayPtr;

} // namespace

/**
 * @brief End-to-end tests of what Orca says in the History window.
 */
class TestOrcaHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Starts Orca, then the calculator with an empty history of its own, focused.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        QVERIFY2(QDBusConnection::sessionBus().isConnected() &&
                     qEnvironmentVariableIsSet("A11Y_SESSION_SCRIPT"),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        _display.reset(XOpenDisplay(nullptr));
        QVERIFY2(_display, "cannot open the X display");
        QVERIFY(_scratch.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        env.remove(QStringLiteral("NO_AT_BRIDGE"));
        _orca.setProcessEnvironment(env);
        env.insert(QStringLiteral("XDG_STATE_HOME"), _scratch.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _scratch.filePath(QStringLiteral("config")));
        _calculator.setProcessEnvironment(env);
        for (QProcess* process : {&_orca, &_calculator}) {
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->setStandardOutputFile(QProcess::nullDevice());
        }
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                             QStringLiteral("org.a11y.Bus"));
                     },
                     WAIT_MS),
                 "the accessibility bus did not appear");
        QVERIFY(_log_terminal.open(_log));
        QVERIFY(start_orca());
        QVERIFY(start_calculator());
    }

    /// @brief Closes the calculator, stops Orca and keeps its log.
    void cleanupTestCase() {
        const bool closed = orca_testing::close_calculator(_display.get(), _window, _calculator);
        for (QProcess* process : {&_calculator, &_orca})
            stop(*process);
        QFile saved(QStringLiteral("orca-history-debug.log"));
        if (saved.open(QIODevice::WriteOnly))
            saved.write(_log);
        QVERIFY2(closed, "the calculator did not end with exit code 0 when its window was closed");
    }

    /**
     * @brief With nothing calculated, Ctrl+H opens the window and Orca says the history is
     *        empty, once; Escape gives the calculator the focus back.
     */
    void empty() {
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key ctrl+h")));
        QVERIFY2(wait_for_utterance(mark, QStringLiteral("History is empty")),
                 qPrintable(spoken_since(mark)));
        QCOMPARE(count_utterances(mark, QStringLiteral("History is empty")), 1);
        leave_history();
    }

    /**
     * @brief Rows, run in order: X key names typed in the History window after two
     *        calculations, and the entry Orca then reads, its operation in words.
     */
    void entries_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("Ctrl+H opens at the newest")
            << words("ctrl+h") << QStringLiteral("5 factorial equals 120");
        QTest::newRow("Up") << words("Up") << QStringLiteral("12 plus 3 equals 15");
        QTest::newRow("Down") << words("Down") << QStringLiteral("5 factorial equals 120");
    }

    /// @brief Orca reads the focused entry by its spoken form, once, as the window opens and as
    ///        the user arrows through.
    void entries() {
        QFETCH(QStringList, keys);
        QFETCH(QString, spoken);
        if (QTest::currentDataTag() == QByteArrayLiteral("Ctrl+H opens at the newest")) {
            const qsizetype mark = _log.size();
            QVERIFY(run_xdotool(words("key --delay 150 1 2 plus 3 Return 5 exclam")));
            QVERIFY2(wait_for_utterance(mark, QStringLiteral("120")),
                     qPrintable(spoken_since(mark)));
            // The hidden window's new rows are not presented over the calculator's results.
            QVERIFY2(count_utterances(mark, QStringLiteral("equals")) == 0,
                     qPrintable(spoken_since(mark)));
        }
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key") + keys));
        QVERIFY2(wait_for_utterance(mark, spoken), qPrintable(spoken_since(mark)));
        QCOMPARE(count_utterances(mark, spoken), 1);
    }

    /// @brief Clear moves the focus to the emptied list, and Orca says "History cleared", once.
    void cleared() {
        const qsizetype mark = _log.size();
        // The list, the check box, the button.
        QVERIFY(run_xdotool(words("key --delay 300 Tab Tab")));
        QVERIFY2(wait_for_utterance(mark, QStringLiteral("Clear history")),
                 qPrintable(spoken_since(mark)));
        const qsizetype pressed = _log.size();
        QVERIFY(run_xdotool(words("key space")));
        QVERIFY2(wait_for_utterance(pressed, QStringLiteral("History cleared")),
                 qPrintable(spoken_since(pressed)));
        QCOMPARE(count_utterances(pressed, QStringLiteral("History cleared")), 1);
        leave_history();
    }

private:
    /// @brief Escape in the History window: Orca presents the calculator again.
    void leave_history() {
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key Escape")));
        QVERIFY2(wait_for_utterance(mark, QStringLiteral("Calculator")),
                 qPrintable(spoken_since(mark)));
    }

    /// @brief Starts Orca on the log terminal and waits until it is on.
    bool start_orca() {
        const QByteArray on = QByteArrayLiteral("SPEECH OUTPUT: 'Screen reader on.'");
        // Orca ends at once while another Orca of the same user runs anywhere on the
        // machine; it is started again once that one ends.
        const bool started = QTest::qWaitFor(
            [&] {
                if (_orca.state() == QProcess::NotRunning) {
                    _orca.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"),
                                {QStringLiteral("orca"),
                                 QStringLiteral("--debug-file=") +
                                     QString::fromLocal8Bit(_log_terminal.terminal())});
                    if (!_orca.waitForStarted())
                        return false;
                }
                return _log.contains(on);
            },
            4 * WAIT_MS);
        if (!started)
            qWarning("Orca did not start");
        return started;
    }

    /// @brief Starts the calculator and gives its window the focus; true once Orca presents it.
    bool start_calculator() {
        const qsizetype mark = _log.size();
        _calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        if (!_calculator.waitForStarted())
            return false;
        _window =
            x11_testing::wait_for_mapped_window(_display.get(), "Calculator", WAIT).value_or(0);
        if (_window == 0)
            return false;
        // A focus change Orca missed, on a busy machine, is made once more.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0)
                x11_testing::focus_window(_display.get(), PointerRoot);
            x11_testing::focus_window(_display.get(), _window);
            if (QTest::qWaitFor(
                    [&] { return count_utterances(mark, QStringLiteral("Calculator")); },
                    WAIT_MS / 3))
                return true;
        }
        qWarning("Orca did not present the calculator: %s", qPrintable(spoken_since(mark)));
        return false;
    }

    /// @brief How many of Orca's utterances since log offset @p mark hold @p text.
    int count_utterances(qsizetype mark, const QString& text) const {
        static constexpr QByteArrayView prefix = "SPEECH OUTPUT: '";
        int found = 0;
        for (const QByteArray& line : _log.mid(mark).split('\n'))
            if (const qsizetype at = line.indexOf(prefix); at >= 0)
                found += line.mid(at + prefix.size()).contains(text.toUtf8()) ? 1 : 0;
        return found;
    }

    /// @brief Waits until an utterance since log offset @p mark holds @p text.
    bool wait_for_utterance(qsizetype mark, const QString& text) {
        return QTest::qWaitFor([&] { return count_utterances(mark, text) > 0; }, WAIT_MS);
    }

    /// @brief Every utterance since @p mark, for a failure message.
    QString spoken_since(qsizetype mark) const { return orca_testing::spoken_since(_log, mark); }

    DisplayPtr _display;
    QTemporaryDir _scratch;
    Window _window = 0;
    QProcess _orca, _calculator;
    orca_testing::OrcaLog _log_terminal;
    QByteArray _log;
};

QTEST_GUILESS_MAIN(TestOrcaHistory)
#include "test_orca_history.moc"
