# SPDX-License-Identifier: MIT
# Build options and the compiler flags every target of the project shares.

option(CALCULATOR_EMBED_ASSETS
    "Carry the font and icon inside the executable (Qt resources)" ON)
option(CALCULATOR_BUILD_BENCHMARKS "Build the Google Benchmark targets" OFF)
# Configurations that need no toolkit (the fuzzers) build the math library and
# the model alone.
option(CALCULATOR_BUILD_GUI "Build the window, the executable and their tests (needs Qt)" ON)
option(CALCULATOR_BUILD_FUZZERS "Build the libFuzzer targets under fuzz/ (needs clang)" OFF)
set(CALCULATOR_SANITIZERS "" CACHE STRING
    "Comma-separated -fsanitize= list for every target, for example address,undefined")

set(CALCULATOR_APP_ID "io.github.desktopcalc.calculator")

add_library(calculator_warnings INTERFACE)
target_compile_options(calculator_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)

if(CALCULATOR_SANITIZERS)
    add_compile_options(-fsanitize=${CALCULATOR_SANITIZERS} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${CALCULATOR_SANITIZERS})
endif()

# Connections must name a context object; string-based and deprecated APIs are errors.
set(CALCULATOR_QT_DEFINITIONS
    QT_NO_CONTEXTLESS_CONNECT QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
