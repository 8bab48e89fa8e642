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

    /// @brief The same registry stopped: Silent.
    void frozen_registry_is_silent() {
        QVERIFY(::kill(static_cast<pid_t>(_registry.processId()), SIGSTOP) == 0);
        QCOMPARE(gui::accessibility::probe_registry(200),
                 gui::accessibility::RegistryProbe::Silent);
        ::kill(static_cast<pid_t>(_registry.processId()), SIGCONT);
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
