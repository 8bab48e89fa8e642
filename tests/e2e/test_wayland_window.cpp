// SPDX-License-Identifier: MIT
/**
 * @file test_wayland_window.cpp
 * @brief The real calculator binary on a headless Wayland compositor: its window, and a clean exit.
 *
 * The compositor is sway with wlroots' headless backend: its IPC reports every
 * window with its title, application id and surface geometry, and can close a
 * window politely (xdg_toplevel.close, what a title bar's close button sends),
 * which Weston has no means to do from outside. sway refuses to run as root, so
 * under root it runs as the user nobody, in a runtime directory of its own.
 * With the argument `frozen-bus`, run in the tests' accessibility session, it
 * starts the calculator while the AT-SPI bus or its registry is frozen instead.
 */
#include "a11y_testing.h"
#include "driver_maps.h"
#include "process_testing.h"
#include "test_main.h"
#include "wayland_testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace std::chrono_literals;
using process_testing::ProcessFreeze;

constexpr uid_t NOBODY = 65534;

/// @brief A window node of sway's tree whose process is @p pid, if there is one.
std::optional<QJsonObject> find_window(const QJsonObject& node, qint64 pid) {
    if (node.value(u"pid").toInteger(-1) == pid)
        return node;
    for (const auto* key : {u"nodes", u"floating_nodes"}) {
        for (const QJsonValue child : node.value(QStringView(key)).toArray())
            if (auto found = find_window(child.toObject(), pid))
                return found;
    }
    return std::nullopt;
}

/**
 * @brief Another program that owns the clipboard: wl-copy, offering one text until another
 * client takes the clipboard, and able to freeze as a hung program does.
 */
class ClipboardOwner {
public:
    /// @param env the environment of a client of the test's compositor
    explicit ClipboardOwner(const QProcessEnvironment& env) { _wl_copy.setProcessEnvironment(env); }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    /// @brief Ends wl-copy, continued first if frozen, so that no stopped process is left behind.
    ~ClipboardOwner() { stop(); }

    /// @brief Starts wl-copy offering @p text (until it loses the clipboard).
    void start(const QString& text) {
        stop();
        _wl_copy.start(QStringLiteral(WL_COPY_EXE), {QStringLiteral("--foreground"), text});
        _wl_copy.waitForStarted();
    }

    /// @brief Stops wl-copy (SIGSTOP): requests reach it and stay unanswered.
    void freeze() { _frozen.emplace(static_cast<pid_t>(_wl_copy.processId())); }

    /// @brief Continues a frozen wl-copy, which then answers what it was asked meanwhile.
    void thaw() { _frozen.reset(); }

    /// @brief Ends wl-copy, if it runs.
    void stop() {
        if (_wl_copy.state() == QProcess::NotRunning)
            return;
        thaw();
        _wl_copy.kill();
        _wl_copy.waitForFinished();
    }

private:
    QProcess _wl_copy;
    std::optional<ProcessFreeze> _frozen;
};

#ifdef WAYLAND_DRAG_SOURCE_EXE
/**
 * @brief Another program that drags a text: wayland_drag_source, whose window starts a drag on
 * a press and takes it back as a copy, with libwayland's log of what its drag's source hears.
 */
class DragSource {
public:
    /// @param env the environment of a client of the test's compositor
    explicit DragSource(const QProcessEnvironment& env) {
        QProcessEnvironment logged = env;
        logged.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        logged.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        _process.setProcessEnvironment(logged);
    }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;
    /// @brief Ends the program, if it runs.
    ~DragSource() {
        _process.kill();
        _process.waitForFinished();
    }

    /// @brief Starts the program; whether it started.
    bool start() {
        _process.start(QStringLiteral(WAYLAND_DRAG_SOURCE_EXE), {});
        return _process.waitForStarted();
    }

    /// @brief The program's process id.
    [[nodiscard]] qint64 pid() const { return _process.processId(); }

