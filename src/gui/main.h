// SPDX-License-Identifier: MIT
/**
 * @file main.h
 * @brief Start-up of the calculator: asset lookup, application font, and the start function.
 */
#pragma once

#include <QString>
#include <QStringView>

class QApplication;

namespace gui {

/**
 * @brief Absolute path of a file under the base directory of the program's assets.
 *
 * A build that embeds its assets (the default) carries them as Qt resources,
 * so the base directory is the resource root ":/". Otherwise the base
 * directory is the program's data directory, found from the executable's own
 * location by the same relative path in the build tree and once installed
 * (for example /usr/bin/calculator and /usr/share/calculator).
 *
 * @param relative path relative to the base directory, such as "assets/inter-font.ttf"
 * @return the joined, absolute path; whether the file exists plays no part
 */
[[nodiscard]] QString _resource_path(QStringView relative);

/// @brief Absolute path of the window icon; computed once, before the application object exists.
extern const QString ICON_PATH;

/// @brief Absolute path of the application font file; computed once with @ref ICON_PATH.
extern const QString FONT_PATH;

/**
 * @brief Installs the font file's first family at 12 points as the application font.
 * @param app the application object
 * @param font_path the TrueType file to register
 * @note A missing or unreadable file, or one without family names, leaves the
 *       toolkit's default font in place without a message.
 */
void _load_app_font(QApplication& app, const QString& font_path = FONT_PATH);

/**
 * @brief Builds the application, model, window and controller, and runs the event loop.
 * @param argc argument count, handed to the toolkit unchanged
 * @param argv arguments, handed to the toolkit unchanged
 * @return the event loop's return code, the process's exit status
 */
int main(int argc, char** argv);

} // namespace gui
