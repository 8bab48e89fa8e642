// SPDX-License-Identifier: MIT
/**
 * @file x11_window.h
 * @brief Xlib helpers the end-to-end tests share: finding the calculator's window and closing it.
 *
 * The tests see the window only as the X server does, as a window manager
 * would; these helpers stay on that side.
 */
#pragma once

#include <QString>

#include <X11/Xlib.h>

#include <memory>
#include <optional>

namespace e2e {

/// @brief Deleter that lets a std::unique_ptr own an Xlib display connection.
struct DisplayCloser {
    /// @brief Closes the connection to @p display.
    void operator()(Display* display) const { XCloseDisplay(display); }
};
/// @brief An owned Xlib display connection.
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

/**
 * @brief The title Xlib reports for a window.
 * @return the WM_NAME property, or an empty string
 */
inline QString window_title(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return {};
    QString title = QString::fromUtf8(name);
    XFree(name);
    return title;
}

/// @brief Xlib error handler that lets a request on a window destroyed meanwhile fail quietly.
inline int ignore_x_error(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

/**
 * @brief A mapped top-level window with the given title, if there is one now.
 * @param display the connection
 * @param title the exact title
 * @return the first such child of the root window
 */
inline std::optional<Window> find_mapped_window(Display* display, const QString& title) {
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children,
                   &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    // A window in the list may be destroyed before it is asked about (a dialog that
    // is closing); Xlib's default handler would end the test on that BadWindow.
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignore_x_error);
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && window_title(display, children[i]) == title)
            found = children[i];
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (children)
        XFree(children);
    return found;
}

/// @brief Asks the window to close the way a window manager's close button does.
inline void send_delete_window(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace e2e
