// SPDX-License-Identifier: MIT
/**
 * @file view.cpp
 * @brief The calculator's window: layout, style, signals, keyboard shortcuts and help dialog.
 */
#include "gui/view.h"

#include "gui/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace gui {

namespace detail {

/// @brief The help dialog's text, one element per line; the man page lists the keys from
/// the same file, src/gui/help_text.txt.
const QStringList HELP_LINES{
#include "help_lines.inc"
};

/**
 * @brief Whether every character of a key's text is a decimal digit of some script.
 * @note Superscript and circled digits have a digit value but are no decimal
 *       digits; the model could not compute with them, so they are no digit keys.
 */
bool is_all_digits(const QString& text) {
    if (text.isEmpty())
        return false;
    const auto code_points = text.toUcs4();
    return std::all_of(code_points.cbegin(), code_points.cend(),
                       [](char32_t c) { return QChar::isDigit(c); });
}

} // namespace detail

const QString CalculatorView::STYLESHEET =
    QStringLiteral("/* Window */\n"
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
                   "}\n");

const std::array<ButtonDefinition, 22> CalculatorView::BUTTON_DEFS{{
    {u"×", 1, 0, 1, 1, SignalKind::binary, u"×"},
    {u"÷", 1, 1, 1, 1, SignalKind::binary, u"÷"},
    {u"-", 1, 2, 1, 1, SignalKind::binary, u"-"},
    {u"COS", 1, 3, 1, 1, SignalKind::unary, u"cos"},
    {u"SIN", 1, 4, 1, 1, SignalKind::unary, u"sin"},
    {u"!", 2, 0, 1, 1, SignalKind::unary, u"!"},
    {u"7", 2, 1, 1, 1, SignalKind::digit, u"7"},
    {u"8", 2, 2, 1, 1, SignalKind::digit, u"8"},
    {u"9", 2, 3, 1, 1, SignalKind::digit, u"9"},
    {u"+", 2, 4, 2, 1, SignalKind::binary, u"+"},
    {u"√", 3, 0, 1, 1, SignalKind::unary, u"√"},
    {u"4", 3, 1, 1, 1, SignalKind::digit, u"4"},
    {u"5", 3, 2, 1, 1, SignalKind::digit, u"5"},
    {u"6", 3, 3, 1, 1, SignalKind::digit, u"6"},
    {u"^", 4, 0, 1, 1, SignalKind::binary, u"^"},
    {u"1", 4, 1, 1, 1, SignalKind::digit, u"1"},
    {u"2", 4, 2, 1, 1, SignalKind::digit, u"2"},
    {u"3", 4, 3, 1, 1, SignalKind::digit, u"3"},
    {u"=", 4, 4, 2, 1, SignalKind::equals, u"="},
    {u"LOG", 5, 0, 1, 1, SignalKind::unary, u"log"},
    {u"0", 5, 1, 1, 2, SignalKind::digit, u"0"},
    {u".", 5, 3, 1, 1, SignalKind::dot, u"."},
}};

CalculatorView::CalculatorView(QWidget* parent) : QWidget(parent) {
    // Before anything here can create an accessible interface, so the first
    // interfaces of the window and of its display are ours.
    accessibility::install_factory();
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    setFixedSize(460, 590);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(STYLESHEET);
    _build_layout();
    _build_clipboard_actions();
    setFocus();
}

void CalculatorView::_build_clipboard_actions() {
    // Window shortcuts are matched before any key reaches keyPressEvent, so the
    // key rules never see Ctrl+C or Ctrl+V as text.
    _copy_action = new QAction(QStringLiteral("Copy"), this);
    _copy_action->setShortcuts(QKeySequence::Copy);
    connect(_copy_action, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(_display->text()); });
    addAction(_copy_action);

    _paste_action = new QAction(QStringLiteral("Paste"), this);
    _paste_action->setShortcuts(QKeySequence::Paste);
    connect(_paste_action, &QAction::triggered, this,
            [this] { Q_EMIT paste_pressed(QGuiApplication::clipboard()->text()); });
    addAction(_paste_action);
}

void CalculatorView::_build_layout() {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(9);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setRowStretch(0, TOP_ROW_STRETCH);
    for (int row = 1; row <= 5; ++row)
        grid->setRowStretch(row, BUTTON_ROW_STRETCH);
    for (int col = 0; col <= 4; ++col)
        grid->setColumnStretch(col, 1);

    _display = new QLabel(QString(), this);
    _display->setObjectName(QStringLiteral("Display"));
    _display->setAccessibleName(QStringLiteral("Display"));
    _display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont display_font(QApplication::font().family());
    display_font.setPointSize(36);
    display_font.setWeight(QFont::Bold);
    _display->setFont(display_font);
    _display->setFixedHeight(TOP_ROW_HEIGHT);
    // The layout must not read the text's width: a long number would widen the
    // display and move every key. The text runs past the edge instead.
    _display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(_display, 0, 0, 1, 4);

    auto* backspace = _make_btn(QStringLiteral("⌫"), 22);
    backspace->setObjectName(QStringLiteral("Backspace"));
    backspace->setAccessibleName(QStringLiteral("Backspace"));
    backspace->setFixedHeight(TOP_ROW_HEIGHT);
    connect(backspace, &QPushButton::clicked, this, [this] { Q_EMIT backspace_pressed(); });
    grid->addWidget(backspace, 0, 4);

    // The help key floats over the display's top-left corner instead of taking a grid cell.
    _help_btn = _make_btn(QStringLiteral("?"), 16);
    _help_btn->setParent(_display);
    _help_btn->setObjectName(QStringLiteral("Help"));
    _help_btn->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    _help_btn->setFixedSize(26, 26);
    _help_btn->move(8, 8);
    _help_btn->show();
    _help_btn->setToolTip(QStringLiteral("Show keyboard shortcuts (F1)"));
    connect(_help_btn, &QPushButton::clicked, this, [this] { _show_shortcuts_help(); });

    for (const ButtonDefinition& def : BUTTON_DEFS) {
        auto* btn = _make_btn(def.label.toString());
        if (const QString name = accessibility::spoken_name(def.label); !name.isNull())
            btn->setAccessibleName(name);
        _wire(btn, def.kind, def.value);
        grid->addWidget(btn, def.row, def.col, def.row_span, def.col_span);
    }
}

