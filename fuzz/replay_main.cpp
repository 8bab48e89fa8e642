// SPDX-License-Identifier: MIT
/**
 * @file replay_main.cpp
 * @brief A main for a fuzz target without libFuzzer: runs the target once on each input file.
 *
 *   fuzz_model_replay FILE_OR_DIRECTORY...
 *
 * Each file named, and each regular file in a directory named (sorted by name, so
 * that a run is repeatable), is read whole and handed to LLVMFuzzerTestOneInput
 * in a buffer of exactly its size, as libFuzzer hands an input over; a sanitizer
 * then sees a read past its end. A broken rule aborts inside the target, as it
 * does under libFuzzer. The test build links this instead of libFuzzer, so that
 * g++ replays the kept seeds and reproducers of fuzz/corpus/ in CTest.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

/// @brief The fuzz target, defined by the fuzzer's own source.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);
/// @brief libFuzzer's optional set-up hook; a target that does not define it leaves it null.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

/**
 * @brief Runs the target on one file.
 * @return whether the file could be read; a broken rule never returns
 */
bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::printf("Running: %s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);
    const auto input = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
    return true;
}

/// @brief The files an argument names: itself, or the regular files in it by name.
std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& argument) {
    if (!std::filesystem::is_directory(argument))
        return {argument};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argument))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

/// @brief Replays every input named; fails when one cannot be read or none is found.
int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        try {
            files = inputs_of(argv[i]);
        } catch (const std::filesystem::filesystem_error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        for (const auto& file : files) {
            if (!replay(file))
                return 1;
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no input to replay: name files or directories\n");
        return 1;
    }
    std::printf("replayed %zu inputs, no finding\n", replayed);
    return 0;
}
