// SPDX-License-Identifier: MIT
/**
 * @file key_player.h
 * @brief Key sequences written as text ("16 √ 4 =") played on a model, for the model's tests.
 */
#pragma once

#include "engine/model.h"

#include <QString>
#include <QStringList>
#include <string>

namespace test_helpers {

/**
 * @brief Plays a key sequence such as "16 √ 4 =" on a model.
 *
 * Tokens are separated by spaces: "+", "-", "×", "÷", "^" are binary operators,
 * "=" evaluates, "⌫" is backspace, "!" and "√" are one-operand keys, and a word
 * in capitals ("SIN", "COS", "LOG") is the function of that name in lower case.
 * A token in brackets, such as "[123]", is one digit key carrying several
 * characters at once, as a keyboard may send. Any other token is typed
 * character by character: "." as the point, every other character as a digit,
 * so "3.5" and "٣" are entries.
 *
 * @return the display text returned by the last key ("0" with no key)
 */
inline QString play(engine::CalculatorModel& model, const QString& keys) {
    static const QStringList binary_ops{QStringLiteral("+"), QStringLiteral("-"),
                                        QStringLiteral("×"), QStringLiteral("÷"),
                                        QStringLiteral("^")};
    std::string shown = model.display();
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::string key = token.toStdString();
        if (binary_ops.contains(token)) {
            shown = model.push_binary_op(key);
        } else if (token == QStringLiteral("=")) {
            shown = model.evaluate();
        } else if (token == QStringLiteral("⌫")) {
            shown = model.backspace();
        } else if (token == QStringLiteral("!") || token == QStringLiteral("√")) {
            shown = model.push_unary_op(key);
        } else if (token.size() > 2 && token.startsWith(u'[') && token.endsWith(u']')) {
            shown = model.push_digit(token.mid(1, token.size() - 2).toStdString());
        } else if (token.size() > 1 && token == token.toUpper() && token.at(0).isLetter()) {
            shown = model.push_unary_op(token.toLower().toStdString());
        } else {
            for (const char32_t c : token.toUcs4()) {
                if (c == U'.') {
                    shown = model.push_dot();
                } else {
                    shown = model.push_digit(QString::fromUcs4(&c, 1).toStdString());
                }
            }
        }
    }
    return QString::fromStdString(shown);
}

} // namespace test_helpers
