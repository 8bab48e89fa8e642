// SPDX-License-Identifier: MIT
/**
 * @file atspi_announcer.cpp
 * @brief AT-SPI's object:announcement event, sent beside a Qt bridge that has none.
 */
#include "gui/atspi_announcer.h"

#include "gui/accessibility.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStringList>

namespace gui::accessibility {

namespace {

/// @brief AT-SPI's live-region politeness "polite" (ATSPI_LIVE_POLITE): after current speech.
constexpr int ATSPI_LIVE_POLITE = 1;

const QString REGISTRY_SERVICE = QStringLiteral("org.a11y.atspi.Registry");
const QString REGISTRY_PATH = QStringLiteral("/org/a11y/atspi/registry");

/// @brief The bridge's connection to the AT-SPI bus; not connected while it has none.
QDBusConnection bridge_bus() {
    return QDBusConnection(BRIDGE_CONNECTION.toString());
}

} // namespace

AtspiAnnouncer& AtspiAnnouncer::instance() {
    static AtspiAnnouncer announcer;
    return announcer;
}

void AtspiAnnouncer::announce(QAccessibleInterface* iface, const QString& message) {
    QDBusConnection bus = bridge_bus();
    if (!iface || !bus.isConnected())
        return;
    // The bridge connects again after the AT-SPI bus comes back, under a new unique name.
    if (bus.baseService() != _watched_bus) {
        _watched_bus = bus.baseService();
        _wanted.reset();
        for (const char* change : {"EventListenerRegistered", "EventListenerDeregistered"})
            bus.connect(REGISTRY_SERVICE, REGISTRY_PATH, REGISTRY_SERVICE,
                        QString::fromLatin1(change), this, SLOT(ask_registry()));
        ask_registry();
    }
    if (!_wanted.value_or(true))
        return;
    // The bridge's path for an object: its prefix and the interface's unique id.
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") +
            QString::number(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("Announcement"));
    // Every AT-SPI event of Qt's bridge carries a detail string, two numbers, the event's
    // value and the application's root object (its bus name and path).
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService()
                << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    signal << QString() << ATSPI_LIVE_POLITE << 0 << QVariant::fromValue(QDBusVariant(message))
           << QVariant::fromValue(application);
    bus.send(signal);
}

bool AtspiAnnouncer::covers_announcement(const QString& name) {
    // The registry keeps each name as its client wrote it, in either spelling.
    static const QStringList event{QStringLiteral("object"), QStringLiteral("announcement")};
    const QStringList parts = name.toLower().remove(u'-').split(u':');
    for (qsizetype i = 0; i < event.size(); ++i) {
        if (i >= parts.size() || parts[i].isEmpty())
            return true;
        if (parts[i] != event[i])
            return false;
    }
    return true;
}

void AtspiAnnouncer::ask_registry() {
    QDBusConnection bus = bridge_bus();
    if (!bus.isConnected())
        return;
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        REGISTRY_SERVICE, REGISTRY_PATH, REGISTRY_SERVICE, QStringLiteral("GetRegisteredEvents"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusMessage reply = call->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                bool wanted = false;
                // a(ss): each registration's bus name and event name.
                const auto list = reply.arguments().constFirst().value<QDBusArgument>();
                list.beginArray();
                while (!list.atEnd()) {
                    QString listener, event;
                    list.beginStructure();
                    list >> listener >> event;
                    list.endStructure();
                    wanted = wanted || covers_announcement(event);
                }
                list.endArray();
                _wanted = wanted;
            });
}

} // namespace gui::accessibility
