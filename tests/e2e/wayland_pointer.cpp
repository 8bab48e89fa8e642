// SPDX-License-Identifier: MIT
/**
 * @file wayland_pointer.cpp
 * @brief A virtual pointer on a wlroots compositor (sway), alive until the program is ended.
 *
 * The headless seat has a pointer only while a pointer device exists, and a client
 * gets pointer events only from a seat that lists one. This program is that device:
 * it creates a virtual pointer (wlr-virtual-pointer-unstable-v1) and sends nothing
 * through it, so that swaymsg's `seat - cursor` commands move and press the seat's
 * cursor for every client. It exits 1 when the compositor offers no virtual pointers,
 * and 0 once the compositor ends the connection.
 *
 * The protocol's two interfaces are declared here by hand, as wayland-scanner would
 * declare them, so that the test suite needs neither the scanner nor the XML.
 */
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// The requests of zwlr_virtual_pointer_v1, version 2, in their protocol order: nothing here
// sends them, but the interface must list them as the compositor knows it.
const wl_message POINTER_REQUESTS[] = {
    {"motion", "uff", nullptr},   {"motion_absolute", "uuuuu", nullptr},
    {"button", "uuu", nullptr},   {"axis", "uuf", nullptr},
    {"frame", "", nullptr},       {"axis_source", "u", nullptr},
    {"axis_stop", "uu", nullptr}, {"axis_discrete", "uufi", nullptr},
    {"destroy", "", nullptr},
};
const wl_interface POINTER_INTERFACE{"zwlr_virtual_pointer_v1", 2, 9, POINTER_REQUESTS, 0, nullptr};

const wl_interface* CREATE_TYPES[] = {&wl_seat_interface, &POINTER_INTERFACE};
const wl_interface* CREATE_WITH_OUTPUT_TYPES[] = {&wl_seat_interface, &wl_output_interface,
                                                  &POINTER_INTERFACE};
const wl_message MANAGER_REQUESTS[] = {
    {"create_virtual_pointer", "?on", CREATE_TYPES},
    {"destroy", "", nullptr},
    {"create_virtual_pointer_with_output", "2?o?on", CREATE_WITH_OUTPUT_TYPES},
};
const wl_interface MANAGER_INTERFACE{
    "zwlr_virtual_pointer_manager_v1", 2, 3, MANAGER_REQUESTS, 0, nullptr};

/// @brief The globals this program binds.
struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (!globals->seat && std::string_view(interface) == wl_seat_interface.name)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (!globals->manager && std::string_view(interface) == MANAGER_INTERFACE.name)
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &MANAGER_INTERFACE, 1));
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

} // namespace

/// @brief Creates the virtual pointer and keeps the connection until the compositor ends it.
int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("wayland_pointer: no Wayland compositor\n", stderr);
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    static constexpr wl_registry_listener listener{&on_global, &on_global_remove};
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fputs("wayland_pointer: the compositor offers no seat or no virtual pointers\n",
                   stderr);
        return 1;
    }
    // create_virtual_pointer(seat, new id), opcode 0.
    wl_proxy* pointer =
        wl_proxy_marshal_constructor(globals.manager, 0, &POINTER_INTERFACE, globals.seat, nullptr);
    if (!pointer || wl_display_roundtrip(display) < 0)
        return 1;
    std::puts("pointer ready");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
