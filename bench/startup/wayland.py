#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up and memory of the calculator on Wayland (headless sway and Weston) beside X11.

    bench/startup/wayland.py [BUILD_DIR] [RUNS]

BUILD_DIR is a build of the bench preset (default build/bench) with the calculator and
startup_launch_timer; RUNS defaults to 9. The script runs itself under xvfb-run for the X11
runs, starts headless sway (as the user nobody when run as root, since sway refuses root) and
headless Weston with its pixman renderer, and then, run by run, starts the calculator in five
ways, in an order that rotates from run to run, after one untimed warm-up of each:

    x11          on Xvfb, timed by startup_launch_timer (map and first frame)
    sway         on sway, as the calculator starts by itself
    sway-egl     on sway with QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl (Qt's default)
    weston       on Weston, as the calculator starts by itself
    weston-egl   on Weston with Qt's EGL integration

On Wayland the clock runs from just before the start to the compositor's first sight of the
window with a buffer: sway's IPC "new" window event (sent when the toplevel maps), Weston's
first core_commit_damage of the calculator's top-level surface (its timeline debug stream).
That moment follows the first frame, so it compares with the X11 first frame at least as
much as with the X11 map. At that moment the script reads the CPU time all the calculator's
threads have used (on X11, launch_timer reads it at the first frame), which the machine's load
disturbs less than the wall clock; 500 ms later it reads VmRSS and counts the mappings of
EGL drivers, Mesa, Gallium, LLVM and GBM in /proc/PID/maps, then closes the window (sway:
its kill command, which sends xdg_toplevel.close; Weston: SIGTERM).

It prints each way's medians, and every run's figures to RESULTS (default
BUILD_DIR/wayland-startup-runs.txt).
"""
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_S = 0.5
DRIVER_MAPS = re.compile(r"libEGL_|mesa|gallium|libLLVM|libgbm|/dri/", re.IGNORECASE)
NOBODY = 65534


def resident_kb(pid):
    """VmRSS of @p pid in kB."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def cpu_ms(pid):
    """The CPU time all of @p pid's threads have used so far, in ms (schedstat's first field)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as schedstat:
            total += int(schedstat.read().split()[0])
    return total / 1e6


def driver_mappings(pid):
    """How many lines of /proc/PID/maps name an EGL driver, Mesa, Gallium, LLVM or GBM."""
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        return sum(1 for line in maps if DRIVER_MAPS.search(line))


def wait_for(predicate, what, timeout=20.0):
    """Polls @p predicate until it is true; fails after @p timeout seconds."""
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.02)


class Sway:
    """Headless sway with its IPC, and a subscription to its window events."""

    def __init__(self, work):
        self.runtime = os.path.join(work, "sway")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.runtime, "config")
        with open(config, "w", encoding="ascii") as file:
            file.write("xwayland disable\n")
        command = ["sway", "-c", config]
        if os.geteuid() == 0:
            os.chown(self.runtime, NOBODY, NOBODY)
            os.chmod(config, 0o644)
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                       "--pdeathsig=TERM"] + command
        env = {"PATH": os.environ["PATH"], "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for(lambda: self._file("sway-ipc.") and self._file("wayland-"), "sway's sockets")
        self.ipc = self._file("sway-ipc.")
        self.socket = self._file("wayland-")
        self.events = subprocess.Popen(
            ["swaymsg", "-s", self.ipc, "-r", "-m", "-t", "subscribe", '["window"]'],
            stdout=subprocess.PIPE, text=True)

    def _file(self, prefix):
        names = [n for n in os.listdir(self.runtime)
                 if n.startswith(prefix) and not n.endswith(".lock")]
        return os.path.join(self.runtime, sorted(names)[0]) if names else None

    def wait_mapped(self, pid):
        """The monotonic time at which sway reported @p pid's window as new (mapped)."""
        for line in self.events.stdout:
            event = json.loads(line)
            if event.get("change") == "new" and event["container"].get("pid") == pid:
                return time.monotonic()
        sys.exit("sway's event stream ended")

    def close(self, pid):
        """Closes @p pid's window as its close button would."""
        subprocess.run(["swaymsg", "-s", self.ipc, f"[pid={pid}] kill"], check=True,
                       stdout=subprocess.DEVNULL)

    def stop(self):
        self.events.kill()
        self.process.terminate()
        self.process.wait()


class Weston:
    """Headless Weston with the pixman renderer, and its timeline debug stream."""

    def __init__(self, work):
        self.runtime = os.path.join(work, "weston")
        os.mkdir(self.runtime, 0o700)
        self.socket = os.path.join(self.runtime, "wayland-bench")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--no-config", "--debug",
             "--socket=wayland-bench", "--width=1024", "--height=768"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(self.socket), "Weston's socket")
        time.sleep(1)  # its desktop shell client
        env["WAYLAND_DISPLAY"] = self.socket
        self.timeline = subprocess.Popen(["weston-debug", "timeline"], env=env,
                                         stdout=subprocess.PIPE, text=True)
        self.surfaces = {}

    def wait_mapped(self, app_id):
        """The CLOCK_MONOTONIC_RAW time of the first commit of a top-level window of @p app_id."""
        for line in self.timeline.stdout:
            event = json.loads(line)
            if event.get("type") == "weston_surface":
                self.surfaces[event["id"]] = event.get("desc", "")
            elif event.get("N") == "core_commit_damage" and \
                    f"of {app_id}" in self.surfaces.get(event.get("ws"), ""):
                # A surface id is not used again for another surface while the stream runs.
                self.surfaces.pop(event["ws"])
                sec, nsec = event["T"]
                return sec + nsec / 1e9
        sys.exit("Weston's timeline ended")

    def stop(self):
        self.timeline.kill()
        self.process.terminate()
        self.process.wait()


