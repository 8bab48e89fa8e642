// SPDX-License-Identifier: MIT
/**
 * @file atspi_announcer.cpp
 * @brief AT-SPI events sent beside Qt's bridge, which cannot send them.
 */
#include "gui/platform/atspi_announcer.h"

#include "gui/platform/atspi_names.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <QtCore/qapplicationstatic.h>

#include <algorithm>

namespace gui::platform {

namespace {

/// @brief AT-SPI's live-region politeness "polite" (ATSPI_LIVE_POLITE): after current speech.
constexpr int ATSPI_LIVE_POLITE = 1;

const QString REGISTRY_SERVICE = QLatin1String(atspi::REGISTRY_SERVICE);
const QString REGISTRY_PATH = QLatin1String(atspi::REGISTRY_PATH);

/// @brief The bridge's connection to the AT-SPI bus; not connected while it has none.
QDBusConnection bridge_bus() {
    return QDBusConnection(atspi::BRIDGE_CONNECTION.toString());
}

} // namespace

namespace {

/// @brief The announcer as the application's static can make it.
class ApplicationAnnouncer final : public AtspiAnnouncer {
public:
    ApplicationAnnouncer() = default;
};

} // namespace

// Tied to the application object: a function-local static would outlive it, and be safe
// only by the order in which QtDBus's own statics happen to be destroyed.
Q_APPLICATION_STATIC(ApplicationAnnouncer, application_announcer)

AtspiAnnouncer& AtspiAnnouncer::instance() {
    return *application_announcer;
}

void announce(QObject* object, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(object, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    AtspiAnnouncer::instance().announce(QAccessible::queryAccessibleInterface(object), message);
#endif
}

void AtspiAnnouncer::announce(QAccessibleInterface* iface, const QString& message) {
    send(iface, u"object:announcement", QStringLiteral("Announcement"), QString(),
         ATSPI_LIVE_POLITE, message);
}

void AtspiAnnouncer::describe(QAccessibleInterface* iface, const QString& description) {
    // Qt's bridge sends the object's own reference as the value, which libatspi takes for
    // "ask again"; ATK's bridge sends the new text, which Orca 43 speaks.
    send(iface, u"object:property-change:accessible-description", QStringLiteral("PropertyChange"),
         QStringLiteral("accessible-description"), 0, description);
}

void AtspiAnnouncer::insert_nothing(QAccessibleInterface* iface) {
    // Qt's bridge drops an insertion of an empty text before it reaches the bus.
    send(iface, u"object:text-changed:insert", QStringLiteral("TextChanged"),
         QStringLiteral("insert"), 0, QString());
}

void AtspiAnnouncer::send(QAccessibleInterface* iface, QStringView event, const QString& member,
                          const QString& detail, int detail1, const QString& value) {
    QDBusConnection bus = bridge_bus();
    if (!iface || !bus.isConnected())
        return;
    // The bridge connects again after the AT-SPI bus comes back, under a new unique name.
    if (bus.baseService() != _watched_bus) {
        _watched_bus = bus.baseService();
        _registered.reset();
        for (const char* change : {"EventListenerRegistered", "EventListenerDeregistered"})
            bus.connect(REGISTRY_SERVICE, REGISTRY_PATH, REGISTRY_SERVICE,
                        QString::fromLatin1(change), this, SLOT(ask_registry()));
        ask_registry();
    }
    if (_registered && std::none_of(_registered->cbegin(), _registered->cend(),
                                    [&](const QString& name) { return covers(name, event); }))
        return;
    // The bridge's path for an object: its prefix and the interface's unique id.
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(atspi::ACCESSIBLE_PATH) + QString::number(QAccessible::uniqueId(iface)),
        QLatin1String(atspi::OBJECT_EVENTS), member);
    // Every AT-SPI event of Qt's bridge carries a detail string, two numbers, the event's
    // value and the application's root object (its bus name and path).
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QLatin1String(atspi::ROOT_PATH));
    application.endStructure();
    signal << detail << detail1 << 0 << QVariant::fromValue(QDBusVariant(value))
           << QVariant::fromValue(application);
    // The bridge's own events go out on the same connection, so this one keeps its place
    // among them.
    bus.send(signal);
}

bool AtspiAnnouncer::covers(const QString& registered, QStringView event) {
    // The registry keeps each name as its client wrote it, in either spelling
    // ("object:property-change:accessible-description", "Object:PropertyChange:...").
    const auto parts = [](QStringView name) {
        return name.toString().toLower().remove(u'-').split(u':');
    };
    const QStringList wanted = parts(registered);
    const QStringList sent = parts(event);
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (i >= wanted.size() || wanted[i].isEmpty())
            return true;
        if (wanted[i] != sent[i])
            return false;
    }
    return true;
}

void AtspiAnnouncer::ask_registry() {
    QDBusConnection bus = bridge_bus();
    if (!bus.isConnected())
        return;
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        REGISTRY_SERVICE, REGISTRY_PATH, REGISTRY_SERVICE, QLatin1String(atspi::REGISTERED_EVENTS));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusMessage reply = call->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                QStringList registered;
                // a(ss): each registration's bus name and event name.
                const auto list = reply.arguments().constFirst().value<QDBusArgument>();
                list.beginArray();
                while (!list.atEnd()) {
                    QString listener, event;
                    list.beginStructure();
                    list >> listener >> event;
                    list.endStructure();
                    registered << event;
                }
                list.endArray();
                _registered = registered;
            });
}

} // namespace gui::platform
