// SPDX-License-Identifier: MIT
/**
 * @file key_table.h
 * @brief The keyboard's rules: which key text or key code sends which signal with which symbol.
 *
 * The window's keyPressEvent reads these tables, and the model fuzzer draws its
 * keys from them, so a key added here is both in the window and fuzzed. They are
 * free of Qt: the model's layer holds them, and key codes are Qt::Key's values
 * under names of their own.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// @brief The calculator's keys and what each one sends.
namespace engine::keys {

/// @brief Which of the window's signals a key or button sends.
enum class KeySignal {
    digit,     ///< `digit_pressed` with the digits
    point,     ///< `dot_pressed`
    binary,    ///< `binary_op_pressed` with the operator's symbol
    unary,     ///< `unary_op_pressed` with the function's symbol
    equals,    ///< `equals_pressed`
    backspace, ///< `backspace_pressed`
    help,      ///< opens the help dialog; the model never hears of it
};

/// @brief The symbols the operator and function signals carry, as the model names them.
namespace symbol {
inline constexpr std::string_view plus = "+";
inline constexpr std::string_view minus = "-";
inline constexpr std::string_view times = "\u00D7";
inline constexpr std::string_view divide = "\u00F7";
inline constexpr std::string_view power = "^";
inline constexpr std::string_view factorial = "!";
inline constexpr std::string_view sine = "sin";
inline constexpr std::string_view cosine = "cos";
inline constexpr std::string_view logarithm = "log";
inline constexpr std::string_view root = "\u221A";
} // namespace symbol

/// @brief A key known by the whole text it types.
struct TextKey {
    std::string_view text;   ///< the key's text, UTF-8
    KeySignal signal;        ///< what it sends
    std::string_view symbol; ///< what the signal carries; empty for the point and "="
};

/**
 * @brief Every key known by its text.
 * @note The letters come in both cases, since Caps Lock or Shift must not change a
 *       function key. Digits are not listed: any text of decimal digits is a digit key.
 *       The order of the symbols is the fuzzers' too (see symbols_sent): reordering
 *       them changes what fuzz_paste's kept inputs mean.
 */
inline constexpr std::array<TextKey, 19> TEXT_KEYS{{
    {".", KeySignal::point, {}},
    {",", KeySignal::point, {}},
    {"+", KeySignal::binary, symbol::plus},
    {"-", KeySignal::binary, symbol::minus},
    {"*", KeySignal::binary, symbol::times},
    {"x", KeySignal::binary, symbol::times},
    {"X", KeySignal::binary, symbol::times},
    {"/", KeySignal::binary, symbol::divide},
    {"^", KeySignal::binary, symbol::power},
    {"!", KeySignal::unary, symbol::factorial},
    {"s", KeySignal::unary, symbol::sine},
    {"S", KeySignal::unary, symbol::sine},
    {"c", KeySignal::unary, symbol::cosine},
    {"C", KeySignal::unary, symbol::cosine},
    {"l", KeySignal::unary, symbol::logarithm},
    {"L", KeySignal::unary, symbol::logarithm},
    {"r", KeySignal::unary, symbol::root},
    {"R", KeySignal::unary, symbol::root},
    {"=", KeySignal::equals, {}},
}};

/// @brief Whether the text key at @p i sends @p signal with a symbol no earlier key sends with it.
constexpr bool first_with_its_symbol(std::size_t i, KeySignal signal) {
    if (TEXT_KEYS[i].signal != signal)
        return false;
    for (std::size_t j = 0; j < i; ++j)
        if (TEXT_KEYS[j].signal == signal && TEXT_KEYS[j].symbol == TEXT_KEYS[i].symbol)
            return false;
    return true;
}

/// @brief How many different symbols the text keys send with one signal.
constexpr std::size_t symbol_count(KeySignal signal) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < TEXT_KEYS.size(); ++i)
        count += first_with_its_symbol(i, signal) ? 1 : 0;
    return count;
}

/**
 * @brief Every symbol the text keys send with one signal, each once, in the table's order.
 * @return for example "+", "-", "×", "÷", "^" for the binary signal
 */
template <KeySignal signal>
constexpr std::array<std::string_view, symbol_count(signal)> symbols_sent() {
    std::array<std::string_view, symbol_count(signal)> symbols{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < TEXT_KEYS.size(); ++i)
        if (first_with_its_symbol(i, signal))
            symbols[found++] = TEXT_KEYS[i].symbol;
    return symbols;
}

/**
 * @brief The keys known by their code rather than their text.
 * @note The values are Qt::Key's; view.cpp asserts that they match, so that it can
 *       hand a key event's code over as it is.
 */
enum class KeyCode : int {
    none = 0,                ///< a key known by its text alone, or no key at all
    backspace = 0x01000003,  ///< Qt::Key_Backspace
    return_key = 0x01000004, ///< Qt::Key_Return
    enter = 0x01000005,      ///< Qt::Key_Enter, on the keypad
    f1 = 0x01000030,         ///< Qt::Key_F1
};

/// @brief A key known by its code.
struct CodeKey {
    KeyCode code;                ///< the key
    std::string_view typed_text; ///< the text its key event carries; empty when it types none
    KeySignal signal;            ///< what it sends, whatever text it carries
};

/**
 * @brief Every key known by its code.
 * @note The typed text is how the fuzzer's inputs write such a key; the window
 *       itself looks at the code alone.
 */
inline constexpr std::array<CodeKey, 4> CODE_KEYS{{
    {KeyCode::return_key, "\r", KeySignal::equals},
    {KeyCode::enter, "\r", KeySignal::equals},
    {KeyCode::backspace, "\b", KeySignal::backspace},
    {KeyCode::f1, {}, KeySignal::help},
}};

/// @brief What one key press sends.
struct KeyCommand {
    KeySignal signal;        ///< the signal
    std::string_view symbol; ///< what it carries: the digits themselves, or the table's symbol
};

/**
 * @brief The window's rule for one key press.
 * @param text the text the key typed, UTF-8
 * @param code the key's code; any value that is no CodeKey's stands for none
 * @return the command, or nothing for a key that sends no signal
 * @note The text decides first: decimal digits of any script (several at once, as an
 *       input method sends them) are a digit key carrying that text, then a listed
 *       text; only a text that is neither lets the code decide. A digit's symbol
 *       points into @p text.
 */
[[nodiscard]] std::optional<KeyCommand> key_command(std::string_view text, KeyCode code);

} // namespace engine::keys
