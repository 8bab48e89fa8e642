// SPDX-License-Identifier: MIT
/**
 * @file main.cpp
 * @brief The start function: the start-up order of the calculator, one line a step.
 */
#include "gui/main.h"

#include "engine/model.h"
#include "gui/accessibility.h"
#include "gui/controller.h"
#include "gui/history_model.h"
#include "gui/history_store.h"
#include "gui/history_window.h"
#include "gui/platform/registry_probe.h"
#include "gui/platform/wayland.h"
#include "gui/translations.h"
#include "gui/view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace gui {

QString _resource_path(QStringView relative) {
#ifdef CALCULATOR_EMBED_ASSETS
    const QString base = QStringLiteral(":/");
#else
    // /proc/self/exe names the executable before the application object exists.
    const QString exe_dir =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    const QString base = QDir(exe_dir).filePath(QStringLiteral(CALCULATOR_ASSET_BASE_FROM_BINDIR));
#endif
    return QDir::cleanPath(QDir(base).absoluteFilePath(relative.toString()));
}

namespace detail {

/**
 * @brief The window icon read from a PNG file; an empty icon when the file is missing or
 * unreadable.
 * @note The format is named and detection switched off: QIcon(path) would first ask every
 *       installed image-format plug-in whether it reads the file, loading each of them,
 *       which costs more at start-up than the rest of the window's construction.
 */
QIcon read_png_icon(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace detail

const QString ICON_PATH = _resource_path(u"assets/default-ico.png");
const QString FONT_PATH = _resource_path(u"assets/inter-font.ttf");

void _load_app_font(QApplication& app, const QString& font_path) {
    const int id = QFontDatabase::addApplicationFont(font_path);
    if (id == -1)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return;
    app.setFont(QFont(families.constFirst(), 12));
}

int main(int argc, char** argv) {
    platform::wayland::use_shm_integration();
    QApplication app(argc, argv);
    platform::BridgeStart bridge;
    QApplication::setDesktopFileName(QStringLiteral(CALCULATOR_APP_ID));
    install_translations(app);
    _load_app_font(app);
    engine::CalculatorModel model;
    bridge.finish();
    // Declared before the windows, so that it outlives them and its destructor, which waits
    // for the last write, runs once they are gone.
    HistoryStore store;
    HistoryModel history(&store);
    CalculatorView view;
    view.setWindowIcon(detail::read_png_icon(ICON_PATH));
    HistoryWindow history_window(history, &view);
    CalculatorController controller(model, view);
    controller.attach_history(history, history_window);
    view.show();
    // The file is read on the store's thread, once the window's first frame is drawn.
    store.start_after_first_frame(view);
    return QApplication::exec();
}

} // namespace gui
