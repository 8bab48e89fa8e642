// SPDX-License-Identifier: MIT
/**
 * @file history_window.cpp
 * @brief The History window: its list, its keys and menu, its check box and button.
 */
#include "gui/history_window.h"

#include "gui/history_model.h"
#include "gui/history_store.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace gui {

namespace {

/**
 * @brief The list, as high as HistoryWindow::VISIBLE_ROWS rows and wide enough for a long
 *        line, before the user resizes it.
 */
class HistoryList : public QListView {
public:
    using QListView::QListView;

    /// @brief The height of VISIBLE_ROWS one-line rows, and room for about 32 characters.
    [[nodiscard]] QSize sizeHint() const override {
        // The style's size of a one-line text row, as the item delegate asks it of every row.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("0");
        const int row =
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
        const int frame = 2 * frameWidth();
        return {fontMetrics().averageCharWidth() * 32 + frame +
                    verticalScrollBar()->sizeHint().width(),
                HistoryWindow::VISIBLE_ROWS * row + frame};
    }

protected:
    /**
     * @brief Tells assistive technologies, once the list has the focus, that its current row
     *        has it.
     * @note The view says so only when the current row changes while it has the focus; the
     *       row selected as the window opens, or when the focus comes back by Tab, would
     *       otherwise leave Orca saying "List with 2 items" and not which. The event is
     *       posted: the list's own focus event comes after this handler, and Orca presents
     *       the last object to take the focus.
     */
    void focusInEvent(QFocusEvent* event) override {
        QListView::focusInEvent(event);
        if (QAccessible::isActive())
            QMetaObject::invokeMethod(
                this, [this] { _tell_current_focused(); }, Qt::QueuedConnection);
    }

private:
    /// @brief Sends the focus event of the current row, if the list still has the focus.
    void _tell_current_focused() {
        const QModelIndex current = currentIndex();
        if (!hasFocus() || !current.isValid())
            return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        QAccessibleInterface* row =
            table ? table->cellAt(current.row(), current.column()) : nullptr;
        if (!row)
            return;
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(list->indexOfChild(row));
        QAccessible::updateAccessibility(&focused);
    }
};

} // namespace

HistoryWindow::HistoryWindow(HistoryModel& model, QWidget* calculator)
    : QWidget(nullptr, Qt::Window), _model(model), _calculator(calculator) {
    setObjectName(QStringLiteral("History"));
    // Closing this window never ends the program; closing the calculator does, whether or
    // not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void HistoryWindow::_build() {
    //: The History window's title: the calculations made, oldest first.
    setWindowTitle(tr("History"));
    if (_calculator)
        setWindowIcon(_calculator->windowIcon());

    _list = new HistoryList(this);
    _list->setObjectName(QStringLiteral("Entries"));
    // No name of its own: Orca says the window's title, "History", just before the list.
    _list->setModel(&_model);
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line: the view need not measure a thousand of them.
    _list->setUniformItemSizes(true);
    _list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_list, &QListView::activated, this, &HistoryWindow::_choose);
    connect(_list, &QWidget::customContextMenuRequested, this, &HistoryWindow::_show_menu);

    //: A check box: whether the history is kept in a file for the next start.
    _keep = new QCheckBox(tr("Keep history after closing"), this);
    _keep->setObjectName(QStringLiteral("Keep"));
    HistoryStore* store = _model.store();
    _keep->setChecked(store == nullptr || store->keep());
    _keep->setEnabled(store != nullptr);
    if (store) {
        connect(_keep, &QCheckBox::toggled, store, &HistoryStore::set_keep);
        connect(store, &HistoryStore::loaded, _keep, [this](const auto&, bool keep) {
            const QSignalBlocker quiet(_keep);
            _keep->setChecked(keep);
        });
    }

    //: A button that forgets every calculation of the history.
    _clear = new QPushButton(tr("Clear history"), this);
    _clear->setObjectName(QStringLiteral("Clear"));
    connect(_clear, &QPushButton::clicked, this, [this] {
        // The list takes the focus from the button first, so that a screen reader reads the
        // list, now empty, with its description: "History cleared".
        _cleared = true;
        _model.clear();
        _list->setFocus(Qt::OtherFocusReason);
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(_keep);
    controls->addStretch(1);
    controls->addWidget(_clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_list, 1);
    layout->addLayout(controls);

    //: An entry's menu: copies its result ("15" of "12 + 3 = 15").
    _copy_result = new QAction(tr("Copy result"), this);
    _copy_result->setShortcuts(QKeySequence::Copy);
    _copy_result->setShortcutContext(Qt::WindowShortcut);
    connect(_copy_result, &QAction::triggered, this, [this] { _copy(false); });
    addAction(_copy_result);
    //: An entry's menu: copies its whole line ("12 + 3 = 15").
    _copy_line = new QAction(tr("Copy calculation"), this);
    connect(_copy_line, &QAction::triggered, this, [this] { _copy(true); });
    _menu = new QMenu(this);

    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &HistoryWindow::_leave);
    addAction(close);

    // A row that comes while the window is open is scrolled into view if the newest was in
    // view, but not selected: a selection or focus change of a window in the background is
    // presented by Orca as if it had the focus, over the calculator's own result.
    const auto before = [this] {
        _following = _list->verticalScrollBar()->value() == _list->verticalScrollBar()->maximum();
    };
    connect(&_model, &QAbstractItemModel::rowsAboutToBeInserted, this, before);
    connect(&_model, &QAbstractItemModel::rowsAboutToBeMoved, this, before);
    const auto came = [this] {
        _cleared = false;
        // The file's calculations may come after the user opened the window at start: with
        // the window in front and nothing selected yet, the newest is selected as on opening.
        if (isActiveWindow() && !_list->currentIndex().isValid())
            _select_newest();
        else if (_following)
            _list->scrollToBottom();
        _describe();
    };
    connect(&_model, &QAbstractItemModel::rowsInserted, this, came);
    connect(&_model, &QAbstractItemModel::rowsMoved, this, came);
    connect(&_model, &QAbstractItemModel::rowsRemoved, this, &HistoryWindow::_describe);

    resize(sizeHint());
}

