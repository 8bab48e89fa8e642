// SPDX-License-Identifier: MIT
/**
 * @file view.cpp
 * @brief The calculator's window: layout, style, signals, keyboard shortcuts and help dialog.
 */
#include "gui/view.h"

#include "engine/key_table.h"
#include "gui/accessibility.h"
#include "gui/platform/clipboard_reader.h"
#include "gui/view_style.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <cstddef>
#include <string_view>

namespace gui {

namespace detail {

/// @brief The help dialog's text, one element per line; the man page lists the keys from
/// the same file, src/gui/help_text.txt.
const QStringList HELP_LINES{
#include "help_lines.inc"
};

/**
 * @brief Keeps each line of the help box on one line, and its button free of Qt's own
 *        fallback icons.
 *
 * QMessageBox wraps its text at half the screen's width (at most 500 pixels), which
 * breaks the help's indented lines in two on an 800-pixel screen. A label at least
 * as wide as its longest line has nothing to wrap, and the box takes that width (up
 * to the screen's) on any screen.
 *
 * Where the style puts icons on dialog buttons (Qt's generic desktop does), Qt
 * takes them from the icon theme, or else from a built-in set that no desktop
 * shows; the button keeps the theme's icon, or none.
 */
void fit_help_box(QMessageBox& box) {
    // The button Qt would add when the box is shown, made now to be reached.
    box.setStandardButtons(QMessageBox::Ok);
    box.ensurePolished();
    const auto labels = box.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text() != box.text())
            continue;
        label->setWordWrap(false);
        label->setMinimumWidth(label->sizeHint().width());
    }
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (!ok->icon().isNull())
        ok->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
}

} // namespace detail

namespace {

/// @brief A UTF-8 text of the key table or of view_style.h as a QString.
QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const QString CalculatorView::STYLESHEET = to_qstring(view_style::STYLE_SHEET);

CalculatorView::CalculatorView(QWidget* parent) : QWidget(parent) {
    // Before anything here can create an accessible interface, so the first
    // interfaces of the window and of its display are ours.
    accessibility::install_factory();
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(to_qstring(view_style::WINDOW_NAME));
    setWindowTitle(to_qstring(view_style::WINDOW_NAME));
    setFixedSize(view_style::WINDOW_WIDTH, view_style::WINDOW_HEIGHT);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(STYLESHEET);
    _build_layout();
    _build_clipboard_actions();
    setFocus();
}

void CalculatorView::_build_clipboard_actions() {
    // Window shortcuts are matched before any key reaches keyPressEvent, so the
    // key rules never see Ctrl+C or Ctrl+V as text.
    _clipboard = new platform::ClipboardReader(this);
    _copy_action = new QAction(tr("Copy"), this);
    _copy_action->setShortcuts(QKeySequence::Copy);
    connect(_copy_action, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(_display->text()); });
    addAction(_copy_action);

    _paste_action = new QAction(tr("Paste"), this);
    _paste_action->setShortcuts(QKeySequence::Paste);
    connect(_paste_action, &QAction::triggered, _clipboard,
            &platform::ClipboardReader::request_paste);
    addAction(_paste_action);

    //: The display's menu: opens the History window (Ctrl+H).
    _history_action = new QAction(tr("History"), this);
    _history_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // Queued: from the menu, the History window opens once the menu has closed and let go of
    // the keyboard.
    connect(
        _history_action, &QAction::triggered, this, [this] { Q_EMIT history_requested(); },
        Qt::QueuedConnection);
    addAction(_history_action);

    _menu = new QMenu(this);
    _menu->installEventFilter(this);

    connect(_clipboard, &platform::ClipboardReader::paste_text_read, this,
            [this](const QString& text) { Q_EMIT paste_pressed(text); });
    connect(_clipboard, &platform::ClipboardReader::paste_refused, this, [] { refuse_paste(); });
    connect(_clipboard, &platform::ClipboardReader::menu_text_read, this,
            [this](const QString& text) { Q_EMIT context_menu_requested(text); });
}

