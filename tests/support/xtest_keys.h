// SPDX-License-Identifier: MIT
/**
 * @file xtest_keys.h
 * @brief Key chords pressed through the XTEST extension, for the benchmarks that time a key.
 *
 * Without Qt, like x11_window.h; the programs that include it link libXtst.
 */
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <string>
#include <string_view>
#include <vector>

/// @brief Keys pressed as a user would, through the X server's test extension.
namespace xtest_keys {

/**
 * @brief Presses and releases @p chord through XTEST: its keys, joined by "+", go down in
 * order and come up in reverse order.
 * @param display the connection to the X server
 * @param chord key names as xdotool writes them ("ctrl+h", "Return"); "ctrl", "shift" and
 *        "alt" stand for the left-hand modifier keys
 * @return false when a key name has no key code on the server's keyboard map
 */
inline bool press(Display* display, std::string_view chord) {
    std::vector<KeyCode> codes;
    while (!chord.empty()) {
        const std::size_t plus = chord.find('+', 1);
        std::string name(chord.substr(0, plus));
        chord = plus == std::string_view::npos ? std::string_view() : chord.substr(plus + 1);
        if (name == "ctrl" || name == "shift" || name == "alt")
            name = name == "ctrl" ? "Control_L" : name == "shift" ? "Shift_L" : "Alt_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    XFlush(display);
    return true;
}

} // namespace xtest_keys
