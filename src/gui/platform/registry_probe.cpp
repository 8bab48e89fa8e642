// SPDX-License-Identifier: MIT
/**
 * @file registry_probe.cpp
 * @brief The AT-SPI registry asked on a libdbus connection of its own, and the bridge's switch.
 */
#include "gui/platform/registry_probe.h"

#include "gui/platform/atspi_names.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace gui::platform {

namespace {

/**
 * @brief Milliseconds left until @p deadline, at least 1: QtDBus and libdbus take 0 or less
 *        for their default of 25 s.
 */
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

/**
 * @brief Whether the message bus at @p address, and the AT-SPI registry on it, answer before
 *        @p deadline.
 * @note Asked on a private libdbus connection of the calling thread, not through QtDBus:
 *       QtDBus makes every connection on its one thread, which waits there up to 25 s
 *       for a frozen bus to answer Hello and meanwhile delivers no message of any other
 *       connection, the session bus's included.
 */
bool registry_answers(const std::string& address, std::chrono::steady_clock::time_point deadline) {
    // libdbus is told that several threads use it; QtDBus has done so already, and a
    // second call changes nothing.
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    const std::unique_ptr<DBusConnection, void (*)(DBusConnection*)> bus(
        dbus_connection_open_private(address.c_str(), &error), [](DBusConnection* connection) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        });
    if (!bus) {
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    // Sent without blocking, then read under the deadline: libdbus's blocking call waits
    // for the authentication without any timeout.
    const auto answers = [&](const char* destination, const char* path, const char* interface,
                             const char* method) {
        const std::unique_ptr<DBusMessage, void (*)(DBusMessage*)> call(
            dbus_message_new_method_call(destination, path, interface, method), dbus_message_unref);
        DBusPendingCall* sent = nullptr;
        if (!call ||
            !dbus_connection_send_with_reply(bus.get(), call.get(), &sent,
                                             remaining_ms(deadline)) ||
            !sent)
            return false;
        const std::unique_ptr<DBusPendingCall, void (*)(DBusPendingCall*)> pending(
            sent, dbus_pending_call_unref);
        while (!dbus_pending_call_get_completed(pending.get())) {
            if (std::chrono::steady_clock::now() >= deadline ||
                !dbus_connection_read_write_dispatch(bus.get(), remaining_ms(deadline))) {
                dbus_pending_call_cancel(pending.get());
                return false;
            }
        }
        const std::unique_ptr<DBusMessage, void (*)(DBusMessage*)> reply(
            dbus_pending_call_steal_reply(pending.get()), dbus_message_unref);
        return reply && dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    };
    // A message bus takes no other call before Hello. GetRegisteredEvents is the call the
    // bridge itself makes, and waits for, as it registers the program.
    return answers("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                   "Hello") &&
           answers(atspi::REGISTRY_SERVICE, atspi::REGISTRY_PATH, atspi::REGISTRY_SERVICE,
                   atspi::REGISTERED_EVENTS);
}

} // namespace

RegistryProbe probe_registry(int timeout_ms, bool keep_for_bridge) {
    return probe_registry(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms),
                          keep_for_bridge);
}

RegistryProbe probe_registry(std::chrono::steady_clock::time_point deadline, bool keep_for_bridge) {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return RegistryProbe::NoBus;
    // NameHasOwner, not a call to the bus launcher: a call would start one by D-Bus activation.
    QDBusMessage has_bus = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    has_bus << QLatin1String(atspi::BUS_SERVICE);
    const QDBusMessage owned = session.call(has_bus, QDBus::Block, remaining_ms(deadline));
    // No answer in time is no sign that there is no bus: a thread that got the CPU late has
    // barely any time left, and NoBus would let the bridge wait on a bus that is there.
    if (owned.type() != QDBusMessage::ReplyMessage)
        return RegistryProbe::Silent;
    if (!owned.arguments().value(0).toBool())
        return RegistryProbe::NoBus;
    const QDBusMessage address =
        session.call(QDBusMessage::createMethodCall(
                         QLatin1String(atspi::BUS_SERVICE), QLatin1String(atspi::BUS_PATH),
                         QLatin1String(atspi::BUS_SERVICE), QStringLiteral("GetAddress")),
                     QDBus::Block, remaining_ms(deadline));
    if (address.type() != QDBusMessage::ReplyMessage)
        return RegistryProbe::Silent;
    const QString bus = address.arguments().value(0).toString();
    if (!registry_answers(bus.toStdString(), deadline))
        return RegistryProbe::Silent;
    // The bus has just answered, so QtDBus connects at once; connectToBus hands back a
    // connection that already has the name, so the bridge's own is never touched.
    if (keep_for_bridge && !QDBusConnection(atspi::BRIDGE_CONNECTION.toString()).isConnected())
        QDBusConnection::connectToBus(bus, atspi::BRIDGE_CONNECTION.toString());
    return RegistryProbe::Answers;
}

BridgeStart::BridgeStart() : BridgeStart(std::chrono::milliseconds(0)) {}

BridgeStart::BridgeStart(std::chrono::milliseconds late) {
    // GTK's switch for programs that must not talk to the accessibility bus.
    if (qEnvironmentVariable("NO_AT_BRIDGE") == u"1")
        return;
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return;
    // The answers take a few round trips on two buses; on a thread of their own they
    // come while the main thread loads the font and builds the model. The thread is
    // left to itself: one that waits on a frozen bus must hold neither the start nor
    // the exit, and it shares nothing with this object.
    const auto start = std::chrono::steady_clock::now();
    _deadline = start + std::chrono::milliseconds(REGISTRY_TIMEOUT_MS);
    std::promise<RegistryProbe> answer;
    _answer = answer.get_future();
    std::thread([answer = std::move(answer), deadline = _deadline, begin = start + late]() mutable {
        std::this_thread::sleep_until(begin);
        answer.set_value(probe_registry(deadline, true));
    }).detach();
}

BridgeStart::~BridgeStart() = default;

void BridgeStart::finish() {
    if (!_answer.valid())
        return;
    // Qt's bridge connects and registers by calls it waits for on the thread that is
    // about to build the window. The probe's calls end at the shared deadline; a little
    // more covers its thread's last step.
    const bool in_time =
        _answer.wait_until(_deadline + std::chrono::milliseconds(PROBE_SLACK_MS)) ==
        std::future_status::ready;
    const RegistryProbe answer = in_time ? _answer.get() : RegistryProbe::Silent;
    _answer = {};
    if (answer == RegistryProbe::Silent) {
        // Qt's bridge takes this connection for its own and so never waits for the bus.
        QDBusConnection::connectToBus(QString(), atspi::BRIDGE_CONNECTION.toString());
        qWarning("The AT-SPI bus or its registry does not answer: assistive technologies "
                 "will not find this window until the calculator is started again");
        return;
    }
    // Qt's name for "the bus is there, whatever its status says": its bridge then
    // connects whenever org.a11y.Bus is on the session bus, at start or later, and
    // does nothing while it is not.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

} // namespace gui::platform
