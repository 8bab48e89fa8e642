// SPDX-License-Identifier: MIT
/**
 * @file accessibility.cpp
 * @brief The AT-SPI bridge's start, the accessible interfaces of the window and the display,
 *        the keys' spoken names and the display's announcements.
 */
#include "gui/accessibility.h"

#include "engine/spoken_text.h"
#include "gui/atspi_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace gui::accessibility {

namespace detail {

/// @brief Translation context of the keys' spoken names, as the .ts files name it.
constexpr const char* KEY_NAME_CONTEXT = "gui::accessibility";

/**
 * @brief Spoken names of the buttons whose captions a screen reader would read as symbols.
 * @note Digit captions speak for themselves and keep the toolkit's default name. The
 *       names are the English source texts of the translations (KEY_NAME_CONTEXT).
 */
constexpr std::array<std::pair<QStringView, const char*>, 12> ACCESSIBLE_NAMES{{
    {u"×", QT_TRANSLATE_NOOP("gui::accessibility", "Multiply")},
    {u"÷", QT_TRANSLATE_NOOP("gui::accessibility", "Divide")},
    {u"-", QT_TRANSLATE_NOOP("gui::accessibility", "Subtract")},
    {u"+", QT_TRANSLATE_NOOP("gui::accessibility", "Add")},
    {u"^", QT_TRANSLATE_NOOP("gui::accessibility", "Power")},
    {u"COS", QT_TRANSLATE_NOOP("gui::accessibility", "Cosine")},
    {u"SIN", QT_TRANSLATE_NOOP("gui::accessibility", "Sine")},
    {u"LOG", QT_TRANSLATE_NOOP("gui::accessibility", "Logarithm")},
    {u"!", QT_TRANSLATE_NOOP("gui::accessibility", "Factorial")},
    {u"√", QT_TRANSLATE_NOOP("gui::accessibility", "Square root or n-th root")},
    {u"=", QT_TRANSLATE_NOOP("gui::accessibility", "Equals")},
    {u".", QT_TRANSLATE_NOOP("gui::accessibility", "Decimal point")},
}};

/**
 * @brief Accessible interface of the display: a read-only text that offers its shown text.
 *
 * Assistive technologies read the text through the text interface and as the
 * value; the description is the same text in words, as it is read aloud
 * (@ref spoken_display); the name is the label's own ("Display" in English,
 * translated like the keys' names). It offers no editable-text interface and
 * reports the read-only state.
 *
 * The role is a text (Qt's EditableText, as a read-only line edit has), not a
 * label or a status bar: Orca presents a text by its text, so that a braille
 * display shows "Display 2.5", where it shows a status bar by its name, role
 * and children only ("Display statusbar Keyboard shortcuts push button"), and
 * it ignores a label's text changes. Nothing is selected: Orca 43 would speak
 * an insertion that is the object's selection, and it hears the spoken form
 * from the description instead (@ref announce_display).
 */
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    /// @brief Wraps the display label.
    explicit DisplayAccessible(QWidget* display)
        : QAccessibleWidget(display, QAccessible::EditableText) {}

    /// @brief The name "Display"; the value is the text currently shown, the description its
    ///        spoken form.
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return shown();
        if (t == QAccessible::Description)
            return spoken_display(shown());
        return QAccessibleWidget::text(t);
    }

    /// @brief The label's states, marked read-only.
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    /// @brief The text interface for QAccessible::TextInterface, else the widget's own.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    /// @brief No selection: both offsets are 0.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    /// @brief Always 0: nothing of the display can be selected.
    [[nodiscard]] int selectionCount() const override { return 0; }
    /// @brief Ignored: the display is read-only.
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    /// @brief Ignored: the display is read-only.
    void removeSelection(int /*selectionIndex*/) override {}
    /// @brief Ignored: the display is read-only.
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    /// @brief Always 0: the display has no caret.
    [[nodiscard]] int cursorPosition() const override { return 0; }
    /// @brief Ignored: the display has no caret.
    void setCursorPosition(int /*position*/) override {}

    /**
     * @brief A part of the shown text.
     * @param startOffset first UTF-16 offset
     * @param endOffset offset past the last one; -1 for the end
     * @return the text between the offsets, clamped to the shown text
     */
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        const qsizetype end =
            endOffset < 0 ? all.size() : std::min<qsizetype>(endOffset, all.size());
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, end);
        return all.mid(start, end - start);
    }
    /// @brief Length of the shown text in UTF-16 units.
    [[nodiscard]] int characterCount() const override { return static_cast<int>(shown().size()); }
    /// @brief No per-character geometry is offered.
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    /// @brief No per-character geometry is offered, so no offset lies under a point.
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    /// @brief Nothing to do: the whole text is always visible.
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    /// @brief No text attributes; the run covers the whole text.
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    /// @brief The text the label shows now.
    [[nodiscard]] QString shown() const { return static_cast<QLabel*>(widget())->text(); }
};

/**
 * @brief Accessible interface of the window: its description is the display's shown text.
 *
 * The window keeps keyboard focus at all times, so a screen reader that comes
 * back to it (start-up, the end of the help dialog) reads its name and then
 * what the display shows.
 */
class WindowAccessible : public QAccessibleWidget {
public:
    /// @brief Wraps the calculator window with the role a plain widget has.
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Client) {}

    /// @brief The description is the display's text; everything else is the widget's own.
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            if (const auto* display = widget()->findChild<QLabel*>(QStringLiteral("Display"),
                                                                   Qt::FindDirectChildrenOnly))
                return display->text();
        }
        return QAccessibleWidget::text(t);
    }
};

