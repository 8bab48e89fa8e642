// SPDX-License-Identifier: MIT
/**
 * @file test_registry_probe.cpp
 * @brief What probe_registry() finds with no AT-SPI bus, a working registry, a frozen one and
 *        a frozen AT-SPI bus, and the switch BridgeStart sets from it, its thread started at
 *        once or late.
 *
 * Runs in the tests' accessibility session (scripts/a11y-session.sh, CTest's
 * a11y_session fixture), whose registry and AT-SPI bus it freezes with SIGSTOP as
 * hung ones would be. With the argument `no-bus` it runs the cases without an AT-SPI bus
 * instead, on the session's second bus, where none runs: Qt keeps the first
 * session bus a process connects to, so those cases need a process of their own.
 */
#include "gui/platform/atspi_names.h"
#include "gui/platform/registry_probe.h"
#include "process_testing.h"
#include "test_main.h"

#include "a11y_testing.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// @brief The switch Qt's bridge reads, as BridgeStart left it.
QByteArray bridge_switch() {
    return qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

/// @brief The connection under the bridge's name in this process, if any.
QDBusConnection bridge_connection() {
    return QDBusConnection(gui::platform::atspi::BRIDGE_CONNECTION.toString());
}

/// @brief Whether a connection under the bridge's name is open in this process.
bool bridge_connection_open() {
    return bridge_connection().isConnected();
}

/// @brief Closes the connection a probe left for the bridge and clears the switch.
void forget_bridge() {
    QDBusConnection::disconnectFromBus(gui::platform::atspi::BRIDGE_CONNECTION.toString());
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    qunsetenv("NO_AT_BRIDGE");
}

/// @brief BridgeStart with its thread started late, as on a loaded machine.
class LateBridgeStart : public gui::platform::BridgeStart {
public:
    /// @brief Starts the probe's thread @p late after construction.
    explicit LateBridgeStart(std::chrono::milliseconds late) : BridgeStart(late) {}
};

} // namespace

/// @brief The probe on a session bus on which no AT-SPI bus runs.
class TestRegistryProbeNoBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Every case starts with no switch set and no connection left for the bridge.
    void init() { forget_bridge(); }
    /// @brief A session bus with no AT-SPI bus on it: NoBus, and no bus is started by the probe.
    void no_atspi_bus_is_no_bus() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run in the accessibility session");
        QCOMPARE(gui::platform::probe_registry(200), gui::platform::RegistryProbe::NoBus);
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.a11y.Bus")));
    }

    /// @brief With no AT-SPI bus the switch is set, so that a bus started later is joined.
    void no_atspi_bus_sets_the_switch() {
        gui::platform::BridgeStart bridge;
        bridge.finish();
        QCOMPARE(bridge_switch(), QByteArray("1"));
        QVERIFY(!bridge_connection_open());
    }
};

