// SPDX-License-Identifier: MIT
/**
 * @file history_window.h
 * @brief The History window: the calculations listed oldest first, each result taken back
 *        into the calculator by Enter or a double click.
 */
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;

namespace gui {

class HistoryModel;

/**
 * @brief A top-level window of its own beside the calculator, never modal.
 *
 * It lists the model's rows, each by its line ("12 + 3 = 15") and, to a
 * screen reader, by its spoken form. Enter or a double click on a row hands
 * its result to @ref result_chosen, which the controller pastes into the
 * calculator, and gives the keyboard back to the calculator; Ctrl+C copies
 * the selected row's result, and the row's menu also copies its whole line.
 * A "Clear history" button empties the history and a "Keep history after
 * closing" check box is the store's setting. Escape hides the window and
 * gives the keyboard back to the calculator.
 *
 * The window is built the first time it opens, so that the calculator's
 * start-up does not build it. It opens at the height of @ref VISIBLE_ROWS rows,
 * can be resized, and keeps its size and place when it is opened again: it is
 * the same window, hidden in between.
 *
 * For screen readers the list's description says "History is empty" while it
 * is, and "History cleared" right after Clear, which moves the keyboard focus to
 * the list: Orca reads the focused list's name and description, or the focused
 * row's name, when the window opens and after Clear, each once.
 */
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    /// @brief How many rows the window shows when it first opens.
    static constexpr int VISIBLE_ROWS = 10;

    /**
     * @brief A hidden window for @p model.
     * @param model the history; must outlive the window
     * @param calculator the window that gets the keyboard back when this one is left; may be
     *        null
     * @note It has no parent: closing the calculator ends the program whether or not this
     *       window is open, and the calculator's style sheet does not reach it.
     */
    explicit HistoryWindow(HistoryModel& model, QWidget* calculator = nullptr);

    /**
     * @brief Shows the window, or raises it when it is shown, with the newest row selected and
     *        scrolled into view, and gives it the keyboard focus.
     */
    void open();

Q_SIGNALS:
    /**
     * @brief The user took a row's result into the calculator (Enter or a double click).
     * @param result the result as the display showed it; the calculator pastes it by the
     *        rules of a paste, so a text it refuses (an error text) changes nothing
     */
    void result_chosen(const QString& result);

private:
    /// @brief Builds the list, the check box and the button, and sizes the window.
    void _build();

    /// @brief Hands the row's result over, and gives the keyboard back to the calculator.
    void _choose(const QModelIndex& index);

    /// @brief Hides the window and gives the keyboard back to the calculator.
    void _leave();

    /// @brief Copies the selected row's result (@p whole_line false) or line to the clipboard.
    void _copy(bool whole_line);

    /// @brief Selects the newest row and scrolls to it.
    void _select_newest();

    /// @brief Sets the list's accessible description and the button's state from the rows.
    void _describe();

    /// @brief Opens the row's menu at @p pos, a point of the list's viewport.
    void _show_menu(const QPoint& pos);

    HistoryModel& _model;
    QWidget* _calculator;
    QListView* _list = nullptr;
    QCheckBox* _keep = nullptr;
    QPushButton* _clear = nullptr;
    QAction* _copy_result = nullptr;
    QAction* _copy_line = nullptr;
    QMenu* _menu = nullptr;
    bool _cleared = false;   ///< Clear was the last change: the list says "History cleared"
    bool _following = false; ///< the newest row was in view before rows came
};

} // namespace gui
