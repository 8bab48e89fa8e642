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
 * embedded resources. The style sheet text is a copy of CalculatorView::STYLESHEET.
 */
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

const char* const STYLE_SHEET = "/* Window */\n"
                                "QWidget#Calculator {\n"
                                "    background-color: #555555;\n"
                                "    border-radius: 18px;\n"
                                "}\n"
                                "/* Display */\n"
                                "QLabel#Display {\n"
                                "    background-color: #E5E5E5;\n"
                                "    border-radius: 14px;\n"
                                "    padding: 0 18px 0 12px;\n"
                                "    color: #1E1E1E;\n"
                                "}\n"
                                "/* Standard buttons */\n"
                                "QPushButton {\n"
                                "    background-color: #B9B9B9;\n"
                                "    border-radius: 14px;\n"
                                "    color: #484848;\n"
                                "    border: none;\n"
                                "}\n"
                                "QPushButton:hover {\n"
                                "    background-color: #CACACA;\n"
                                "}\n"
                                "QPushButton:pressed {\n"
                                "    background-color: #A0A0A0;\n"
                                "}\n"
                                "/* Backspace */\n"
                                "QPushButton#Backspace {\n"
                                "    background-color: #DD635A;\n"
                                "    border-radius: 14px;\n"
                                "    color: #FFFFFF;\n"
                                "    border: none;\n"
                                "}\n"
                                "QPushButton#Backspace:hover {\n"
                                "    background-color: #DB6460;\n"
                                "}\n"
                                "QPushButton#Backspace:pressed {\n"
                                "    background-color: #B03E3A;\n"
                                "}\n"
                                "/* Help */\n"
                                "QPushButton#Help {\n"
                                "    background-color: rgba(45, 45, 45, 95);\n"
                                "    border-radius: 13px;\n"
                                "    color: #FFFFFF;\n"
                                "    border: 1px solid rgba(255, 255, 255, 70);\n"
                                "}\n"
                                "QPushButton#Help:hover {\n"
                                "    background-color: rgba(45, 45, 45, 125);\n"
                                "}\n"
                                "QPushButton#Help:pressed {\n"
                                "    background-color: rgba(45, 45, 45, 155);\n"
                                "}\n";

/// @brief One grid button: caption and cell.
struct Cell {
    const char* caption;
    int row, col, row_span, col_span;
};

const Cell GRID[] = {
    {"×", 1, 0, 1, 1},   {"÷", 1, 1, 1, 1}, {"-", 1, 2, 1, 1}, {"COS", 1, 3, 1, 1},
    {"SIN", 1, 4, 1, 1}, {"!", 2, 0, 1, 1}, {"7", 2, 1, 1, 1}, {"8", 2, 2, 1, 1},
    {"9", 2, 3, 1, 1},   {"+", 2, 4, 2, 1}, {"√", 3, 0, 1, 1}, {"4", 3, 1, 1, 1},
    {"5", 3, 2, 1, 1},   {"6", 3, 3, 1, 1}, {"^", 4, 0, 1, 1}, {"1", 4, 1, 1, 1},
    {"2", 4, 2, 1, 1},   {"3", 4, 3, 1, 1}, {"=", 4, 4, 2, 1}, {"LOG", 5, 0, 1, 1},
    {"0", 5, 1, 1, 2},   {".", 5, 3, 1, 1},
};

/// @brief A button with its caption in the application font's family.
QPushButton* button(const char* caption, int point_size) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    QFont font(QApplication::font().family(), point_size, QFont::Medium);
    b->setFont(font);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

} // namespace

/// @brief Shows the window and runs the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(FLOOR_FONT_PATH));
    if (id != -1 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).constFirst(), 12));

    QWidget window;
    window.setAttribute(Qt::WA_StyledBackground, true);
    window.setObjectName(QStringLiteral("Calculator"));
    window.setWindowTitle(QStringLiteral("Calculator"));
    window.setFixedSize(460, 590);
    window.setStyleSheet(QString::fromUtf8(STYLE_SHEET));

    auto* grid = new QGridLayout(&window);
    grid->setSpacing(9);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setRowStretch(0, 11);
    for (int row = 1; row <= 5; ++row)
        grid->setRowStretch(row, 10);
    for (int col = 0; col <= 4; ++col)
        grid->setColumnStretch(col, 1);

    auto* display = new QLabel(QStringLiteral("0"));
    display->setObjectName(QStringLiteral("Display"));
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setFont(QFont(QApplication::font().family(), 36, QFont::Bold));
    display->setFixedHeight(82);
    grid->addWidget(display, 0, 0, 1, 4);

    auto* backspace = button("⌫", 22);
    backspace->setObjectName(QStringLiteral("Backspace"));
    backspace->setFixedHeight(82);
    grid->addWidget(backspace, 0, 4);

    for (const Cell& cell : GRID)
        grid->addWidget(button(cell.caption, 29), cell.row, cell.col, cell.row_span, cell.col_span);

    window.show();
    return QApplication::exec();
}
