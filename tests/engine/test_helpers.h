// SPDX-License-Identifier: MIT
/**
 * @file test_helpers.h
 * @brief Helpers shared by the model's test programs: repeated digits, printf, a comma locale.
 */
#pragma once

#include <QString>
#include <array>
#include <clocale>
#include <cstdio>
#include <string_view>

/// @brief Helpers shared by the model's test programs.
namespace test_helpers {

/// @brief A number of @p count digits, all @p digit.
inline QString repeated(char digit, int count) {
    return QString(count, QLatin1Char(digit));
}

/// @brief snprintf of one double, the formatter's reference (tests run in the C locale).
inline QString c_printf(const char* format, double value) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return QString::fromLatin1(buffer.data());
}

/**
 * @brief Switches the C library to a locale that writes a decimal comma, as the running
 *        program's setlocale(LC_ALL, "") may.
 * @return the locale's name, or nullptr when none is installed (the C locale stays)
 * @note The caller goes back with setlocale(LC_ALL, "C") before it compares anything, so
 *       that a failed comparison still leaves the C locale to the next test.
 */
inline const char* set_comma_locale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            return name;
        }
    }
    return nullptr;
}

/// @brief Whether the C library now writes a decimal comma, in localeconv and in printf.
inline bool writes_decimal_comma() {
    return std::string_view(std::localeconv()->decimal_point) == "," &&
           c_printf("%.1f", 2.5) == QStringLiteral("2,5");
}

} // namespace test_helpers
