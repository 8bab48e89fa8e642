# SPDX-License-Identifier: MIT
#[[
The hardening and reproducibility flags of every target, in every build that
has no sanitizer: what Debian's dpkg-buildflags gives with hardening=+all, and
the two it does not give in Debian 12 (stack-clash and control-flow
protection).

  -fstack-protector-strong       canaries in every function with a local array or address taken
  -fstack-clash-protection       probes each page of a large stack allocation
  -fcf-protection                endbr64 landing pads and shadow-stack notes (x86)
  -D_FORTIFY_SOURCE=2            glibc's checked string and memory functions, optimised builds only:
                                 glibc warns about it at -O0, and the debug preset makes warnings errors
  -fPIE, -pie                    a position-independent executable (CMake's POSITION_INDEPENDENT_CODE)
  -Wl,-z,relro -Wl,-z,now        read-only relocations, every symbol bound at start-up
  -ffile-prefix-map=<source>=.   optimised builds only: no build path in the objects; a debug build
                                 keeps its paths so that a debugger finds the sources

A flag is added only when the flags a packager passes (CXXFLAGS and LDFLAGS,
which CMake reads into CMAKE_CXX_FLAGS and the linker flags) say nothing on the
matter, so dpkg-buildflags' choice wins where it makes one: a later
_FORTIFY_SOURCE=3, -fno-stack-protector or -z lazy stays as given. The flags
are compile and link options of the directory, not of a target's interface, so
nothing of them reaches a program that links the installed math library.

Sanitizer builds (the asan and fuzz presets) are test builds and take none of
them: _FORTIFY_SOURCE's checked functions hide calls from AddressSanitizer's
interceptors.
#]]
option(CALCULATOR_HARDENING
    "Build with stack protector, fortify, stack-clash and control-flow protection, PIE and -z relro,now"
    ON)

if(NOT CALCULATOR_HARDENING OR CALCULATOR_SANITIZERS)
    return()
endif()

set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(given_compile "${CMAKE_CXX_FLAGS}")
set(given_link "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}")

#[[
calculator_harden_compile(<regex> <flags...>)

Adds <flags...> to every compile line unless the given compile flags match <regex>.
#]]
function(calculator_harden_compile regex)
    if(NOT given_compile MATCHES "${regex}")
        add_compile_options(${ARGN})
    endif()
endfunction()

calculator_harden_compile("-f(no-)?stack-protector" -fstack-protector-strong)
calculator_harden_compile("-f(no-)?stack-clash-protection" -fstack-clash-protection)
calculator_harden_compile("-fcf-protection" -fcf-protection)
calculator_harden_compile("_FORTIFY_SOURCE" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
calculator_harden_compile("-f(file|debug)-prefix-map="
    "$<${optimised}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>")

if(NOT given_link MATCHES "-z,(no)?relro")
    add_link_options(-Wl,-z,relro)
endif()
if(NOT given_link MATCHES "-z,(now|lazy)")
    add_link_options(-Wl,-z,now)
endif()

# PIE for every executable, not only where the compiler's default gives it.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Two functions the flags must change, for the package check: built only on
# request (tests/e2e/check-hardening.sh), never installed.
add_library(calculator_hardening_probe OBJECT EXCLUDE_FROM_ALL
    "${CMAKE_CURRENT_LIST_DIR}/hardening-probe.cpp")
set_target_properties(calculator_hardening_probe PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
