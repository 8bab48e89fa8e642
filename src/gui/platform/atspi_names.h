// SPDX-License-Identifier: MIT
/**
 * @file atspi_names.h
 * @brief The D-Bus names of AT-SPI that the registry probe and the announcer both speak.
 *
 * For every Qt release and desktop with AT-SPI 2 (at-spi2-core 2.x). The bridge's
 * connection name is Qt's own choice (QSpiDBusCache's "a11y" in Qt 6.4 to 6.8): check it
 * at each Qt upgrade.
 */
#pragma once

#include <QStringView>

namespace gui::platform::atspi {

/// @brief The name Qt's AT-SPI bridge gives its connection to the AT-SPI bus.
inline constexpr QStringView BRIDGE_CONNECTION = u"a11y";

/// @brief The bus launcher on the session bus, which hands out the AT-SPI bus's address.
inline constexpr char BUS_SERVICE[] = "org.a11y.Bus";
/// @brief The bus launcher's object and interface path.
inline constexpr char BUS_PATH[] = "/org/a11y/bus";

/// @brief The registry on the AT-SPI bus: its name, which is also its interface's.
inline constexpr char REGISTRY_SERVICE[] = "org.a11y.atspi.Registry";
/// @brief The registry's object path.
inline constexpr char REGISTRY_PATH[] = "/org/a11y/atspi/registry";
/// @brief The registry's method that lists what clients listen to, which the bridge waits for.
inline constexpr char REGISTERED_EVENTS[] = "GetRegisteredEvents";

/// @brief The prefix of an accessible object's path; the bridge appends the object's id.
inline constexpr char ACCESSIBLE_PATH[] = "/org/a11y/atspi/accessible/";
/// @brief The path of the application's root object.
inline constexpr char ROOT_PATH[] = "/org/a11y/atspi/accessible/root";
/// @brief The interface of object events.
inline constexpr char OBJECT_EVENTS[] = "org.a11y.atspi.Event.Object";

} // namespace gui::platform::atspi
