// SPDX-License-Identifier: MIT
/**
 * @file view.h
 * @brief The calculator's window: display, button grid, keyboard shortcuts and help.
 */
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;

namespace engine::keys {
enum class KeySignal;
} // namespace engine::keys

namespace gui::platform {
class ClipboardReader;
} // namespace gui::platform

namespace gui {

/**
 * @brief The calculator's window: shows display texts and turns clicks and keys into signals.
 *
 * The view holds no calculator state and never interprets what it shows; it
 * only emits one of six signals per click or key and shows the texts handed
 * to @ref set_display.
 */
class CalculatorView : public QWidget {
    Q_OBJECT

public:
    /// @brief The one style sheet of the window (view_style.h's).
    static const QString STYLESHEET;

    /**
     * @brief Builds the fixed-size window with its display and buttons, and takes keyboard focus.
     * @param parent parent widget; none for the top-level window
     */
    explicit CalculatorView(QWidget* parent = nullptr);

    /**
     * @brief Shows one display text, at a point size chosen by its length.
     * @param text the display text
     * @param new_value whether the text is a value of its own (a result, a new operand),
     *        which is announced even when it reads as the text shown before
     * @note While an assistive technology listens, a changed text or a new value is also
     *       announced to it; an unchanged text that is no new value is not announced again.
     */
    void set_display(const QString& text, bool new_value = false);

    /**
     * @brief Point size for a display text: 36 up to 9 characters, 26 up to 13, else 18.
     * @param text the display text; its length is counted in Unicode code points
     * @return the point size
     */
    [[nodiscard]] static int _display_font_size(const QString& text);

    /**
     * @brief Enables or disables the context menu's Paste entry.
     * @param enabled whether the clipboard holds something a paste takes
     * @note Meant to be called while @ref context_menu_requested is handled; the
     *       entry and its shortcut are enabled again once the menu closes.
     */
    void set_paste_enabled(bool enabled);

    /// @brief Tells the user that a paste was refused, with the desktop's usual beep.
    static void refuse_paste();

Q_SIGNALS:
    /// @brief A digit key: the digit text, possibly several characters typed as one key.
    void digit_pressed(const QString& digit);
    /// @brief The decimal point key.
    void dot_pressed();
    /// @brief A binary operator key: "+", "-", "×", "÷" or "^".
    void binary_op_pressed(const QString& op);
    /// @brief A one-operand function key: "!", "sin", "cos", "log" or "√".
    void unary_op_pressed(const QString& op);
    /// @brief The "=" key.
    void equals_pressed();
    /// @brief The backspace key.
    void backspace_pressed();
    /// @brief Paste (Ctrl+V, Shift+Insert or the context menu): the clipboard's plain text.
    void paste_pressed(const QString& text);
    /**
     * @brief The clipboard's text has come for the display's context menu, which is open or
     *        about to open.
     * @param clipboard_text the clipboard's plain text, so that a receiver can call
     *        @ref set_paste_enabled; the menu's Paste stays disabled until then
     */
    void context_menu_requested(const QString& clipboard_text);
    /// @brief Ctrl+H or the display menu's History: the user asks for the History window.
    void history_requested();

protected:
    /**
     * @brief Sends the signal the key table names for a key press.
     * @param event the key event; a key the table does not name goes to the default handling
     */
    void keyPressEvent(QKeyEvent* event) override;

    /**
     * @brief Opens the Copy, Paste and History menu for a right click on the display or the Menu
     * key.
     * @param event the request; a right click elsewhere in the window opens nothing
     */
    void contextMenuEvent(QContextMenuEvent* event) override;

    /**
     * @brief Hands the window the key presses that reach the display's menu once it is closed.
     * @param watched the object the event is for
     * @param event the event
     * @return true for such a key press, which the window has then taken
     * @note While the menu is open the X server sends every key to it. A key typed right
     *       after Escape can come while the menu's grab still holds, and Qt then gives it to
     *       the closed menu, which drops it: "Menu, Escape, 4" typed fast would lose the 4.
     */
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// @brief Builds the grid: display, backspace, help key and the grid buttons.
    void _build_layout();

    /**
     * @brief Sends one signal with its symbol, as a key or a grid button asks.
     * @param signal which signal; the help key opens the help dialog
     * @param symbol the text the digit, operator and function signals carry
     */
    void _send(engine::keys::KeySignal signal, const QString& symbol);

    /**
     * @brief Makes one styled button that never takes keyboard focus.
     * @param text caption
     * @param font_size point size of the caption, in the application font's family
     * @return the button, not yet parented
     */
    [[nodiscard]] static QPushButton* _make_btn(const QString& text, int font_size);

    /// @brief Opens the help dialog, waits until it is closed, then takes keyboard focus back.
    void _show_shortcuts_help();

    /// @brief Makes the window's Copy and Paste actions with their standard shortcuts, and
    ///        History with Ctrl+H.
    void _build_clipboard_actions();

    QLabel* _display = nullptr;
    QPushButton* _help_btn = nullptr;
    QAction* _copy_action = nullptr;
    QAction* _paste_action = nullptr;
    QAction* _history_action = nullptr;
    QMenu* _menu =
        nullptr; ///< the display's Copy, Paste and History menu, kept for the keys it takes late
    platform::ClipboardReader* _clipboard =
        nullptr; ///< Reads what Paste takes, never waiting on its owner.
};

} // namespace gui
