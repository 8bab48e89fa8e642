// SPDX-License-Identifier: MIT
/**
 * @file wayland_connection.h
 * @brief Qt's Wayland connection and seat, for the objects the calculator makes beside Qt's.
 *
 * For Qt 6.4 to 6.8 on Wayland; built only with the Wayland clipboard reader.
 */
#pragma once

struct wl_display;
struct wl_seat;

namespace gui::platform::wayland {

/**
 * @brief Qt's Wayland connection.
 * @return the display Qt uses now (Qt 6.8 makes a new one when it connects again); null
 *         where Qt does not run on Wayland
 */
[[nodiscard]] wl_display* qt_display();

/**
 * @brief Qt's seat.
 * @param compositor_has_seat whether the compositor lists a seat: Qt 6.4's plugin
 *        dereferences its first seat without looking, so it is asked only when there is one
 * @return the seat proxy, on Qt's event queue; null when Qt has none
 */
[[nodiscard]] wl_seat* qt_seat(bool compositor_has_seat);

} // namespace gui::platform::wayland
