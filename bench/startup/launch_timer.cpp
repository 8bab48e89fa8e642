// SPDX-License-Identifier: MIT
/**
 * @file launch_timer.cpp
 * @brief Starts one X11 program and reports how long its first window took to appear, and its
 * memory once shown.
 *
 *   launch_timer SETTLE_MS PROGRAM [ARGS...]
 *
 * The clock starts just before fork and exec. The helper watches the root
 * window's substructure, so it sees the program's top-level window being
 * created and mapped (no window manager runs), and on the new window it asks
 * for visibility changes and for damage reports. It prints, in milliseconds
 * from exec: map (MapNotify), visible (the first VisibilityNotify or Expose
 * after the map) and frame (the first damage after the map: the program has
 * drawn its first frame), and cpu (the CPU time all the program's threads had
 * used when that frame was seen). SETTLE_MS after the frame it reads VmRSS from
 * /proc/PID/status, then closes the window with WM_DELETE_WINDOW, as a window
 * manager's close button does, and reports the exit status. One line:
 *
 *   map_ms=52.1 visible_ms=52.2 frame_ms=71.9 cpu_ms=40.3 rss_kb=61234 exit=0
 *
 * A program that shows no window within 30 s, or does not end within 10 s
 * of the close request, is killed and the helper fails.
 */
#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

/// @brief The monotonic clock, in milliseconds.
double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

/// @brief The VmRSS line of a process, in kB, or -1.
long resident_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

/// @brief CPU time all threads of a process have run so far, in ms, from
/// /proc/PID/task/*/schedstat.
double cpu_ms(pid_t pid) {
    double total_ns = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            total_ns += ns;
    }
    return total_ns / 1e6;
}

/// @brief Waits up to @p timeout_ms for an X event; false on time-out.
bool next_event(Display* display, XEvent& event, double timeout_ms) {
    const double deadline = now_ms() + timeout_ms;
    while (XPending(display) == 0) {
        const double left = deadline - now_ms();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

/// @brief Waits for the child's exit up to @p timeout_ms; its wait status, or -1 on time-out.
int wait_for_exit(pid_t pid, double timeout_ms) {
    const double deadline = now_ms() + timeout_ms;
    int status = 0;
    while (now_ms() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        usleep(2000);
    }
    return -1;
}

/// @brief Reports @p why, kills and reaps the program if it started, and exits with 1.
[[noreturn]] void fail(pid_t pid, const char* why) {
    std::fprintf(stderr, "launch_timer: %s\n", why);
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

/**
 * @brief Whether @p window can be drawn into (and so watched for damage).
 * @note D-Bus's X11 autolaunch (dbus-launch, package dbus-x11) creates an
 *       input-only top-level window of its own, on which DAMAGE fails.
 */
bool is_input_output(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.c_class == InputOutput;
}

} // namespace

/// @brief Runs the program once and prints its figures.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double settle_ms = std::strtod(argv[1], nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        fail(0, "cannot open the X display");
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error))
        fail(0, "the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (pid < 0)
        fail(0, "fork failed");

    // Every top-level window the program creates is watched; the first one mapped is its window.
    std::set<Window> watched;
    Window window = 0;
    double map_ms = -1, visible_ms = -1, frame_ms = -1, frame_cpu_ms = -1;
    while (frame_ms < 0 || visible_ms < 0) {
        XEvent event{};
        if (!next_event(display, event, 30000))
            fail(pid, "no window was shown within 30 s");
        const double t = now_ms() - start;
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            is_input_output(display, event.xcreatewindow.window)) {
            // Selected before the program can map it: its map request follows the creation.
            const Window created = event.xcreatewindow.window;
            XSelectInput(display, created,
                         VisibilityChangeMask | ExposureMask | StructureNotifyMask);
            XDamageCreate(display, created, XDamageReportNonEmpty);
            watched.insert(created);
        } else if (event.type == MapNotify && event.xmap.event == root && window == 0) {
            if (watched.count(event.xmap.window) == 0)
                fail(pid, "a window was mapped that was not watched from its creation");
            window = event.xmap.window;
            map_ms = t;
        } else if ((event.type == VisibilityNotify || event.type == Expose) && window != 0 &&
                   visible_ms < 0 && event.xany.window == window) {
            visible_ms = t;
        } else if (event.type == damage_event + XDamageNotify && window != 0 && frame_ms < 0) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damage.drawable == window) {
                frame_ms = t;
                frame_cpu_ms = cpu_ms(pid);
            }
        }
    }

    const double settle_until = now_ms() + settle_ms;
    while (now_ms() < settle_until)
        usleep(5000);
    const long rss_kb = resident_kb(pid);

    x11_testing::send_delete_window(display, window);
    const int status = wait_for_exit(pid, 10000);
    if (status == -1)
        fail(pid, "the program did not end within 10 s of the close request");
    const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("map_ms=%.2f visible_ms=%.2f frame_ms=%.2f cpu_ms=%.2f rss_kb=%ld exit=%d\n",
                map_ms, visible_ms, frame_ms, frame_cpu_ms, rss_kb, exit_code);
    XCloseDisplay(display);
    return exit_code == 0 ? 0 : 1;
}
