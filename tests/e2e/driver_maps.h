// SPDX-License-Identifier: MIT
/**
 * @file driver_maps.h
 * @brief The graphics-driver libraries a running process has mapped, for the Wayland tests.
 */
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

/**
 * @brief The files of EGL drivers, Mesa, Gallium, LLVM and GBM in @p pid's /proc/PID/maps.
 * @return each mapped path once; empty when none is mapped (or the file cannot be read)
 * @note libEGL.so.1 itself, glvnd's dispatcher, is not among them: libQt6Gui links it, so
 *       it is mapped on X11 as well, and it loads a driver (libEGL_mesa) only once asked for
 *       an EGL display.
 */
inline QSet<QString> graphics_driver_mappings(qint64 pid) {
    static const QRegularExpression driver(
        QStringLiteral("libEGL_|mesa|gallium|/dri/|libLLVM|libgbm"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> found;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path =
            QString::fromUtf8(line).section(u' ', 5, -1, QString::SectionSkipEmpty);
        if (driver.match(path).hasMatch())
            found.insert(path);
    }
    return found;
}

/**
 * @brief What is wrong with @p pid's mappings for a window drawn in shared memory on Wayland.
 * @return empty when Qt's Wayland plugin is mapped and no graphics driver is; otherwise what
 *         was found, for the failure message
 * @note The plugin's presence shows that a live process's maps were read at all.
 */
inline QString graphics_driver_report(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly) ||
        !QString::fromUtf8(maps.readAll()).contains(u"libqwayland"))
        return QStringLiteral("Qt's Wayland plugin is not in /proc/%1/maps").arg(pid);
    const QSet<QString> drivers = graphics_driver_mappings(pid);
    return QStringList(drivers.cbegin(), drivers.cend()).join(u' ');
}
