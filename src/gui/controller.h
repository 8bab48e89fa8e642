// SPDX-License-Identifier: MIT
/**
 * @file controller.h
 * @brief Joins the window and the model: one model call per signal, one display text back.
 */
#pragma once

#include "engine/model.h"

#include <QLocale>
#include <QObject>

#include <string>

namespace gui {

class CalculatorView;
class HistoryModel;
class HistoryWindow;

/**
 * @brief How a locale writes numbers, in the model's terms.
 * @param locale the toolkit's locale, normally QLocale::system()
 * @return its decimal point, group separator, signs and exponent marker
 */
[[nodiscard]] engine::NumberLocale number_locale(const QLocale& locale);

/**
 * @brief Connects the window's eight signals to the model and shows what the model returns.
 *
 * The controller owns neither the model nor the view, has no state of its own
 * and never reads or changes the model's state: each handler makes exactly one
 * model call and hands the returned display text to the view. Pasted text is
 * read in the number format of the user's locale, taken once at construction.
 * With a history attached, the calculations each key completed go to it, and a
 * result taken from the History window is pasted.
 */
class CalculatorController : public QObject {
    Q_OBJECT

public:
    /**
     * @brief Connects the view to the model and shows the model's current display text.
     * @param model the calculator's engine; must outlive the controller
     * @param view the window; must outlive the controller
     * @param locale the locale whose number format pasted text may use
     */
    CalculatorController(engine::CalculatorModel& model, CalculatorView& view,
                         const QLocale& locale = QLocale::system());

    /**
     * @brief Records every key's completed calculations in @p history from now on, opens
     *        @p window when the view asks for it, and pastes the results it hands over.
     * @param history the list the calculations go to; must outlive the controller
     * @param window the History window; must outlive the controller
     * @note A result is pasted in the calculator's own number form, not the locale's: it
     *       is a display text, which a German locale's reading would refuse ("1.234") or
     *       misread.
     */
    void attach_history(HistoryModel& history, HistoryWindow& window);

private:
    /// @brief Connects each view signal to its one model operation.
    void _connect();

    /**
     * @brief Hands one display text to the view, with whether the model calls it a new value,
     *        and the calculations the key completed to the history.
     * @param display_text UTF-8 text returned by the model
     */
    void _push(const std::string& display_text);

    engine::CalculatorModel& _model;
    CalculatorView& _view;
    const engine::NumberLocale _locale;
    HistoryModel* _history = nullptr; ///< where completed calculations go; none until attached
};

} // namespace gui
