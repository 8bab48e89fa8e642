// SPDX-License-Identifier: MIT
/**
 * @file history_model.cpp
 * @brief The history's list model and its spoken texts.
 */
#include "gui/history_model.h"

#include "gui/accessibility.h"
#include "gui/history_store.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace gui {

QString spoken_entry(const engine::Calculation& calculation) {
    return QString::fromStdString(engine::spoken_calculation(
        calculation, accessibility::spoken_words(), accessibility::history_words()));
}

HistoryModel::HistoryModel(HistoryStore* store, QObject* parent)
    : QAbstractListModel(parent), _store(store) {
    if (_store)
        connect(_store, &HistoryStore::loaded, this,
                [this](const std::vector<engine::Calculation>& older, bool) { _prepend(older); });
}

void HistoryModel::add(std::span<const engine::Calculation> calculations) {
    for (const engine::Calculation& calculation : calculations) {
        const int rows = rowCount();
        if (static_cast<std::size_t>(rows) >= engine::History::MAX_ENTRIES) {
            // The oldest row goes and the new one comes last. To a view the first row moves
            // to the end and then shows the new calculation, so that every row between keeps
            // its item (a selection, a screen reader's place) instead of being made anew.
            beginMoveRows(QModelIndex(), 0, 0, QModelIndex(), rows);
            _history.add(calculation);
            endMoveRows();
            const QModelIndex last = index(rows - 1);
            Q_EMIT dataChanged(last, last);
        } else {
            beginInsertRows(QModelIndex(), rows, rows);
            _history.add(calculation);
            endInsertRows();
        }
        if (_store)
            _store->add(calculation);
    }
}

void HistoryModel::clear() {
    if (const int rows = rowCount(); rows > 0) {
        beginRemoveRows(QModelIndex(), 0, rows - 1);
        _history.clear();
        endRemoveRows();
    }
    if (_store)
        _store->clear();
}

void HistoryModel::_prepend(const std::vector<engine::Calculation>& older) {
    // The session's calculations are never dropped for older ones: the file's fill what
    // room is left, newest first.
    const std::size_t before = _history.entries().size();
    const std::size_t after = std::min(engine::History::MAX_ENTRIES, before + older.size());
    if (after == before)
        return;
    beginInsertRows(QModelIndex(), 0, static_cast<int>(after - before) - 1);
    _history.prepend(older);
    endInsertRows();
    Q_ASSERT(_history.entries().size() == after);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_history.entries().size());
}

const engine::Calculation& HistoryModel::_at(int row) const {
    return _history.entries()[static_cast<std::size_t>(row)];
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const engine::Calculation& calculation = _at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(engine::history_line(calculation));
    case Qt::AccessibleTextRole:
        return spoken_entry(calculation);
    case ResultRole:
        return QString::fromStdString(calculation.result);
    default:
        return {};
    }
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QString HistoryModel::result(int row) const {
    return data(index(row), ResultRole).toString();
}

QString HistoryModel::line(int row) const {
    return data(index(row), Qt::DisplayRole).toString();
}

} // namespace gui
