// SPDX-License-Identifier: MIT
/**
 * @file model.h
 * @brief The calculator's engine: its state, entry editing, evaluation and display texts.
 *
 * The model knows no toolkit. Every operation changes the state and returns the
 * display text (UTF-8) that the window must show next.
 */
#pragma once

#include "engine/history.h"
#include "engine/number_text.h"
#include "engine/pasted_text.h"
#include "math_lib/operations.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TestCalculatorModel;

namespace engine {

/**
 * @brief The calculator's whole state, owned by one @ref CalculatorModel.
 */
struct CalculatorState {
    /// The number being typed, or the last result or error text shown.
    std::string current_input = "0";
    /// First operand of the pending binary operation.
    std::optional<double> operand1 = std::nullopt;
    /// Symbol of the pending binary operation ("operator" is a C++ keyword).
    std::optional<std::string> operator_ = std::nullopt;
    /// A binary operator was just pressed; the next digit starts a new entry.
    bool awaiting_second = false;
    /// current_input holds a committed result or error; the next digit starts anew.
    bool last_was_result = false;
    /// Root entry mode is active.
    bool in_root_mode = false;
    /// Radicand text of the root being entered, exactly as it was shown.
    std::string root_radicand = {};
    /// Degree digits typed so far in root entry mode.
    std::string root_degree_input = {};
    /// awaiting_second as it was when "√" took the radicand, given back if the root is cancelled.
    bool root_awaiting_second = false;
    /// last_was_result as it was when "√" took the radicand, given back if the root is cancelled.
    bool root_last_was_result = false;

    /**
     * @brief Field-by-field equality in which two not-a-number operands are equal.
     * @note A shown "Error" is read back as not-a-number, so two states that show it
     *       must still compare equal.
     */
    friend bool operator==(const CalculatorState& a, const CalculatorState& b) {
        const bool same_operand = a.operand1.has_value() == b.operand1.has_value() &&
                                  (!a.operand1 || *a.operand1 == *b.operand1 ||
                                   (std::isnan(*a.operand1) && std::isnan(*b.operand1)));
        return same_operand && a.current_input == b.current_input && a.operator_ == b.operator_ &&
               a.awaiting_second == b.awaiting_second && a.last_was_result == b.last_was_result &&
               a.in_root_mode == b.in_root_mode && a.root_radicand == b.root_radicand &&
               a.root_degree_input == b.root_degree_input &&
               a.root_awaiting_second == b.root_awaiting_second &&
               a.root_last_was_result == b.root_last_was_result;
    }
};

/**
 * @brief The calculator's engine: one operation per kind of key.
 *
 * Evaluation runs strictly left to right with one pending binary operation and
 * no precedence. Operands are read back from display texts, so a running value
 * keeps only the ten significant digits that were shown.
 *
 * The "√" key opens root entry mode: the shown number becomes the radicand and
 * the digits typed next its degree, rendered as a superscript ("⁴√16"). While
 * the mode is on, every operation takes its root-mode branch first.
 *
 * @note Texts are UTF-8; "character" means a Unicode code point.
 */
class CalculatorModel {
public:
    /// @brief The model's name for @ref number_text::FLOAT_TRESHOLD.
    static constexpr double FLOAT_TRESHOLD = number_text::FLOAT_TRESHOLD;
    /// @brief The model's name for @ref number_text::INT_TRESHOLD.
    static constexpr int INT_TRESHOLD = number_text::INT_TRESHOLD;
    /// @brief The model's name for @ref number_text::ERROR_PREFIX.
    static constexpr std::string_view ERROR_PREFIX = number_text::ERROR_PREFIX;
    /// @brief Most digits a root's degree may have (so it runs from 1 to 99).
    static constexpr std::size_t MAX_ROOT_DEGREE_DIGITS = 2;

    /// @brief A fresh model showing "0".
    CalculatorModel() = default;

    /**
     * @brief The text the window shows for the current state.
     * @return the root being entered in root entry mode; otherwise the entry, or "0" when it is
     * empty
     */
    [[nodiscard]] std::string display() const;

    /**
     * @brief Types one digit (or several digits sent as one key).
     * @param digit decimal digits of any script, appended as received
     * @return the display text
     * @note After an operator or a result the digit starts a new entry; typed on
     *       "0" it replaces the zero. In root entry mode it extends the degree.
     *       A text that is empty or holds anything but decimal digits (a
     *       superscript "²", a circled "①") changes nothing.
     */
    std::string push_digit(std::string_view digit);

    /**
     * @brief Types the decimal point.
     * @return the display text
     * @note A second point in the entry, or a point after its exponent marker,
     *       changes nothing; root entry mode ignores it.
     */
    std::string push_dot();

