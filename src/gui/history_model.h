// SPDX-License-Identifier: MIT
/**
 * @file history_model.h
 * @brief The history as the window lists it: one row per calculation, its line, its spoken
 *        form and its result.
 */
#pragma once

#include "engine/history.h"

#include <QAbstractListModel>
#include <QString>

#include <span>
#include <vector>

namespace gui {

class HistoryStore;

/**
 * @brief A calculation as it is read aloud, in the user's language.
 * @param calculation the calculation
 * @return for example "12 plus 3 equals 15", "fourth root of 16 equals 2" ("12 plus 3 ist
 *         gleich 15" in German): engine::spoken_calculation with the operation's words
 *         (engine::HISTORY_WORDS_CONTEXT) and the numbers' words
 *         (engine::spoken_text::WORDS_CONTEXT) taken from the program's catalogue
 */
[[nodiscard]] QString spoken_entry(const engine::Calculation& calculation);

/**
 * @brief The calculations of this session and before, oldest first, as a list model.
 *
 * It owns the window's engine::History and tells the store of every change, so
 * that the store's copy goes through the same ones; the calculations the store
 * reads at its start come before the session's. Each row's display text is
 * engine::history_line ("12 + 3 = 15"), its accessible text (Qt::AccessibleTextRole,
 * which a screen reader reads as the row's name) @ref spoken_entry, and
 * @ref ResultRole the result as the display showed it. Texts are made when a
 * view asks for them, so that a long history costs nothing until it is shown.
 */
class HistoryModel : public QAbstractListModel {
    Q_OBJECT

public:
    /// @brief The model's own data roles.
    enum Role {
        ResultRole = Qt::UserRole + 1, ///< the result text, "15" of "12 + 3 = 15"
    };

    /**
     * @brief An empty history.
     * @param store tells the file of every change and fills in the file's calculations
     *        once read; none keeps the history in memory only
     * @param parent the owning object
     */
    explicit HistoryModel(HistoryStore* store = nullptr, QObject* parent = nullptr);

    /**
     * @brief Appends calculations, oldest first, dropping the oldest rows beyond
     *        engine::History::MAX_ENTRIES.
     * @param calculations what one key completed (engine::CalculatorModel::completed_calculations)
     */
    void add(std::span<const engine::Calculation> calculations);

    /// @brief Forgets every calculation, in the file too.
    void clear();

    /// @brief The calculations, oldest first.
    [[nodiscard]] const engine::History& history() const { return _history; }

    /// @brief The store that keeps the history; null when it is kept in memory only.
    [[nodiscard]] HistoryStore* store() const { return _store; }

    /// @brief The number of calculations (a list has no children: 0 under any valid parent).
    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;

    /**
     * @brief A row's texts: Qt::DisplayRole the line, Qt::AccessibleTextRole its spoken form,
     *        @ref ResultRole the result.
     */
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    /// @brief Rows are selectable and enabled, and have no children.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// @brief The result of row @p row, as the display showed it; empty for no such row.
    [[nodiscard]] QString result(int row) const;

    /// @brief The line of row @p row ("12 + 3 = 15"); empty for no such row.
    [[nodiscard]] QString line(int row) const;

private:
    /// @brief Puts the file's calculations before the session's.
    void _prepend(const std::vector<engine::Calculation>& older);

    /// @brief The calculation of a valid row.
    [[nodiscard]] const engine::Calculation& _at(int row) const;

    engine::History _history;
    HistoryStore* _store;
};

} // namespace gui