/// @brief The probe against the session's AT-SPI bus, with its registry answering, then frozen.
class TestRegistryProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Every case starts with no switch set and no connection left for the bridge.
    void init() { forget_bridge(); }

    /// @brief The session's AT-SPI bus and its running registry: Answers.
    void running_registry_answers() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run in the accessibility session");
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("org.a11y.Bus")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(gui::platform::probe_registry(200),
                                  gui::platform::RegistryProbe::Answers, 10000);
        QVERIFY(!bridge_connection_open());
    }

    /// @brief Asked for the bridge, the probe leaves its working connection under the bridge's
    ///        name, and leaves alone one the bridge already has.
    void answering_probe_keeps_its_connection_for_the_bridge() {
        QCOMPARE(gui::platform::probe_registry(200, true), gui::platform::RegistryProbe::Answers);
        QVERIFY(bridge_connection_open());
        const QString first = bridge_connection().baseService();
        QCOMPARE(gui::platform::probe_registry(200, true), gui::platform::RegistryProbe::Answers);
        QVERIFY(bridge_connection_open());
        QCOMPARE(bridge_connection().baseService(), first);
    }

    /// @brief A registry that answers: the switch is set; one the user set, or NO_AT_BRIDGE=1,
    ///        leaves it as it was and asks nothing.
    void bridge_start_follows_the_registry_and_the_users_switches_data() {
        QTest::addColumn<QByteArray>("no_at_bridge");
        QTest::addColumn<QByteArray>("users_switch");
        QTest::addColumn<QByteArray>("expected_switch");
        QTest::addColumn<bool>("asked");
        QTest::newRow("registry answers")
            << QByteArray() << QByteArray() << QByteArray("1") << true;
        QTest::newRow("NO_AT_BRIDGE=1") << QByteArray("1") << QByteArray() << QByteArray() << false;
        QTest::newRow("NO_AT_BRIDGE=0")
            << QByteArray("0") << QByteArray() << QByteArray("1") << true;
        QTest::newRow("switch set by the user")
            << QByteArray() << QByteArray("0") << QByteArray("0") << false;
    }
    void bridge_start_follows_the_registry_and_the_users_switches() {
        QFETCH(QByteArray, no_at_bridge);
        QFETCH(QByteArray, users_switch);
        QFETCH(QByteArray, expected_switch);
        QFETCH(bool, asked);
        if (!no_at_bridge.isNull())
            qputenv("NO_AT_BRIDGE", no_at_bridge);
        if (!users_switch.isNull())
            qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", users_switch);
        {
            gui::platform::BridgeStart bridge;
            bridge.finish();
            bridge.finish();
        }
        QCOMPARE(bridge_switch(), expected_switch);
        QCOMPARE(bridge_connection_open(), asked);
    }

    /// @brief Rows: the daemon frozen, by the name it owns on the AT-SPI bus.
    void frozen_daemon_is_silent_in_time_data() {
        QTest::addColumn<QString>("owner");
        // The owner of the name: the session's registry, or one D-Bus activation started
        // after a test before this one killed it.
        QTest::newRow("registry") << u"org.a11y.atspi.Registry"_s;
        // The AT-SPI bus's own dbus-daemon: nothing on that bus answers, not even Hello.
        QTest::newRow("AT-SPI bus") << u"org.freedesktop.DBus"_s;
    }

    /**
     * @brief The registry or the whole AT-SPI bus stopped: the probe is Silent within its
     *        deadline, the start waits no longer, QtDBus's other connections go on, and
     *        once the daemon runs again the probe answers.
     */
    void frozen_daemon_is_silent_in_time() {
        QFETCH(QString, owner);
        const QDBusReply<QString> address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QVERIFY(address.isValid());
        QDBusConnection a11y =
            QDBusConnection::connectToBus(address.value(), QStringLiteral("test-a11y"));
        const QDBusReply<uint> pid = a11y.interface()->servicePid(owner);
        QVERIFY(pid.isValid());
        {
            // Woken when the block ends, however it ends: the session's other tests need the
            // daemon running.
            const process_testing::ProcessFreeze frozen(static_cast<pid_t>(pid.value()));
            QVERIFY(frozen.ok());
            // A bound far below libdbus's 25 s, far above the probe's deadline.
            constexpr qint64 bound_ms = 1000;
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(gui::platform::probe_registry(200), gui::platform::RegistryProbe::Silent);
            QCOMPARE_LT(clock.elapsed(), bound_ms);
            // Silent, the probe keeps nothing for the bridge, and no switch is set.
            QCOMPARE(gui::platform::probe_registry(200, true),
                     gui::platform::RegistryProbe::Silent);
            QVERIFY(!bridge_connection_open());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not answer"_s));
            clock.restart();
            {
                gui::platform::BridgeStart bridge;
                bridge.finish();
            }
            QCOMPARE_LT(clock.elapsed(), bound_ms);
            QVERIFY(bridge_switch().isNull());
            // Qt's bridge, asking for its connection with the frozen bus's address, is handed
            // the one the start left under its name, which never connects, at once.
            clock.restart();
            const QDBusConnection bridges = QDBusConnection::connectToBus(
                address.value(), gui::platform::atspi::BRIDGE_CONNECTION.toString());
            QVERIFY(!bridges.isConnected());
            QCOMPARE_LT(clock.elapsed(), bound_ms);
            // The session bus still answers: no connection of QtDBus's waits on the frozen one.
            clock.restart();
            const QDBusReply<QString> id = QDBusConnection::sessionBus().call(
                QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                QDBus::Block, static_cast<int>(bound_ms));
            QVERIFY(id.isValid());
            QCOMPARE_LT(clock.elapsed(), bound_ms);
        }
        QDBusConnection::disconnectFromBus(gui::platform::atspi::BRIDGE_CONNECTION.toString());
        QTRY_COMPARE_WITH_TIMEOUT(gui::platform::probe_registry(200),
                                  gui::platform::RegistryProbe::Answers, 10000);
        QDBusConnection::disconnectFromBus(QStringLiteral("test-a11y"));
    }

    /**
     * @brief A session bus that does not answer in time: Silent, not NoBus, for which the start
     *        would let the bridge connect to an AT-SPI bus nobody has heard from.
     */
    void unanswering_session_bus_is_silent() {
        const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(
            QStringLiteral("org.freedesktop.DBus"));
        QVERIFY(pid.isValid());
        const process_testing::ProcessFreeze frozen(static_cast<pid_t>(pid.value()));
        QVERIFY(frozen.ok());
        QCOMPARE(gui::platform::probe_registry(200), gui::platform::RegistryProbe::Silent);
    }

    /// @brief Rows: how late the probe's thread starts, whether the registry is frozen
    ///        meanwhile, and whether the start then finds it answering.
    void late_thread_answers_by_the_deadline_data() {
        using gui::platform::PROBE_SLACK_MS;
        using gui::platform::REGISTRY_TIMEOUT_MS;
        QTest::addColumn<int>("late_ms");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<bool>("answers");
        QTest::newRow("half the time spent, registry answers")
            << REGISTRY_TIMEOUT_MS / 2 << false << true;
        QTest::newRow("half the time spent, registry frozen")
            << REGISTRY_TIMEOUT_MS / 2 << true << false;
        // The thread gets the CPU once the deadline has passed, before the start gives up.
        QTest::newRow("started after the deadline")
            << REGISTRY_TIMEOUT_MS + PROBE_SLACK_MS / 2 << false << false;
    }

    /**
     * @brief A probe whose thread starts late asks only until the deadline the start set, and
     *        its answer is the one the start takes: a registry that answers within the
     *        deadline is found, one frozen until then or asked only after it is not, and once
     *        the start has given up, the thread joins no registry that answers later.
     */
    void late_thread_answers_by_the_deadline() {
        QFETCH(int, late_ms);
        QFETCH(bool, frozen);
        QFETCH(bool, answers);
        std::optional<process_testing::ProcessFreeze> registry;
        if (frozen) {
            registry.emplace(a11y_testing::session_pid("registry-pid"));
            QVERIFY(registry->ok());
        }
        if (!answers)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not answer"_s));
        {
            LateBridgeStart bridge{std::chrono::milliseconds(late_ms)};
            bridge.finish();
        }
        QCOMPARE(bridge_switch(), answers ? QByteArray("1") : QByteArray());
        QCOMPARE(bridge_connection_open(), answers);
        if (answers)
            return;
        // A thread still asking would now be answered, and leave the bridge its connection.
        QDBusConnection::disconnectFromBus(gui::platform::atspi::BRIDGE_CONNECTION.toString());
        registry.reset();
        QTest::qWait(gui::platform::REGISTRY_TIMEOUT_MS + gui::platform::PROBE_SLACK_MS);
        QVERIFY(!bridge_connection_open());
    }
};

/// @brief Runs the cases with the session's AT-SPI bus, or with `no-bus` first those without.
int main(int argc, char** argv) {
    // Its cases run on the session's second bus, where no AT-SPI bus runs.
    return test_main::run_chosen<TestRegistryProbe, TestRegistryProbeNoBus>(
        argc, argv, "no-bus",
        [] { qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("A11Y_SESSION_BARE_BUS_ADDRESS")); });
}

#include "test_registry_probe.moc"
