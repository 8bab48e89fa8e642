// SPDX-License-Identifier: MIT
/**
 * @file history.cpp
 * @brief A calculation's line and spoken form, the bounded list, and the history file.
 */
#include "engine/history.h"

#include "engine/key_table.h"
#include "engine/number_text.h"
#include "engine/unicode_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace engine {
namespace {

/// @brief The root key's sign, between a root's superscript degree and its radicand.
constexpr std::string_view ROOT_SIGN = keys::symbol::root;

/// @brief An operation the keys send, how many operands it takes, and its spoken pattern.
struct Operation {
    std::string_view symbol;          ///< the key's symbol
    std::size_t operands;             ///< how many operands a calculation of it holds
    std::string HistoryWords::*words; ///< its pattern; null for the root
    bool written_after;               ///< the line puts the symbol after its one operand
};

/// @brief Every operation a calculation may hold.
constexpr std::array<Operation, 10> OPERATIONS{{
    {keys::symbol::plus, 2, &HistoryWords::plus, false},
    {keys::symbol::minus, 2, &HistoryWords::minus, false},
    {keys::symbol::times, 2, &HistoryWords::times, false},
    {keys::symbol::divide, 2, &HistoryWords::divide, false},
    {keys::symbol::power, 2, &HistoryWords::power, false},
    {keys::symbol::factorial, 1, &HistoryWords::factorial, true},
    {keys::symbol::sine, 1, &HistoryWords::sine, false},
    {keys::symbol::cosine, 1, &HistoryWords::cosine, false},
    {keys::symbol::logarithm, 1, &HistoryWords::logarithm, false},
    {keys::symbol::root, 2, nullptr, false},
}};

/// @brief The operation of a symbol, or null for a symbol no key sends.
const Operation* operation_of(std::string_view symbol) {
    const auto found = std::find_if(OPERATIONS.begin(), OPERATIONS.end(),
                                    [symbol](const Operation& op) { return op.symbol == symbol; });
    return found == OPERATIONS.end() ? nullptr : &*found;
}

/// @brief The @p i-th operand, or an empty text for a calculation that lacks it.
std::string_view operand(const Calculation& calculation, std::size_t i) {
    return i < calculation.operands.size() ? std::string_view(calculation.operands[i])
                                           : std::string_view();
}

/**
 * @brief The root as the display showed it while its degree was typed ("⁴√16", "√9").
 * @param square_degree the degree shown for a root whose degree was never typed, "2" or ""
 */
std::string rendered_root(const Calculation& calculation, std::string_view square_degree) {
    const std::string_view degree = operand(calculation, 1);
    return number_text::to_superscript(degree.empty() ? square_degree : degree) +
           std::string(ROOT_SIGN) + std::string(operand(calculation, 0));
}

/// @brief Whether a code point would break a line or a field of the file, or hide in a warning.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

/**
 * @brief What is wrong with one text of a calculation, as a line of the file holds it.
 * @return empty when the text is valid UTF-8 with no control character
 */
std::string_view text_fault(std::string_view text) {
    const std::optional<std::u32string> code_points = unicode::decode_utf8(text);
    if (!code_points)
        return "not UTF-8";
    if (std::any_of(code_points->begin(), code_points->end(), is_control))
        return "control character";
    return {};
}

/**
 * @brief What keeps a calculation out of the file, in the words of the reader's warning.
 * @return empty for a calculation a line of the file holds: a known operation with its
 *         number of operands, every text valid UTF-8 without control characters, none empty
 *         but a root's degree
 */
std::string_view calculation_fault(const Calculation& calculation) {
    for (const std::string& text : calculation.operands)
        if (const std::string_view fault = text_fault(text); !fault.empty())
            return fault;
    for (const std::string_view text :
         {std::string_view(calculation.operation), std::string_view(calculation.result)})
        if (const std::string_view fault = text_fault(text); !fault.empty())
            return fault;
    const Operation* op = operation_of(calculation.operation);
    if (op == nullptr)
        return "unknown operation";
    if (calculation.operands.size() != op->operands)
        return "wrong number of operands";
    for (std::size_t i = 0; i < calculation.operands.size(); ++i) {
        // A square root's degree was never typed.
        const bool may_be_empty = op->symbol == keys::symbol::root && i == 1;
        if (calculation.operands[i].empty() && !may_be_empty)
            return "empty field";
    }
    if (calculation.result.empty())
        return "empty field";
    return {};
}

/// @brief The first line of every history file, before its version.
constexpr std::string_view HEADER_NAME = "calculator-history ";
/// @brief What separates the fields of a calculation's line.
constexpr char FIELD_SEPARATOR = '\t';
/// @brief A version number longer than this is no version this program could ever write.
constexpr std::size_t MAX_VERSION_DIGITS = 9;

/// @brief The header line, without its newline.
std::string header() {
    return std::string(HEADER_NAME) + std::to_string(history_file::VERSION);
}

/// @brief A calculation's line of the file, with its newline.
std::string file_line(const Calculation& calculation) {
    std::string line = calculation.operation;
    for (const std::string& text : calculation.operands) {
        line += FIELD_SEPARATOR;
        line += text;
    }
    line += FIELD_SEPARATOR;
    line += calculation.result;
    line += '\n';
    return line;
}

/// @brief The calculation a line's fields stand for: operation, operands, result.
Calculation parse_line(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find(FIELD_SEPARATOR, from);
        fields.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    Calculation calculation;
    calculation.operation = std::move(fields.front());
    if (fields.size() > 1) {
        calculation.result = std::move(fields.back());
        calculation.operands.assign(std::make_move_iterator(fields.begin() + 1),
                                    std::make_move_iterator(fields.end() - 1));
    }
    return calculation;
}

/// @brief A warning about one line of the file, "line 7: unknown operation".
std::string line_problem(std::size_t number, std::string_view what) {
    return "line " + std::to_string(number) + ": " + std::string(what);
}

/**
 * @brief What is wrong with the header line, or nothing for this version's header.
 * @param line the file's first line, without its newline
 */
std::optional<std::string> header_problem(std::string_view line) {
    if (line == header())
        return std::nullopt;
    if (line.substr(0, HEADER_NAME.size()) != HEADER_NAME)
        return "not a history file";
    const std::string_view version = line.substr(HEADER_NAME.size());
    const bool digits =
        !version.empty() && version.size() <= MAX_VERSION_DIGITS &&
        std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return "not a history file";
    return "version " + std::string(version) + " is not known";
}

} // namespace

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

