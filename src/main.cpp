// SPDX-License-Identifier: MIT
/**
 * @file main.cpp
 * @brief Entry point of the calculator program.
 */
#include "gui/main.h"

/// @brief Hands the command line to the calculator's start function and returns its exit status.
int main(int argc, char** argv) {
    return gui::main(argc, argv);
}
