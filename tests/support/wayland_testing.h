// SPDX-License-Identifier: MIT
/**
 * @file wayland_testing.h
 * @brief What the tests on a compositor of their own (sway, Weston) share.
 */
#pragma once

#include <QProcessEnvironment>
#include <QString>

/// @brief Helpers of the tests that run the calculator on a Wayland compositor they start.
namespace wayland_testing {

/**
 * @brief The environment of a client of the test's compositor, without any X display.
 * @param socket the compositor's Wayland socket, an absolute path
 * @param runtime_dir the clients' runtime directory
 * @note An absolute socket path lets the clients keep a runtime directory apart from the
 *       compositor's.
 */
inline QProcessEnvironment client_environment(const QString& socket, const QString& runtime_dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir);
    return env;
}

} // namespace wayland_testing
