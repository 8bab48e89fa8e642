// SPDX-License-Identifier: MIT
/**
 * @file floor.cpp
 * @brief The simplest program that shows what the calculator shows at start: the floor of the
 * start-up benchmark.
 *
 * One 460 × 590 widget with the calculator's style sheet, its font file (read
 * from the repository's assets/ directory) and the same grid: the display label
 * showing "0" and 23 buttons (backspace and the 22 grid buttons) with the same
 * captions, fonts and spans. No model, no controller, no signals, no icon, no
 * embedded resources. Typed into, it echoes digits on the display and takes the
 * last one back on Backspace, the least a key can do, so that bench/app/key_path.sh
 * can time the calculator's keys against it. The look comes from the view's own header,
 * gui/view_style.h, whose constants are all it takes of the calculator: it links none of its code.
 */
#include "gui/view_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace style = gui::view_style;

namespace {

/// @brief A UTF-8 text of view_style.h as a QString.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// @brief A button with its caption in the application font's family.
QPushButton* button(std::string_view caption, int point_size) {
    auto* b = new QPushButton(text(caption));
    QFont font(QApplication::font().family(), point_size, QFont::Medium);
    b->setFont(font);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

/// @brief The floor's window: keys only edit the display's text.
class FloorWindow : public QWidget {
public:
    QLabel* display = nullptr; ///< The display label, made by main.

protected:
    /// @brief Appends a digit, or takes the last character back on Backspace.
    void keyPressEvent(QKeyEvent* event) override {
        QString shown = display->text();
        if (event->key() == Qt::Key_Backspace)
            shown.chop(1);
        else if (!event->text().isEmpty() && event->text().front().isDigit())
            shown = (shown == u"0" ? QString() : shown) + event->text();
        else
            return QWidget::keyPressEvent(event);
        display->setText(shown.isEmpty() ? QStringLiteral("0") : shown);
    }
};

} // namespace

/// @brief Shows the window and runs the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(FLOOR_FONT_PATH));
    if (id != -1 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).constFirst(), 12));

    FloorWindow window;
    window.setAttribute(Qt::WA_StyledBackground, true);
    window.setObjectName(text(style::WINDOW_NAME));
    window.setWindowTitle(text(style::WINDOW_NAME));
    window.setFixedSize(style::WINDOW_WIDTH, style::WINDOW_HEIGHT);
    window.setStyleSheet(text(style::STYLE_SHEET));

    auto* grid = new QGridLayout(&window);
    grid->setSpacing(style::GRID_SPACING);
    grid->setContentsMargins(style::GRID_MARGIN, style::GRID_MARGIN, style::GRID_MARGIN,
                             style::GRID_MARGIN);
    grid->setRowStretch(0, style::TOP_ROW_STRETCH);
    for (int row = 1; row <= style::BUTTON_ROWS; ++row)
        grid->setRowStretch(row, style::BUTTON_ROW_STRETCH);
    for (int col = 0; col < style::COLUMNS; ++col)
        grid->setColumnStretch(col, 1);

    auto* display = new QLabel(QStringLiteral("0"));
    window.display = display;
    display->setObjectName(text(style::DISPLAY_NAME));
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setFont(QFont(QApplication::font().family(), style::DISPLAY_POINT_SIZE, QFont::Bold));
    display->setFixedHeight(style::TOP_ROW_HEIGHT);
    grid->addWidget(display, 0, 0, 1, style::DISPLAY_COLUMNS);

    auto* backspace = button(style::BACKSPACE_CAPTION, style::BACKSPACE_POINT_SIZE);
    backspace->setObjectName(text(style::BACKSPACE_NAME));
    backspace->setFixedHeight(style::TOP_ROW_HEIGHT);
    grid->addWidget(backspace, 0, style::DISPLAY_COLUMNS);

    for (const style::GridButton& cell : style::GRID_BUTTONS)
        grid->addWidget(button(cell.caption, style::BUTTON_POINT_SIZE), cell.row, cell.col,
                        cell.row_span, cell.col_span);

    window.show();
    return QApplication::exec();
}