std::string history_line(const Calculation& calculation) {
    const std::string equals_result = " = " + calculation.result;
    const Operation* op = operation_of(calculation.operation);
    if (op != nullptr && op->symbol == keys::symbol::root)
        return rendered_root(calculation, "") + equals_result;
    std::string line;
    if (op != nullptr && op->operands == 1 && !op->written_after) {
        line = calculation.operation + " " + std::string(operand(calculation, 0));
    } else {
        // A binary operation between its operands, "!" after its one; a calculation of no
        // known operation the same way, so that no text of it is lost.
        line = std::string(operand(calculation, 0));
        line += " " + calculation.operation;
        for (std::size_t i = 1; i < calculation.operands.size(); ++i)
            line += " " + calculation.operands[i];
    }
    return line + equals_result;
}

std::string spoken_calculation(const Calculation& calculation,
                               const spoken_text::SpokenWords& numbers, const HistoryWords& words) {
    const auto spoken = [&numbers](std::string_view text) {
        return spoken_text::spoken_form(text, numbers);
    };
    const Operation* op = operation_of(calculation.operation);
    std::string said;
    if (op == nullptr) {
        said = calculation.operation;
        for (const std::string& text : calculation.operands) {
            said += ' ';
            said += spoken(text);
        }
    } else if (op->words == nullptr) {
        // A root whose degree was never typed is a square root, and is said so.
        said = spoken(rendered_root(calculation, "2"));
    } else if (op->operands == 1) {
        said = spoken_text::fill(words.*(op->words), {spoken(operand(calculation, 0))});
    } else {
        said = spoken_text::fill(
            words.*(op->words), {spoken(operand(calculation, 0)), spoken(operand(calculation, 1))});
    }
    return spoken_text::fill(words.equals, {said, spoken(calculation.result)});
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

void History::add(Calculation calculation) {
    _entries.push_back(std::move(calculation));
    while (_entries.size() > MAX_ENTRIES)
        _entries.pop_front();
}

void History::prepend(std::vector<Calculation> older) {
    const std::size_t room = MAX_ENTRIES - std::min(MAX_ENTRIES, _entries.size());
    const std::size_t kept = std::min(room, older.size());
    const auto first_kept = older.end() - static_cast<std::ptrdiff_t>(kept);
    _entries.insert(_entries.begin(), std::make_move_iterator(first_kept),
                    std::make_move_iterator(older.end()));
}

void History::clear() {
    _entries.clear();
}

// ---------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------

namespace history_file {

std::string write(std::span<const Calculation> calculations) {
    const std::string first_line = header() + '\n';
    // Newest first, so that what the count or the size leaves out is the oldest.
    std::vector<std::string> lines;
    std::size_t size = first_line.size();
    for (auto it = calculations.rbegin();
         it != calculations.rend() && lines.size() < History::MAX_ENTRIES; ++it) {
        if (!calculation_fault(*it).empty())
            continue;
        std::string line = file_line(*it);
        // One line longer than any file a reader takes is left out alone; otherwise the
        // file ends where the next older line would make it too long.
        if (first_line.size() + line.size() > MAX_BYTES)
            continue;
        if (size + line.size() > MAX_BYTES)
            break;
        size += line.size();
        lines.push_back(std::move(line));
    }
    std::string bytes;
    bytes.reserve(size);
    bytes += first_line;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        bytes += *line;
    return bytes;
}

ReadResult read(std::string_view bytes) {
    ReadResult result;
    if (bytes.size() > MAX_BYTES) {
        result.problem = "over 1 MiB";
        return result;
    }
    if (bytes.empty()) {
        result.problem = "the file is empty";
        return result;
    }
    const std::size_t header_end = bytes.find('\n');
    if (header_end == std::string_view::npos) {
        const std::string whole_header = header();
        result.problem = std::string_view(whole_header).substr(0, bytes.size()) == bytes
                             ? line_problem(1, "cut short")
                             : "not a history file";
        return result;
    }
    if (std::optional<std::string> problem = header_problem(bytes.substr(0, header_end))) {
        result.problem = *std::move(problem);
        return result;
    }

    std::deque<Calculation> kept;
    bool dropped = false;
    std::size_t number = 1;
    for (std::size_t from = header_end + 1; from < bytes.size();) {
        ++number;
        const std::size_t end = bytes.find('\n', from);
        if (end == std::string_view::npos) {
            // The writer ends every line: this one may have lost any part of its last field.
            result.problem = line_problem(number, "cut short");
            break;
        }
        const std::string_view line = bytes.substr(from, end - from);
        from = end + 1;
        if (line.empty()) {
            result.problem = line_problem(number, "empty line");
            break;
        }
        Calculation calculation = parse_line(line);
        if (const std::string_view fault = calculation_fault(calculation); !fault.empty()) {
            result.problem = line_problem(number, fault);
            break;
        }
        kept.push_back(std::move(calculation));
        if (kept.size() > History::MAX_ENTRIES) {
            kept.pop_front();
            dropped = true;
        }
    }
    if (dropped && result.problem.empty())
        result.problem = "more than " + std::to_string(History::MAX_ENTRIES) +
                         " calculations: the oldest were left out";
    result.calculations.assign(std::make_move_iterator(kept.begin()),
                               std::make_move_iterator(kept.end()));
    return result;
}

} // namespace history_file

} // namespace engine
