// SPDX-License-Identifier: MIT
/**
 * @file atspi_announcer.h
 * @brief AT-SPI events sent beside Qt's bridge, which cannot send them: an announcement
 *        (before Qt 6.8), a description change that carries its text, an insertion of nothing.
 *
 * For Qt 6.4 to 6.8's AT-SPI bridge (QSpiAccessibleBridge), and the screen readers of
 * Debian 12 and 13 (Orca 43 and 48). Revisit at each Qt upgrade: a bridge that sends
 * these events itself makes the announcer unnecessary.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QAccessibleInterface;

namespace gui::platform {

/**
 * @brief Sends AT-SPI object events for accessible objects of Qt's bridge.
 *
 * Qt's bridge has no object:announcement before 6.8; its description changes
 * carry the object itself instead of the new text, so a screen reader that
 * speaks the event's text (Orca 43) has nothing to say; and it sends no
 * insertion of an empty text. Each is sent here as the bridge would send it,
 * from the bridge's own connection to the AT-SPI bus and on the object's own
 * path, so that a client takes it for an event of an object it already knows.
 *
 * Like the bridge, it sends an event only while the AT-SPI registry lists a
 * client registered for it. The registrations are asked for without waiting
 * when the bridge's connection is first seen, and again whenever the registry
 * signals a change, as the bridge keeps its own list; until the first answer,
 * every event is sent, so that none is lost to a screen reader that is already
 * listening.
 */
class AtspiAnnouncer : public QObject {
    Q_OBJECT

public:
    /**
     * @brief The application's announcer, made on first use; use it on the GUI thread only.
     * @note It lives as long as the application object: it is destroyed with it, before
     *       QtDBus's own statics, and made again if another application object follows.
     */
    static AtspiAnnouncer& instance();

    /**
     * @brief Sends object:announcement (politeness "polite") for @p iface's object.
     * @param iface the object's accessible interface (from Qt's factory); null sends nothing
     * @param message the text a screen reader speaks
     * @note Nothing is sent before the bridge has connected to the AT-SPI bus.
     */
    void announce(QAccessibleInterface* iface, const QString& message);

    /**
     * @brief Sends object:property-change:accessible-description for @p iface's object, with
     *        its new description as the event's value.
     * @param iface the object's accessible interface; null sends nothing
     * @param description the description the object now reports
     */
    void describe(QAccessibleInterface* iface, const QString& description);

    /**
     * @brief Sends object:text-changed:insert of an empty text at offset 0 for @p iface's
     *        object: its text has changed, and nothing of it is to be read from the event.
     * @param iface the object's accessible interface; null sends nothing
     */
    void insert_nothing(QAccessibleInterface* iface);

    /**
     * @brief Whether an event name registered with the AT-SPI registry covers @p event.
     * @param registered a name as the registry lists it, such as "object:announcement" or
     *        "Object:Announcement", "object:" or "Object:" (every object event), ""
     *        (every event)
     * @param event an event name in libatspi's spelling, such as "object:announcement" or
     *        "object:property-change:accessible-description"
     */
    [[nodiscard]] static bool covers(const QString& registered, QStringView event);

private Q_SLOTS:
    /// @brief Asks the registry for its registrations, without waiting for the answer.
    void ask_registry();

protected:
    /// @brief Made only by @ref instance.
    AtspiAnnouncer() = default;

private:
    /**
     * @brief Sends one object event of @p iface's object, if a client wants it.
     * @param event the event's name in libatspi's spelling, for the registrations
     * @param member the D-Bus signal of org.a11y.atspi.Event.Object ("Announcement")
     * @param detail the event's detail string ("accessible-description"), may be empty
     * @param detail1 the event's first number
     * @param value the event's value
     */
    void send(QAccessibleInterface* iface, QStringView event, const QString& member,
              const QString& detail, int detail1, const QString& value);

    QString _watched_bus; ///< unique name of the bridge connection whose registry is followed
    /// @brief The registered event names; unknown until the first answer.
    std::optional<QStringList> _registered;
};

/**
 * @brief Announces @p message as an event of @p object (politeness "polite"), which Orca 45
 *        and later speak: through Qt's own announcement event from Qt 6.8 on, through the
 *        announcer before.
 * @param object the object the announcement is of, usually a window
 * @param message the text a screen reader speaks
 */
void announce(QObject* object, const QString& message);

} // namespace gui::platform
