// SPDX-License-Identifier: MIT
/**
 * @file test_startup.cpp
 * @brief Asset lookup and the application font, with the font present and absent.
 */
#include "gui/main.h"
#include "gui/view.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>

/**
 * @brief Tests of the start-up helpers. The order matters: the default font is
 *        checked before the application font is installed.
 */
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Icon and font paths are absolute or resource paths under assets/, ".." resolved.
    void paths_are_absolute_and_under_assets() {
        for (const QString& path : {gui::ICON_PATH, gui::FONT_PATH}) {
            QVERIFY2(path.startsWith(u':') || QFileInfo(path).isAbsolute(), qPrintable(path));
            QVERIFY(path.contains(QStringLiteral("assets/")));
        }
        QVERIFY(gui::ICON_PATH.endsWith(QStringLiteral("assets/default-ico.png")));
        QVERIFY(gui::FONT_PATH.endsWith(QStringLiteral("assets/inter-font.ttf")));
        QCOMPARE(gui::_resource_path(u"assets/x/../inter-font.ttf"), gui::FONT_PATH);
    }

    /// @brief With no font file the application font stays, and a new window uses its family.
    void missing_font_keeps_the_default_family() {
        const QFont before = QApplication::font();
        gui::_load_app_font(*qApp, QStringLiteral("/nonexistent/inter-font.ttf"));
        QCOMPARE(QApplication::font(), before);

        gui::CalculatorView view;
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("Display"))->font().family(),
                 before.family());
        for (QPushButton* btn : view.findChildren<QPushButton*>())
            QCOMPARE(btn->font().family(), before.family());
    }

    /// @brief A readable file that is no font leaves the application font unchanged.
    void file_without_families_keeps_the_default_family() {
        const QFont before = QApplication::font();
        // A readable file that is no font at all.
        gui::_load_app_font(*qApp, gui::ICON_PATH);
        QCOMPARE(QApplication::font(), before);
    }

    /// @brief Font and icon load; the application font becomes Inter 12 and the display uses it.
    void assets_load() {
        QVERIFY(QFile::exists(gui::FONT_PATH));
        QVERIFY(!QIcon(gui::ICON_PATH).isNull());

        gui::_load_app_font(*qApp);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Inter"));
        QCOMPARE(QApplication::font().pointSize(), 12);

        gui::CalculatorView view;
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("Display"))->font().family(),
                 QStringLiteral("Inter"));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
