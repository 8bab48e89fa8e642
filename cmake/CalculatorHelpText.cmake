# SPDX-License-Identifier: MIT
#[[
The help dialog's text lives in one file, src/gui/help_text.txt, one line of
the dialog per line (lines starting with "#" are comments). Two readers take
it from there at configure time, so the window and the manual page cannot
drift apart:

  calculator_help_text_to_cpp(<text file> <output>)
      writes the lines as a C++ initializer list, one QStringLiteral per line,
      which src/gui/view.cpp includes into its HELP_LINES.
  calculator_help_text_to_troff(<text file> <variable>)
      sets <variable> to the lines as troff for the man page's KEYS section.

Both make CMake configure again when the text file changes, and write their
files only when the contents change, so an unchanged text rebuilds nothing.
#]]

#[[
calculator_help_text_lines(<text file> <variable>)

Sets <variable> to the file's lines without the comments, as a list. A ";" in
the text is kept as the ASCII substitute character (26), which the writers
turn back, since CMake lists are separated by ";".
#]]
function(calculator_help_text_lines file variable)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(READ "${file}" text)
    string(ASCII 26 substitute)
    string(REPLACE ";" "${substitute}" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" all_lines "${text}")
    set(lines "")
    foreach(line IN LISTS all_lines)
        if(NOT line MATCHES "^#")
            # A plain append would drop an empty element; the help has an empty line.
            string(APPEND lines "${line};")
        endif()
    endforeach()
    string(REGEX REPLACE ";$" "" lines "${lines}")
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# Writes <content> to <output> only if it differs from what is there.
function(calculator_help_text_write output content)
    string(ASCII 26 substitute)
    string(REPLACE "${substitute}" ";" content "${content}")
    file(WRITE "${output}.new" "${content}")
    file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
    file(REMOVE "${output}.new")
endfunction()

function(calculator_help_text_to_cpp file output)
    calculator_help_text_lines("${file}" lines)
    file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${file}")
    set(cpp "// Generated from ${source} by cmake/CalculatorHelpText.cmake; edit that file.\n")
    foreach(line IN LISTS lines)
        if(line STREQUAL "")
            string(APPEND cpp "QString(),\n")
        else()
            string(REPLACE "\\" "\\\\" line "${line}")
            string(REPLACE "\"" "\\\"" line "${line}")
            string(APPEND cpp "QStringLiteral(\"${line}\"),\n")
        endif()
    endforeach()
    calculator_help_text_write("${output}" "${cpp}")
endfunction()

#[[
The troff form follows the text's own shape:

  "Label: keys"   a tagged paragraph, the label in bold (.TP)
  "Title:"        a subsection (.SS)
  an empty line   a new paragraph (.PP)
  any other line  a line of its own, leading spaces dropped (text, then .br)

Characters troff reads as its own are escaped, and the root sign and the
arrow of the root example are written as troff's named glyphs.
#]]
function(calculator_help_text_to_troff file variable)
    calculator_help_text_lines("${file}" lines)
    set(troff "")
    foreach(line IN LISTS lines)
        string(REPLACE "\\" "\\e" line "${line}")
        string(REPLACE "-" "\\-" line "${line}")
        string(REPLACE "^" "\\(ha" line "${line}")
        string(REPLACE "~" "\\(ti" line "${line}")
        string(REPLACE "'" "\\(aq" line "${line}")
        string(REPLACE "\"" "\\(dq" line "${line}")
        string(REPLACE "√" "\\(sr" line "${line}")
        string(REPLACE "→" "\\(->" line "${line}")
        if(line STREQUAL "")
            string(APPEND troff ".PP\n")
        elseif(line MATCHES "^([^ :][^:]*): (.+)$")
            string(APPEND troff ".TP\n.B \"${CMAKE_MATCH_1}\"\n\\&${CMAKE_MATCH_2}\n")
        elseif(line MATCHES "^([^ ][^:]*):$")
            string(APPEND troff ".SS \"${CMAKE_MATCH_1}\"\n")
        else()
            string(REGEX REPLACE "^ +" "" line "${line}")
            string(APPEND troff "\\&${line}\n.br\n")
        endif()
    endforeach()
    string(ASCII 26 substitute)
    string(REPLACE "${substitute}" ";" troff "${troff}")
    set(${variable} "${troff}" PARENT_SCOPE)
endfunction()