void HistoryWindow::open() {
    if (!_list)
        _build();
    if (!isVisible())
        _cleared = false;
    _select_newest();
    _describe();
    show();
    raise();
    activateWindow();
    _list->setFocus(Qt::ActiveWindowFocusReason);
}

void HistoryWindow::_select_newest() {
    const int rows = _model.rowCount();
    if (rows == 0)
        return;
    const QModelIndex newest = _model.index(rows - 1);
    _list->setCurrentIndex(newest);
    _list->scrollTo(newest);
}

void HistoryWindow::_describe() {
    const bool empty = _model.rowCount() == 0;
    QString description;
    if (_cleared)
        //: Said by a screen reader, once, when Clear has emptied the history. For the ear:
        //: no colon or dash.
        description = tr("History cleared");
    else if (empty)
        //: Said by a screen reader when the History window opens with no calculation. For
        //: the ear: no colon or dash.
        description = tr("History is empty");
    _list->setAccessibleDescription(description);
    _clear->setEnabled(!empty);
}

void HistoryWindow::_choose(const QModelIndex& index) {
    if (!index.isValid())
        return;
    Q_EMIT result_chosen(_model.result(index.row()));
    if (_calculator)
        _calculator->activateWindow();
}

void HistoryWindow::_leave() {
    hide();
    if (_calculator)
        _calculator->activateWindow();
}

void HistoryWindow::_copy(bool whole_line) {
    const QModelIndex current = _list->currentIndex();
    if (!current.isValid())
        return;
    QGuiApplication::clipboard()->setText(whole_line ? _model.line(current.row())
                                                     : _model.result(current.row()));
}

void HistoryWindow::_show_menu(const QPoint& pos) {
    QModelIndex index = _list->indexAt(pos);
    if (index.isValid())
        _list->setCurrentIndex(index);
    else
        index = _list->currentIndex();
    if (!index.isValid())
        return;
    // The Menu key asks at no point of its own: the menu opens at the row.
    const QPoint at =
        _list->visualRect(index).contains(pos) ? pos : _list->visualRect(index).center();
    // The actions belong to the menu only while it is open: an action that a hidden menu
    // also holds is no longer matched as the window's shortcut (Ctrl+C).
    _menu->addActions({_copy_result, _copy_line});
    _menu->exec(_list->viewport()->mapToGlobal(at));
    _menu->clear();
    // A platform that activates popups (the offscreen one) would leave the hidden menu the
    // active window: the window takes activation back.
    if (QApplication::activeWindow() == _menu)
        activateWindow();
}

} // namespace gui
