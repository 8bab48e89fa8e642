// SPDX-License-Identifier: MIT
/**
 * @file hardening-probe.cpp
 * @brief Two functions that the hardening flags must change, compiled with the
 * project's own compile options (target calculator_hardening_probe) for the
 * package check (tests/e2e/check-hardening.sh).
 *
 * hardening-check sees fortify and stack-clash protection only where a program
 * gives the compiler something to protect; the calculator mostly copies through
 * std::string and QString, whose sizes the compiler cannot know. These two
 * give it something, so the check can tell "no call needed it" from "the
 * flag never reached the compiler".
 */
#include <cstddef>
#include <cstring>

namespace calculator_hardening_probe {

/// @brief Destination of known size: _FORTIFY_SOURCE turns the copy into __memcpy_chk.
char fixed_buffer[16];

/// @brief Copies @p length bytes into the fixed buffer, a length the compiler cannot bound.
void copy_into_fixed_buffer(const char* text, std::size_t length) {
    std::memcpy(fixed_buffer, text, length);
}

/// @brief A stack allocation of unknown size: -fstack-clash-protection probes it page by page.
char touch_stack(std::size_t size) {
    auto* block = static_cast<volatile char*>(__builtin_alloca(size));
    block[0] = 1;
    return block[size / 2];
}

} // namespace calculator_hardening_probe