def run_wayland(calculator, compositor, env, app_id):
    """Starts the calculator on @p compositor; (exec-to-mapped ms, VmRSS kB, driver mappings)."""
    sway = isinstance(compositor, Sway)
    clock = time.monotonic if sway else lambda: time.clock_gettime(time.CLOCK_MONOTONIC_RAW)
    start = clock()
    process = subprocess.Popen([calculator], env=env)
    mapped = compositor.wait_mapped(process.pid) if sway else compositor.wait_mapped(app_id)
    cpu = cpu_ms(process.pid)
    map_ms = (mapped - start) * 1e3
    time.sleep(SETTLE_S)
    rss, drivers = resident_kb(process.pid), driver_mappings(process.pid)
    if sway:
        compositor.close(process.pid)
    else:
        process.send_signal(signal.SIGTERM)
    if process.wait(30) not in (0, -signal.SIGTERM):
        sys.exit(f"the calculator exited with {process.returncode}")
    return {"map_ms": map_ms, "cpu_ms": cpu, "rss_kb": rss, "drivers": drivers}


def run_x11(timer, calculator):
    """Starts the calculator on Xvfb under startup_launch_timer; its figures."""
    line = subprocess.run([timer, str(int(SETTLE_S * 1000)), calculator], check=True,
                          capture_output=True, text=True).stdout
    values = dict(item.split("=", 1) for item in line.split())
    if values.get("exit") != "0":
        sys.exit(f"the calculator exited with {values.get('exit')} on X11")
    return {"map_ms": float(values["map_ms"]), "frame_ms": float(values["frame_ms"]),
            "cpu_ms": float(values["cpu_ms"]), "rss_kb": int(values["rss_kb"])}


def main():
    build_dir = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    if os.environ.get("WAYLAND_BENCH_INNER") != "1":
        os.environ["WAYLAND_BENCH_INNER"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp",
                               sys.executable, os.path.abspath(__file__), build_dir, str(runs)])
    calculator = os.path.join(build_dir, "bin", "calculator")
    timer = os.path.join(build_dir, "bin", "startup_launch_timer")
    results = os.environ.get("RESULTS", os.path.join(build_dir, "wayland-startup-runs.txt"))
    app_id = "io.github.desktopcalc.calculator"
    for tool in ("sway", "swaymsg", "setpriv", "weston", "weston-debug", "xvfb-run"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}")

    work = tempfile.mkdtemp()
    os.chmod(work, 0o755)
    client_runtime = os.path.join(work, "client")
    os.mkdir(client_runtime, 0o700)
    sway, weston = Sway(work), Weston(work)
    try:
        base = dict(os.environ, XDG_RUNTIME_DIR=client_runtime, QT_QPA_PLATFORM="wayland")
        base.pop("DISPLAY", None)
        egl = {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "wayland-egl"}
        ways = {
            "x11": lambda: run_x11(timer, calculator),
            "sway": lambda: run_wayland(calculator, sway,
                                        dict(base, WAYLAND_DISPLAY=sway.socket), app_id),
            "sway-egl": lambda: run_wayland(calculator, sway,
                                            dict(base, WAYLAND_DISPLAY=sway.socket, **egl), app_id),
            "weston": lambda: run_wayland(calculator, weston,
                                          dict(base, WAYLAND_DISPLAY=weston.socket), app_id),
            "weston-egl": lambda: run_wayland(
                calculator, weston, dict(base, WAYLAND_DISPLAY=weston.socket, **egl), app_id),
        }
        names = list(ways)
        for name in names:
            ways[name]()
        figures = {name: [] for name in names}
        with open(results, "w", encoding="ascii") as out:
            for run in range(1, runs + 1):
                shift = run % len(names)
                for name in names[shift:] + names[:shift]:
                    result = ways[name]()
                    figures[name].append(result)
                    print(run, name, " ".join(f"{k}={v:g}" for k, v in result.items()), file=out)
    finally:
        sway.stop()
        weston.stop()
        shutil.rmtree(work, ignore_errors=True)

    print(f"{runs} runs each, medians")
    print(f"{'':12} {'mapped ms':>10} {'X11 frame':>10} {'CPU ms':>8} {'VmRSS kB':>10} "
          f"{'driver maps':>12}")
    for name in names:
        column = {key: statistics.median(r[key] for r in figures[name]) for key in figures[name][0]}
        print(f"{name:12} {column['map_ms']:10.1f} {column.get('frame_ms', float('nan')):10.1f} "
              f"{column['cpu_ms']:8.1f} {column['rss_kb']:10.0f} "
              f"{column.get('drivers', float('nan')):12.0f}")


if __name__ == "__main__":
    main()
