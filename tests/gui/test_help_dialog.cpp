// SPDX-License-Identifier: MIT
/**
 * @file test_help_dialog.cpp
 * @brief The help dialog on screens of several sizes: every line whole, one height everywhere,
 *        and no icon from Qt's built-in set on its button.
 *
 * The offscreen platform sizes its one screen from a configuration file, and
 * QMessageBox sizes itself by the screen it starts on, so each screen size is
 * measured in a process of its own: the test starts itself with `--measure` on
 * screens of 640 × 480, 800 × 700 and 1920 × 1080 pixels, with the calculator's
 * own font, and reads back what the dialog showed.
 */
#include "gui/main.h"
#include "gui/view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

using gui::CalculatorView;

namespace {

/// @brief What the help dialog showed, read while it was open.
struct Shown {
    QSize size;
    QString title;
    QStringList lines;
    int widest_line = 0;  ///< the widest line's advance in the label's font
    int label_room = 0;   ///< the width the label has for its text
    int line_spacing = 0; ///< the label font's line spacing
    int label_height = 0; ///< the label's height
    QIcon button_icon;    ///< the icon on the box's one button
    QString button_text;
};

/// @brief A style that puts icons on dialog buttons, as Qt's generic desktop theme does.
class IconsOnButtons : public QProxyStyle {
public:
    IconsOnButtons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    /// @brief Yes to icons on dialog buttons; the base style's answer otherwise.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

/**
 * @brief Opens the help dialog of @p view with F1 and reads it before closing it.
 * @note The dialog is modal; it is read from a timer that fires inside its event loop.
 */
Shown open_help(CalculatorView& view) {
    Shown shown;
    QTimer::singleShot(0, &view, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.size = box->size();
        shown.title = box->windowTitle();
        shown.lines = box->text().split(u'\n');
        const auto labels = box->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->text() != box->text())
                continue;
            const QFontMetrics metrics(label->font());
            for (const QString& line : std::as_const(shown.lines))
                shown.widest_line = std::max(shown.widest_line, metrics.horizontalAdvance(line));
            shown.label_room = label->contentsRect().width() - std::max(label->indent(), 0);
            shown.line_spacing = metrics.lineSpacing();
            shown.label_height = label->height();
        }
        const auto buttons = box->buttons();
        if (buttons.size() == 1) {
            shown.button_icon = buttons.constFirst()->icon();
            shown.button_text = buttons.constFirst()->text();
        }
        box->close();
    });
    QTest::keyClick(&view, Qt::Key_F1);
    return shown;
}

/// @brief A new window, shown and active; nullptr if it never becomes active.
std::unique_ptr<CalculatorView> active_window() {
    auto view = std::make_unique<CalculatorView>();
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view.get()))
        return nullptr;
    return view;
}

/// @brief What a `--measure` process reports of the help dialog, one number each.
struct Measured {
    int width = 0, height = 0, lines = 0, widest_line = 0, label_room = 0, label_height = 0,
        line_spacing = 0;
};

/**
 * @brief The `--measure` process: the window with the program's font on the platform's one
 *        screen; prints the help dialog's measures on one line.
 */
int measure(int argc, char** argv) {
    QApplication app(argc, argv);
    gui::_load_app_font(app);
    const auto view = active_window();
    if (!view)
        return 1;
    const Shown shown = open_help(*view);
    std::printf("%d %d %d %d %d %d %d\n", int(shown.size.width()), int(shown.size.height()),
                int(shown.lines.size()), shown.widest_line, shown.label_room, shown.label_height,
                shown.line_spacing);
    return 0;
}

/**
 * @brief Starts this program with `--measure` on an offscreen screen of @p size.
 * @return the measures, or all zeros when the process failed
 */
Measured measure_on(QSize size) {
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return {};
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "width": %1, "height": %2}]})")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    config.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + config.fileName());
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    const QStringList fields =
        QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u' ');
    if (fields.size() != 7)
        return {};
    return {fields[0].toInt(), fields[1].toInt(), fields[2].toInt(), fields[3].toInt(),
            fields[4].toInt(), fields[5].toInt(), fields[6].toInt()};
}

/**
 * @brief Runs @p body with the application's style replaced by @p style, then puts the
 *        previous style back.
 */
void with_style(QStyle* style, const std::function<void()>& body) {
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(style);
    body();
    QApplication::setStyle(QStyleFactory::create(previous));
}

} // namespace

/**
 * @brief Tests of the help dialog's size on screens of three sizes, and of its button.
 */
class TestHelpDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Rows: a screen size, which the help dialog must fit in.
    void every_line_whole_data() {
        QTest::addColumn<QSize>("screen_size");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("800 x 700") << QSize(800, 700);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }

    /// @brief On the screen, the label has room for its widest line, so no line breaks, and
    ///        the dialog is no larger than the screen.
    void every_line_whole() {
        QFETCH(QSize, screen_size);
        const Measured shown = measure_on(screen_size);
        QCOMPARE(shown.lines, 13);
        QVERIFY2(shown.widest_line <= shown.label_room,
                 qPrintable(QStringLiteral("widest line %1 px, room %2 px")
                                .arg(shown.widest_line)
                                .arg(shown.label_room)));
        // Thirteen lines of text, none of them broken in two.
        QVERIFY(shown.label_height >= 13 * shown.line_spacing - shown.line_spacing / 2);
        QVERIFY(shown.label_height < 14 * shown.line_spacing);
        QVERIFY(shown.width <= screen_size.width());
        QVERIFY(shown.height <= screen_size.height());
    }

    /// @brief The dialog has the same height on the small screens as on the large one.
    void same_height_on_small_and_large_screens() {
        const int large = measure_on(QSize(1920, 1080)).height;
        QVERIFY(large > 0);
        QCOMPARE(measure_on(QSize(800, 700)).height, large);
        QCOMPARE(measure_on(QSize(640, 480)).height, large);
    }

    /// @brief Where the style puts icons on dialog buttons but no icon theme has an OK icon,
    ///        the button has none: not Qt's built-in one.
    void no_built_in_icon_on_the_button() {
        QIcon::setThemeName(QString());
        with_style(new IconsOnButtons, [] {
            const auto view = active_window();
            QVERIFY(view);
            const Shown shown = open_help(*view);
            QCOMPARE(shown.button_text, QStringLiteral("OK"));
            QVERIFY(shown.button_icon.isNull());
        });
    }

    /// @brief Where the desktop's icon theme has an OK icon, the button shows that one.
    void icon_theme_icon_on_the_button() {
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        const QDir theme(themes.filePath(QStringLiteral("desk")));
        QVERIFY(theme.mkpath(QStringLiteral("16x16/actions")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=desk\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(Qt::blue);
        QVERIFY(square.save(theme.filePath(QStringLiteral("16x16/actions/dialog-ok.png"))));

        const QStringList search_paths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("desk"));
        with_style(new IconsOnButtons, [] {
            const auto view = active_window();
            QVERIFY(view);
            const Shown shown = open_help(*view);
            QCOMPARE(shown.button_icon.name(), QStringLiteral("dialog-ok"));
        });
        QIcon::setThemeName(QString());
        QIcon::setThemeSearchPaths(search_paths);
    }
};

/// @brief Runs the tests, or with `--measure` only measures the dialog (see measure()).
int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--measure") == 0)
        return measure(argc, argv);
    QApplication app(argc, argv);
    TestHelpDialog tests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tests, argc, argv);
}
#include "test_help_dialog.moc"
