// SPDX-License-Identifier: MIT
/**
 * @file wayland.h
 * @brief The window on Wayland: drawn in shared memory with Qt's client-side title bar, without
 *        loading EGL, Mesa or LLVM.
 */
#pragma once

namespace gui::platform::wayland {

/// @brief The key of the calculator's shared-memory buffer integration for Qt's Wayland plugin.
inline constexpr char SHM_INTEGRATION_KEY[] = "calculator-shm";

/**
 * @brief Makes Qt's Wayland plugin take the calculator's shared-memory buffer integration, so
 *        that it draws the title bar where the compositor leaves it to the client and loads no
 *        EGL driver.
 *
 * Qt 6.4's Wayland plugin draws a title bar (its bradient decoration) only
 * where its client buffer integration says that it supports one, and its
 * only integration is EGL's: asking it means initialising an EGL display,
 * which maps Mesa, its Gallium driver and LLVM (some 50 MiB) into a window
 * that only ever draws with the raster engine into shared memory. The
 * calculator ships an integration of its own (the calculator-shm plug-in)
 * that supports decorations and creates no EGL display; this names it in
 * `QT_WAYLAND_CLIENT_BUFFER_INTEGRATION` and adds its plug-in directory to the
 * library paths. Where the compositor draws the title bar itself
 * (xdg-decoration: sway, KWin), Qt still asks it to and draws none.
 *
 * Nothing is changed when the user has set
 * `QT_WAYLAND_CLIENT_BUFFER_INTEGRATION`, when the plug-in is not installed,
 * or when the Qt that runs is not the one the plug-in was built against (it
 * implements a private interface of Qt's Wayland plugin); Qt then behaves as
 * without this call. X11 reads neither setting.
 *
 * @note Call it before the application object: the library paths it adds are
 *       kept through its construction, and the setting must precede the first window.
 */
void use_shm_integration();

} // namespace gui::platform::wayland
