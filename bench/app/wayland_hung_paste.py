#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long a paste from a clipboard owner that never writes holds the window on Wayland.

    bench/app/wayland_hung_paste.py [BUILD_DIR] [RUNS]

BUILD_DIR holds bin/calculator (default build/bench); RUNS defaults to 3. Each run starts
headless sway (as bench/startup/wayland.py does), a virtual keyboard (wtype) and the
calculator with WAYLAND_DEBUG=1, types 12, lets wl-copy offer "45", and then, in turn with an
answering owner and with the owner stopped (SIGSTOP: a frozen program, which never writes to
the pipe it is handed), presses Ctrl+V and types 3. From the calculator's own protocol log it
takes the first wl_surface.commit after the 3's key press: the moment the window drew it. It
prints, per reader and owner, that delay (from just before wtype sends the 3, so wtype's own
start is in it), and what the display shows afterwards (copied with Ctrl+C, read with
wl-paste). The readers: the calculator's own (gui::platform::ClipboardReader's Wayland data device)
and QClipboard's (CALCULATOR_CLIPBOARD_READER=qt).
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))
from wayland import Sway  # noqa: E402  (bench/startup/wayland.py)

# libwayland 1.21 (Debian 12) writes an object as wl_surface@30, 1.23 (Debian 13) as
# wl_surface#30 after the queue's name; both write the time the same way.
LOG_TIME = re.compile(r"\[\s*(\d+)\.(\d+)\]")


def log_clock_us():
    """Now on libwayland's debug clock: CLOCK_REALTIME in µs, cut to 32 bits."""
    return int(time.time() * 1e6) % 2**32


def since_ms(later_us, earlier_us):
    """Milliseconds from @p earlier_us to @p later_us on the 32-bit debug clock."""
    return ((later_us - earlier_us) % 2**32) / 1000


def offered(log_path, offset):
    """Whether the calculator's protocol log has received a selection offer past @p offset."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        log.seek(offset)
        return re.search(r"wl_data_device[@#]\d+\.selection\(wl_data_offer[@#]",
                         log.read()) is not None


def one_run(calculator, frozen, reader):
    """One paste with an answering or a frozen owner, read by @p reader ("calculator" or "qt");
    (ms until the 3 is drawn, display after)."""
    work = tempfile.mkdtemp()
    os.chmod(work, 0o755)
    client = os.path.join(work, "client")
    os.mkdir(client, 0o700)
    sway = Sway(work)
    env = dict(os.environ, XDG_RUNTIME_DIR=client, WAYLAND_DISPLAY=sway.socket)
    env.pop("DISPLAY", None)

    def wtype(*args):
        subprocess.run(["wtype", *args], env=env, check=True)

    def clipboard():
        return subprocess.run(["wl-paste", "--no-newline"], env=env, capture_output=True,
                              text=True, timeout=10).stdout

    # The headless seat has a keyboard only while a virtual one exists.
    keyboard = subprocess.Popen(["wtype", "-s", "600000"], env=env)
    time.sleep(0.5)
    log_path = os.path.join(work, "calculator.log")
    with open(log_path, "w", encoding="utf-8") as log:
        calculator_env = dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1", LANG="C")
        if reader == "qt":
            calculator_env["CALCULATOR_CLIPBOARD_READER"] = "qt"
        process = subprocess.Popen([calculator], env=calculator_env, stderr=log)
        sway.wait_mapped(process.pid)
        time.sleep(0.5)
        wtype("12")
        log.flush()
        offset = os.path.getsize(log_path)
        owner = subprocess.Popen(["wl-copy", "--foreground", "45"], env=env)
        deadline = time.monotonic() + 10
        while clipboard() != "45" and time.monotonic() < deadline:
            time.sleep(0.05)
        # Ctrl+V must find wl-copy's offer, not the selection before it.
        while not offered(log_path, offset) and time.monotonic() < deadline:
            time.sleep(0.05)
        if frozen:
            os.kill(owner.pid, signal.SIGSTOP)
        time.sleep(0.3)
        wtype("-M", "ctrl", "v", "-m", "ctrl")
        sent = log_clock_us()
        wtype("3")
        time.sleep(3)
        if frozen:
            os.kill(owner.pid, signal.SIGCONT)
        owner.kill()
        owner.wait()
        wtype("-M", "ctrl", "c", "-m", "ctrl")
        time.sleep(0.5)
        shown = clipboard()
        sway.close(process.pid)
        process.wait(30)
    keyboard.kill()
    keyboard.wait()
    sway.stop()

    # The 3's key press is the last one within 2.5 s of sending it (Ctrl+C comes 3 s later);
    # the first commit after it draws the 3.
    events = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = LOG_TIME.match(line)
            if match:
                at = since_ms(int(match.group(1)) * 1000 + int(match.group(2)), sent)
                if at < 10000:
                    events.append((at, line))
    presses = [at for at, line in events
               if at < 2500 and re.search(r"wl_keyboard[@#]\d+\.key\(.*, 1\)$", line)]
    if not presses:
        sys.exit("no key press after the 3 was sent in the calculator's protocol log")
    for at, line in events:
        if at >= presses[-1] and re.search(r"-> wl_surface[@#]\d+\.commit\(\)", line):
            return at, shown
    sys.exit("no commit after the 3 in the calculator's protocol log")


def main():
    build_dir = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    calculator = os.path.join(build_dir, "bin", "calculator")
    results = {(reader, owner): [] for reader in ("calculator", "qt")
               for owner in ("answering", "frozen")}
    for _ in range(runs):
        for reader, owner in results:
            results[(reader, owner)].append(one_run(calculator, owner == "frozen", reader))
    for (reader, owner), figures in results.items():
        delays = [delay for delay, _ in figures]
        shown = sorted({text for _, text in figures})
        print(f"reader {reader:10} owner {owner:9}: 3 drawn after "
              f"{statistics.median(delays):7.1f} ms (median of {runs}: "
              f"{', '.join(f'{d:.1f}' for d in delays)}); display after: {shown}")


if __name__ == "__main__":
    main()