void CalculatorView::_wire(QPushButton* btn, SignalKind kind, QStringView value) {
    const QString text = value.toString();
    switch (kind) {
    case SignalKind::digit:
        connect(btn, &QPushButton::clicked, this, [this, text] { Q_EMIT digit_pressed(text); });
        break;
    case SignalKind::binary:
        connect(btn, &QPushButton::clicked, this, [this, text] { Q_EMIT binary_op_pressed(text); });
        break;
    case SignalKind::unary:
        connect(btn, &QPushButton::clicked, this, [this, text] { Q_EMIT unary_op_pressed(text); });
        break;
    case SignalKind::equals:
        connect(btn, &QPushButton::clicked, this, [this] { Q_EMIT equals_pressed(); });
        break;
    case SignalKind::dot:
        connect(btn, &QPushButton::clicked, this, [this] { Q_EMIT dot_pressed(); });
        break;
    }
}

QPushButton* CalculatorView::_make_btn(const QString& text, int font_size) {
    auto* btn = new QPushButton(text);
    QFont font(QApplication::font().family());
    font.setPointSize(font_size);
    font.setWeight(QFont::Medium);
    btn->setFont(font);
    btn->setFocusPolicy(Qt::NoFocus);
    btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}

void CalculatorView::set_display(const QString& text) {
    // Without the AT-SPI bridge this costs one call that reads a flag.
    const bool announce = accessibility::listening() && text != _display->text();
    QFont font = _display->font();
    font.setPointSize(_display_font_size(text));
    _display->setFont(font);
    _display->setText(text);
    if (announce)
        accessibility::announce_display(_display);
}

int CalculatorView::_display_font_size(const QString& text) {
    const auto length = text.toUcs4().size();
    if (length <= 9)
        return 36;
    if (length <= 13)
        return 26;
    return 18;
}

void CalculatorView::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const int key = event->key();
    const QString lower = text.toLower();

    if (detail::is_all_digits(text))
        Q_EMIT digit_pressed(text);
    else if (text == u"." || text == u",")
        Q_EMIT dot_pressed();
    else if (text == u"+" || text == u"-" || text == u"^")
        Q_EMIT binary_op_pressed(text);
    else if (text == u"*" || text == u"x" || text == u"X")
        Q_EMIT binary_op_pressed(QStringLiteral("×"));
    else if (text == u"/")
        Q_EMIT binary_op_pressed(QStringLiteral("÷"));
    else if (text == u"!")
        Q_EMIT unary_op_pressed(QStringLiteral("!"));
    else if (lower == u"s")
        Q_EMIT unary_op_pressed(QStringLiteral("sin"));
    else if (lower == u"c")
        Q_EMIT unary_op_pressed(QStringLiteral("cos"));
    else if (lower == u"l")
        Q_EMIT unary_op_pressed(QStringLiteral("log"));
    else if (lower == u"r")
        Q_EMIT unary_op_pressed(QStringLiteral("√"));
    else if (text == u"=" || key == Qt::Key_Return || key == Qt::Key_Enter)
        Q_EMIT equals_pressed();
    else if (key == Qt::Key_Backspace)
        Q_EMIT backspace_pressed();
    else if (key == Qt::Key_F1)
        _show_shortcuts_help();
    else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalculatorView::contextMenuEvent(QContextMenuEvent* event) {
    const bool from_keyboard = event->reason() == QContextMenuEvent::Keyboard;
    if (!from_keyboard && !_display->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    Q_EMIT context_menu_requested(QGuiApplication::clipboard()->text());
    QMenu menu(this);
    menu.addAction(_copy_action);
    menu.addAction(_paste_action);
    const QPoint at =
        from_keyboard ? _display->mapToGlobal(_display->rect().center()) : event->globalPos();
    menu.exec(at);
    _paste_action->setEnabled(true);
    event->accept();
}

void CalculatorView::set_paste_enabled(bool enabled) {
    _paste_action->setEnabled(enabled);
}

void CalculatorView::refuse_paste() {
    QApplication::beep();
}

void CalculatorView::_show_shortcuts_help() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Keyboard Shortcuts & Usage"));
    box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(detail::HELP_LINES.join(u'\n'));
    box.exec();
    setFocus();
}

} // namespace gui
