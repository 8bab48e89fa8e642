// SPDX-License-Identifier: MIT
/**
 * @file test_x11_history.cpp
 * @brief The real calculator's history on a real X server: kept across a restart, taken back
 *        into the display from the History window, kept in memory when it cannot be written,
 *        and never torn by two calculators at once.
 *
 * Run under xvfb-run. Each calculator gets a scratch XDG_STATE_HOME and XDG_CONFIG_HOME; keys
 * are typed with xdotool and the display and the History window's selected result are read
 * back with Copy (Ctrl+C) and xclip, as another program on the desktop would.
 */
#include "engine/history.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "process_testing.h"
#include "x11_window.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using x11_testing::DisplayPtr;
using x11_testing::find_mapped_window;
using x11_testing::focus_window;
using x11_testing::send_delete_window;

/// @brief Runs xdotool with @p args, split at spaces; true when it succeeded.
bool xdotool(const QString& args) {
    return process_testing::run(QStringLiteral(XDOTOOL_EXE), args.split(u' ')).has_value();
}

/// @brief Copies with Ctrl+C in the focused window and waits up to 10 s for xclip to read
///        @p expected; returns what it read last.
QByteArray copied(const QByteArray& expected) {
    std::optional<QByteArray> text;
    // Ctrl+C again on every try, as a user would: right after a start the History window may
    // still be waiting for the file's calculations, and a copy of no entry copies nothing.
    const auto read = [&] {
        if (!xdotool(QStringLiteral("key ctrl+c")))
            return false;
        text = process_testing::run(
            QStringLiteral(XCLIP_EXE),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        return text == expected;
    };
    if (QTest::qWaitFor(read, 10000))
        return expected;
    return text.value_or("(nothing)");
}

/// @brief A mapped top-level window titled "Calculator" other than @p other, if there is one.
std::optional<Window> other_calculator(Display* display, Window other) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    {
        const x11_testing::IgnoredErrors ignored(display);
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (children[i] != other && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable &&
                x11_testing::window_title(display, children[i]) == "Calculator")
                found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

/// @brief Whether the X server reports the input focus on @p window within 10 s.
bool has_focus(Display* display, Window window) {
    return QTest::qWaitFor(
        [&] {
            Window focused = 0;
            int revert_to = 0;
            XGetInputFocus(display, &focused, &revert_to);
            return focused == window;
        },
        10000);
}

/// @brief The calculations in a history file, read by the engine's reader; nothing when it
///        is missing or not sound.
std::optional<std::vector<engine::Calculation>> sound_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    engine::history_file::ReadResult read =
        engine::history_file::read(file.readAll().toStdString());
    if (!read.problem.empty())
        return std::nullopt;
    return read.calculations;
}

/// @brief One running calculator with its window.
class Calculator {
public:
    /// @brief Starts the calculator with the state and config homes @p state and @p config.
    Calculator(Display* display, const QString& state, const QString& config) : _display(display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        _process.start(QStringLiteral(CALCULATOR_EXE), {});
    }
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;
    /// @brief Kills the calculator if a failed check left it running.
    ~Calculator() {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished();
        }
    }

    /// @brief Waits for a new "Calculator" window (not @p other) and gives it the focus.
    bool shown(Window other = 0) {
        const bool found = QTest::qWaitFor(
            [&] {
                if (const auto window = other_calculator(_display, other))
                    _window = *window;
                return _window != 0;
            },
            20000);
        return found && focus();
    }

    /// @brief Gives the calculator's window the input focus, as a window manager would.
    bool focus() { return focus_window(_display, _window); }

    /**
     * @brief Closes the window as a window manager does; whether it then ended with code 0.
     * @note What the calculator wrote on stderr is printed when it did not.
     */
    bool close() {
        send_delete_window(_display, _window);
        const bool ended = _process.waitForFinished(20000) &&
                           _process.exitStatus() == QProcess::NormalExit &&
                           _process.exitCode() == 0;
        if (!ended)
            qWarning("the calculator did not end with exit code 0: %s", errors().constData());
        return ended;
    }

    /// @brief What the calculator wrote on stderr so far.
    QByteArray errors() { return _stderr += _process.readAllStandardError(); }

    /// @brief The calculator's window, once @ref shown found it.
    [[nodiscard]] Window window() const { return _window; }

private:
    Display* _display;
    QProcess _process;
    Window _window = 0;
    QByteArray _stderr;
};

} // namespace

/**
 * @brief End-to-end tests of the history on X11.
 */
