// SPDX-License-Identifier: MIT
/**
 * @file atspi_announcer.h
 * @brief AT-SPI's object:announcement event, sent beside a Qt bridge that has none (before 6.8).
 */
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QAccessibleInterface;

namespace gui::accessibility {

/**
 * @brief Sends AT-SPI's object:announcement event for an accessible object of Qt's bridge.
 *
 * Qt 6.8's bridge sends the event for a QAccessibleAnnouncementEvent; older
 * bridges have no such event. This sends the same signal (Object.Announcement
 * on the object's own path, politeness "polite") from the bridge's own
 * connection to the AT-SPI bus, so that a client takes it for an event of an
 * object it already knows.
 *
 * Like the bridge, it sends nothing once the AT-SPI registry has said that no
 * client is registered for the event. The registrations are asked for without
 * waiting when the bridge's connection is first seen, and again whenever the
 * registry signals a change, as the bridge keeps its own list; until the first
 * answer, announcements are sent, so that none is lost to a screen reader
 * that is already listening.
 */
class AtspiAnnouncer : public QObject {
    Q_OBJECT

public:
    /// @brief The one announcer, made on first use; use it on the GUI thread only.
    static AtspiAnnouncer& instance();

    /**
     * @brief Announces @p message as an event of @p iface's object, if a client wants it.
     * @param iface the object's accessible interface (from Qt's factory); null sends nothing
     * @param message the text a screen reader speaks
     * @note Nothing is sent before the bridge has connected to the AT-SPI bus.
     */
    void announce(QAccessibleInterface* iface, const QString& message);

    /**
     * @brief Whether an event name registered with the AT-SPI registry covers announcements.
     * @param name a name as the registry lists it: "object:announcement" or
     *        "Object:Announcement", "object:" or "Object:" (every object event), ""
     *        (every event)
     */
    [[nodiscard]] static bool covers_announcement(const QString& name);

private Q_SLOTS:
    /// @brief Asks the registry for its registrations, without waiting for the answer.
    void ask_registry();

private:
    AtspiAnnouncer() = default;

    QString _watched_bus; ///< unique name of the bridge connection whose registry is followed
    /// @brief Whether a registration covers object:announcement; unknown until the first answer.
    std::optional<bool> _wanted;
};

} // namespace gui::accessibility
