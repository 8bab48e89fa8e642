// SPDX-License-Identifier: MIT
/**
 * @file history.h
 * @brief The calculations a user has carried out: each as the display showed it, a bounded
 *        list of them, their line and spoken texts, and the file they are kept in.
 *
 * Nothing here knows a window, a file system or a translation system: the model hands out
 * each calculation it completes, the window keeps them in a @ref engine::History, and the
 * program's store writes and reads the bytes that @ref engine::history_file makes and reads.
 */
#pragma once

#include "engine/spoken_text.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/**
 * @brief One completed calculation, in the display's own texts.
 *
 * A binary operation has two operands ("12", "3"), a function key one ("5"), and a root
 * two: its radicand and its degree digits as typed (empty for a square root). The result
 * is the display text that followed: a number, "∞", "-∞", "Error" or an error text such
 * as "Err - divide by zero".
 */
struct Calculation {
    /// The key's symbol: "+", "-", "×", "÷", "^", "!", "sin", "cos", "log" or "√".
    std::string operation;
    /// The operands as the display showed them (see above for how many).
    std::vector<std::string> operands;
    /// The display text that followed the calculation.
    std::string result;

    friend bool operator==(const Calculation&, const Calculation&) = default;
};

/**
 * @brief The line a history shows for a calculation, in the display's symbols.
 * @return "12 + 3 = 15", "5 ! = 120", "sin 30 = 0.5", "⁴√16 = 2", "√9 = 3" or
 *         "5 ÷ 0 = Err - divide by zero"
 */
[[nodiscard]] std::string history_line(const Calculation& calculation);

/**
 * @brief The words of a calculation's spoken form, English unless replaced.
 *
 * Each pattern holds "%1" (and "%2") where the spoken operands go. The window translates
 * every field in the context @ref HISTORY_WORDS_CONTEXT, as it does the SpokenWords.
 */
struct HistoryWords {
    //: A sum read aloud in the history ("12 + 3"): %1 and %2 are the spoken operands.
    /// @brief "12 + 3": "12 plus 3".
    std::string plus = spoken_text::spoken_word("engine::history", "%1 plus %2");
    //: A difference read aloud in the history ("12 - 3"): %1 and %2 are the spoken operands.
    /// @brief "12 - 3".
    std::string minus = spoken_text::spoken_word("engine::history", "%1 minus %2");
    //: A product read aloud in the history ("12 × 3"): %1 and %2 are the spoken operands.
    /// @brief "12 × 3".
    std::string times = spoken_text::spoken_word("engine::history", "%1 times %2");
    //: A quotient read aloud in the history ("12 ÷ 3"): %1 is the spoken number divided,
    //: %2 the spoken divisor.
    /// @brief "12 ÷ 3".
    std::string divide = spoken_text::spoken_word("engine::history", "%1 divided by %2");
    //: A power read aloud in the history ("2 ^ 8"): %1 is the spoken base, %2 the spoken
    //: exponent.
    /// @brief "2 ^ 8".
    std::string power = spoken_text::spoken_word("engine::history", "%1 to the power of %2");
    //: A factorial read aloud in the history ("5 !"): %1 is the spoken number.
    /// @brief "5 !".
    std::string factorial = spoken_text::spoken_word("engine::history", "%1 factorial");
    //: A sine read aloud in the history ("sin 30", in degrees): %1 is the spoken angle.
    /// @brief "sin 30".
    std::string sine = spoken_text::spoken_word("engine::history", "sine of %1");
    //: A cosine read aloud in the history ("cos 30", in degrees): %1 is the spoken angle.
    /// @brief "cos 30".
    std::string cosine = spoken_text::spoken_word("engine::history", "cosine of %1");
    //: A decimal logarithm read aloud in the history ("log 100"): %1 is the spoken number.
    /// @brief "log 100".
    std::string logarithm = spoken_text::spoken_word("engine::history", "logarithm of %1");
    //: A calculation of the history and its result read aloud: %1 is the spoken calculation
    //: ("12 plus 3", "fourth root of 16"), %2 the spoken result ("15", "error, divide by
    //: zero"). No colon or dash: a speech server reads them out by name.
    /// @brief A calculation and its result: "12 plus 3 equals 15".
    std::string equals = spoken_text::spoken_word("engine::history", "%1 equals %2");
};

/// @brief The translation context of @ref HistoryWords, as the catalogues name it.
inline constexpr std::string_view HISTORY_WORDS_CONTEXT = "engine::history";

/// @brief Every field of HistoryWords, so that a caller can replace each English word.
inline constexpr std::array<std::string HistoryWords::*, 10> HISTORY_WORD_FIELDS{
    &HistoryWords::plus,      &HistoryWords::minus,     &HistoryWords::times, &HistoryWords::divide,
    &HistoryWords::power,     &HistoryWords::factorial, &HistoryWords::sine,  &HistoryWords::cosine,
    &HistoryWords::logarithm, &HistoryWords::equals,
};

