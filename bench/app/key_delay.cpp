// SPDX-License-Identifier: MIT
/**
 * @file key_delay.cpp
 * @brief Types keys into a running X11 program one at a time and reports how long each took
 * to show.
 *
 *   key_delay TITLE KEY...
 *
 * Finds the mapped top-level window titled TITLE, asks for damage reports on
 * it, and for each KEY (an X key name, as xdotool takes it) starts the clock,
 * runs `xdotool key KEY` and waits for the window's next damage: the program
 * has drawn what the key changed. Each key must change what the window shows
 * (8 and BackSpace in turn on an entry, say). One line per key, then the
 * worst:
 *
 *   key=8 ms=14.2
 *   worst_ms=14.2 keys=20 lost=0
 *
 * The figure includes starting xdotool (a few milliseconds, the same for every
 * key); a key whose damage does not come within 60 s counts as lost.
 */
#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

/// @brief Runs `xdotool key KEY` and waits for it; true when it exits 0.
bool press(const char* key) {
    const pid_t child = fork();
    if (child == 0) {
        execlp("xdotool", "xdotool", "key", key, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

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
    if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "key_delay: no X display with the DAMAGE extension\n");
        return 2;
    }
    const std::optional<Window> window = x11_testing::find_mapped_window(display, argv[1]);
    if (!window) {
        std::fprintf(stderr, "key_delay: no mapped window titled %s\n", argv[1]);
        return 2;
    }
    const Damage damage = XDamageCreate(display, *window, XDamageReportNonEmpty);
    double worst = 0;
    int lost = 0;
    for (int i = 2; i < argc; ++i) {
        drain(display, damage);
        const auto start = Clock::now();
        if (!press(argv[i])) {
            std::fprintf(stderr, "key_delay: xdotool failed on %s\n", argv[i]);
            return 1;
        }
        // Damage tells that something was drawn; it is taken as handled, then thrown away.
        const bool shown = wait_for_damage(display, damage_event, start + std::chrono::seconds(60));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!shown)
            ++lost;
        worst = std::max(worst, ms);
        std::printf("key=%s ms=%.1f%s\n", argv[i], ms, shown ? "" : " lost");
        std::fflush(stdout);
    }
    std::printf("worst_ms=%.1f keys=%d lost=%d\n", worst, argc - 2, lost);
    XCloseDisplay(display);
    return lost == 0 ? 0 : 1;
}
