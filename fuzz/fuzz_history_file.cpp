// SPDX-License-Identifier: MIT
/**
 * @file fuzz_history_file.cpp
 * @brief Reads arbitrary bytes as a history file, and writes arbitrary calculations into one.
 *
 * An input that does not start with a NUL byte is a file's bytes, which the reader takes
 * as untrusted: it must never crash or throw, keep at most History::MAX_ENTRIES
 * calculations, name a fault in one line, give back bytes it read without a fault when
 * it writes what it read, and every calculation it returns must write and read back equal
 * with no problem.
 *
 * An input that starts with a NUL byte is a list of calculations after it: a byte 0xFF
 * (never in UTF-8) ends one, a NUL byte ends a field, the first field is the operation and
 * the last the result. The writer must leave out exactly those a reader would refuse, judged here
 * by rules of the fuzzer's own, and the reader must read the rest back as they were.
 */
#include "engine/history.h"
#include "engine/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::Calculation;
namespace history_file = engine::history_file;

/// @brief Aborts with the rule and the calculation, or file, that broke it.
void expect(bool ok, const char* rule, std::string_view detail = {}) {
    if (ok)
        return;
    std::fprintf(stderr, "history file rule broken: %s\n", rule);
    if (!detail.empty())
        std::fprintf(stderr, "input: \"%.*s\"\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

/// @brief One line of text, for a report.
std::string describe(const Calculation& calculation) {
    std::string text = calculation.operation;
    for (const std::string& operand : calculation.operands)
        text += " | " + operand;
    return text + " | " + calculation.result;
}

/**
 * @brief Whether the file keeps a text: well-formed UTF-8 with no C0 or C1 control
 *        character, no DEL and no line or paragraph separator.
 */
bool keepable_text(std::string_view text) {
    const auto code_points = engine::unicode::decode_utf8(text);
    return code_points && std::none_of(code_points->begin(), code_points->end(), [](char32_t c) {
               return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
           });
}

/// @brief Whether the file keeps a calculation: a key's operation, its operands, all texts kept.
bool keepable(const Calculation& calculation) {
    static constexpr std::array<std::pair<std::string_view, std::size_t>, 10> operations{{
        {"+", 2},
        {"-", 2},
        {"\u00D7", 2},
        {"\u00F7", 2},
        {"^", 2},
        {"!", 1},
        {"sin", 1},
        {"cos", 1},
        {"log", 1},
        {"\u221A", 2},
    }};
    const auto op = std::find_if(operations.begin(), operations.end(), [&](const auto& known) {
        return known.first == calculation.operation;
    });
    if (op == operations.end() || calculation.operands.size() != op->second)
        return false;
    if (calculation.result.empty() || !keepable_text(calculation.result))
        return false;
    for (std::size_t i = 0; i < calculation.operands.size(); ++i) {
        // A square root's degree is the only text that may be empty.
        const bool may_be_empty = op->first == "\u221A" && i == 1;
        if ((calculation.operands[i].empty() && !may_be_empty) ||
            !keepable_text(calculation.operands[i]))
            return false;
    }
    return true;
}

/// @brief Whether every calculation of @p part is in @p whole, in the same order.
bool is_subsequence(const std::vector<Calculation>& part, const std::vector<Calculation>& whole) {
    auto next = whole.begin();
    for (const Calculation& calculation : part) {
        next = std::find(next, whole.end(), calculation);
        if (next == whole.end())
            return false;
        ++next;
    }
    return true;
}

/// @brief The file's bytes read, with the rules every reading keeps.
void check_file(std::string_view bytes) {
    const history_file::ReadResult read = history_file::read(bytes);
    expect(read.calculations.size() <= engine::History::MAX_ENTRIES,
           "a reader keeps at most MAX_ENTRIES calculations", bytes);
    expect(read.problem.find('\n') == std::string::npos, "a problem is one line", bytes);
    expect(bytes.size() <= history_file::MAX_BYTES || read.calculations.empty(),
           "a file over MAX_BYTES is refused whole", bytes);
    for (const Calculation& calculation : read.calculations) {
        expect(keepable(calculation), "a calculation read is one the file keeps",
               describe(calculation));
        const std::vector<Calculation> alone{calculation};
        const history_file::ReadResult again = history_file::read(history_file::write(alone));
        expect(again.problem.empty() && again.calculations == alone,
               "a calculation read writes and reads back equal", describe(calculation));
        // Their texts only have to be made, whatever they say.
        static_cast<void>(engine::history_line(calculation));
        static_cast<void>(engine::spoken_calculation(calculation));
    }
    const std::string written = history_file::write(read.calculations);
    const history_file::ReadResult again = history_file::read(written);
    expect(again.problem.empty() && again.calculations == read.calculations,
           "what was read writes and reads back equal", bytes);
    if (read.problem.empty())
        expect(written == bytes, "bytes read without a problem are what the writer makes of them",
               bytes);
}

/// @brief The calculations an input after its NUL byte stands for.
std::vector<Calculation> calculations_of(std::string_view input) {
    std::vector<Calculation> calculations;
    while (!input.empty()) {
        const std::size_t end = input.find('\xFF');
        std::string_view record = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        std::vector<std::string> fields;
        while (true) {
            const std::size_t nul = record.find('\0');
            fields.emplace_back(record.substr(0, nul));
            if (nul == std::string_view::npos)
                break;
            record.remove_prefix(nul + 1);
        }
        Calculation calculation;
        calculation.operation = fields.front();
        if (fields.size() > 1) {
            calculation.result = fields.back();
            calculation.operands.assign(fields.begin() + 1, fields.end() - 1);
        }
        calculations.push_back(std::move(calculation));
    }
    return calculations;
}

/// @brief The calculations written and read back, with the rules of the writer.
void check_calculations(std::string_view input) {
    const std::vector<Calculation> calculations = calculations_of(input);
    const std::string bytes = history_file::write(calculations);
    expect(bytes.size() <= history_file::MAX_BYTES, "a file is never over MAX_BYTES", bytes);
    std::vector<Calculation> kept;
    std::copy_if(calculations.begin(), calculations.end(), std::back_inserter(kept), keepable);
    if (kept.size() > engine::History::MAX_ENTRIES)
        kept.erase(kept.begin(),
                   kept.end() - static_cast<std::ptrdiff_t>(engine::History::MAX_ENTRIES));
    const history_file::ReadResult read = history_file::read(bytes);
    expect(read.problem.empty(), "a written file reads with no problem", bytes);
    // Each line is at most its record and a newline: an input of less than half the bound
    // makes a file that holds every calculation it keeps.
    if (input.size() < history_file::MAX_BYTES / 2 - 64)
        expect(read.calculations == kept,
               "a written file reads back as every calculation it keeps, and only those", bytes);
    else
        expect(is_subsequence(read.calculations, kept),
               "a written file reads back as some of the calculations it keeps, in order", bytes);
}

} // namespace

/// @brief libFuzzer entry point: a file's bytes, or after a NUL byte calculations to write.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input.front() == '\0')
        check_calculations(input.substr(1));
    else
        check_file(input);
    return 0;
}