void CalculatorView::_build_layout() {
    using namespace view_style;
    auto* grid = new QGridLayout(this);
    grid->setSpacing(GRID_SPACING);
    grid->setContentsMargins(GRID_MARGIN, GRID_MARGIN, GRID_MARGIN, GRID_MARGIN);
    grid->setRowStretch(0, TOP_ROW_STRETCH);
    for (int row = 1; row <= BUTTON_ROWS; ++row)
        grid->setRowStretch(row, BUTTON_ROW_STRETCH);
    for (int col = 0; col < COLUMNS; ++col)
        grid->setColumnStretch(col, 1);

    _display = new QLabel(QString(), this);
    _display->setObjectName(to_qstring(DISPLAY_NAME));
    _display->setAccessibleName(tr("Display"));
    _display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont display_font(QApplication::font().family());
    display_font.setPointSize(DISPLAY_POINT_SIZE);
    display_font.setWeight(QFont::Bold);
    _display->setFont(display_font);
    _display->setFixedHeight(TOP_ROW_HEIGHT);
    // The layout must not read the text's width: a long number would widen the
    // display and move every key. The text runs past the edge instead.
    _display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(_display, 0, 0, 1, DISPLAY_COLUMNS);

    auto* backspace = _make_btn(to_qstring(BACKSPACE_CAPTION), BACKSPACE_POINT_SIZE);
    backspace->setObjectName(to_qstring(BACKSPACE_NAME));
    backspace->setAccessibleName(tr("Backspace"));
    backspace->setFixedHeight(TOP_ROW_HEIGHT);
    connect(backspace, &QPushButton::clicked, this, [this] { Q_EMIT backspace_pressed(); });
    grid->addWidget(backspace, 0, DISPLAY_COLUMNS);

    // The help key floats over the display's top-left corner instead of taking a grid cell.
    _help_btn = _make_btn(QStringLiteral("?"), 16);
    _help_btn->setParent(_display);
    _help_btn->setObjectName(QStringLiteral("Help"));
    _help_btn->setAccessibleName(tr("Keyboard shortcuts"));
    _help_btn->setFixedSize(26, 26);
    _help_btn->move(8, 8);
    _help_btn->show();
    _help_btn->setToolTip(QStringLiteral("Show keyboard shortcuts (F1)"));
    connect(_help_btn, &QPushButton::clicked, this, [this] { _show_shortcuts_help(); });

    for (const GridButton& def : GRID_BUTTONS) {
        const QString caption = to_qstring(def.caption);
        auto* btn = _make_btn(caption, BUTTON_POINT_SIZE);
        if (const QString name = accessibility::spoken_name(caption); !name.isNull())
            btn->setAccessibleName(name);
        connect(btn, &QPushButton::clicked, this,
                [this, signal = def.signal, symbol = to_qstring(def.symbol)] {
                    _send(signal, symbol);
                });
        grid->addWidget(btn, def.row, def.col, def.row_span, def.col_span);
    }
}

void CalculatorView::_send(engine::keys::KeySignal signal, const QString& symbol) {
    // The user has moved on: a paste whose text is still on its way would undo this key.
    _clipboard->cancel_paste();
    switch (signal) {
    case engine::keys::KeySignal::digit:
        Q_EMIT digit_pressed(symbol);
        break;
    case engine::keys::KeySignal::point:
        Q_EMIT dot_pressed();
        break;
    case engine::keys::KeySignal::binary:
        Q_EMIT binary_op_pressed(symbol);
        break;
    case engine::keys::KeySignal::unary:
        Q_EMIT unary_op_pressed(symbol);
        break;
    case engine::keys::KeySignal::equals:
        Q_EMIT equals_pressed();
        break;
    case engine::keys::KeySignal::backspace:
        Q_EMIT backspace_pressed();
        break;
    case engine::keys::KeySignal::help:
        _show_shortcuts_help();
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

void CalculatorView::set_display(const QString& text, bool new_value) {
    // Without the AT-SPI bridge this costs one call that reads a flag.
    const bool announce = accessibility::listening() && (new_value || text != _display->text());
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

// The key table lies below Qt and spells Qt::Key's values out, so that a key event's
// code is handed over as it is.
static_assert(static_cast<int>(engine::keys::KeyCode::backspace) == Qt::Key_Backspace);
static_assert(static_cast<int>(engine::keys::KeyCode::return_key) == Qt::Key_Return);
static_assert(static_cast<int>(engine::keys::KeyCode::enter) == Qt::Key_Enter);
static_assert(static_cast<int>(engine::keys::KeyCode::f1) == Qt::Key_F1);

void CalculatorView::keyPressEvent(QKeyEvent* event) {
    const QByteArray text = event->text().toUtf8();
    const auto command = engine::keys::key_command(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
        static_cast<engine::keys::KeyCode>(event->key()));
    if (!command) {
        QWidget::keyPressEvent(event);
        return;
    }
    _send(command->signal, to_qstring(command->symbol));
    event->accept();
}

void CalculatorView::contextMenuEvent(QContextMenuEvent* event) {
    const bool from_keyboard = event->reason() == QContextMenuEvent::Keyboard;
    if (!from_keyboard && !_display->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    // While the clipboard's owner has not answered, Paste waits disabled, and a frozen
    // owner never holds the menu back; its answer enables Paste if a paste takes it.
    _clipboard->request_menu_text();
    if (_clipboard->pending())
        _paste_action->setEnabled(false);
    const QPoint at =
        from_keyboard ? _display->mapToGlobal(_display->rect().center()) : event->globalPos();
    // The actions belong to the menu only while it is open: an action that a hidden menu
    // also holds is no longer matched as the window's shortcut.
    _menu->addActions({_copy_action, _paste_action, _history_action});
    _menu->exec(at);
    _menu->clear();
    // A platform that activates popups (the offscreen one) would leave the hidden menu the
    // active window, which a destroyed menu is not: the window takes activation back.
    if (QApplication::activeWindow() == _menu)
        activateWindow();
    _clipboard->cancel_menu_text();
    _paste_action->setEnabled(true);
    event->accept();
}

bool CalculatorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _menu && event->type() == QEvent::KeyPress && !_menu->isVisible()) {
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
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
    detail::fit_help_box(box);
    box.exec();
    setFocus();
}

} // namespace gui