/**
 * @brief A calculation as it is read aloud: "12 plus 3 equals 15", "fourth root of 16 equals 2".
 *
 * Each operand and the result are said by @ref spoken_text::spoken_form; a root is said as
 * its rendered text, a root whose degree was never typed as a square root ("²√9", "square
 * root of 9"). A translated pattern may leave out or repeat a placeholder.
 * @param calculation the calculation
 * @param numbers the words of the operands' and the result's spoken forms
 * @param words the words of the operation
 * @return its operands and result in their spoken forms, joined by the operation's words
 */
[[nodiscard]] std::string spoken_calculation(const Calculation& calculation,
                                             const spoken_text::SpokenWords& numbers = {},
                                             const HistoryWords& words = {});

/**
 * @brief The calculations of a session and before, oldest first, at most @ref MAX_ENTRIES.
 */
class History {
public:
    /// @brief Most calculations kept; adding one more drops the oldest.
    static constexpr std::size_t MAX_ENTRIES = 1000;

    /// @brief Appends a calculation, dropping the oldest beyond @ref MAX_ENTRIES.
    void add(Calculation calculation);

    /**
     * @brief Puts calculations read from a file before the ones of this session.
     * @param older calculations oldest first; the oldest go first if the total is too long
     * @note The session's own calculations are never dropped for older ones.
     */
    void prepend(std::vector<Calculation> older);

    /// @brief Forgets every calculation.
    void clear();

    /// @brief The calculations, oldest first.
    [[nodiscard]] const std::deque<Calculation>& entries() const { return _entries; }

private:
    std::deque<Calculation> _entries; ///< oldest first
};

/**
 * @brief The file a history is kept in: a small versioned text format.
 *
 * The file is UTF-8. Its first line is `calculator-history 1` (the @ref VERSION); each
 * further line is one calculation, oldest first: its operation, its operands and its result,
 * separated by one TAB, and every line ends with a newline ("\n"):
 *
 *     calculator-history 1
 *     +<TAB>12<TAB>3<TAB>15
 *     !<TAB>5<TAB>120
 *     √<TAB>16<TAB>4<TAB>2
 *     √<TAB>9<TAB><TAB>3
 *
 * Nothing is escaped: a text holding a TAB, a newline or any other control character (C0,
 * DEL, C1, U+2028, U+2029) is no display text, and a calculation holding one, or any other
 * calculation a reader would refuse, is left out by the writer. Every text but a root's
 * degree is non-empty.
 */
namespace history_file {

/// @brief The format's version, written in its first line.
inline constexpr int VERSION = 1;

/// @brief Largest file a reader takes; anything longer is not a history this program wrote.
inline constexpr std::size_t MAX_BYTES = 1 << 20;

/**
 * @brief The bytes of a history file holding @p calculations.
 * @param calculations oldest first; only the newest @ref History::MAX_ENTRIES are written,
 *        and only as many of the newest as fit in @ref MAX_BYTES
 * @return the header and one line per calculation written; a calculation the reader would
 *         refuse (an unknown operation, a wrong operand count, an empty text, a control
 *         character, ill-formed UTF-8, or a line that alone is over @ref MAX_BYTES) is left out
 */
[[nodiscard]] std::string write(std::span<const Calculation> calculations);

/// @brief What a reader found in a file's bytes.
struct ReadResult {
    /// The sound calculations, oldest first, up to the first fault (and at most
    /// @ref History::MAX_ENTRIES, the newest).
    std::vector<Calculation> calculations;
    /// What was wrong with the bytes, in English for a warning; empty when nothing was.
    std::string problem;
};

/**
 * @brief Reads a history file's bytes, up to its last sound calculation.
 * @param bytes the whole file, untrusted: empty, truncated, corrupt, not UTF-8, of another
 *        version or over @ref MAX_BYTES
 * @return every calculation before the first fault, and what the fault was: "the file is
 *         empty", "not a history file", "version 2 is not known", "over 1 MiB" (nothing
 *         read), "line 7: cut short" (a last line without its newline), "line 7: not
 *         UTF-8", "line 7: control character", "line 7: unknown operation", "line 7: wrong
 *         number of operands", "line 7: empty field", "line 7: empty line", or, with more
 *         than @ref History::MAX_ENTRIES sound lines, that the oldest were left out. Lines
 *         are counted from 1, the header's.
 * @note Never throws for any bytes (short of running out of memory).
 */
[[nodiscard]] ReadResult read(std::string_view bytes);

} // namespace history_file

} // namespace engine
