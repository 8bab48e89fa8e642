// SPDX-License-Identifier: MIT
/**
 * @file clipboard_x11.cpp
 * @brief The clipboard read on X11: a conversion request whose answer comes as an event.
 *
 * For every X11 desktop, on Qt's xcb platform (Qt 6.4 on): the request goes out on Qt's
 * own connection to the X server, and the answer is taken from Qt's event stream by a
 * native event filter, so nothing waits for the selection's owner.
 */
#include "gui/platform/clipboard_reader.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace gui::platform {

/// @brief The window the owner's answer is written to, and the atoms of the exchange.
struct ClipboardReader::X11 {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t utf8_string = XCB_NONE;
    xcb_atom_t incr = XCB_NONE;
    /// @brief Where owners write their answers, one request after another in turn, so that a
    ///        late answer to a request given up on is told from the next request's.
    std::array<xcb_atom_t, 2> properties{XCB_NONE, XCB_NONE};
    xcb_atom_t property = XCB_NONE; ///< Where the request in flight asked for its answer.
    xcb_atom_t target = XCB_NONE;   ///< The text type asked for by the request in flight.
    bool in_flight = false;

    X11() = default;
    X11(const X11&) = delete;
    X11& operator=(const X11&) = delete;

    ~X11() {
        if (window != XCB_NONE) {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
        }
    }

    /// @brief Makes the window and names the atoms, in one round trip to the X server.
    void set_up() {
        constexpr std::array<std::string_view, 5> names{"CLIPBOARD", "UTF8_STRING", "INCR",
                                                        "CALCULATOR_CLIPBOARD_TEXT",
                                                        "CALCULATOR_CLIPBOARD_TEXT_2"};
        std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
        for (std::size_t i = 0; i < names.size(); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()),
                                         names[i].data());
        std::array<xcb_atom_t, names.size()> atoms{};
        for (std::size_t i = 0; i < names.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : XCB_NONE;
            std::free(reply);
        }
        clipboard = atoms[0];
        utf8_string = atoms[1];
        incr = atoms[2];
        properties = {atoms[3], atoms[4]};

        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    /// @brief Asks the clipboard's owner, through the server, to write its text as @p type.
    void convert(xcb_atom_t type) {
        target = type;
        property = property == properties[0] ? properties[1] : properties[0];
        xcb_convert_selection(connection, window, clipboard, type, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        in_flight = true;
    }

    /**
     * @brief Takes the owner's answer out of the window's property.
     * @return the text; nothing when it is missing, too long, or offered in increments
     */
    [[nodiscard]] std::optional<QString> take_answer() const {
        // The property is deleted as it is read, so the next answer starts afresh.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             (MAX_TEXT_BYTES + 3) / 4);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        if (!reply)
            return std::nullopt;
        std::optional<QString> text;
        // An owner offers a text in increments (INCR) only when it is far longer than a paste.
        if (reply->type != incr && reply->format == 8 && reply->bytes_after == 0) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            const auto size = static_cast<qsizetype>(xcb_get_property_value_length(reply));
            text = target == utf8_string ? QString::fromUtf8(data, size)
                                         : QString::fromLatin1(data, size);
        }
        std::free(reply);
        return text;
    }

    /// @brief Clears what a late answer, to a request given up on, wrote into @p written.
    void discard_answer(xcb_atom_t written) const {
        xcb_delete_property(connection, window, written);
        xcb_flush(connection);
    }

    /**
     * @brief Whether @p notify answers the request in flight: the same selection and text
     *        type, written where that request asked for it, or refused.
     * @note A late refusal of the request before looks the same as this one's, and at
     *       worst ends this one as refused; a late text is never taken for this one's.
     */
    [[nodiscard]] bool answers_request(const xcb_selection_notify_event_t& notify) const {
        return in_flight && notify.selection == clipboard && notify.target == target &&
               (notify.property == XCB_NONE || notify.property == property);
    }
};

void ClipboardReader::X11Deleter::operator()(X11* x11) const {
    delete x11;
}

bool ClipboardReader::_start_x11() {
    // Only xcb's clipboard is the X server's: the offscreen platform offers the X11
    // interface too, with a clipboard of its own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return false;
    _x11.reset(new X11);
    _x11->connection = x11->connection();
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void ClipboardReader::_ask_x11() {
    if (_x11->in_flight)
        return;
    // Made at the first paste rather than at start-up, which then costs no round trip.
    if (_x11->window == XCB_NONE)
        _x11->set_up();
    _x11->convert(_x11->utf8_string);
    _deadline.start();
}

bool ClipboardReader::_x11_pending() const {
    return _x11 && _x11->in_flight;
}

void ClipboardReader::_give_up_x11() {
    if (_x11)
        _x11->in_flight = false;
}

bool ClipboardReader::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
    if (!_x11 || event_type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
    if (notify->requestor != _x11->window || _x11->window == XCB_NONE)
        return false;

    if (!_x11->answers_request(*notify)) {
        if (notify->property != XCB_NONE)
            _x11->discard_answer(notify->property);
        return true;
    }
    if (notify->property == XCB_NONE) {
        // Owners that predate UTF-8 text offer Latin-1 STRING only; the deadline keeps running.
        if (_x11->target == _x11->utf8_string) {
            _x11->convert(XCB_ATOM_STRING);
            return true;
        }
        _x11->in_flight = false;
        _answer(std::nullopt);
        return true;
    }
    _x11->in_flight = false;
    _answer(_x11->take_answer());
    return true;
}

} // namespace gui::platform
