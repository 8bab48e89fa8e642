// SPDX-License-Identifier: MIT
/**
 * @file fuzz_readers.cpp
 * @brief Feeds arbitrary text to the math library's three readers.
 *
 * Each reader either returns a form or raises one of the library's own faults
 * (math_lib::Error and its subclasses); any other exception escapes and aborts,
 * which is a finding. A form that is read is checked too: its fields have the
 * kinds the reader promises, and writing them back in the reader's syntax reads
 * the same form again.
 */
#include "math_lib/operations.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

using math_lib::Number;
using math_lib::Whole;

/// @brief Aborts with a message naming the broken rule and the input.
void expect(bool ok, const char* rule, std::string_view input) {
    if (ok)
        return;
    std::fprintf(stderr, "reader rule broken: %s\ninput: \"%.*s\"\n", rule,
                 static_cast<int>(input.size()), input.data());
    std::abort();
}

/// @brief The decimal text of a field the reader must have read as a whole number.
std::string whole_text(const Number& field, const char* rule, std::string_view input) {
    const auto* whole = std::get_if<Whole>(&field);
    expect(whole != nullptr, rule, input);
    return whole->get_str(10);
}

/// @brief Reads @p input as a NatExp: a form read has whole fields and reads back from its text.
void fuzz_nat_exp(std::string_view input) {
    try {
        const math_lib::NatExp form = math_lib::read_nat_exp_from_txt(input);
        const std::string text = whole_text(form.val, "NatExp val is whole", input) + "e" +
                                 whole_text(form.pwr, "NatExp pwr is whole", input);
        expect(math_lib::read_nat_exp_from_txt(text) == form, "NatExp reads back its own text",
               input);
    } catch (const math_lib::Error&) {
        // The library's own faults are the reader's answer to malformed text.
    }
}

/// @brief Reads @p input as a Root: a form read has whole fields and reads back from its text.
void fuzz_root(std::string_view input) {
    try {
        const math_lib::Root form = math_lib::read_root_from_text(input);
        const std::string text = whole_text(form.pwr, "Root pwr is whole", input) + "_/" +
                                 whole_text(form.val, "Root val is whole", input);
        expect(math_lib::read_root_from_text(text) == form, "Root reads back its own text", input);
    } catch (const math_lib::Error&) {
    }
}

/// @brief Reads @p input as a Logarithm: whole fields (1.0 for no multiplier) that read back.
void fuzz_logarithm(std::string_view input) {
    try {
        const math_lib::Logarithm form = math_lib::read_logarithm_from_text(input);
        // An empty multiplier reads as the real 1.0; a written one is whole.
        std::string multiplier;
        if (const auto* real = std::get_if<math_lib::Real>(&form.pwr))
            expect(*real == 1.0, "a real Logarithm multiplier is the 1.0 of an empty one", input);
        else
            multiplier = whole_text(form.pwr, "Logarithm pwr is whole", input);
        const std::string text = multiplier + "log" +
                                 whole_text(form.base, "Logarithm base is whole", input) + "(" +
                                 whole_text(form.val, "Logarithm val is whole", input) + ")";
        expect(math_lib::read_logarithm_from_text(text) == form,
               "Logarithm reads back its own text", input);
    } catch (const math_lib::Error&) {
    }
}

} // namespace

/// @brief libFuzzer entry point: the input is one text, given to all three readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz_nat_exp(input);
    fuzz_root(input);
    fuzz_logarithm(input);
    return 0;
}
