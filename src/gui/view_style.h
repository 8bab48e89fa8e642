// SPDX-License-Identifier: MIT
/**
 * @file view_style.h
 * @brief The window's look: its style sheet, sizes and button grid, shared with the start-up floor.
 *
 * The start-up benchmark compares the calculator with a program that draws the
 * same window and nothing else (bench/startup/floor.cpp). Both take the look from
 * here, so that the floor cannot drift from the window; the floor includes this
 * header only and links no calculator code. Nothing here needs Qt.
 */
#pragma once

#include "engine/key_table.h"

#include <array>
#include <string_view>

/// @brief The window's style sheet, object names, sizes and grid.
namespace gui::view_style {

/// @brief The window's one style sheet; its selectors are the object names below.
inline constexpr std::string_view STYLE_SHEET = "/* Window */\n"
                                                "QWidget#Calculator {\n"
                                                "    background-color: #555555;\n"
                                                "    border-radius: 18px;\n"
                                                "}\n"
                                                "/* Display */\n"
                                                "QLabel#Display {\n"
                                                "    background-color: #E5E5E5;\n"
                                                "    border-radius: 14px;\n"
                                                "    padding: 0 18px 0 12px;\n"
                                                "    color: #1E1E1E;\n"
                                                "}\n"
                                                "/* Standard buttons */\n"
                                                "QPushButton {\n"
                                                "    background-color: #B9B9B9;\n"
                                                "    border-radius: 14px;\n"
                                                "    color: #484848;\n"
                                                "    border: none;\n"
                                                "}\n"
                                                "QPushButton:hover {\n"
                                                "    background-color: #CACACA;\n"
                                                "}\n"
                                                "QPushButton:pressed {\n"
                                                "    background-color: #A0A0A0;\n"
                                                "}\n"
                                                "/* Backspace */\n"
                                                "QPushButton#Backspace {\n"
                                                "    background-color: #DD635A;\n"
                                                "    border-radius: 14px;\n"
                                                "    color: #FFFFFF;\n"
                                                "    border: none;\n"
                                                "}\n"
                                                "QPushButton#Backspace:hover {\n"
                                                "    background-color: #DB6460;\n"
                                                "}\n"
                                                "QPushButton#Backspace:pressed {\n"
                                                "    background-color: #B03E3A;\n"
                                                "}\n"
                                                "/* Help */\n"
                                                "QPushButton#Help {\n"
                                                "    background-color: rgba(45, 45, 45, 95);\n"
                                                "    border-radius: 13px;\n"
                                                "    color: #FFFFFF;\n"
                                                "    border: 1px solid rgba(255, 255, 255, 70);\n"
                                                "}\n"
                                                "QPushButton#Help:hover {\n"
                                                "    background-color: rgba(45, 45, 45, 125);\n"
                                                "}\n"
                                                "QPushButton#Help:pressed {\n"
                                                "    background-color: rgba(45, 45, 45, 155);\n"
                                                "}\n";

/// @brief The window's object name and title.
inline constexpr std::string_view WINDOW_NAME = "Calculator";
/// @brief The display's object name.
inline constexpr std::string_view DISPLAY_NAME = "Display";
/// @brief The backspace key's object name.
inline constexpr std::string_view BACKSPACE_NAME = "Backspace";
/// @brief The backspace key's caption.
inline constexpr std::string_view BACKSPACE_CAPTION = "\u232B";

/// @brief The window's fixed width in pixels.
inline constexpr int WINDOW_WIDTH = 460;
/// @brief The window's fixed height in pixels.
inline constexpr int WINDOW_HEIGHT = 590;
/// @brief Pixels between two cells of the grid.
inline constexpr int GRID_SPACING = 9;
/// @brief Pixels between the grid and each edge of the window.
inline constexpr int GRID_MARGIN = 14;
/// @brief Stretch factor of the display row (row 0).
inline constexpr int TOP_ROW_STRETCH = 11;
/// @brief Stretch factor of each button row.
inline constexpr int BUTTON_ROW_STRETCH = 10;
/// @brief Number of button rows, below the display row.
inline constexpr int BUTTON_ROWS = 5;
/// @brief Number of columns, each of stretch 1.
inline constexpr int COLUMNS = 5;
/// @brief Columns the display spans; backspace takes the last one.
inline constexpr int DISPLAY_COLUMNS = 4;
/// @brief Height in pixels of the display and the backspace key.
inline constexpr int TOP_ROW_HEIGHT = 82;
/// @brief Point size of the display's text at its largest.
inline constexpr int DISPLAY_POINT_SIZE = 36;
/// @brief Point size of the backspace key's caption.
inline constexpr int BACKSPACE_POINT_SIZE = 22;
/// @brief Point size of a grid button's caption.
inline constexpr int BUTTON_POINT_SIZE = 29;

/// @brief One grid button: its caption, cell, spans and what a click sends.
struct GridButton {
    std::string_view caption;       ///< caption shown on the button, UTF-8
    int row;                        ///< grid row
    int col;                        ///< grid column
    int row_span;                   ///< rows covered
    int col_span;                   ///< columns covered
    engine::keys::KeySignal signal; ///< the signal a click sends
    std::string_view symbol;        ///< what the signal carries; empty for "=" and the point
};

/// @brief The 22 grid buttons, in the order they are created.
inline constexpr std::array<GridButton, 22> GRID_BUTTONS{{
    {"\u00D7", 1, 0, 1, 1, engine::keys::KeySignal::binary, engine::keys::symbol::times},
    {"\u00F7", 1, 1, 1, 1, engine::keys::KeySignal::binary, engine::keys::symbol::divide},
    {"-", 1, 2, 1, 1, engine::keys::KeySignal::binary, engine::keys::symbol::minus},
    {"COS", 1, 3, 1, 1, engine::keys::KeySignal::unary, engine::keys::symbol::cosine},
    {"SIN", 1, 4, 1, 1, engine::keys::KeySignal::unary, engine::keys::symbol::sine},
    {"!", 2, 0, 1, 1, engine::keys::KeySignal::unary, engine::keys::symbol::factorial},
    {"7", 2, 1, 1, 1, engine::keys::KeySignal::digit, "7"},
    {"8", 2, 2, 1, 1, engine::keys::KeySignal::digit, "8"},
    {"9", 2, 3, 1, 1, engine::keys::KeySignal::digit, "9"},
    {"+", 2, 4, 2, 1, engine::keys::KeySignal::binary, engine::keys::symbol::plus},
    {"\u221A", 3, 0, 1, 1, engine::keys::KeySignal::unary, engine::keys::symbol::root},
    {"4", 3, 1, 1, 1, engine::keys::KeySignal::digit, "4"},
    {"5", 3, 2, 1, 1, engine::keys::KeySignal::digit, "5"},
    {"6", 3, 3, 1, 1, engine::keys::KeySignal::digit, "6"},
    {"^", 4, 0, 1, 1, engine::keys::KeySignal::binary, engine::keys::symbol::power},
    {"1", 4, 1, 1, 1, engine::keys::KeySignal::digit, "1"},
    {"2", 4, 2, 1, 1, engine::keys::KeySignal::digit, "2"},
    {"3", 4, 3, 1, 1, engine::keys::KeySignal::digit, "3"},
    {"=", 4, 4, 2, 1, engine::keys::KeySignal::equals, {}},
    {"LOG", 5, 0, 1, 1, engine::keys::KeySignal::unary, engine::keys::symbol::logarithm},
    {"0", 5, 1, 1, 2, engine::keys::KeySignal::digit, "0"},
    {".", 5, 3, 1, 1, engine::keys::KeySignal::point, {}},
}};

} // namespace gui::view_style
