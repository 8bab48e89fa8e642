// SPDX-License-Identifier: MIT
/**
 * @file main.cpp
 * @brief A program outside the calculator that uses the installed math library.
 *
 * It reads the three source forms from their text, computes with them, shows an
 * operation that gives no result and catches a fault the library raises.
 */
#include <math_lib/operations.h>

#include <charconv>
#include <iostream>
#include <string>
#include <variant>

namespace {

/**
 * @brief Writes a value as text: a whole number in full, a real number in its
 *        shortest exact form, a source form with its fields.
 * @param value any value the library returns
 * @return the text
 */
std::string text(const math_lib::Value& value) {
    struct Writer {
        std::string operator()(const math_lib::Whole& whole) const { return whole.get_str(); }
        std::string operator()(math_lib::Real real) const {
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, real).ptr;
            return {buffer, end};
        }
        std::string operator()(const std::string& string) const { return '"' + string + '"'; }
        std::string operator()(const math_lib::NatExp& form) const {
            return "NatExp(" + number(form.val) + ", " + number(form.pwr) + ")";
        }
        std::string operator()(const math_lib::Root& form) const {
            return "Root(" + number(form.val) + ", " + number(form.pwr) + ")";
        }
        std::string operator()(const math_lib::Logarithm& form) const {
            return "Logarithm(" + number(form.val) + ", " + number(form.base) + ", " +
                   number(form.pwr) + ")";
        }
        std::string number(const math_lib::Number& field) const {
            return std::visit([this](const auto& plain) { return (*this)(plain); }, field);
        }
    };
    return std::visit(Writer{}, value);
}

/**
 * @brief Prints one line: a label and the result of an operation, or "no result".
 * @param label what was computed
 * @param result what the operation returned
 */
void show(const char* label, const math_lib::Result& result) {
    std::cout << label << " = " << (result ? text(*result) : "no result") << '\n';
}

} // namespace

int main() {
    using math_lib::Whole;
    const math_lib::NatExp milli = math_lib::read_nat_exp_from_txt("25e-3");
    const math_lib::Root root = math_lib::read_root_from_text("2_/9");
    const math_lib::Logarithm logarithm = math_lib::read_logarithm_from_text("3log2(8)");
    show("25e-3             ", milli);
    show("2_/9              ", root);
    show("3log2(8)          ", logarithm);
    show("3log2(8) as a real", logarithm.numerical());

    // Operations keep a form where it stays exact, and fall back to a real number.
    show("25e-3 + 5e-2      ", math_lib::summ(milli, math_lib::NatExp(Whole(5), Whole(-2))));
    show("2_/9 x 2_/4       ", math_lib::multiply(root, math_lib::Root(Whole(4), Whole(2))));
    show("3log2(8) / log2(4)", math_lib::divide(logarithm, math_lib::Logarithm(Whole(4))));
    show("25e-3 + 2_/9      ", math_lib::summ(milli, root));
    show("25!               ", math_lib::factorial(Whole(25)));

    // An operation that does not apply gives no result ...
    show("3log2(8) / 0      ", math_lib::divide(logarithm, Whole(0)));
    // ... while arithmetic trouble raises an exception derived from math_lib::Error.
    try {
        show("0 ^ -1            ", math_lib::power(Whole(0), Whole(-1)));
    } catch (const math_lib::DivisionByZeroError& error) {
        std::cout << "0 ^ -1 raises DivisionByZeroError: " << error.what() << '\n';
    }
    try {
        show("reading 2/9       ", math_lib::read_root_from_text("2/9"));
    } catch (const math_lib::MissingPartError& error) {
        std::cout << "reading 2/9 raises MissingPartError: " << error.what() << '\n';
    }
    return 0;
}
