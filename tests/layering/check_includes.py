#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when an include of src/ runs against its layers.

The layers, lowest first: math_lib, engine, gui/platform, gui (and the entry point
src/main.cpp above them). A file includes only files of its own layer or below, the
include graph has no cycle, and only gui/platform includes the platforms' own headers
(xcb, wayland-client, libdbus, Qt's QPA headers).

    check_includes.py SOURCE_DIR

Prints each finding and exits 1 when there is any.
"""

import pathlib
import re
import sys

LAYERS = ("math_lib/", "engine/", "gui/platform/", "gui/")
PLATFORM_HEADERS = re.compile(r"#include <(xcb/|wayland-|dbus/|qpa/)")
LOCAL_INCLUDE = re.compile(r'#include "([^"]+)"')


def layer(path):
    """The layer of a path relative to src/; the entry point sits above every layer."""
    for rank, prefix in enumerate(LAYERS):
        if path.startswith(prefix):
            return rank
    return len(LAYERS)


def main(source_dir):
    src = pathlib.Path(source_dir) / "src"
    graph = {}
    findings = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        name = path.relative_to(src).as_posix()
        text = path.read_text(encoding="utf-8")
        graph[name] = [inc for inc in LOCAL_INCLUDE.findall(text) if (src / inc).exists()]
        for included in graph[name]:
            if layer(included) > layer(name):
                findings.append(f"{name} includes {included}, of a higher layer")
        if PLATFORM_HEADERS.search(text) and not name.startswith("gui/platform/"):
            findings.append(f"{name} includes a platform header outside gui/platform/")

    # Depth-first search; a file met again while still open closes a cycle.
    state = {}

    def visit(name, trail):
        state[name] = "open"
        for included in graph.get(name, []):
            if state.get(included) == "open":
                findings.append("include cycle: " + " -> ".join(trail + [included]))
            elif included not in state:
                visit(included, trail + [included])
        state[name] = "done"

    for name in graph:
        if name not in state:
            visit(name, [name])
    for finding in findings:
        print(f"FAIL: {finding}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
