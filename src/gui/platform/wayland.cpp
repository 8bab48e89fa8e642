// SPDX-License-Identifier: MIT
/**
 * @file wayland.cpp
 * @brief Qt's Wayland plugin pointed at the calculator's shared-memory buffer integration.
 */
#include "gui/platform/wayland.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace gui::platform::wayland {

void use_shm_integration() {
    if (qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    // The plug-in derives from classes of Qt's private Wayland interface, whose layout only
    // the release it was built against promises.
    if (qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    const QString exe_dir =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    const QString plugins =
        QDir::cleanPath(QDir(exe_dir).filePath(QStringLiteral(CALCULATOR_PLUGIN_DIR_FROM_BINDIR)));
    if (!QFileInfo::exists(
            plugins +
            QStringLiteral("/wayland-graphics-integration-client/" CALCULATOR_SHM_PLUGIN_FILE)))
        return;
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", SHM_INTEGRATION_KEY);
    QCoreApplication::addLibraryPath(plugins);
}

} // namespace gui::platform::wayland
