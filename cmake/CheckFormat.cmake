# SPDX-License-Identifier: MIT
# cmake -DSOURCE_DIR=<dir> [-DCLANG_FORMAT=<program>] [-DSHELLCHECK=<program>] -P CheckFormat.cmake
#   (make format-check)
# Fails when a C++ file under src/, tests/, bench/, fuzz/ or cmake/ differs from .clang-format,
# or when shellcheck finds anything at warning level or above in a shell script of the tree.
if(NOT CLANG_FORMAT)
    find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
endif()
if(NOT SHELLCHECK)
    find_program(SHELLCHECK NAMES shellcheck REQUIRED)
endif()
file(GLOB_RECURSE sources
    "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
    "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h"
    "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h"
    "${SOURCE_DIR}/fuzz/*.cpp" "${SOURCE_DIR}/fuzz/*.h"
    "${SOURCE_DIR}/cmake/*.cpp")
# Both checks run before either fails, so that one run shows every finding.
set(failed "")
execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    string(APPEND failed "clang-format: the files above need formatting (clang-format -i <file>)\n")
endif()

# The shell scripts: every *.sh, and every file whose first line starts a shell, anywhere but
# in git's store and in build trees (build/, or a top-level directory holding a CMakeCache.txt).
# A sourced script without a first line of its own names its shell with
# "# shellcheck shell=bash", or shellcheck reports it. .shellcheckrc lets shellcheck follow
# what a script sources.
file(GLOB top_entries LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(scripts "")
foreach(entry IN LISTS top_entries)
    get_filename_component(name "${entry}" NAME)
    if(name STREQUAL ".git" OR name STREQUAL "build" OR EXISTS "${entry}/CMakeCache.txt")
        continue()
    endif()
    if(IS_DIRECTORY "${entry}")
        file(GLOB_RECURSE files LIST_DIRECTORIES false "${entry}/*")
    else()
        set(files "${entry}")
    endif()
    foreach(file IN LISTS files)
        set(head "")
        if(NOT file MATCHES "\\.sh$")
            file(READ "${file}" head LIMIT 64)
        endif()
        if(file MATCHES "\\.sh$" OR head MATCHES "^#![^\n]*[/ ](sh|bash|dash)([ \t\r\n]|$)")
            file(RELATIVE_PATH script "${SOURCE_DIR}" "${file}")
            list(APPEND scripts "${script}")
        endif()
    endforeach()
endforeach()
list(SORT scripts)
execute_process(
    COMMAND "${SHELLCHECK}" --severity=warning ${scripts}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    string(APPEND failed "shellcheck: the scripts above have findings\n")
endif()
if(failed)
    message(FATAL_ERROR "${failed}")
endif()