    /// @brief The lines the program has written so far ("started", "ended copy", ...).
    QByteArrayList said() {
        _said += _process.readAllStandardOutput();
        QByteArrayList lines = _said.split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    /**
     * @brief How many answers the drag's source has had: the window under the drag answers
     * every enter and motion with wl_data_offer.accept, which the compositor hands on to the
     * source as wl_data_source.target.
     */
    int answers() {
        read_log();
        return _answers;
    }

    /// @brief Whether the seat's pointer is in the program's window: entered and not left.
    bool pointer_inside() {
        read_log();
        return _pointer_inside;
    }

    /// @brief The last pointer events of libwayland's log, for a failure's message.
    QString pointer_events() {
        read_log();
        return QString::fromUtf8(_pointer_events.join(" | "));
    }

private:
    /// @brief Counts what libwayland's log has shown since it was read last.
    void read_log() {
        _log += _process.readAllStandardError();
        qsizetype end = 0;
        while ((end = _log.indexOf('\n')) >= 0) {
            const QByteArray line = _log.left(end).trimmed();
            _log.remove(0, end + 1);
            // libwayland 1.21 (Debian 12) names the object "wl_data_source@41", 1.23
            // (Debian 13) "wl_data_source#41"; these are events, never requests.
            if (line.contains("wl_data_source") && line.contains(".target("))
                ++_answers;
            if (!line.contains("wl_pointer") || line.contains("->"))
                continue;
            if (line.contains(".enter("))
                _pointer_inside = true;
            else if (line.contains(".leave("))
                _pointer_inside = false;
            if (!line.contains(".frame(")) {
                _pointer_events << line;
                if (_pointer_events.size() > 8)
                    _pointer_events.removeFirst();
            }
        }
    }

    QProcess _process;
    QByteArray _said;
    QByteArray _log;
    QByteArrayList _pointer_events;
    int _answers = 0;
    bool _pointer_inside = false;
};
#endif

} // namespace

/**
 * @brief The headless sway the Wayland tests start the calculator on, and what they do with
 * it: start and close the calculator, type, read and write the clipboard.
 */
