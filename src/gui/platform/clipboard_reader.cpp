// SPDX-License-Identifier: MIT
/**
 * @file clipboard_reader.cpp
 * @brief The clipboard reader's requests and answers, whichever platform serves them.
 *
 * For every platform: X11 and Wayland are served by their own files
 * (clipboard_x11.cpp, clipboard_wayland.cpp), any other platform through QClipboard.
 */
#include "gui/platform/clipboard_reader.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace gui::platform {

ClipboardReader::ClipboardReader(QObject* parent) : QObject(parent) {
    _deadline.setSingleShot(true);
    _deadline.setInterval(ANSWER_DEADLINE);
    connect(&_deadline, &QTimer::timeout, this, [this] {
        _give_up_x11();
#ifdef CALCULATOR_WAYLAND_READER
        _give_up_wayland();
#endif
        _answer(std::nullopt);
    });
    if (qEnvironmentVariable("CALCULATOR_CLIPBOARD_READER") == u"qt")
        return;
    if (_start_x11())
        return;
#ifdef CALCULATOR_WAYLAND_READER
    _start_wayland();
#endif
}

ClipboardReader::~ClipboardReader() = default;

#ifndef CALCULATOR_WAYLAND_READER
// Without the Wayland reader no device is ever made, so there is never one to delete.
void ClipboardReader::WaylandDeleter::operator()(Wayland*) const {}
#endif

void ClipboardReader::request_paste() {
    _want_paste = true;
    _ask();
}

void ClipboardReader::request_menu_text() {
    _want_menu = true;
    _ask();
}

void ClipboardReader::cancel_paste() {
    _want_paste = false;
}

void ClipboardReader::cancel_menu_text() {
    _want_menu = false;
}

bool ClipboardReader::pending() const {
#ifdef CALCULATOR_WAYLAND_READER
    if (_wayland)
        return _wayland_pending();
#endif
    return _x11_pending();
}

void ClipboardReader::_ask() {
#ifdef CALCULATOR_WAYLAND_READER
    if (_wayland)
        _follow_qt_connection();
    if (_wayland) {
        _ask_wayland();
        return;
    }
#endif
    if (!_x11) {
        _answer(QGuiApplication::clipboard()->text());
        return;
    }
    _ask_x11();
}

void ClipboardReader::_answer(const std::optional<QString>& text) {
    _deadline.stop();
    const bool for_paste = std::exchange(_want_paste, false);
    const bool for_menu = std::exchange(_want_menu, false);
    if (!text) {
        if (for_paste)
            Q_EMIT paste_refused();
        return;
    }
    if (for_menu)
        Q_EMIT menu_text_read(*text);
    if (for_paste)
        Q_EMIT paste_text_read(*text);
}

} // namespace gui::platform
