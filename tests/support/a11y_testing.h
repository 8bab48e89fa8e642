// SPDX-License-Identifier: MIT
/**
 * @file a11y_testing.h
 * @brief What the tests that run in the accessibility session share: the pids of its daemons,
 *        the AT-SPI bus's address and status as a desktop reads and sets them (a daemon is
 *        frozen with process_testing.h's ProcessFreeze).
 *
 * For tests run under `scripts/a11y-session.sh run` (CTest's a11y_session fixture), whose
 * variables lead to the session's buses and script.
 */
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <signal.h>
#include <sys/types.h>

/// @brief Helpers of the tests that run in the accessibility session.
namespace a11y_testing {

/// @brief Whether this process runs in the accessibility session, with its session bus.
inline bool in_session() {
    return qEnvironmentVariableIsSet("A11Y_SESSION_SCRIPT") &&
           QDBusConnection::sessionBus().isConnected();
}

/**
 * @brief A pid the session's script reports: `registry-pid` (the registry, started again if
 *        it is gone, once it answers) or `bus-pid` (the AT-SPI bus's dbus-daemon); 0 when the
 *        script fails.
 */
inline pid_t session_pid(const char* command) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"), {QString::fromLatin1(command)});
    if (!script.waitForFinished(30000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0)
        return 0;
    return static_cast<pid_t>(script.readAllStandardOutput().trimmed().toInt());
}

/// @brief The AT-SPI bus's address, as the bus launcher tells it on the session bus; empty on
///        failure.
inline QByteArray bus_address() {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    return reply.type() == QDBusMessage::ReplyMessage
               ? reply.arguments().value(0).toString().toUtf8()
               : QByteArray();
}

/**
 * @brief Sets one flag of the AT-SPI bus's status, a property of org.a11y.Status on the bus
 *        launcher, as a desktop's settings do: `IsEnabled` (the desktop's accessibility
 *        switch; Orca sets it too) or `ScreenReaderEnabled` (its screen reader switch).
 * @return whether the bus launcher took it
 * @note No process unsets a flag when it ends; the session's script unsets both before each
 *       test program, a test that sets one unsets it itself.
 */
inline bool set_status(const QString& flag, bool on) {
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << QStringLiteral("org.a11y.Status") << flag << QVariant::fromValue(QDBusVariant(on));
    return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
}

} // namespace a11y_testing
