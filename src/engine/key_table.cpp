// SPDX-License-Identifier: MIT
/**
 * @file key_table.cpp
 * @brief Looking a key press up in the key tables.
 */
#include "engine/key_table.h"

#include "engine/unicode_text.h"

#include <algorithm>

namespace engine::keys {

std::optional<KeyCommand> key_command(std::string_view text, KeyCode code) {
    // The model takes exactly these texts as digits, so the window never sends a
    // digit the model would drop.
    if (unicode::is_decimal_digits(text))
        return KeyCommand{KeySignal::digit, text};
    const auto by_text = std::find_if(TEXT_KEYS.begin(), TEXT_KEYS.end(),
                                      [text](const TextKey& key) { return key.text == text; });
    if (by_text != TEXT_KEYS.end())
        return KeyCommand{by_text->signal, by_text->symbol};
    const auto by_code = std::find_if(CODE_KEYS.begin(), CODE_KEYS.end(),
                                      [code](const CodeKey& key) { return key.code == code; });
    if (by_code != CODE_KEYS.end())
        return KeyCommand{by_code->signal, {}};
    return std::nullopt;
}

} // namespace engine::keys
