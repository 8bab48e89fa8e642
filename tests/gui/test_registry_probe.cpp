// SPDX-License-Identifier: MIT
/**
 * @file test_registry_probe.cpp
 * @brief What probe_registry() finds with no AT-SPI bus, a working registry and a frozen one,
 *        and the switch BridgeStart sets from it.
 *
 * Runs in a private D-Bus session (dbus-run-session); the test starts the
 * AT-SPI bus launcher and the registry itself, and freezes the registry with
 * SIGSTOP as a hung one would be.
 */
#include "gui/accessibility.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <signal.h>

using namespace Qt::StringLiterals;

/// @brief The probe against the three states of the AT-SPI bus the test sets up in turn.
class TestRegistryProbe : public QObject {
    Q_OBJECT

    QProcess _bus;
    QProcess _registry;

    /// @brief The switch Qt's bridge reads, as BridgeStart left it.
    static QByteArray bridge_switch() { return qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"); }

    /// @brief The connection under the bridge's name in this process, if any.
    static QDBusConnection bridge_connection() {
        return QDBusConnection(gui::accessibility::BRIDGE_CONNECTION.toString());
    }

    /// @brief Whether a connection under the bridge's name is open in this process.
    static bool bridge_connection_open() { return bridge_connection().isConnected(); }

    /// @brief Closes the connection a probe left for the bridge and clears the switch.
    static void forget_bridge() {
        QDBusConnection::disconnectFromBus(gui::accessibility::BRIDGE_CONNECTION.toString());
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qunsetenv("NO_AT_BRIDGE");
    }

private Q_SLOTS:
    /// @brief Every case starts with no switch set and no connection left for the bridge.
    void init() { forget_bridge(); }
    /// @brief A session bus with no AT-SPI bus on it: NoBus, and no bus is started by the probe.
    void no_atspi_bus_is_no_bus() {
        QCOMPARE(gui::accessibility::probe_registry(200), gui::accessibility::RegistryProbe::NoBus);
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.a11y.Bus")));
    }

    /// @brief With no AT-SPI bus the switch is set, so that a bus started later is joined.
    void no_atspi_bus_sets_the_switch() {
        gui::accessibility::BridgeStart bridge;
        bridge.finish();
        QCOMPARE(bridge_switch(), QByteArray("1"));
        QVERIFY(!bridge_connection_open());
    }

    /// @brief The bus launcher and a running registry: Answers.
    void running_registry_answers() {
        _bus.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                   {QStringLiteral("--launch-immediately")});
        QVERIFY(_bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("org.a11y.Bus")),
                                 10000);
        _registry.start(QStringLiteral("/usr/libexec/at-spi2-registryd"), {});
        QVERIFY(_registry.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(gui::accessibility::probe_registry(200),
                                  gui::accessibility::RegistryProbe::Answers, 10000);
        QVERIFY(!bridge_connection_open());
    }

    /// @brief Asked for the bridge, the probe leaves its working connection under the bridge's
    ///        name, and leaves alone one the bridge already has.
    void answering_probe_keeps_its_connection_for_the_bridge() {
        QCOMPARE(gui::accessibility::probe_registry(200, true),
                 gui::accessibility::RegistryProbe::Answers);
        QVERIFY(bridge_connection_open());
        const QString first = bridge_connection().baseService();
        QCOMPARE(gui::accessibility::probe_registry(200, true),
                 gui::accessibility::RegistryProbe::Answers);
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
            gui::accessibility::BridgeStart bridge;
            bridge.finish();
            bridge.finish();
        }
        QCOMPARE(bridge_switch(), expected_switch);
        QCOMPARE(bridge_connection_open(), asked);
    }

    /// @brief The registry that owns its name stopped: Silent.
    void frozen_registry_is_silent() {
        // The owner of the name, which may be one the bus started by activation before the
        // test's own registry claimed it.
        const QDBusReply<QString> address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QVERIFY(address.isValid());
        QDBusConnection a11y =
            QDBusConnection::connectToBus(address.value(), QStringLiteral("test-a11y"));
        const QDBusReply<uint> owner =
            a11y.interface()->servicePid(QStringLiteral("org.a11y.atspi.Registry"));
        QVERIFY(owner.isValid());
        const auto pid = static_cast<pid_t>(owner.value());
        QVERIFY(::kill(pid, SIGSTOP) == 0);
        QCOMPARE(gui::accessibility::probe_registry(200),
                 gui::accessibility::RegistryProbe::Silent);
        // Silent, the probe keeps nothing for the bridge, and no switch is set.
        QCOMPARE(gui::accessibility::probe_registry(200, true),
                 gui::accessibility::RegistryProbe::Silent);
        QVERIFY(!bridge_connection_open());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not answer"_s));
        {
            gui::accessibility::BridgeStart bridge;
            bridge.finish();
        }
        QVERIFY(bridge_switch().isNull());
        ::kill(pid, SIGCONT);
        if (pid != static_cast<pid_t>(_registry.processId()))
            ::kill(pid, SIGTERM);
    }

    /// @brief Ends the registry and the bus launcher.
    void cleanupTestCase() {
        for (QProcess* process : {&_registry, &_bus}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }
};

QTEST_GUILESS_MAIN(TestRegistryProbe)
#include "test_registry_probe.moc"
