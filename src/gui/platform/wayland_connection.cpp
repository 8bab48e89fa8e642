// SPDX-License-Identifier: MIT
/**
 * @file wayland_connection.cpp
 * @brief Qt's Wayland connection and seat, through whichever interface the running Qt has.
 *
 * For Qt 6.4 (its private platform native interface, a QPA header) and Qt 6.5 on
 * (QNativeInterface::QWaylandApplication). Drop the 6.4 branch once Qt 6.4 is gone.
 */
#include "gui/platform/wayland_connection.h"

#include <QGuiApplication>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

namespace gui::platform::wayland {

wl_display* qt_display() {
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return nullptr;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    // Qt 6.4 has no public Wayland interface; its plugin answers this name.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                  : nullptr;
#endif
}

wl_seat* qt_seat(bool compositor_has_seat) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    Q_UNUSED(compositor_has_seat);
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->seat() : nullptr;
#else
    // Qt 6.4's plugin dereferences its first seat without looking (headless Weston has
    // none), so it is asked only when the compositor lists one, which Qt then bound at
    // its start.
    if (!compositor_has_seat)
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"))
                  : nullptr;
#endif
}

} // namespace gui::platform::wayland
