// SPDX-License-Identifier: MIT
/**
 * @file test_weston_window.cpp
 * @brief The real calculator binary on headless Weston, which leaves the title bar to the
 *        client: the window draws its own, without loading a graphics driver.
 *
 * Weston implements no xdg-decoration, so a toplevel without client-side
 * decorations shows no title bar at all there (as on GNOME's Mutter). Weston
 * runs with its headless backend and pixman renderer, and with --debug, which
 * offers its debug streams: weston-debug's scene-graph stream gives the
 * position of every view and the opaque part of it, so the surface Qt drew
 * (title bar, frame and client area) can be told from the 460 × 590 client
 * area inside it.
 *
 * The headless backend offers no seat, and Weston no virtual-keyboard
 * protocol, so nothing can be typed or pasted here: the clipboard's frozen
 * owner is tried on sway (test_wayland_window). What this run does show is
 * that the calculator starts on a compositor without a seat, where Qt 6.4's
 * Wayland plugin crashes when asked for one (the clipboard reader asks only
 * when the compositor lists a seat).
 */
#include "driver_maps.h"
#include "process_testing.h"
#include "wayland_testing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <optional>

namespace {

using namespace std::chrono_literals;

/// @brief A view's whole rectangle and its opaque part, as Weston's scene graph gives them.
struct View {
    QRect surface;
    QRect opaque;
};

/// @brief A rectangle written "(x0, y0) -> (x1, y1)", as the scene graph writes one.
QRect corners(const QRegularExpressionMatch& match, int first) {
    return QRect(QPoint(match.captured(first).toInt(), match.captured(first + 1).toInt()),
                 QPoint(match.captured(first + 2).toInt(), match.captured(first + 3).toInt()))
        .adjusted(0, 0, -1, -1);
}

} // namespace

/**
 * @brief End-to-end test of the calculator executable on Weston.
 */
class TestWestonWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _weston_runtime;
    QTemporaryDir _client_runtime;
    QProcess _weston;
    QString _socket;

    /// @brief The environment of a client of our compositor, without any X display.
    QProcessEnvironment client_environment() const {
        return wayland_testing::client_environment(_socket, _client_runtime.path());
    }

    /// @brief The view of the top-level window of @p pid in Weston's scene graph, if it has one.
    std::optional<View> find_view(qint64 pid) const {
        QProcess debug;
        debug.setProcessEnvironment(client_environment());
        debug.start(QStringLiteral(WESTON_DEBUG_EXE), {QStringLiteral("scene-graph")});
        if (!debug.waitForFinished(10000))
            return std::nullopt;
        const QString graph = QString::fromUtf8(debug.readAllStandardOutput());
        // View N (role xdg_toplevel, PID p, ...):
        //     position: (x0, y0) -> (x1, y1)
        //     [opaque: (x0, y0) -> (x1, y1)]    or    [fully opaque]
        static const QRegularExpression rectangle(
            QStringLiteral("\\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
        const QString head = QStringLiteral("role xdg_toplevel, PID %1,").arg(pid);
        const qsizetype at = graph.indexOf(head);
        if (at < 0)
            return std::nullopt;
        const QStringList lines = graph.mid(at).split(u'\n');
        if (lines.size() < 3 || !lines[1].contains(u"position:"))
            return std::nullopt;
        const QRegularExpressionMatch position = rectangle.match(lines[1]);
        if (!position.hasMatch())
            return std::nullopt;
        // A surface without decorations is opaque all over.
        if (lines[2].contains(u"[fully opaque]"))
            return View{corners(position, 1), corners(position, 1)};
        const QRegularExpressionMatch opaque = rectangle.match(lines[2]);
        if (!lines[2].contains(u"opaque:") || !opaque.hasMatch())
            return std::nullopt;
        return View{corners(position, 1), corners(opaque, 1)};
    }

private Q_SLOTS:
    /// @brief Starts headless Weston and waits for its Wayland socket.
    void initTestCase() {
        QVERIFY(_weston_runtime.isValid() && _client_runtime.isValid());
        _socket = _weston_runtime.filePath(QStringLiteral("wayland-test"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), _weston_runtime.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _weston_runtime.path());
        _weston.setProcessEnvironment(env);
        // Weston ends with this test even when the test is killed before its clean-up.
        _weston.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        const QString log = _client_runtime.filePath(QStringLiteral("weston.log"));
        _weston.setStandardOutputFile(QProcess::nullDevice());
        _weston.setStandardErrorFile(log);
        _weston.start(QStringLiteral(WESTON_EXE),
                      {QStringLiteral("--backend=headless-backend.so"),
                       QStringLiteral("--use-pixman"), QStringLiteral("--no-config"),
                       QStringLiteral("--debug"), QStringLiteral("--socket=wayland-test"),
                       QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
        QVERIFY(_weston.waitForStarted());
        if (!QTest::qWaitFor(
                [&] { return QFile::exists(_socket) || _weston.state() != QProcess::Running; },
                20000) ||
            _weston.state() != QProcess::Running) {
            QFile weston_log(log);
            if (weston_log.open(QIODevice::ReadOnly))
                qWarning("%s", weston_log.readAll().constData());
            QFAIL("Weston did not start its Wayland socket");
        }
    }

    /**
     * @brief The window's surface holds the 460 × 590 client area and a title bar above it,
     * and the process has mapped no EGL driver, Mesa, Gallium, LLVM or GBM library.
     */
    void title_bar_drawn_without_graphics_driver() {
        QProcessEnvironment env = client_environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        // The test ends the calculator with a signal, which leaves no exit for a leak check.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":detect_leaks=0"));
        QProcess calculator;
        calculator.setProcessEnvironment(env);
        calculator.setProcessChannelMode(QProcess::ForwardedChannels);
        calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        QVERIFY(calculator.waitForStarted());

        std::optional<View> view;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return (view = find_view(calculator.processId())) ||
                                calculator.state() != QProcess::Running;
                     },
                     20000) &&
                     view,
                 "no top-level view of the calculator's process in Weston's scene graph");

        QCOMPARE(view->opaque.size(), QSize(460, 590));
        QVERIFY2(view->surface.contains(view->opaque), "the client area lies outside the surface");
        // The frame adds a few pixels at the sides and below, the title bar far more above.
        const int above = view->opaque.top() - view->surface.top();
        const int below = view->surface.bottom() - view->opaque.bottom();
        QVERIFY2(
            above >= 20 && above > below,
            qPrintable(
                QStringLiteral("%1 px above the client area, %2 below").arg(above).arg(below)));

        const QString drivers = graphics_driver_report(calculator.processId());
        QVERIFY2(drivers.isEmpty(), qPrintable(drivers));

        calculator.terminate();
        QVERIFY(calculator.waitForFinished(20000));
    }

    /// @brief Stops Weston, killing it when it does not end within 10 s.
    void cleanupTestCase() { process_testing::stop(_weston, 10s); }
};

QTEST_GUILESS_MAIN(TestWestonWindow)
#include "test_weston_window.moc"