    /**
     * @brief Removes the last character typed, or clears a result to "0".
     * @return the display text
     * @note What is left is always a number: a dangling exponent marker, sign or
     *       lone point goes too ("2e5" gives "2"), and nothing left gives "0". A
     *       shown error text, "∞", "-∞" or "Error" is cleared to "0", never cut.
     *       The pending operand and operator are never touched. In root entry
     *       mode it removes a degree digit, or with none left cancels the root,
     *       giving back the radicand as what it was: an entry, the first operand
     *       shown after an operator, or a result.
     */
    std::string backspace();

    /**
     * @brief Presses a binary operator, carrying out a pending step first.
     * @param op one of "+", "-", "×", "÷", "^"
     * @return the display text
     * @note A step carried out here shows its result without committing it
     *       ("∞", "-∞" and "Error" included), and the running value is re-read
     *       from that text, so "∞" goes on as +∞ and "Error" as not-a-number.
     *       Right after another operator, @p op replaces it.
     */
    std::string push_binary_op(std::string_view op);

    /**
     * @brief Presses "=": carries out the pending step and commits its result.
     * @return the display text
     * @note With no pending step nothing changes. Right after an operator the
     *       shown first operand is also the second ("5 + =" gives 10).
     */
    std::string evaluate();

    /**
     * @brief Presses a one-operand function key, or "√" to start a root.
     * @param op one of "!", "sin", "cos", "log", "√"
     * @return the display text
     * @note Every function except "√" commits its result, dropping a pending step.
     */
    std::string push_unary_op(std::string_view op);

    /**
     * @brief Pastes a number from the clipboard as the entry.
     * @param text the clipboard's plain text (UTF-8)
     * @param locale how the user's locale writes numbers
     * @return the display text, or nothing when the text is refused; a refused
     *         paste changes no state at all
     * @note The number replaces what is being typed, and after a result or an
     *       operator it starts the next operand, as a digit would. In root entry
     *       mode only a run of ASCII digits is taken, typed into the degree as
     *       if key by key. @ref read_pasted_number says which texts are numbers.
     */
    std::optional<std::string> paste(std::string_view text, const NumberLocale& locale);

    /**
     * @brief Whether the last key put a value of its own on the display, even one that reads
     *        as the text before it.
     * @return true after "=", a function key, an operator that carried out a pending step,
     *         a committed error, a root finished by an operator, the first digit or point of
     *         a new operand, and an accepted paste; false after a key that only edits or
     *         keeps the entry (Backspace, a further digit, an operator with nothing pending)
     * @note "1 × 5 =" shows 5 where 5 was shown, and "2 + 2" starts the operand 2 over the
     *       operand 2: a screen reader must still be told of the new value.
     */
    [[nodiscard]] bool shows_new_value() const { return _new_value; }

    /**
     * @brief The calculations the last key completed, in the order it completed them.
     * @return usually none or one; two when the key first finished a root ("5 + 16 √ ×"
     *         finishes ²√16, then 5 + 4). Each holds its operands as the display showed
     *         them and the result as the display then showed it, error texts included.
     * @note What completes one: a binary step carried out by "=" or by the next operator
     *       ("5 + =" with the shown 5 as second operand), a function key applied, a root
     *       finished by "=", an operator, a function or a second "√", whether or not each
     *       ends in an error. An operator replacing another, "=" with nothing pending, a
     *       root cancelled by Backspace, and a paste complete nothing. The list is emptied
     *       at the start of every operation, a refused paste included.
     */
    [[nodiscard]] const std::vector<Calculation>& completed_calculations() const {
        return _completed;
    }

    /**
     * @brief Whether @ref paste would take a text in the current state.
     * @param text the clipboard's plain text (UTF-8)
     * @param locale how the user's locale writes numbers
     * @return true when the paste would be accepted
     */
    [[nodiscard]] bool accepts_paste(std::string_view text, const NumberLocale& locale) const;

    /// @brief The model's name for @ref number_text::read_display.
    [[nodiscard]] static double _parse(std::string_view text);

    /// @brief The model's name for @ref number_text::format_value.
    [[nodiscard]] static std::string _fmt(const math_lib::Value& value);

    /// @brief The model's name for @ref number_text::format_large_int.
    [[nodiscard]] static std::string _format_large_int(const math_lib::Whole& value);

    /// @brief The model's name for @ref number_text::compact_exp.
    [[nodiscard]] static std::string _compact_exp(std::string_view text);

    /// @brief The model's name for @ref number_text::format_error.
    [[nodiscard]] static std::string _format_error(std::optional<std::string_view> reason);

    /// @brief The model's name for @ref number_text::to_superscript.
    [[nodiscard]] static std::string _to_superscript(std::string_view digits);

    /// The calculator's state; public so that tests can read it.
    CalculatorState state;

private:
    friend class ::TestCalculatorModel;

    /// @brief A binary operation of the math library.
    using BinaryOperation = math_lib::Result (*)(const math_lib::Value&, const math_lib::Value&);

