// SPDX-License-Identifier: MIT
/**
 * @file controller.h
 * @brief Joins the window and the model: one model call per signal, one display text back.
 */
#pragma once

#include <QObject>

#include <string>

namespace gui {

class CalculatorModel;
class CalculatorView;

/**
 * @brief Connects the window's six signals to the model and shows what the model returns.
 *
 * The controller owns neither the model nor the view, has no state of its own
 * and never reads or changes the model's state: each handler makes exactly one
 * model call and hands the returned display text to the view.
 */
class CalculatorController : public QObject {
    Q_OBJECT

public:
    /**
     * @brief Connects the view to the model and shows the model's current display text.
     * @param model the calculator's engine; must outlive the controller
     * @param view the window; must outlive the controller
     */
    CalculatorController(CalculatorModel& model, CalculatorView& view);

private:
    /// @brief Connects each view signal to its one model operation.
    void _connect();

    /**
     * @brief Hands one display text to the view.
     * @param display_text UTF-8 text returned by the model
     */
    void _push(const std::string& display_text);

    CalculatorModel& _model;
    CalculatorView& _view;
};

} // namespace gui
