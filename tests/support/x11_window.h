// SPDX-License-Identifier: MIT
/**
 * @file x11_window.h
 * @brief Xlib helpers the end-to-end tests and the benchmarks share: finding a program's
 * top-level window, giving it the input focus and closing it.
 *
 * They see a window only as the X server does, as a window manager would, and
 * stand in for the window manager Xvfb lacks. Xlib only, no Qt: the benchmarks'
 * X11 programs link nothing else. The few helpers that wait with Qt's event loop
 * and check with Qt Test are there only for a program that links Qt's test
 * library (QT_TESTLIB_LIB). Xlib defines macros (Bool, Status) that Qt's
 * headers must not see, so a Qt program includes this after Qt's headers.
 */
#pragma once

#ifdef QT_TESTLIB_LIB
#include <QProcess>
#include <QTest>

#include <chrono>
#endif

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// @brief Helpers that see a program's windows as a window manager does.
namespace x11_testing {

/// @brief Deleter that lets a std::unique_ptr own an Xlib display connection.
struct DisplayCloser {
    /// @brief Closes the connection to @p display.
    void operator()(Display* display) const { XCloseDisplay(display); }
};
/// @brief An owned Xlib display connection.
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

/**
 * @brief While it lives, Xlib errors on this connection are dropped instead of ending the program.
 *
 * A window can be destroyed between two requests about it (a dialog that is
 * closing, a program that exits); Xlib's default handler would end the caller
 * on that BadWindow. Requests made meanwhile fail quietly and return 0.
 * @note The handler is process-wide in Xlib; the requests are synced on both
 *       ends so that only errors of the requests in between are dropped.
 */
class IgnoredErrors {
public:
    /// @brief Syncs @p display, then installs the handler that drops errors.
    explicit IgnoredErrors(Display* display) : _display(display) {
        XSync(display, False);
        _previous = XSetErrorHandler(ignore);
    }
    /// @brief Syncs again, so that every error of the requests made meanwhile has come, and
    /// puts the previous handler back.
    ~IgnoredErrors() {
        XSync(_display, False);
        XSetErrorHandler(_previous);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

private:
    static int ignore(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

    Display* _display;
    XErrorHandler _previous = nullptr;
};

/**
 * @brief The title Xlib reports for a window.
 * @return the WM_NAME property, or an empty string
 */
inline std::string window_title(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return {};
    std::string title(name);
    XFree(name);
    return title;
}

/**
 * @brief A mapped top-level window with the given title, if there is one now.
 * @param display the connection
 * @param title the exact title (UTF-8)
 * @return the first such child of the root window
 * @note A window that is destroyed while the search asks about it is passed over.
 */
inline std::optional<Window> find_mapped_window(Display* display, std::string_view title) {
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children,
                   &count) == 0)
        return std::nullopt;
    std::optional<Window> found;
    {
        const IgnoredErrors ignored(display);
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && window_title(display, children[i]) == title)
                found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

/**
 * @brief Whether an override-redirect window, a popup such as a menu, is mapped now.
 * @note Without a window manager every top-level window is a child of the root; a window
 *       destroyed while it is asked about is passed over.
 */
inline bool popup_mapped(Display* display) {
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children,
                   &count) == 0)
        return false;
    bool mapped = false;
    {
        const IgnoredErrors ignored(display);
        for (unsigned int i = 0; i < count && !mapped; ++i) {
            XWindowAttributes attributes{};
            mapped = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                     attributes.override_redirect && attributes.map_state == IsViewable;
        }
    }
    if (children)
        XFree(children);
    return mapped;
}

/**
 * @brief Gives @p window the input focus, as a window manager does when it is clicked.
 * @return whether the server now reports the focus on @p window (false when the window is
 *         gone or not viewable)
 * @note Without a window manager the server sets the focus at once, so no waiting is needed.
 */
inline bool focus_window(Display* display, Window window) {
    {
        const IgnoredErrors ignored(display);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(display, &focused, &revert_to);
    return focused == window;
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

#ifdef QT_TESTLIB_LIB
/**
 * @brief Waits up to @p timeout for a mapped top-level window titled @p title, while the event
 *        loop runs.
 * @return the window, or nothing when none was mapped in time
 */
inline std::optional<Window> wait_for_mapped_window(Display* display, std::string_view title,
                                                    std::chrono::milliseconds timeout) {
    std::optional<Window> window;
    if (QTest::qWaitFor([&] { return (window = find_mapped_window(display, title)).has_value(); },
                        static_cast<int>(timeout.count())))
        return window;
    return std::nullopt;
}

/**
 * @brief Closes @p window as a window manager's close button does, and checks that @p program,
 *        its owner, then ends within 20 s with exit code 0.
 * @note Qt Test's checks: a failed one fails the calling test function and returns from here,
 *       so this is a test's last step.
 */
inline void close_and_check_exit(Display* display, Window window, QProcess& program) {
    send_delete_window(display, window);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}
#endif

} // namespace x11_testing
