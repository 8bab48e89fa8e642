// SPDX-License-Identifier: MIT
/**
 * @file controller.cpp
 * @brief Signal-to-operation wiring between the window and the model.
 */
#include "gui/controller.h"

#include "engine/model.h"
#include "gui/history_model.h"
#include "gui/history_window.h"
#include "gui/view.h"

namespace gui {

engine::NumberLocale number_locale(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString(),
            locale.negativeSign().toStdString(), locale.positiveSign().toStdString(),
            locale.exponential().toStdString()};
}

CalculatorController::CalculatorController(engine::CalculatorModel& model, CalculatorView& view,
                                           const QLocale& locale)
    : _model(model), _view(view), _locale(number_locale(locale)) {
    _connect();
    _push(_model.display());
}

void CalculatorController::_connect() {
    connect(&_view, &CalculatorView::digit_pressed, this,
            [this](const QString& digit) { _push(_model.push_digit(digit.toStdString())); });
    connect(&_view, &CalculatorView::dot_pressed, this, [this] { _push(_model.push_dot()); });
    connect(&_view, &CalculatorView::backspace_pressed, this,
            [this] { _push(_model.backspace()); });
    connect(&_view, &CalculatorView::binary_op_pressed, this,
            [this](const QString& op) { _push(_model.push_binary_op(op.toStdString())); });
    connect(&_view, &CalculatorView::unary_op_pressed, this,
            [this](const QString& op) { _push(_model.push_unary_op(op.toStdString())); });
    connect(&_view, &CalculatorView::equals_pressed, this, [this] { _push(_model.evaluate()); });
    connect(&_view, &CalculatorView::paste_pressed, this, [this](const QString& text) {
        if (const auto shown = _model.paste(text.toStdString(), _locale))
            _push(*shown);
        else
            CalculatorView::refuse_paste();
    });
    connect(&_view, &CalculatorView::context_menu_requested, this, [this](const QString& text) {
        _view.set_paste_enabled(_model.accepts_paste(text.toStdString(), _locale));
    });
}

void CalculatorController::attach_history(HistoryModel& history, HistoryWindow& window) {
    _history = &history;
    connect(&_view, &CalculatorView::history_requested, &window, &HistoryWindow::open);
    // The display's own texts: a point is the decimal point, and nothing groups digits.
    static const engine::NumberLocale own_form{".", "", "-", "+", "e"};
    connect(&window, &HistoryWindow::result_chosen, this, [this](const QString& result) {
        if (const auto shown = _model.paste(result.toStdString(), own_form))
            _push(*shown);
        else
            CalculatorView::refuse_paste();
    });
}

void CalculatorController::_push(const std::string& display_text) {
    _view.set_display(QString::fromStdString(display_text), _model.shows_new_value());
    if (_history)
        _history->add(_model.completed_calculations());
}

} // namespace gui
