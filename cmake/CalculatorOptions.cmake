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

# Makes calculator_qt_definitions, the INTERFACE library every Qt target links: its
# definitions make string-based and deprecated APIs errors, and connections name a
# context object. Call it after find_package(Qt6): each Qt release knows its own
# names, and a name it does not know is silently ignored, so the choice follows
# Qt6_VERSION.
function(calculator_add_qt_definitions)
    add_library(calculator_qt_definitions INTERFACE)
    target_compile_definitions(calculator_qt_definitions INTERFACE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    # Qt 6.5 renamed QT_DISABLE_DEPRECATED_BEFORE, which Qt 6.4 (Debian 12) still
    # reads; the value is the same: whatever was deprecated up to 6.4 is gone.
    if(Qt6_VERSION VERSION_LESS 6.5)
        target_compile_definitions(calculator_qt_definitions INTERFACE
            QT_DISABLE_DEPRECATED_BEFORE=0x060400)
    else()
        target_compile_definitions(calculator_qt_definitions INTERFACE
            QT_DISABLE_DEPRECATED_UP_TO=0x060400)
    endif()
    # Connections without a context object are refused only from Qt 6.7 on.
    if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
        target_compile_definitions(calculator_qt_definitions INTERFACE QT_NO_CONTEXTLESS_CONNECT)
    endif()
endfunction()