    /// @brief The binary operator keys and the library operation each one calls.
    static constexpr std::array<std::pair<std::string_view, BinaryOperation>, 5> BINARY_OPS{{
        {"+", &math_lib::summ},
        {"-", &math_lib::difference},
        {"\u00D7", &math_lib::multiply},
        {"\u00F7", &math_lib::divide},
        {"^", &math_lib::power},
    }};

    /**
     * @brief Calls a library operation, turning its arithmetic, domain and kind faults into no
     * result.
     * @param fn the library operation
     * @param args its operands
     * @return its result, which may itself be no result
     * @note Only these three kinds are caught: a missing-part fault or any other
     *       exception is a programming error and propagates.
     */
    template <typename Fn, typename... Args>
    static math_lib::Result _safe_call(Fn&& fn, Args&&... args) {
        try {
            return std::invoke(std::forward<Fn>(fn), std::forward<Args>(args)...);
        } catch (const math_lib::ArithmeticError&) {
            return std::nullopt;
        } catch (const math_lib::DomainError&) {
            return std::nullopt;
        } catch (const math_lib::KindError&) {
            return std::nullopt;
        }
    }

    /**
     * @brief Calls the operation of a binary operator symbol on two reals.
     * @param op the operator symbol
     * @param lhs the first operand
     * @param rhs the second operand
     * @return the result; no result when the symbol is unknown or the operation faults
     */
    [[nodiscard]] static math_lib::Result _apply_binary(std::string_view op, double lhs,
                                                        double rhs);

    /// @brief A step's value, or the reason it has none.
    struct StepOutcome {
        math_lib::Result value;        ///< the step's value, or no result
        std::string_view error_reason; ///< why there is no value; empty when there is one
    };

    /**
     * @brief Carries out the pending binary step with the shown text as second operand.
     * @return its value, or no result with "divide by zero" or "invalid input"
     * @note Changes no state: the caller shows or commits the outcome.
     */
    [[nodiscard]] StepOutcome _carry_out_pending_step() const;

    /**
     * @brief Finishes the root being entered: leaves root entry mode and shows the root's value.
     * @return the root's value, now in current_input; no result once "Err - invalid root"
     *         has been committed in its place
     */
    math_lib::Result _finish_root();

    /**
     * @brief Writes a result or an error into the state and ends the calculation.
     * @param result the value to show, or no result for an error
     * @param error_reason the reason shown after "Err - " when there is no result
     * @return the display text
     * @note An infinite real shows "Err - overflow", a not-a-number real
     *       "Err - invalid input". The pending step and root entry mode are
     *       dropped, and the next digit starts a new entry.
     */
    std::string _commit(const math_lib::Result& result,
                        std::optional<std::string_view> error_reason = std::nullopt);

    /**
     * @brief The "√" key: starts entering a root of the shown text.
     * @return the root being entered, for example "√16"
     * @note A second "√" first finishes the pending root, whose value becomes the
     *       new radicand, counted as a result. A pending binary step stays pending:
     *       the root's value becomes its second operand when an operator follows.
     *       The flags the radicand had are kept, for a cancel to give them back.
     */
    std::string _handle_root_key();

    /**
     * @brief The value of the root being entered; the degree is 2 when none was typed.
     * @return a plain number, or no result for a radicand that is not a number, a
     *         degree that is not a whole number or is below 1, an even root of a
     *         negative number, or a root the library does not give
     */
    [[nodiscard]] math_lib::Result _evaluate_root_mode() const;

    /// @brief Leaves root entry mode, empties both root texts and forgets the radicand's flags.
    void _exit_root_mode();

    /// @brief The root being entered: superscript degree, "√", radicand (for example "⁴√16").
    [[nodiscard]] std::string _render_root_display() const;

    /**
     * @brief The pending binary step as a calculation with no result yet: its operator, its
     *        first operand as the display showed it when the operator took it, the shown text.
     * @note A state set from outside, with a first operand no operator took, gets that
     *       number's display text.
     */
    [[nodiscard]] Calculation _pending_step() const;

    /**
     * @brief Notes a binary step carried out, among the last key's completed calculations.
     * @param step the step, from @ref _pending_step before it was carried out
     * @param result the display text it ended in
     * @note A symbol no operator key sends completes no calculation the history could show.
     */
    void _record_step(Calculation step, std::string result);

    /**
     * @brief Applies a one-operand function other than "√" to the shown text and commits it.
     * @param op one of "!", "sin", "cos", "log"; any other symbol commits "Err - invalid input"
     * @return the display text
     */
    std::string _apply_function(std::string_view op);

    bool _new_value = false;             ///< what @ref shows_new_value says of the last key
    std::vector<Calculation> _completed; ///< what @ref completed_calculations says of the last key
    /// The pending step's first operand as a number and as the display showed it, set when an
    /// operator takes it: the state keeps the number alone.
    std::optional<std::pair<double, std::string>> _first_operand;
};

} // namespace engine