class SwayTest : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir _sway_runtime;
    QTemporaryDir _client_runtime;
    std::unique_ptr<QProcess> _sway = std::make_unique<QProcess>();
    QString _ipc_socket;
    QString _compositor_socket; ///< The running sway's Wayland socket.
    QString _wayland_socket;    ///< The socket clients connect to: a link to sway's.

    /// @brief Runs swaymsg with @p args against our compositor; its standard output.
    QByteArray swaymsg(const QStringList& args) {
        QProcess msg;
        msg.start(QStringLiteral(SWAYMSG_EXE),
                  QStringList{QStringLiteral("-s"), _ipc_socket} + args);
        if (!msg.waitForFinished(10000) || msg.exitCode() != 0)
            return {};
        return msg.readAllStandardOutput();
    }

    /// @brief The first file in the compositor's runtime directory that matches @p pattern.
    QString runtime_file(const QString& pattern) const {
        const QStringList found = QDir(_sway_runtime.path()).entryList({pattern}, QDir::System);
        return found.isEmpty() ? QString()
                               : QDir(_sway_runtime.path()).filePath(found.constFirst());
    }

    /// @brief The node of @p pid's window in sway's tree, once the window has a size.
    std::optional<QJsonObject> shown_window(qint64 pid) {
        const QJsonObject tree =
            QJsonDocument::fromJson(
                swaymsg({QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")}))
                .object();
        std::optional<QJsonObject> window = find_window(tree, pid);
        // The tree shows the toplevel before its first commit gives it a title and a size.
        if (window && window->value(u"geometry").toObject().value(u"width").toInt() == 0)
            return std::nullopt;
        return window;
    }

    /**
     * @brief Starts the calculator on our compositor and waits for its mapped window.
     * @param calculator the process to start
     * @param locale the LANG the program runs under
     * @param leak_check whether a sanitized build checks for leaks at exit
     * @param channels what becomes of the program's output
     * @return the window's node in sway's tree, or nothing when none appeared in 20 s
     */
    std::optional<QJsonObject>
    start_calculator(QProcess& calculator, const QString& locale = QStringLiteral("C"),
                     bool leak_check = true,
                     QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) {
        QProcessEnvironment env = client_environment();
        if (!leak_check && env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":detect_leaks=0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("LANG"), locale);
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        calculator.setProcessEnvironment(env);
        calculator.setProcessChannelMode(channels);
        calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        if (!calculator.waitForStarted())
            return std::nullopt;

        std::optional<QJsonObject> window;
        if (!QTest::qWaitFor(
                [&] {
                    return (window = shown_window(calculator.processId())) ||
                           calculator.state() != QProcess::Running;
                },
                20000))
            return std::nullopt;
        return window;
    }

    /// @brief The environment of a client of our compositor, without any X display.
    QProcessEnvironment client_environment() const {
        return wayland_testing::client_environment(_wayland_socket, _client_runtime.path());
    }

    /**
     * @brief Runs a Wayland helper program (wtype, wl-paste) to its end.
     * @return its standard output, or nothing when it failed or ran over 10 s
     */
    std::optional<QByteArray> run_client(const QString& program, const QStringList& args) const {
        return process_testing::run(program, args, client_environment());
    }

    /// @brief Types with wtype; whether it ran.
    bool wtype(const QStringList& args) const {
        return run_client(QStringLiteral(WTYPE_EXE), args).has_value();
    }

    /// @brief The clipboard's text as wl-paste reads it; nothing when it read none.
    std::optional<QByteArray> paste_text() const {
        return run_client(QStringLiteral(WL_PASTE_EXE), {QStringLiteral("--no-newline")});
    }

    /// @brief The types the clipboard's offer lists, which the compositor tells without
    /// asking the clipboard's owner.
    QByteArray selection_types() const {
        return run_client(QStringLiteral(WL_PASTE_EXE), {QStringLiteral("--list-types")})
            .value_or("(none)");
    }

    /// @brief Waits up to 10 s until wl-paste reads @p expected; what it read last otherwise.
    QByteArray wait_for_clipboard(const QByteArray& expected) const {
        std::optional<QByteArray> text;
        if (QTest::qWaitFor([&] { return (text = paste_text()) == expected; }, 10000))
            return expected;
        return text.value_or("(nothing)");
    }

    /// @brief Copies what the display shows (Ctrl+C) and waits until wl-paste reads @p expected.
    QByteArray copied(const QByteArray& expected) const {
        if (!wtype({QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("c"),
                    QStringLiteral("-m"), QStringLiteral("ctrl")}))
            return "(wtype failed)";
        return wait_for_clipboard(expected);
    }

    /**
     * @brief Copies what the display shows once a paste asked for has had its second, and
     * waits until wl-paste reads @p expected.
     *
     * An answer is pasted, or the paste refused, within a second (the calculator waits half
     * of it for the owner); a Ctrl+C typed at once could copy the display before the answer
     * has come, which under the sanitizers takes tens of milliseconds.
     */
    QByteArray shown(const QByteArray& expected) const {
        QTest::qWait(1000);
        return copied(expected);
    }

    /// @brief Has @p owner offer @p text; true once wl-paste reads it back.
    bool offer(ClipboardOwner& owner, const QString& text) const {
        owner.start(text);
        return wait_for_clipboard(text.toUtf8()) == text.toUtf8();
    }

    /**
     * @brief Starts a virtual keyboard that lives until @p keyboard ends: the headless seat has
     * a keyboard only while one exists, and one there from the start gives the calculator its
     * keyboard focus before the first key.
     * @return whether the seat got its keyboard
     */
    bool start_keyboard(QProcess& keyboard) {
        keyboard.setProcessEnvironment(client_environment());
        keyboard.start(QStringLiteral(WTYPE_EXE), {QStringLiteral("-s"), QStringLiteral("600000")});
        return keyboard.waitForStarted() &&
               QTest::qWaitFor(
                   [&] {
                       return swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")})
                           .contains("\"capabilities\": 2");
                   },
                   10000);
    }

    /**
     * @brief Starts a virtual pointer that lives until @p pointer ends: the headless seat has a
     * pointer only while one exists, and only then do clients get pointer events, which
     * swaymsg's `seat - cursor` commands make.
     * @return whether the seat got its pointer
     */
    bool start_pointer(QProcess& pointer) {
#ifdef WAYLAND_POINTER_EXE
        pointer.setProcessEnvironment(client_environment());
        pointer.start(QStringLiteral(WAYLAND_POINTER_EXE), {});
        return pointer.waitForStarted() &&
               QTest::qWaitFor(
                   [&] {
                       const QJsonArray seats =
                           QJsonDocument::fromJson(
                               swaymsg({QStringLiteral("-r"), QStringLiteral("-t"),
                                        QStringLiteral("get_seats")}))
                               .array();
                       return !seats.isEmpty() &&
                              (seats.first().toObject().value(u"capabilities").toInt() & 1) != 0;
                   },
                   10000);
#else
        Q_UNUSED(pointer);
        return false;
#endif
    }

    /// @brief Moves the seat's cursor to @p point of the output; whether sway did.
    bool cursor_to(QPoint point) {
        return swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
                        QStringLiteral("set"), QString::number(point.x()),
                        QString::number(point.y())})
            .contains("\"success\": true");
    }

    /// @brief Presses (@p down) or releases the seat's left button; whether sway did.
    bool left_button(bool down) {
        return swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
                        down ? QStringLiteral("press") : QStringLiteral("release"),
                        QStringLiteral("button1")})
            .contains("\"success\": true");
    }

    /// @brief The rectangle of a window node of sway's tree, in output coordinates.
    static QRect window_rect(const QJsonObject& window) {
        const QJsonObject rect = window.value(u"rect").toObject();
        return {rect.value(u"x").toInt(), rect.value(u"y").toInt(), rect.value(u"width").toInt(),
                rect.value(u"height").toInt()};
    }

    /**
     * @brief Starts headless sway (as nobody if root) in @p sway, waits for its IPC and Wayland
     * sockets, and points the clients' socket at its own.
     * @param log the file in the clients' runtime directory that takes sway's log
     * @return whether both sockets appeared within 20 s; sway's log is shown otherwise
     */
    bool start_sway(QProcess& sway, const QString& log) {
        QStringList command{QStringLiteral(SWAY_EXE), QStringLiteral("-c"),
                            _sway_runtime.filePath(QStringLiteral("config"))};
        if (geteuid() == 0) {
            // The death signal is set after the change of user, which would clear it.
            command =
                QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral("--pdeathsig=TERM")} +
                command;
            command.prepend(QStringLiteral(SETPRIV_EXE));
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), _sway_runtime.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _sway_runtime.path());
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        sway.setProcessEnvironment(env);
        // sway ends with this test even when the test is killed before its clean-up.
        sway.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // wlroots logs its missing DRM device as errors; the log is shown only if sway fails.
        const QString log_path = _client_runtime.filePath(log);
        sway.setStandardOutputFile(QProcess::nullDevice());
        sway.setStandardErrorFile(log_path);
        sway.start(command.takeFirst(), command);
        if (!sway.waitForStarted())
            return false;

        // setpriv runs sway in its own process, whose id names the IPC socket; a sway running
        // beside it holds the other Wayland socket.
        QString ipc;
        QString socket;
        const bool sockets = QTest::qWaitFor(
            [&] {
                ipc = runtime_file(QStringLiteral("sway-ipc.*.%1.sock").arg(sway.processId()));
                const QStringList found =
                    QDir(_sway_runtime.path())
                        .entryList({QStringLiteral("wayland-[0-9]")}, QDir::System);
                socket.clear();
                for (const QString& name : found)
                    if (_sway_runtime.filePath(name) != _compositor_socket)
                        socket = _sway_runtime.filePath(name);
                return (!ipc.isEmpty() && !socket.isEmpty()) || sway.state() != QProcess::Running;
            },
            20000);
        if (!sockets || ipc.isEmpty() || socket.isEmpty()) {
            QFile sway_log(log_path);
            if (sway_log.open(QIODevice::ReadOnly))
                qWarning("%s", sway_log.readAll().constData());
            return false;
        }
        // The clients' socket is a link, turned to the new compositor in one step, as a
        // desktop's socket stays where it is when its compositor starts again.
        const QString link = _wayland_socket + QStringLiteral(".new");
        QFile::remove(link);
        if (!QFile::link(socket, link) ||
            ::rename(QFile::encodeName(link).constData(),
                     QFile::encodeName(_wayland_socket).constData()) != 0)
            return false;
        _ipc_socket = ipc;
        _compositor_socket = socket;
        return true;
    }

    /// @brief Closes the calculator as a title bar's close button does; checks its clean exit.
    void close_calculator(QProcess& calculator) {
        const QByteArray reply =
            swaymsg({QStringLiteral("[pid=%1] kill").arg(calculator.processId())});
        QVERIFY2(reply.contains("\"success\": true"), reply.constData());
        QVERIFY(calculator.waitForFinished(20000));
        QCOMPARE(calculator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(calculator.exitCode(), 0);
    }

    // Qt Test runs them for each test class derived from this one, which may add to them.
protected Q_SLOTS:
    /// @brief Starts headless sway (as nobody if root) and waits for its IPC and Wayland sockets.
    void initTestCase() {
        QVERIFY(_sway_runtime.isValid() && _client_runtime.isValid());
        const QString config = _sway_runtime.filePath(QStringLiteral("config"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("xwayland disable\n");
        file.close();
        if (geteuid() == 0) {
            QVERIFY(chown(QFile::encodeName(_sway_runtime.path()).constData(), NOBODY, NOBODY) ==
                    0);
            QVERIFY(chmod(QFile::encodeName(config).constData(), 0644) == 0);
        }
        _wayland_socket = _client_runtime.filePath(QStringLiteral("wayland-compositor"));
        QVERIFY2(start_sway(*_sway, QStringLiteral("sway.log")),
                 "sway did not start its IPC and Wayland sockets");
    }

    /// @brief Stops sway, killing it when it does not end within 10 s.
    void cleanupTestCase() {
        process_testing::stop(*_sway, 10s);
    }
};

/**
 * @brief End-to-end test of the calculator executable on Wayland.
 */
class TestWaylandWindow : public SwayTest {
    Q_OBJECT

private Q_SLOTS:
    /// @brief The binary shows a floating 460 × 590 "Calculator" with its app id; exits 0 on close.
    void window_appears_and_closes() {
        QProcess calculator;
        const std::optional<QJsonObject> window = start_calculator(calculator);
        QVERIFY2(window, "no window of the calculator's process in sway's tree");

        QCOMPARE(window->value(u"name").toString(), QStringLiteral("Calculator"));
        QCOMPARE(window->value(u"app_id").toString(), QStringLiteral(CALCULATOR_APP_ID));
        const QJsonObject geometry = window->value(u"geometry").toObject();
        QCOMPARE(QSize(geometry.value(u"width").toInt(), geometry.value(u"height").toInt()),
                 QSize(460, 590));
        // sway floats exactly the toplevels whose minimum and maximum sizes are equal.
        QCOMPARE(window->value(u"type").toString(), QStringLiteral("floating_con"));
        close_calculator(calculator);
    }

    /**
     * @brief The running calculator has mapped no EGL driver, Mesa, Gallium, LLVM or GBM
     * library: it draws with the raster engine into shared memory.
     */
    void window_maps_no_graphics_driver() {
        QProcess calculator;
        QVERIFY2(start_calculator(calculator),
                 "no window of the calculator's process in sway's tree");
        const QString drivers = graphics_driver_report(calculator.processId());
        QVERIFY2(drivers.isEmpty(), qPrintable(drivers));
        close_calculator(calculator);
    }

    /**
     * @brief Keys pressed by wtype copy the result for wl-paste, and a number wl-copy offers is
     * pasted; a refused text changes nothing.
     */
    void clipboard_with_another_program() {
        QProcess keyboard;
        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");

        // Qt 6.4's Wayland plugin keeps the data of every selection the program offered (each
        // copy's QMimeData) until exit, reachable only from Wayland objects it never destroys;
        // the X11 clipboard test and the plain Wayland run above still check for leaks.
        QProcess calculator;
        QVERIFY2(start_calculator(calculator, QStringLiteral("de_DE.UTF-8"), false),
                 "no window of the calculator's process in sway's tree");
        ClipboardOwner wl_copy(client_environment());

        QVERIFY(wtype({QStringLiteral("12+3")}));
        QVERIFY(wtype({QStringLiteral("-k"), QStringLiteral("Return")}));
        QCOMPARE(copied("15"), QByteArray("15"));

        // Read the first time, whatever the build: the keyboard focus that comes back when
        // wtype's keyboard goes makes the compositor send the selection again, and a Ctrl+V
        // handled just before that news is still pasted.
        QVERIFY(offer(wl_copy, QStringLiteral("1.234,5")));
        QVERIFY(wtype({QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("v"),
                       QStringLiteral("-m"), QStringLiteral("ctrl")}));
        QCOMPARE(shown("1234.5"), QByteArray("1234.5"));

        QVERIFY(offer(wl_copy, QStringLiteral("OS: release 17.2")));
        QVERIFY(wtype({QStringLiteral("-M"), QStringLiteral("shift"), QStringLiteral("-k"),
                       QStringLiteral("Insert"), QStringLiteral("-m"), QStringLiteral("shift")}));
        QCOMPARE(copied("1234.5"), QByteArray("1234.5"));

        wl_copy.stop();
        close_calculator(calculator);
        keyboard.kill();
        keyboard.waitForFinished();
    }

    /**
     * @brief A frozen clipboard owner never holds the window up: keys typed after Ctrl+V and
     * after opening the display's menu show at once, a paste left alone is given up within a
     * second and the owner's late answer pastes nothing, and a Ctrl+V of the same offer
     * pastes once the owner answers again.
     *
     * Qt's Wayland plugin rings no bell, so the refusal shows only as nothing pasted: had the
     * paste not been given up, the owner's answer after a second would have been pasted.
     */
    void paste_with_a_frozen_owner() {
        QProcess keyboard;
        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");
        // Copying keeps Qt 6.4's selection data to the end, as in the test above.
        QProcess calculator;
        QVERIFY2(start_calculator(calculator, QStringLiteral("C"), false),
                 "no window of the calculator's process in sway's tree");
        ClipboardOwner wl_copy(client_environment());

        // Ctrl+C after the keys takes the clipboard from the frozen owner; a window that
        // waited for that owner would do so only a second or more later.
        const auto keys_show_at_once = [&](const QStringList& keys, const QByteArray& shown) {
            const QByteArray frozen = selection_types();
            if (!wtype(keys + QStringList{QStringLiteral("-M"), QStringLiteral("ctrl"),
                                          QStringLiteral("c"), QStringLiteral("-m"),
                                          QStringLiteral("ctrl")}))
                return QByteArray("(wtype failed)");
            if (!QTest::qWaitFor([&] { return selection_types() != frozen; }, 1000))
                return QByteArray("(the window did not copy within a second)");
            return wait_for_clipboard(shown);
        };
        const QStringList ctrl_v{QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("v"),
                                 QStringLiteral("-m"), QStringLiteral("ctrl")};

        QVERIFY(wtype({QStringLiteral("12")}));
        QVERIFY(offer(wl_copy, QStringLiteral("45")));
        wl_copy.freeze();
        QCOMPARE(keys_show_at_once(ctrl_v + QStringList{QStringLiteral("3")}, "123"),
                 QByteArray("123"));
        // The key dropped the paste: the answer, once it comes, is not pasted (the display is
        // read again below).
        wl_copy.thaw();
        QTest::qWait(800);

        // Ctrl+V left alone, twice: given up within a second, nothing changed, and the late
        // answer is not pasted either.
        QVERIFY(offer(wl_copy, QStringLiteral("45")));
        wl_copy.freeze();
        QVERIFY(wtype(ctrl_v + ctrl_v));
        QTest::qWait(1000);
        wl_copy.thaw();
        QTest::qWait(800);
        QCOMPARE(keys_show_at_once({}, "123"), QByteArray("123"));

        // The display's menu opens and closes at once with a frozen owner.
        QVERIFY(offer(wl_copy, QStringLiteral("45")));
        wl_copy.freeze();
        QCOMPARE(keys_show_at_once(
                     {QStringLiteral("-k"), QStringLiteral("Menu"), QStringLiteral("-s"),
                      QStringLiteral("300"), QStringLiteral("-k"), QStringLiteral("Escape"),
                      QStringLiteral("-s"), QStringLiteral("300"), QStringLiteral("4")},
                     "1234"),
                 QByteArray("1234"));

        // A paste given up on leaves nothing behind: once the same owner answers again, a
        // second Ctrl+V of the same offer pastes its text.
        QVERIFY(offer(wl_copy, QStringLiteral("45")));
        wl_copy.freeze();
        QVERIFY(wtype(ctrl_v));
        QTest::qWait(1000);
        wl_copy.thaw();
        QVERIFY(wtype(ctrl_v));
        QCOMPARE(shown("45"), QByteArray("45"));

        wl_copy.stop();
        close_calculator(calculator);
        keyboard.kill();
        keyboard.waitForFinished();
    }

    /**
     * @brief Another program's drag that passes over the calculator's window goes on: it ends
     * as that program's own drop, a copy, once the button is released over it, and the
     * calculator still pastes afterwards.
     *
     * The other program's window fills the workspace under the floating calculator. The drag
     * starts left of the calculator, crosses it at two points and is dropped right of it. A
     * drag that the calculator had cancelled (on wlroots, by destroying its offer of the drag)
     * would end at once as ignored, the button still held. Each move waits for the answer of
     * the window under the drag to reach the drag's source, or for the drag's end: by the
     * second answer from the calculator, whatever it sent on the first has reached sway.
     */
    void drag_across_the_window() {
#ifndef WAYLAND_DRAG_SOURCE_EXE
        QSKIP("the drag source and the virtual pointer need libwayland-client's development files");
#else
        QProcess keyboard;
        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");
        QProcess pointer;
        QVERIFY2(start_pointer(pointer), "the virtual pointer gave the seat no pointer");
        DragSource source(client_environment());
        QVERIFY(source.start());
        std::optional<QJsonObject> source_window;
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return (source_window = shown_window(source.pid())).has_value(); }, 20000),
            "no window of the drag source in sway's tree");
        // Pasting copies what the display shows, which Qt 6.4 keeps to the end (see above).
        QProcess calculator;
        const std::optional<QJsonObject> window =
            start_calculator(calculator, QStringLiteral("C"), false);
        QVERIFY2(window, "no window of the calculator's process in sway's tree");

        const QRect over = window_rect(*window);
        const QRect under = window_rect(*source_window);
        QVERIFY2(under.contains(over) && under.left() < over.left() && under.right() > over.right(),
                 "the drag source does not reach out on both sides of the calculator");
        const int y = over.center().y();
        const QPoint start((under.left() + over.left()) / 2, y);
        const QPoint end((over.right() + under.right()) / 2, y);

        // A press before the pointer is in the source's window, which may not yet have taken
        // the size of its tile, would fall on no window.
        QVERIFY(cursor_to(start));
        QVERIFY2(QTest::qWaitFor([&] { return source.pointer_inside(); }, 10000),
                 qPrintable(QStringLiteral("the cursor is not in the drag source's window: %1")
                                .arg(source.pointer_events())));
        QVERIFY(left_button(true));
        QVERIFY2(QTest::qWaitFor([&] { return source.said().contains("started"); }, 10000),
                 qPrintable(QStringLiteral("the press started no drag; the source's pointer: %1")
                                .arg(source.pointer_events())));
        const auto ended = [&] { return source.said().size() > 1; };
        const auto answered_or_ended = [&](QPoint point) {
            const int before = source.answers();
            return cursor_to(point) &&
                   QTest::qWaitFor([&] { return source.answers() > before || ended(); }, 10000);
        };
        QVERIFY(answered_or_ended(over.center()));
        QVERIFY(answered_or_ended(over.center() + QPoint(10, 10)));
        QVERIFY(answered_or_ended(end));
        QVERIFY(left_button(false));
        QVERIFY2(QTest::qWaitFor(ended, 10000), "the drag did not end on the release");
        QCOMPARE(source.said().value(1), QByteArray("ended copy"));

        ClipboardOwner wl_copy(client_environment());
        QVERIFY(swaymsg({QStringLiteral("[pid=%1] focus").arg(calculator.processId())})
                    .contains("\"success\": true"));
        QVERIFY(offer(wl_copy, QStringLiteral("45")));
        QVERIFY(wtype({QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("v"),
                       QStringLiteral("-m"), QStringLiteral("ctrl")}));
        QCOMPARE(shown("45"), QByteArray("45"));

        wl_copy.stop();
        close_calculator(calculator);
        pointer.kill();
        pointer.waitForFinished();
        keyboard.kill();
        keyboard.waitForFinished();
#endif
    }

    /**
     * @brief With Qt's reconnection on (QT_WAYLAND_RECONNECT=1, as Plasma 6 sets it), the
     * calculator pastes after its compositor has ended and started again on the same socket.
     *
     * The new sway is started first and the clients' socket turned to it before the old one
     * is ended, so that Qt, which connects again at once, finds it. Qt connects on a new
     * wl_display; a reader left on the old one would never get an answer, and its paste
     * would be refused at its deadline, the display keeping the number pasted before.
     */
    void paste_after_the_compositor_restarts() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt's Wayland plugin before 6.8 does not connect again: it exits with the "
              "compositor, whatever QT_WAYLAND_RECONNECT says");
