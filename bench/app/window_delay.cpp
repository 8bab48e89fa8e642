// SPDX-License-Identifier: MIT
/**
 * @file window_delay.cpp
 * @brief Presses a key in a running X11 program and reports how long the window it opens took
 * to be mapped and drawn; closes it with another key and does it again.
 *
 *   window_delay TITLE KEY NEW_TITLE CLOSE_KEY TIMES
 *
 * Finds the mapped top-level window titled TITLE (waiting up to 20 s for it) and,
 * TIMES times, gives it the input focus, sends KEY (an X key name or a chord such
 * as ctrl+h) through the XTEST extension and waits for a top-level window titled
 * NEW_TITLE to be mapped and then damaged (its first frame drawn); then, once the
 * new window has the input focus, it sends CLOSE_KEY and waits until the window
 * is unmapped. The first opening builds the window, the later ones show it
 * again. One line per opening, then the first frame and the median of the others:
 *
 *   open=1 map_ms=21.3 frame_ms=27.9
 *   first_frame_ms=27.9 reopen_median_ms=4.1 opens=10
 *
 * The window is watched from its creation, so that its first frame cannot come
 * before its damage reports are asked for. Each step that waits more than 30 s
 * fails the program.
 */
#include "x11_window.h"
#include "xtest_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// @brief Milliseconds since @p start.
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// @brief The next event, waiting at most 30 s; exits the program on time-out.
XEvent next_event(Display* display, const char* waiting_for) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            std::fprintf(stderr, "window_delay: no %s within 30 s\n", waiting_for);
            std::exit(1);
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XEvent event{};
    XNextEvent(display, &event);
    return event;
}

/// @brief Whether @p window can be drawn into (and so watched for damage).
bool is_input_output(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.c_class == InputOutput;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s TITLE KEY NEW_TITLE CLOSE_KEY TIMES\n", argv[0]);
        return 2;
    }
    const std::string new_title = argv[3];
    const int times = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0, damage_error = 0;
    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &xtest_major, &xtest_minor)) {
        std::fprintf(stderr, "window_delay: no X display with the DAMAGE and XTEST extensions\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    std::optional<Window> calculator;
    for (int tries = 0; tries < 200 && !calculator; ++tries) {
        if (tries > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        calculator = x11_testing::find_mapped_window(display, argv[1]);
    }
    if (!calculator) {
        std::fprintf(stderr, "window_delay: no mapped window titled %s\n", argv[1]);
        return 2;
    }
    // A program just started may still draw its first frames: it is given a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Every top-level window created is watched from then on, as it may be the new one.
    std::vector<std::pair<Window, Damage>> watched;
    std::vector<double> frames;
    for (int open = 1; open <= times; ++open) {
        if (!x11_testing::focus_window(display, *calculator)) {
            std::fprintf(stderr, "window_delay: cannot focus %s\n", argv[1]);
            return 1;
        }
        XSync(display, False);
        for (const auto& [window, damage] : watched)
            XDamageSubtract(display, damage, None, None);
        XSync(display, False);
        while (XPending(display) > 0) {
            XEvent dropped;
            XNextEvent(display, &dropped);
        }
        const auto start = Clock::now();
        if (!xtest_keys::press(display, argv[2])) {
            std::fprintf(stderr, "window_delay: no key code for %s\n", argv[2]);
            return 1;
        }
        Window opened = 0;
        double map_ms = -1;
        double frame_ms = -1;
        while (frame_ms < 0) {
            const XEvent event = next_event(display, "new window drawn");
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                is_input_output(display, event.xcreatewindow.window)) {
                const Window created = event.xcreatewindow.window;
                XSelectInput(display, created, StructureNotifyMask);
                watched.emplace_back(created,
                                     XDamageCreate(display, created, XDamageReportNonEmpty));
            } else if (event.type == MapNotify && event.xmap.event == root && opened == 0 &&
                       x11_testing::window_title(display, event.xmap.window) == new_title) {
                opened = event.xmap.window;
                map_ms = ms_since(start);
            } else if (event.type == damage_event + XDamageNotify && opened != 0 &&
                       reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == opened) {
                frame_ms = ms_since(start);
            }
        }
        frames.push_back(frame_ms);
        std::printf("open=%d map_ms=%.2f frame_ms=%.2f\n", open, map_ms, frame_ms);
        std::fflush(stdout);
        // The window takes the focus itself, once it is mapped; CLOSE_KEY must reach it.
        for (int tries = 0; tries < 300; ++tries) {
            Window focused = 0;
            int revert_to = 0;
            XGetInputFocus(display, &focused, &revert_to);
            if (focused == opened)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!xtest_keys::press(display, argv[4])) {
            std::fprintf(stderr, "window_delay: no key code for %s\n", argv[4]);
            return 1;
        }
        while (true) {
            const XEvent event = next_event(display, "window closed");
            if (event.type == UnmapNotify && event.xunmap.window == opened)
                break;
        }
    }
    std::vector<double> reopens(frames.begin() + 1, frames.end());
    std::sort(reopens.begin(), reopens.end());
    const std::size_t n = reopens.size();
    const double median = n == 0  ? 0
                          : n % 2 ? reopens[n / 2]
                                  : (reopens[n / 2 - 1] + reopens[n / 2]) / 2;
    std::printf("first_frame_ms=%.2f reopen_median_ms=%.2f opens=%d\n", frames.front(), median,
                times);
    XCloseDisplay(display);
    return 0;
}
