// SPDX-License-Identifier: MIT
/**
 * @file test_registry_probe.cpp
 * @brief What probe_registry() finds with no AT-SPI bus, a working registry and a frozen one.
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
#include <QTest>

#include <signal.h>

/// @brief The probe against the three states of the AT-SPI bus the test sets up in turn.
class TestRegistryProbe : public QObject {
    Q_OBJECT

    QProcess _bus;
    QProcess _registry;

private Q_SLOTS:
    /// @brief A session bus with no AT-SPI bus on it: NoBus, and no bus is started by the probe.
    void no_atspi_bus_is_no_bus() {
        QCOMPARE(gui::accessibility::probe_registry(200), gui::accessibility::RegistryProbe::NoBus);
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.a11y.Bus")));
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