#else
        QProcess keyboard;
        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");
        qputenv("QT_WAYLAND_RECONNECT", "1");
        // Qt leaves its old connection to the exit; pasting copies, kept to the end too.
        QProcess calculator;
        const bool started = start_calculator(calculator, QStringLiteral("C"), false).has_value();
        qunsetenv("QT_WAYLAND_RECONNECT");
        QVERIFY2(started, "no window of the calculator's process in sway's tree");
        const QStringList ctrl_v{QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("v"),
                                 QStringLiteral("-m"), QStringLiteral("ctrl")};
        {
            ClipboardOwner wl_copy(client_environment());
            QVERIFY(offer(wl_copy, QStringLiteral("45")));
            QVERIFY(wtype(ctrl_v));
            QCOMPARE(shown("45"), QByteArray("45"));
        }
        keyboard.kill();
        keyboard.waitForFinished();

        auto next = std::make_unique<QProcess>();
        QVERIFY2(start_sway(*next, QStringLiteral("sway-restarted.log")),
                 "the second sway did not start its IPC and Wayland sockets");
        std::swap(_sway, next);
        next->kill();
        QVERIFY(next->waitForFinished(10000));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return shown_window(calculator.processId()).has_value() ||
                                calculator.state() != QProcess::Running;
                     },
                     20000) &&
                     calculator.state() == QProcess::Running,
                 "the calculator did not show its window on the restarted compositor");

        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");
        ClipboardOwner wl_copy(client_environment());
        QVERIFY(offer(wl_copy, QStringLiteral("67")));
        QVERIFY(wtype(ctrl_v));
        QCOMPARE(shown("67"), QByteArray("67"));

        wl_copy.stop();
        close_calculator(calculator);
        keyboard.kill();
        keyboard.waitForFinished();
