// SPDX-License-Identifier: MIT
/**
 * @file key_delay.cpp
 * @brief Types keys into a running X11 program one at a time and reports how long each took
 * to show.
 *
 *   key_delay TITLE KEY...
 *
 * Finds the mapped top-level window titled TITLE (waiting up to 20 s for it),
 * gives it the input focus, asks for damage reports on it, and for each KEY
 * (an X key name such as 8 or BackSpace, or a chord such as ctrl+v) starts the
 * clock, sends the key through the XTEST extension and waits for the window's
 * next damage: the program has drawn what the key changed. Each key must
 * change what the window shows (8 and BackSpace in turn on an entry, say). One
 * line per key, then the median and the worst:
 *
 *   key=8 ms=1.2
 *   median_ms=1.1 worst_ms=14.2 keys=20 lost=0
 *
 * XTEST's fake input reaches the server in one request, so the figure is the
 * program's own: no helper process is started per key. A key whose damage does
 * not come within 60 s counts as lost.
 */
#include "x11_window.h"
#include "xtest_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// @brief Waits until a damage report comes, at most until @p deadline; true if one came.
bool wait_for_damage(Display* display, int damage_event, Clock::time_point deadline) {
    const int fd = ConnectionNumber(display);
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify)
                return true;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
}

/**
 * @brief Throws away every event queued so far and empties the damage region.
 *
 * A damage object made with XDamageReportNonEmpty reports only when its region
 * goes from empty to non-empty: unless the region is emptied before each key,
 * a drawing before the first key would silence every later one.
 */
void drain(Display* display, Damage damage) {
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE KEY...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0;
    int damage_error = 0;
    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &xtest_major, &xtest_minor)) {
        std::fprintf(stderr, "key_delay: no X display with the DAMAGE and XTEST extensions\n");
        return 2;
    }
    // A window just mapped may not take the focus yet: both are tried again for 20 s.
    std::optional<Window> window;
    bool focused = false;
    for (int tries = 0; tries < 200 && !focused; ++tries) {
        if (tries > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = x11_testing::find_mapped_window(display, argv[1]);
        focused = window && x11_testing::focus_window(display, *window);
    }
    if (!focused) {
        std::fprintf(stderr, "key_delay: no mapped window titled %s to focus\n", argv[1]);
        return 2;
    }
    const Damage damage = XDamageCreate(display, *window, XDamageReportNonEmpty);
    // A key sent while the program still draws its first frames could be lost to its
    // start-up: the first key waits until the window has drawn nothing for 300 ms.
    do
        drain(display, damage);
    while (wait_for_damage(display, damage_event, Clock::now() + std::chrono::milliseconds(300)));
    std::vector<double> times;
    int lost = 0;
    for (int i = 2; i < argc; ++i) {
        drain(display, damage);
        const auto start = Clock::now();
        if (!xtest_keys::press(display, argv[i])) {
            std::fprintf(stderr, "key_delay: no key code for %s\n", argv[i]);
            return 1;
        }
        // Damage tells that something was drawn; it is taken as handled, then thrown away.
        const bool shown = wait_for_damage(display, damage_event, start + std::chrono::seconds(60));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!shown)
            ++lost;
        times.push_back(ms);
        std::printf("key=%s ms=%.2f%s\n", argv[i], ms, shown ? "" : " lost");
        std::fflush(stdout);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("median_ms=%.2f worst_ms=%.2f keys=%zu lost=%d\n", median, sorted.back(), n, lost);
    XCloseDisplay(display);
    return lost == 0 ? 0 : 1;
}