/// @brief Accessibility factory that gives the window and the display label their interfaces.
QAccessibleInterface* accessible_factory(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (class_name == u"QLabel" && object->objectName() == u"Display")
        return new DisplayAccessible(static_cast<QWidget*>(object));
    if (class_name == u"gui::CalculatorView")
        return new WindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

/// @brief Announces @p message as an event of @p object: spoken by Orca 45 and later.
void announce(QObject* object, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(object, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    AtspiAnnouncer::instance().announce(QAccessible::queryAccessibleInterface(object), message);
#endif
}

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
           answers("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                   "GetRegisteredEvents");
}

} // namespace detail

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
    has_bus << QStringLiteral("org.a11y.Bus");
    const QDBusMessage owned = session.call(has_bus, QDBus::Block, detail::remaining_ms(deadline));
    if (owned.type() != QDBusMessage::ReplyMessage || !owned.arguments().value(0).toBool())
        return RegistryProbe::NoBus;
    const QDBusMessage address =
        session.call(QDBusMessage::createMethodCall(
                         QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                         QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, detail::remaining_ms(deadline));
    if (address.type() != QDBusMessage::ReplyMessage)
        return RegistryProbe::Silent;
    const QString bus = address.arguments().value(0).toString();
    if (!detail::registry_answers(bus.toStdString(), deadline))
        return RegistryProbe::Silent;
    // The bus has just answered, so QtDBus connects at once; connectToBus hands back a
    // connection that already has the name, so the bridge's own is never touched.
    if (keep_for_bridge && !QDBusConnection(BRIDGE_CONNECTION.toString()).isConnected())
        QDBusConnection::connectToBus(bus, BRIDGE_CONNECTION.toString());
    return RegistryProbe::Answers;
}

BridgeStart::BridgeStart() {
    // GTK's switch for programs that must not talk to the accessibility bus.
    if (qEnvironmentVariable("NO_AT_BRIDGE") == u"1")
        return;
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return;
    // The answers take a few round trips on two buses; on a thread of their own they
    // come while the main thread loads the font and builds the model. The thread is
    // left to itself: one that waits on a frozen bus must hold neither the start nor
    // the exit, and it shares nothing with this object.
    _deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(REGISTRY_TIMEOUT_MS);
    std::promise<RegistryProbe> answer;
    _answer = answer.get_future();
    std::thread([answer = std::move(answer), deadline = _deadline]() mutable {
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
        QDBusConnection::connectToBus(QString(), BRIDGE_CONNECTION.toString());
        qWarning("The AT-SPI bus or its registry does not answer: assistive technologies "
                 "will not find this window until the calculator is started again");
        return;
    }
    // Qt's name for "the bus is there, whatever its status says": its bridge then
    // connects whenever org.a11y.Bus is on the session bus, at start or later, and
    // does nothing while it is not.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void install_factory() {
    static const bool installed = [] {
        QAccessible::installFactory(detail::accessible_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString spoken_name(QStringView caption) {
    const auto named =
        std::find_if(detail::ACCESSIBLE_NAMES.cbegin(), detail::ACCESSIBLE_NAMES.cend(),
                     [&](const auto& entry) { return entry.first == caption; });
    if (named == detail::ACCESSIBLE_NAMES.cend())
        return {};
    return QCoreApplication::translate(detail::KEY_NAME_CONTEXT, named->second);
}

QString spoken_display(const QString& shown) {
    // The English defaults are the catalogue's source texts.
    engine::spoken_text::SpokenWords words;
    const std::string context(engine::spoken_text::WORDS_CONTEXT);
    for (std::string engine::spoken_text::SpokenWords::*field : engine::spoken_text::WORD_FIELDS)
        words.*field =
            QCoreApplication::translate(context.c_str(), (words.*field).c_str()).toStdString();
    return QString::fromStdString(engine::spoken_text::spoken_form(shown.toStdString(), words));
}

bool listening() {
    return QAccessible::isActive();
}

void announce_display(QWidget* display) {
    const QString spoken = spoken_display(static_cast<QLabel*>(display)->text());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(display);
    AtspiAnnouncer& announcer = AtspiAnnouncer::instance();
    // Orca 43 speaks a description change of the object it presents (its locus of
    // focus), and that is the display only once a text change of the display has made it
    // so; the window has the focus. An insertion would be spoken too when the last key
    // was a Ctrl shortcut (Ctrl+V), so the change carries no text: clients read the text.
    announcer.insert_nothing(iface);
    // The words: Orca 43 speaks the event's value, once for every event, and flashes them
    // on the braille display. Orca 48 speaks a description change only of the object with
    // the focus or one of its ancestors, which the display is not.
    announcer.describe(iface, spoken);
    // Orca 43 brailles the display again on a selection change, which ends the flash: the
    // braille line holds the text as shown ("Display 2.5"). Nothing is selected, so Orca
    // says nothing of it.
    QAccessibleTextSelectionEvent refreshed(display, 0, 0);
    QAccessible::updateAccessibility(&refreshed);
    // Orca 48 ignores text events of an object that cannot be edited and speaks
    // announcements instead; Orca 43 knows no announcements. Each speaks one of the two.
    // The announcement is the window's: Orca 48 drops an event that follows another of
    // its kind from the same program within 100 ms unless it comes from the object with
    // the focus, and a result that comes that fast must not be lost.
    detail::announce(display->window(), spoken);
}

} // namespace gui::accessibility
