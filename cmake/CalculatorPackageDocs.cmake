# SPDX-License-Identifier: MIT
#[[
The documents Debian wants beside each package's files, made at configure
time from the sources and CALCULATOR_RELEASE_DATE, never from the clock:

  share/doc/<package>/copyright      machine-readable, with the copyright notices
  share/doc/<package>/changelog.gz   Debian changelog syntax; a version without a
                                     Debian revision makes the packages native, so the
                                     file is changelog.gz, not changelog.Debian.gz
  share/man/man1/calculator.1.gz     the manual page, from packaging/calculator.1.in
                                     and the help dialog's text

Compressed files are written with gzip -9n: no name and no time in the gzip
header, so the same text gives the same bytes.
#]]

find_program(CALCULATOR_GZIP gzip REQUIRED)
include(CalculatorHelpText)

#[[
calculator_gzip(<file>)

Writes <file>.gz beside <file>, compressed as Debian wants (gzip -9n).
#]]
function(calculator_gzip file)
    execute_process(COMMAND "${CALCULATOR_GZIP}" -9n -c "${file}"
        OUTPUT_FILE "${file}.gz" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip -9n ${file} failed")
    endif()
endfunction()

# The release date in the forms the documents want: the year of the copyright
# notice, and RFC 2822 with the weekday for the changelog (Sakamoto's method:
# offsets per month, and January and February counted in the year before).
if(NOT CALCULATOR_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CALCULATOR_RELEASE_DATE is ${CALCULATOR_RELEASE_DATE}, not YYYY-MM-DD")
endif()
set(release_year ${CMAKE_MATCH_1})
math(EXPR release_month "${CMAKE_MATCH_2}")
math(EXPR release_day "${CMAKE_MATCH_3}")
set(year_for_weekday ${release_year})
if(release_month LESS 3)
    math(EXPR year_for_weekday "${release_year} - 1")
endif()
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${release_month} - 1")
list(GET month_offsets ${month_index} month_offset)
math(EXPR weekday "(${year_for_weekday} + ${year_for_weekday} / 4 - ${year_for_weekday} / 100 \
    + ${year_for_weekday} / 400 + ${month_offset} + ${release_day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET weekday_names ${weekday} weekday_name)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${month_index} month_name)
set(CHANGELOG_DATE "${weekday_name}, ${release_day} ${month_name} ${release_year} 00:00:00 +0000")

# Debian policy wants the licences beside every package's documentation: the
# calculator's copyright file also covers the font it carries.
file(READ "${PROJECT_SOURCE_DIR}/assets/LICENSE-inter-font.txt" font_licence)
string(REGEX REPLACE "\n+$" "" font_licence "${font_licence}")
string(REGEX REPLACE "\n\n" "\n.\n" font_licence "${font_licence}")
string(REGEX REPLACE "\n" "\n " font_licence "${font_licence}")
set(mit_copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${release_year} The Calculator developers
License: MIT
 Permission is hereby granted, free of charge, to any person obtaining a copy
 of this software and associated documentation files (the \"Software\"), to deal
 in the Software without restriction, including without limitation the rights
 to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 copies of the Software, and to permit persons to whom the Software is
 furnished to do so, subject to the following conditions:
 .
 The above copyright notice and this permission notice shall be included in all
 copies or substantial portions of the Software.
 .
 THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
 SOFTWARE.
")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/copyright" "${mit_copyright}
Files: assets/inter-font.ttf
Copyright: 2016-2022 The Inter Project Authors
License: OFL-1.1
 ${font_licence}
")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/math-lib/copyright" "${mit_copyright}")

# One changelog per package, each under its own package name.
foreach(package IN ITEMS calculator libcalculator-math-dev)
    set(CHANGELOG_PACKAGE ${package})
    configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in"
        "${CMAKE_CURRENT_BINARY_DIR}/changelogs/${package}/changelog" @ONLY)
    calculator_gzip("${CMAKE_CURRENT_BINARY_DIR}/changelogs/${package}/changelog")
endforeach()

install(FILES
    "${CMAKE_CURRENT_BINARY_DIR}/copyright"
    "${CMAKE_CURRENT_BINARY_DIR}/changelogs/calculator/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME}" COMPONENT desktop)
install(FILES
    "${CMAKE_CURRENT_BINARY_DIR}/math-lib/copyright"
    "${CMAKE_CURRENT_BINARY_DIR}/changelogs/libcalculator-math-dev/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/libcalculator-math-dev" COMPONENT development)

# The manual page: its KEYS list is the help dialog's text.
calculator_help_text_to_troff("${PROJECT_SOURCE_DIR}/src/gui/help_text.txt" CALCULATOR_HELP_TROFF)
configure_file("${PROJECT_SOURCE_DIR}/packaging/calculator.1.in"
    "${CMAKE_CURRENT_BINARY_DIR}/packaging/calculator.1" @ONLY)
calculator_gzip("${CMAKE_CURRENT_BINARY_DIR}/packaging/calculator.1")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/calculator.1.gz"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT program)
