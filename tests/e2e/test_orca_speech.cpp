// SPDX-License-Identifier: MIT
/**
 * @file test_orca_speech.cpp
 * @brief The real calculator under the Orca screen reader: what Orca says after keys and clicks.
 *
 * Run under xvfb-run in the tests' accessibility session (scripts/a11y-session.sh:
 * a private D-Bus session with the AT-SPI bus and its registry, a scratch home).
 * The test starts Orca, through the session's script, with a debug log, and the
 * calculator: Orca first, or with ORCA_TEST_CALCULATOR_FIRST=1 the calculator
 * first, as when a user turns the screen reader on while the calculator is
 * open. It types and clicks with xdotool and waits for the
 * `SPEECH OUTPUT: '…'` lines Orca writes for every utterance. Orca is set up
 * to use no speech server, so the lines come whether or not a voice
 * (espeak-ng) is installed. Then the calculator is started again in German and
 * Orca's flat review reads every key by its German name. Last, Orca is killed
 * and started again, frozen, and the AT-SPI registry frozen and killed, while
 * keys are typed; and the calculator is started again while the AT-SPI bus
 * itself is frozen.
 */
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "orca_testing.h"
#include "process_testing.h"
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using orca_testing::run_xdotool;
using orca_testing::WAIT;
using orca_testing::WAIT_MS;
using orca_testing::words;
using process_testing::ProcessFreeze;
using process_testing::stop;
using process_testing::wait_finished;

using x11_testing::DisplayPtr;
using x11_testing::find_mapped_window;
using x11_testing::wait_for_mapped_window;

/**
 * @brief Centre of a grid key in window coordinates, from the window's fixed layout.
 * @param row grid row, 1 to 5 (row 0 holds the display and backspace)
 * @param col grid column, 0 to 4
 * @note 460 × 590 window, 14 px margins, 9 px spacing, five equal columns; the top
 *       row is 82 px high and the five button rows share the rest equally.
 */
QPoint key_centre(int row, int col) {
    constexpr double col_width = (460 - 2 * 14 - 4 * 9) / 5.0;
    constexpr double row_height = (590 - 2 * 14 - 5 * 9 - 82) / 5.0;
    const double x = 14 + col * (col_width + 9) + col_width / 2;
    const double y = 14 + 82 + 9 + (row - 1) * (row_height + 9) + row_height / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
}

} // namespace

/**
 * @brief End-to-end tests of what Orca says while the calculator is used.
 */
class TestOrcaSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Checks the session's accessibility bus and registry, starts Orca and the calculator
    ///        in the order asked for, and focuses the window.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        QVERIFY2(QDBusConnection::sessionBus().isConnected() &&
                     qEnvironmentVariableIsSet("A11Y_SESSION_SCRIPT"),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        _display.reset(XOpenDisplay(nullptr));
        QVERIFY2(_display, "cannot open the X display");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        env.remove(QStringLiteral("NO_AT_BRIDGE"));
        for (QProcess* process : {&_orca, &_calculator}) {
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->setStandardOutputFile(QProcess::nullDevice());
        }

        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                             QStringLiteral("org.a11y.Bus"));
                     },
                     std::chrono::milliseconds(WAIT).count()),
                 "the accessibility bus did not appear");
        QVERIFY2(registry_pid() > 0, "the AT-SPI registry did not appear");

        QVERIFY(read_orca_version());
        QVERIFY(_log_terminal.open(_log));
        if (qEnvironmentVariableIntValue("ORCA_TEST_CALCULATOR_FIRST") == 1) {
            QVERIFY(start_calculator());
            QVERIFY(start_orca());
        } else {
            QVERIFY(start_orca());
            QVERIFY(start_calculator());
        }
    }

    /// @brief Closes the calculator like a window manager, stops the rest, checks the exit was 0.
    void cleanupTestCase() {
        const bool closed = close_calculator();
        // Everything is stopped before any check can end this function early.
        for (QProcess* process : {&_calculator, &_orca})
            stop(*process);
        QFile saved(QStringLiteral("orca-debug.log"));
        if (saved.open(QIODevice::WriteOnly))
            saved.write(_log);
        QVERIFY2(closed, "the calculator did not end with exit code 0 when its window was closed");
    }

    /// @brief Fails a step at once when an earlier one left the session without its precondition.
    void init() {
        if (!_broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("not run: the step %1 failed").arg(_broken)));
    }

    /**
     * @brief Remembers a failed step that changes the session (a dialog, a program or Orca
     *        started again): every later step would wait out its deadline for nothing.
     */
    void cleanup() {
        static const QStringList changes_session{QStringLiteral("help_dialog"),
                                                 QStringLiteral("german_calculator"),
                                                 QStringLiteral("orca_killed_and_started_again")};
        if (_broken.isEmpty() && QTest::currentTestFailed() &&
            changes_session.contains(QLatin1String(QTest::currentTestFunction())))
            _broken = QLatin1String(QTest::currentTestFunction());
    }

    /**
     * @brief Rows, run in order from the start: X key names typed on the keyboard, the display
     *        text, and its spoken form (empty where the last key changes no display).
     */
    void braille_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("5 / 2 Enter")
            << words("5 slash 2 Return") << QStringLiteral("2.5") << QStringLiteral("2 point 5");
        QTest::newRow("16 r 4") << words("1 6 r 4") << QStringLiteral("⁴√16")
                                << QStringLiteral("fourth root of 16");
        QTest::newRow("root entry evaluated")
            << words("Return") << QStringLiteral("2") << QStringLiteral("2");
        // The result equals the entry before it: the display's text does not change, and the
        // result is said all the same.
        QTest::newRow("1 * 5 Enter")
            << words("1 asterisk 5 Return") << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("operator after an entry")
            << words("7 plus") << QStringLiteral("7") << QString();
        QTest::newRow("3 Enter") << words("3 Return") << QStringLiteral("10")
                                 << QStringLiteral("10");
    }

    /**
     * @brief After the keys, the braille line holds the display's text as shown, where Orca
     *        brailles the display (43); Orca 48 brailles the announcement's words.
     * @note Orca 48 presents an announcement with presentMessage(), which speaks the words and
     *       flashes the same words on the braille display; a key pressed then ends the flash
     *       and shows the line Orca made when the window took the focus ("Calculator 0"),
     *       since it brailles no text event of an object that cannot be edited. The row of an
     *       operator, which makes no announcement, therefore has nothing to check there.
     */
    void braille() {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key --delay 150") + keys));
        // Orca echoes a key before it has the events the key causes: what it says of the
        // display after the last key's echo is the last key's doing.
        const QList<QByteArray> echoes = speech_lines(key_echo(keys.constLast()));
        qsizetype echoed = -1;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QByteArray& echo : echoes)
                             echoed = std::max(echoed, _log.indexOf(echo, mark));
                         return echoed >= 0;
                     },
                     std::chrono::milliseconds(WAIT).count()),
                 qPrintable(spoken_since(mark)));
        if (!spoken.isEmpty())
            QVERIFY2(wait_for_speech(echoed, spoken), qPrintable(spoken_since(mark)));
        if (_orca_major >= 45 && spoken.isEmpty())
            QSKIP("Orca 48 shows the window's line of its last focus change here");
        const QString brailled = braille_of(shown, spoken);
        QVERIFY2(wait_for_braille(brailled),
                 qPrintable(QStringLiteral("the braille line does not hold '%1': '%2'")
                                .arg(brailled, braille_line())));
        // Said once after the last key, by either Orca: never by two events.
        if (!spoken.isEmpty())
            QCOMPARE(_log.mid(echoed).count(speech_line(spoken) + '\''), 1);
    }

    /**
     * @brief Rows, run in order: X key names typed on the keyboard, the display text, and its
     *        spoken form, which Orca says.
     */
    void keyboard_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("1 2 + 3 Enter")
            << words("1 2 plus 3 Return") << QStringLiteral("15") << QStringLiteral("15");
        QTest::newRow("5 / 0 Enter")
            << words("5 slash 0 Return") << QStringLiteral("Err - divide by zero")
            << QStringLiteral("error, divide by zero");
        QTest::newRow("1 / 4000000 Enter")
            << words("1 slash 4 0 0 0 0 0 0 Return") << QStringLiteral("2.5e-07")
            << QStringLiteral("2 point 5 times ten to the minus 7");
        QTest::newRow("16 r 4") << words("1 6 r 4") << QStringLiteral("⁴√16")
                                << QStringLiteral("fourth root of 16");
        QTest::newRow("root entry evaluated")
            << words("Return") << QStringLiteral("2") << QStringLiteral("2");
        QTest::newRow("fresh digit after a result")
            << words("4") << QStringLiteral("4") << QStringLiteral("4");
        QTest::newRow("2 Backspace")
            << words("2 BackSpace") << QStringLiteral("4") << QStringLiteral("4");
    }

    /// @brief After the keys, Orca speaks exactly the new display's spoken form, with nothing
    ///        prefixed (Orca 43 the display's description, Orca 48 the window's announcement),
    ///        and the braille line shows the display.
    void keyboard() {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key --delay 150") + keys));
        QVERIFY2(wait_for_speech(mark, spoken), qPrintable(QStringLiteral("Orca never said '%1'; "
                                                                          "it said: %2")
                                                               .arg(spoken, spoken_since(mark))));
        const QString brailled = braille_of(shown, spoken);
        QVERIFY2(wait_for_braille(brailled),
                 qPrintable(QStringLiteral("the braille line does not hold '%1': '%2'")
                                .arg(brailled, braille_line())));
    }

    /// @brief Rows, run in order: grid cells clicked with the mouse, and what Orca then says.
    void mouse_click_data() {
        QTest::addColumn<QList<QPoint>>("cells");
        QTest::addColumn<QString>("spoken");
        // Cells are (column, row): + is (4, 2), 9 is (3, 2), = is (4, 4), 6 is (3, 3).
        QTest::newRow("+ 9 =") << QList<QPoint>{{4, 2}, {3, 2}, {4, 4}} << QStringLiteral("13");
        QTest::newRow("fresh digit after a result") << QList<QPoint>{{3, 3}} << QStringLiteral("6");
    }

    /// @brief A mouse click on a key makes Orca speak the new display text; focus stays put.
    void mouse_click() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(QString, spoken);
        const qsizetype mark = _log.size();
        for (const QPoint& cell : cells) {
            const QPoint at = key_centre(cell.y(), cell.x());
            const QString where = QStringLiteral("mousemove --window %1 %2 %3 click 1")
                                      .arg(_window)
                                      .arg(at.x())
                                      .arg(at.y());
            QVERIFY(run_xdotool(where.split(u' ')));
        }
        QVERIFY2(wait_for_speech(mark, spoken), qPrintable(QStringLiteral("Orca never said '%1'; "
                                                                          "it said: %2")
                                                               .arg(spoken, spoken_since(mark))));
    }

    /// @brief After the clicks the window still has the keys: a typed digit extends the entry.
    void keys_after_a_click() {
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key 1")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("61")), qPrintable(spoken_since(mark)));
    }

    /// @brief F1 opens the help, Orca reads it; once closed, the window has focus and keys again.
    void help_dialog() {
        qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key F1")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("alert Keyboard Shortcuts & Usage.")),
                 qPrintable(spoken_since(mark)));
        QVERIFY2(wait_for_speech_starting(mark, QStringLiteral("Digits: 0-9")),
                 qPrintable(spoken_since(mark)));
        // Orca 43 names the role "push button", Orca 48 "button".
        QVERIFY2(wait_for_speech(mark,
                                 {QStringLiteral("OK push button."), QStringLiteral("OK button.")}),
                 qPrintable(spoken_since(mark)));

        mark = _log.size();
        // OK is pressed through its AT-SPI action. With Return, Qt 6.4's AT-SPI bridge
        // keeps the key's release for the registry and, finding the dialog gone when
        // the answer comes, never frees the event: a leak in Qt that the sanitizer
        // build would report.
        QVERIFY(press_by_action({QStringLiteral("OK")}));
        QVERIFY(QTest::qWaitFor(
            [this] { return !find_mapped_window(_display.get(), "Keyboard Shortcuts & Usage"); },
            std::chrono::milliseconds(WAIT).count()));
        // A window manager gives the focus back to the window the dialog belonged to.
        focus_window();
        // The window itself has the focus again (a focused button would be presented instead).
        QVERIFY2(wait_for_speech(mark, QStringLiteral("Calculator.")),
                 qPrintable(spoken_since(mark)));
        mark = _log.size();
        // Return leaves the entry 61 of the clicks as it is, and 8 extends it.
        QVERIFY(run_xdotool(words("key Return 8")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("618")), qPrintable(spoken_since(mark)));
    }

    /**
     * @brief Rows, run in order: a number pasted with Ctrl+V or X key names typed, the display
     *        text, and its spoken form; from the end of the help dialog's steps.
     * @note -1e200 times 1e200 is beyond the range of a real, so the second × shows "-∞";
     *       = then commits that, which is an overflow.
     */
    void minus_infinity_data() { infinity_rows(); }

    /// @brief Orca says an exponent, "-∞" and an error in words.
    void minus_infinity() { paste_or_type(); }

    /// @brief A number pasted with Ctrl+V from another program's clipboard is spoken too.
    void paste() {
        const qsizetype mark = _log.size();
        QVERIFY(paste_text(QByteArrayLiteral("-2.5e3")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("minus 2 point 5 times ten to the 3")),
                 qPrintable(spoken_since(mark)));
    }

    /// @brief Keys pressed through their AT-SPI actions, as a switch or voice client would.
    void atspi_actions() {
        const qsizetype mark = _log.size();
        // The entry -2.5e3 pasted before, times 2. This runs last: it presses no key on the
        // keyboard, whose events Qt 6.4's bridge holds for the registry's answer and never
        // frees when the program ends before it comes.
        QVERIFY(press_by_action(words("Multiply 2 Equals")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("minus 5000")),
                 qPrintable(spoken_since(mark)));
    }

    /// @brief The calculator started again in German; Orca presents its window by the same title.
    void german_calculator() {
        QVERIFY2(close_calculator(), "the calculator did not end with exit code 0");
        QVERIFY(start_calculator(QStringLiteral("de_DE.UTF-8")));
    }

    /**
     * @brief Rows, run in order: Orca's flat review keys, and the line of the German window
     *        that Orca then reads.
     * @note KP_Up reads the current line, KP_Page_Up the next one. A line holds the items
     *       whose extents share a row: + and = span two rows, so each is a line of its own.
     */
    void flat_review_in_german_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("spoken");
        const QString next = QStringLiteral("KP_Page_Up");
        QTest::newRow("display") << QStringLiteral("KP_Up") << QStringLiteral("Anzeige Rücktaste");
        QTest::newRow("help key") << next << QStringLiteral("Tastenkürzel");
        QTest::newRow("first row")
            << next << QStringLiteral("Multiplizieren Dividieren Subtrahieren Kosinus Sinus");
        QTest::newRow("second row") << next << QStringLiteral("Fakultät 7 8 9");
        QTest::newRow("plus") << next << QStringLiteral("Addieren");
        QTest::newRow("third row")
            << next << QStringLiteral("Quadratwurzel oder n-te Wurzel 4 5 6");
        QTest::newRow("fourth row") << next << QStringLiteral("Potenz 1 2 3");
        QTest::newRow("equals") << next << QStringLiteral("Ist gleich");
        QTest::newRow("last row") << next << QStringLiteral("Logarithmus 0 Dezimaltrennzeichen");
    }

    /**
     * @brief Orca reads every key of the German window by its German name.
     * @note Keys never take the focus, so their names are read as a user who cannot see the
     *       screen reads them: with Orca's flat review, a line of the window at a time. Orca
     *       itself stays in English; the slots after this one use the German calculator,
     *       whose display texts are the same.
     */
    void flat_review_in_german() {
        QFETCH(QString, key);
        QFETCH(QString, spoken);
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool({QStringLiteral("key"), key}));
        QVERIFY2(wait_for_speech(mark, spoken), qPrintable(QStringLiteral("Orca never said '%1'; "
                                                                          "it said: %2")
                                                               .arg(spoken, spoken_since(mark))));
    }

    /**
     * @brief Rows, run in order: the German calculator's displays of @ref minus_infinity and a
     *        root being entered, and their German spoken forms.
     */
    void spoken_in_german_data() {
        infinity_rows({QStringLiteral("minus 1 mal zehn hoch 200"),
                       QStringLiteral("1 mal zehn hoch 200"), QStringLiteral("minus unendlich"),
                       QStringLiteral("Fehler, Überlauf")});
        QTest::newRow("16 r 4") << QByteArray() << words("1 6 r 4") << QStringLiteral("⁴√16")
                                << QStringLiteral("vierte Wurzel aus 16");
        QTest::newRow("root entry evaluated")
            << QByteArray() << words("Return") << QStringLiteral("2") << QStringLiteral("2");
    }

    /// @brief The German calculator's displays are said in German words; Orca stays English.
    void spoken_in_german() { paste_or_type(); }

    /// @brief Orca killed mid-run: keys still work; started again, it speaks the results again.
    void orca_killed_and_started_again() {
        _orca.kill();
        QVERIFY(wait_finished(_orca, WAIT));
        QVERIFY(run_xdotool(words("key --delay 50 7 plus 8 Return")));
        QVERIFY2(display_shows(QStringLiteral("15")), qPrintable(_copied));
        QVERIFY(start_orca());
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key --delay 150 1 2 plus 3 Return")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("15")), qPrintable(spoken_since(mark)));
    }

    /// @brief Orca frozen: every key still reaches the display; once it runs again, it speaks.
    void orca_frozen() {
        keys_while_frozen(static_cast<pid_t>(_orca.processId()), "key --delay 50 4 2 plus 1 Return",
                          QStringLiteral("43"), "key --delay 150 2 asterisk 3 Return",
                          QStringLiteral("6"));
    }

    /// @brief The AT-SPI registry frozen: no key is lost; once it runs again, Orca speaks.
    void registry_frozen() {
        const pid_t registry = registry_pid();
        QVERIFY(registry > 0);
        keys_while_frozen(registry, "key --delay 50 9 9 plus 1 Return", QStringLiteral("100"),
                          "key --delay 150 5 plus 5 Return", QStringLiteral("10"));
    }

    /// @brief The AT-SPI registry gone for good: the calculator keeps every key.
    void registry_gone() {
        const pid_t registry = registry_pid();
        QVERIFY(registry > 0);
        QVERIFY(::kill(registry, SIGKILL) == 0);
        QVERIFY(QTest::qWaitFor([&] { return has_ended(registry); },
                                std::chrono::milliseconds(WAIT).count()));
        QVERIFY(run_xdotool(words("key --delay 50 3 plus 4 Return")));
        QVERIFY2(display_shows(QStringLiteral("7")), qPrintable(_copied));
        // Qt's bridge holds each key until the registry answers or 100 ms pass, and a key
        // still held when the program ends is never freed: a leak the sanitizer build
        // reports. A registry started again by D-Bus activation may take longer than that
        // to answer, so the last keys before the window closes go to one that answers.
        QVERIFY(registry_pid() > 0);
        QVERIFY2(display_shows(QStringLiteral("7")), qPrintable(_copied));
    }

    /**
     * @brief Rows: the daemon frozen while the calculator starts, by the session script's
     *        name, and whether the X root window names the AT-SPI bus (AT_SPI_BUS, as the
     *        bus launcher of a GNOME, MATE or Xfce session on X11 sets it).
     */
    void frozen_at_start_data() {
        QTest::addColumn<QByteArray>("daemon");
        QTest::addColumn<bool>("root_window_address");
        QTest::newRow("AT-SPI registry") << QByteArrayLiteral("registry-pid") << false;
        QTest::newRow("AT-SPI bus") << QByteArrayLiteral("bus-pid") << false;
        QTest::newRow("AT-SPI registry, root-window address")
            << QByteArrayLiteral("registry-pid") << true;
        QTest::newRow("AT-SPI bus, root-window address") << QByteArrayLiteral("bus-pid") << true;
    }

    /**
     * @brief The calculator started while the AT-SPI registry or the whole bus is frozen, with
     *        Orca on (the bus's status says so): its window comes at once and takes every key
     *        while the daemon stays frozen, and the calculator says once on stderr that
     *        assistive technologies will not find it. Started again once the daemon runs,
     *        it is found and Orca speaks a result.
     * @note Qt's bridge would connect to the bus and register with the registry on the GUI
     *       thread, as the window is built, and wait there for as long as they are frozen.
     */
    void frozen_at_start() {
        QFETCH(QByteArray, daemon);
        QFETCH(bool, root_window_address);
        QVERIFY2(close_calculator(), "the calculator did not end with exit code 0");
        const Atom at_spi_bus = XInternAtom(_display.get(), "AT_SPI_BUS", False);
        const Window root = DefaultRootWindow(_display.get());
        if (root_window_address) {
            const QByteArray address = atspi_bus_address();
            QVERIFY2(!address.isEmpty(), "the session bus did not tell the AT-SPI bus's address");
            XChangeProperty(_display.get(), root, at_spi_bus, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(address.constData()),
                            static_cast<int>(address.size()));
            XSync(_display.get(), False);
        }
        const pid_t pid = session_pid(daemon.constData());
        QVERIFY(pid > 0);
        ProcessFreeze frozen(pid);
        QVERIFY(frozen.ok());
        QElapsedTimer clock;
        clock.start();
        _calculator.setProcessChannelMode(QProcess::SeparateChannels);
        _calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        _window = wait_for_mapped_window(_display.get(), "Calculator", WAIT).value_or(0);
        const bool mapped = _window != 0;
        const qint64 shown_after = clock.elapsed();
        bool typed = false, shown = false;
        if (mapped) {
            focus_window();
            typed = run_xdotool(words("key --delay 50 2 plus 2 Return"));
            shown = typed && display_shows(QStringLiteral("4"));
        }
        frozen.thaw();
        XDeleteProperty(_display.get(), root, at_spi_bus);
        XSync(_display.get(), False);
        QVERIFY2(mapped, "no mapped window titled Calculator");
        // A bound far below the 25 s QtDBus waits for an answer.
        QCOMPARE_LT(shown_after, 1000);
        QVERIFY(typed);
        QVERIFY2(shown, qPrintable(_copied));

        const bool closed = close_calculator();
        const QByteArray errors = _calculator.readAllStandardError();
        _calculator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QVERIFY2(closed, "the calculator did not end with exit code 0");
        QCOMPARE(errors.count("assistive technologies will not find this window"), 1);

        // Started again once the daemon answers, the calculator is found and heard.
        QVERIFY(start_calculator());
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words("key --delay 150 1 plus 2 Return")));
        QVERIFY2(wait_for_speech(mark, QStringLiteral("3")), qPrintable(spoken_since(mark)));
    }