class TestX11History : public QObject {
    Q_OBJECT

private:
    DisplayPtr _display;
    std::unique_ptr<QTemporaryDir> _scratch;
    QString _state, _config, _file;

private Q_SLOTS:
    /// @brief Opens a connection to the X server the test runs under.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        _display.reset(XOpenDisplay(nullptr));
        QVERIFY2(_display, "cannot open the X display");
    }

    /// @brief A scratch state and config home for the calculators of one test.
    void init() {
        _scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(_scratch->isValid());
        _state = _scratch->filePath(QStringLiteral("state"));
        _config = _scratch->filePath(QStringLiteral("config"));
        _file = _state + QStringLiteral("/io.github.desktopcalc.calculator/history");
    }

    /**
     * @brief `12 + 3 =` and `5 !`, closed and started again: Ctrl+H lists both, the newest
     *        selected; Enter on the older one puts 15 in the display; Escape leaves the window.
     */
    void kept_across_a_restart() {
        {
            Calculator first(_display.get(), _state, _config);
            QVERIFY2(first.shown(), "no focused window titled Calculator");
            QVERIFY(xdotool(QStringLiteral("type 12+3=")));
            QVERIFY(xdotool(QStringLiteral("type 5!")));
            QCOMPARE(copied("120"), QByteArray("120"));
            QVERIFY(first.close());
            QCOMPARE(first.errors().count("history"), 0);
        }
        Calculator second(_display.get(), _state, _config);
        QVERIFY2(second.shown(), "no focused window titled Calculator");
        QVERIFY(xdotool(QStringLiteral("key ctrl+h")));
        const auto history = x11_testing::wait_for_mapped_window(_display.get(), "History",
                                                                 std::chrono::seconds(20));
        QVERIFY2(history, "no mapped window titled History");
        // The History window takes the focus itself, with no window manager to give it.
        QVERIFY(has_focus(_display.get(), *history));
        QCOMPARE(copied("120"), QByteArray("120"));
        QVERIFY(xdotool(QStringLiteral("key Up")));
        QCOMPARE(copied("15"), QByteArray("15"));
        QVERIFY(xdotool(QStringLiteral("key Return")));
        QVERIFY(has_focus(_display.get(), second.window()));
        QCOMPARE(copied("15"), QByteArray("15"));
        // The result goes on as an entry: 15 × 2.
        QVERIFY(xdotool(QStringLiteral("type *2=")));
        QCOMPARE(copied("30"), QByteArray("30"));

        // Opened again, Escape gives the keyboard back to the calculator.
        QVERIFY(xdotool(QStringLiteral("key ctrl+h")));
        QVERIFY(has_focus(_display.get(), *history));
        QVERIFY(xdotool(QStringLiteral("key Escape")));
        QVERIFY(
            QTest::qWaitFor([&] { return !find_mapped_window(_display.get(), "History"); }, 10000));
        QVERIFY(has_focus(_display.get(), second.window()));
        QVERIFY(second.close());
        QCOMPARE(second.errors().count("history"), 0);
        const auto kept = sound_file(_file);
        QVERIFY(kept);
        QCOMPARE(kept->size(), std::size_t(3));
    }

    /**
     * @brief A state directory that cannot be made (its parent is a file, which root meets too):
     *        the calculator works, lists its calculations, and warns once.
     */
    void unwritable_state_directory() {
        QFile blocker(_state);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Calculator calculator(_display.get(), _state, _config);
        QVERIFY2(calculator.shown(), "no focused window titled Calculator");
        QVERIFY(xdotool(QStringLiteral("type 1+1=2+2=3+3=")));
        QCOMPARE(copied("6"), QByteArray("6"));
        QVERIFY(xdotool(QStringLiteral("key ctrl+h")));
        const auto history = x11_testing::wait_for_mapped_window(_display.get(), "History",
                                                                 std::chrono::seconds(20));
        QVERIFY2(history, "no mapped window titled History");
        QVERIFY(has_focus(_display.get(), *history));
        QCOMPARE(copied("6"), QByteArray("6"));
        QVERIFY(xdotool(QStringLiteral("key Up Up")));
        QCOMPARE(copied("2"), QByteArray("2"));
        QVERIFY(calculator.close());
        QCOMPARE(calculator.errors().count("The history cannot be kept"), 1);
    }

    /**
     * @brief Two calculators at once: after every key the file is a whole history, and in the
     *        end the last writer's.
     */
    void two_calculators() {
        Calculator first(_display.get(), _state, _config);
        QVERIFY2(first.shown(), "no focused window titled Calculator");
        Calculator second(_display.get(), _state, _config);
        QVERIFY2(second.shown(first.window()), "no second window titled Calculator");
        const std::vector<engine::Calculation> firsts{{"+", {"1", "1"}, "2"},
                                                      {"+", {"3", "3"}, "6"}};
        const std::vector<engine::Calculation> seconds{{"+", {"2", "2"}, "4"}};

        // Each types in turn; each key is read back, and the file with it, before the next.
        const auto type_into = [&](Calculator& calculator, const char* keys,
                                   const QByteArray& shown,
                                   const std::vector<engine::Calculation>& written) {
            if (!calculator.focus() || !xdotool(QStringLiteral("type ") + QLatin1String(keys)) ||
                copied(shown) != shown)
                return false;
            return QTest::qWaitFor([&] { return sound_file(_file) == written; }, 10000);
        };
        QVERIFY(type_into(first, "1+1=", "2", {firsts.front()}));
        QVERIFY(type_into(second, "2+2=", "4", seconds));
        QVERIFY(type_into(first, "3+3=", "6", firsts));
        // A burst from one while the other's file is read back again and again: never torn.
        QVERIFY(second.focus());
        QVERIFY(xdotool(QStringLiteral("type 1+1=1+1=1+1=1+1=1+1=1+1=1+1=1+1=")));
        QVERIFY(first.focus());
        QVERIFY(xdotool(QStringLiteral("type 2+2=2+2=2+2=2+2=2+2=2+2=2+2=2+2=")));
        for (int i = 0; i < 50; ++i) {
            QVERIFY(sound_file(_file).has_value());
            QTest::qWait(10);
        }
        QCOMPARE(copied("4"), QByteArray("4"));
        QVERIFY(
            QTest::qWaitFor([&] { return sound_file(_file)->size() == firsts.size() + 8; }, 10000));
        QVERIFY(first.close());
        QVERIFY(second.close());
        // Closing writes nothing more: the last file is the first calculator's.
        QCOMPARE(sound_file(_file)->size(), firsts.size() + 8);
    }
};

QTEST_GUILESS_MAIN(TestX11History)
#include "test_x11_history.moc"