#endif
    }
};

/**
 * @brief The calculator started on Wayland while the AT-SPI bus or its registry is frozen;
 *        run as `test_wayland_window frozen-bus` in the accessibility session.
 *
 * No X root window names the bus here: Qt's bridge connects and registers, with calls it
 * waits for on the GUI thread, when the bus's status is on or its switch is set.
 */
class TestWaylandFrozenBus : public SwayTest {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Checks the session; nothing of the developer's switches applies.
    void initTestCase() {
        QVERIFY2(a11y_testing::in_session(),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qunsetenv("NO_AT_BRIDGE");
        SwayTest::initTestCase();
    }

    /// @brief Rows: the daemon frozen, by the session script's name, and the status flag turned
    ///        on, if any.
    void frozen_at_start_data() {
        QTest::addColumn<QByteArray>("daemon");
        QTest::addColumn<QString>("status");
        for (const auto& [daemon, name] :
             {std::pair{"registry-pid", "AT-SPI registry"}, std::pair{"bus-pid", "AT-SPI bus"}})
            for (const char* status : {"", "IsEnabled", "ScreenReaderEnabled"})
                QTest::addRow("%s, %s%s", name, *status ? status : "status off",
                              *status ? " on" : "")
                    << QByteArray(daemon) << QString::fromLatin1(status);
    }

    /**
     * @brief The calculator started while the daemon is frozen: its window is mapped at once
     *        and takes keys while the daemon stays frozen, and the calculator says once on
     *        stderr that assistive technologies will not find it.
     */
    void frozen_at_start() {
        QFETCH(QByteArray, daemon);
        QFETCH(QString, status);
        if (!status.isEmpty())
            QVERIFY2(a11y_testing::set_status(status, true), "the bus launcher took no status");
        QProcess keyboard;
        QVERIFY2(start_keyboard(keyboard), "the virtual keyboard gave the seat no keyboard");

        QProcess calculator;
        std::optional<QJsonObject> window;
        qint64 shown_after = 0;
        QByteArray shown;
        {
            const ProcessFreeze frozen(a11y_testing::session_pid(daemon.constData()));
            QVERIFY(frozen.ok());
            QElapsedTimer clock;
            clock.start();
            // Copying keeps Qt 6.4's selection data to the end, as in the clipboard tests.
            window = start_calculator(calculator, QStringLiteral("C"), false,
                                      QProcess::ForwardedOutputChannel);
            shown_after = clock.elapsed();
            if (window)
                shown = wtype({QStringLiteral("2+2")}) &&
                                wtype({QStringLiteral("-k"), QStringLiteral("Return")})
                            ? copied("4")
                            : QByteArray("(wtype failed)");
        }
        QVERIFY2(window, "no window of the calculator's process in sway's tree");
        // A bound far below the 25 s QtDBus waits for an answer.
        QCOMPARE_LT(shown_after, 1000);
        QCOMPARE(shown, QByteArray("4"));

        close_calculator(calculator);
        keyboard.kill();
        keyboard.waitForFinished();
        QCOMPARE(calculator.readAllStandardError().count(
                     "assistive technologies will not find this window"),
                 1);
    }

    /// @brief The bus's status as each row found it.
    void cleanup() {
        for (const char* flag : {"IsEnabled", "ScreenReaderEnabled"})
            QVERIFY(a11y_testing::set_status(QString::fromLatin1(flag), false));
    }
};

/// @brief Runs the window's cases, or with `frozen-bus` first those of a frozen AT-SPI bus.
int main(int argc, char** argv) {
    return test_main::run_chosen<TestWaylandWindow, TestWaylandFrozenBus>(argc, argv, "frozen-bus");
}
#include "test_wayland_window.moc"