private:
    /// @brief @ref orca_testing::display_shows, keeping what was read in @ref _copied.
    bool display_shows(const QString& text) { return orca_testing::display_shows(text, _copied); }

    /// @brief @ref orca_testing::paste_text, keeping what was read back in @ref _copied.
    bool paste_text(const QByteArray& text) { return orca_testing::paste_text(text, _copied); }

    /// @brief Every utterance of Orca's log since offset @p mark, for failure messages.
    [[nodiscard]] QString spoken_since(qsizetype mark) const {
        return orca_testing::spoken_since(_log, mark);
    }

    /**
     * @brief What the braille line holds once Orca has spoken a display: the display's text
     *        @p shown with Orca 43, which brailles the display; the announcement's words
     *        @p spoken with Orca 45 and later, which flash them as they speak them.
     */
    [[nodiscard]] QString braille_of(const QString& shown, const QString& spoken) const {
        return _orca_major >= 45 ? spoken : shown;
    }

    /// @brief Reads the major version of the Orca the session runs ("43.1" gives 43).
    bool read_orca_version() {
        QProcess orca;
        orca.start(QStringLiteral("orca"), {QStringLiteral("--version")});
        if (!wait_finished(orca, WAIT) || orca.exitCode() != 0)
            return false;
        const QString version = QString::fromUtf8(orca.readAllStandardOutput()).trimmed();
        // "43.1" (Orca 43), "Orca version 48.1, AT-SPI2 version: 2.56.2" (Orca 48).
        const QRegularExpressionMatch number =
            QRegularExpression(QStringLiteral("(\\d+)\\.\\d+")).match(version);
        bool ok = false;
        _orca_major = number.captured(1).toInt(&ok);
        if (!ok)
            qWarning("unexpected orca --version: %s", qPrintable(version));
        return ok;
    }

    /**
     * @brief The rows of @ref minus_infinity: pasted text or keys, the display, its spoken form.
     * @param spoken the four displays' spoken forms in the calculator's language; English
     *        when not given
     */
    static void infinity_rows(const QStringList& spoken = {
                                  QStringLiteral("minus 1 times ten to the 200"),
                                  QStringLiteral("1 times ten to the 200"),
                                  QStringLiteral("minus infinity"),
                                  QStringLiteral("error, overflow")}) {
        QTest::addColumn<QByteArray>("pasted");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("paste -1e200") << QByteArrayLiteral("-1e200") << QStringList()
                                      << QStringLiteral("-1e200") << spoken.at(0);
        // The operator itself changes no display, so Orca says only its key's name.
        QTest::newRow("*, paste 1e200") << QByteArrayLiteral("1e200") << words("asterisk")
                                        << QStringLiteral("1e200") << spoken.at(1);
        QTest::newRow("*") << QByteArray() << words("asterisk") << QStringLiteral("-∞")
                           << spoken.at(2);
        QTest::newRow("Enter") << QByteArray() << words("Return")
                               << QStringLiteral("Err - overflow") << spoken.at(3);
    }

    /// @brief Types a row's keys, then pastes its text, and waits for what Orca says then.
    void paste_or_type() {
        QFETCH(QByteArray, pasted);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        const qsizetype mark = _log.size();
        if (!keys.isEmpty())
            QVERIFY(run_xdotool(words("key --delay 150") + keys));
        if (!pasted.isEmpty())
            QVERIFY(paste_text(pasted));
        QVERIFY2(wait_for_speech(mark, spoken), qPrintable(QStringLiteral("Orca never said '%1'; "
                                                                          "it said: %2")
                                                               .arg(spoken, spoken_since(mark))));
        const QString brailled = braille_of(shown, spoken);
        // Orca 48's flash of the words ends at the next key, and a paste is read back with
        // Copy (Ctrl+C): there the flash has been shown, and may be over.
        if (_orca_major >= 45 && !pasted.isEmpty()) {
            // Orca logs the flash just after the speech.
            QVERIFY2(QTest::qWaitFor([&] { return brailled_since(mark, brailled); }, WAIT_MS),
                     qPrintable(QStringLiteral("no braille line held '%1'; the last: '%2'")
                                    .arg(brailled, braille_line())));
            return;
        }
        QVERIFY2(wait_for_braille(brailled),
                 qPrintable(QStringLiteral("the braille line does not hold '%1': '%2'")
                                .arg(brailled, braille_line())));
    }

    /**
     * @brief Types @p keys while process @p pid is frozen (SIGSTOP), then @p keys_after once it
     *        runs again.
     * @note Every key typed while it is frozen must reach the display, which then shows
     *       @p shown; after the thaw Orca must speak @p spoken.
     */
    void keys_while_frozen(pid_t pid, const char* keys, const QString& shown,
                           const char* keys_after, const QString& spoken) {
        ProcessFreeze frozen(pid);
        QVERIFY(frozen.ok());
        const bool all_shown = run_xdotool(words(keys)) && display_shows(shown);
        frozen.thaw();
        QVERIFY2(all_shown, qPrintable(_copied));
        const qsizetype mark = _log.size();
        QVERIFY(run_xdotool(words(keys_after)));
        QVERIFY2(wait_for_speech(mark, spoken), qPrintable(spoken_since(mark)));
    }

    /// @brief Starts Orca on the log terminal and waits until it is on and has read the window.
    bool start_orca() {
        const qsizetype mark = _log.size();
        const QByteArray on = speech_line(QStringLiteral("Screen reader on.")) + '\'';
        // Orca ends at once while another Orca of the same user runs anywhere on the
        // machine (another test, another session); it is started again once that one ends.
        const bool started = QTest::qWaitFor(
            [&] {
                if (_orca.state() == QProcess::NotRunning) {
                    // The session's script writes Orca's settings and becomes Orca.
                    _orca.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"),
                                {QStringLiteral("orca"),
                                 QStringLiteral("--debug-file=") +
                                     QString::fromLocal8Bit(_log_terminal.terminal())});
                    if (!_orca.waitForStarted())
                        return false;
                }
                return _log.indexOf(on, mark) >= 0;
            },
            static_cast<int>(std::chrono::milliseconds(4 * WAIT).count()));
        if (!started) {
            qWarning("Orca did not start");
            return false;
        }
        if (_window == 0)
            return true;
        // A window manager tells a newly started screen reader which window is active by
        // the focus change it makes; here the focus leaves the window and comes back.
        x11_testing::focus_window(_display.get(), PointerRoot);
        focus_window();
        if (!wait_for_speech(mark, QStringLiteral("Calculator."))) {
            qWarning("Orca did not present the calculator: %s", qPrintable(spoken_since(mark)));
            return false;
        }
        return true;
    }

    /**
     * @brief Starts the calculator, waits for its window and gives it the input focus.
     * @param locale the calculator's LANG, when not the test's own
     */
    bool start_calculator(const QString& locale = {}) {
        const qsizetype mark = _log.size();
        if (!locale.isEmpty()) {
            QProcessEnvironment env = _calculator.processEnvironment();
            env.insert(QStringLiteral("LANG"), locale);
            _calculator.setProcessEnvironment(env);
        }
        _calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        if (!_calculator.waitForStarted())
            return false;
        _window = wait_for_mapped_window(_display.get(), "Calculator", WAIT).value_or(0);
        if (_window == 0) {
            qWarning("no mapped window titled Calculator");
            return false;
        }
        focus_window();
        if (_orca.state() == QProcess::NotRunning)
            return true;
        // A focus change Orca missed, on a busy machine, is made once more, as a user
        // would switch away and back.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) {
                x11_testing::focus_window(_display.get(), PointerRoot);
                focus_window();
            }
            if (wait_for_speech(mark, QStringLiteral("Calculator."), WAIT / 3))
                return true;
        }
        qWarning("Orca did not present the focused calculator window: %s",
                 qPrintable(spoken_since(mark)));
        return false;
    }

    /// @brief Closes the calculator as a window manager does; whether it then ended with code 0.
    bool close_calculator() {
        return orca_testing::close_calculator(_display.get(), _window, _calculator);
    }

    /// @brief Gives the window the input focus, as a window manager would (Xvfb has none).
    void focus_window() { x11_testing::focus_window(_display.get(), _window); }

    /**
     * @brief Presses the calculator's push buttons named @p names through their AT-SPI actions.
     * @return whether the pyatspi client found every button and exited 0
     */
    static bool press_by_action(const QStringList& names) {
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QStringLiteral("-c"), QStringLiteral(R"(import sys, pyatspi
app = next(a for a in pyatspi.Registry.getDesktop(0) if a and a.name == 'calculator')
keys = [k for w in app for k in pyatspi.findAllDescendants(
    w, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
for name in sys.argv[1:]:
    next(k for k in keys if k.name == name).queryAction().doAction(0)
)")} + names);
        return wait_finished(client, WAIT) && client.exitStatus() == QProcess::NormalExit &&
               client.exitCode() == 0;
    }

    /**
     * @brief The pid of the session's AT-SPI registry once it answers, or 0.
     * @note Asked through the session's script (gdbus): a connection of this process to the
     *       accessibility bus would leave an allocation of Qt's D-Bus module behind at exit,
     *       which the sanitizer build reports. A registry killed before is started again by
     *       D-Bus activation, so this is always the one that runs now.
     */
    static pid_t registry_pid() { return session_pid("registry-pid"); }

    /// @brief The AT-SPI bus's address, as the session bus's bus launcher tells it; empty on
    /// failure.
    static QByteArray atspi_bus_address() {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, static_cast<int>(std::chrono::milliseconds(WAIT).count()));
        return reply.type() == QDBusMessage::ReplyMessage
                   ? reply.arguments().value(0).toString().toUtf8()
                   : QByteArray();
    }

    /// @brief A pid the session's script reports (`registry-pid`, `bus-pid`); 0 when it fails.
    static pid_t session_pid(const char* command) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"), {QString::fromLatin1(command)});
        if (!wait_finished(script, WAIT) || script.exitStatus() != QProcess::NormalExit ||
            script.exitCode() != 0)
            return 0;
        return static_cast<pid_t>(script.readAllStandardOutput().trimmed().toInt());
    }

    /**
     * @brief Whether process @p pid has ended.
     * @note The registry is no child of this process: once killed it may stay a zombie, which
     *       has ended all the same.
     */
    static bool has_ended(pid_t pid) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return true;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("State:"))
                return line.contains('Z');
        return true;
    }

    /// @brief The log line prefix of one utterance that starts with @p text.
    static QByteArray speech_line(const QString& text) {
        return QByteArrayLiteral("SPEECH OUTPUT: '") + text.toUtf8();
    }

    /// @brief Waits up to @p timeout until Orca has said exactly one of @p texts since log
    ///        offset @p mark.
    bool wait_for_speech(qsizetype mark, const QStringList& texts,
                         std::chrono::milliseconds timeout = WAIT) {
        QList<QByteArray> lines;
        for (const QString& text : texts)
            lines << speech_line(text) + '\'';
        return QTest::qWaitFor(
            [&] {
                return std::any_of(lines.cbegin(), lines.cend(), [&](const QByteArray& line) {
                    return _log.indexOf(line, mark) >= 0;
                });
            },
            static_cast<int>(timeout.count()));
    }

    /// @brief Waits up to @p timeout until Orca has said exactly @p text since log offset @p mark.
    bool wait_for_speech(qsizetype mark, const QString& text,
                         std::chrono::milliseconds timeout = WAIT) {
        return wait_for_speech(mark, QStringList{text}, timeout);
    }

    /// @brief Waits until Orca has said something starting with @p text since offset @p mark.
    bool wait_for_speech_starting(qsizetype mark, const QString& text) {
        const QByteArray line = speech_line(text);
        return QTest::qWaitFor([&] { return _log.indexOf(line, mark) >= 0; },
                               std::chrono::milliseconds(WAIT).count());
    }

    /**
     * @brief The last braille line of the log: what the braille display shows now.
     * @note Orca writes `BRAILLE LINE:  '…'` for every line it shows, a flashed message too.
     */
    QString braille_line() const {
        static const QByteArray prefix = QByteArrayLiteral("BRAILLE LINE:  '");
        const qsizetype at = _log.lastIndexOf(prefix);
        if (at < 0)
            return {};
        const qsizetype start = at + prefix.size();
        const qsizetype end = _log.indexOf('\n', start);
        QByteArray line = _log.mid(start, end < 0 ? -1 : end - start);
        if (line.endsWith('\''))
            line.chop(1);
        return QString::fromUtf8(line);
    }

    /// @brief Whether a braille line Orca showed since log offset @p mark held @p text as words.
    bool brailled_since(qsizetype mark, const QString& text) const {
        static const QByteArray prefix = QByteArrayLiteral("BRAILLE LINE:  '");
        for (const QByteArray& line : _log.mid(mark).split('\n')) {
            const qsizetype at = line.indexOf(prefix);
            if (at < 0)
                continue;
            QString shown = QString::fromUtf8(line.mid(at + prefix.size()));
            if (shown.endsWith(u'\''))
                shown.chop(1);
            if ((u' ' + shown + u' ').contains(u' ' + text + u' '))
                return true;
        }
        return false;
    }

    /**
     * @brief Waits until the braille line holds @p text as whole words: "2.5" in
     *        "calculator application Display 2.5 $l rdonly", not "5" in "15".
     */
    bool wait_for_braille(const QString& text) {
        return QTest::qWaitFor(
            [&] { return (u' ' + braille_line() + u' ').contains(u' ' + text + u' '); },
            std::chrono::milliseconds(WAIT).count());
    }

    /// @brief What Orca says for the key X names @p key ("Return" is "return"): Orca 43 adds
    ///        a space, Orca 48 says a symbol as itself ("+").
    static QStringList key_echo(const QString& key) {
        static const QHash<QString, QString> symbols{
            {QStringLiteral("plus"), QStringLiteral("+")},
            {QStringLiteral("slash"), QStringLiteral("/")},
            {QStringLiteral("asterisk"), QStringLiteral("*")}};
        const QString name = key.toLower();
        return {name + u' ', symbols.value(name, name)};
    }

    /// @brief The log lines of utterances that are exactly one of @p texts.
    static QList<QByteArray> speech_lines(const QStringList& texts) {
        QList<QByteArray> lines;
        for (const QString& text : texts)
            lines << speech_line(text) + '\'';
        return lines;
    }

    DisplayPtr _display;
    Window _window = 0;
    QProcess _orca, _calculator;
    orca_testing::OrcaLog _log_terminal; ///< the terminal Orca writes its debug log to
    QByteArray _log;
    QString _copied;     ///< the clipboard text @ref display_shows read last
    QString _broken;     ///< the failed step that changed the session, once there is one
    int _orca_major = 0; ///< the major version of the session's Orca
};

QTEST_GUILESS_MAIN(TestOrcaSpeech)
#include "test_orca_speech.moc"
