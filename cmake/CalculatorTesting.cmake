# SPDX-License-Identifier: MIT
#[[
Tests that need a program from outside the build (a display server, a tool
that types or reads the clipboard, a validator) are registered either way:
with the program found, as the real test; without it, as a test that prints
which program is missing and which Debian package has it, and reports itself
skipped through CTest's skip return code. A packager's build thus passes with
a skipped test where a tool is missing, while `make test` and CI, which
install every tool, fail on any skipped test (scripts/no-skipped-tests.sh).

  calculator_find_test_tools(<missing var> <VAR> <program> [<VAR> <program>...])
      find_program(<VAR> <program>) for each pair; sets <missing var> to the
      programs not found.
  calculator_add_skipped_test(<name> <missing> <packages> [LABELS <labels...>])
      registers <name> as skipped for want of <missing>, found in <packages>.
#]]

set(CALCULATOR_SKIP_RETURN_CODE 77)

function(calculator_find_test_tools missing_var)
    set(missing "")
    while(ARGN)
        list(POP_FRONT ARGN var program)
        find_program(${var} ${program})
        if(NOT ${var})
            list(APPEND missing ${program})
        endif()
    endwhile()
    set(${missing_var} "${missing}" PARENT_SCOPE)
endfunction()

function(calculator_add_skipped_test name missing packages)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "LABELS")
    # Callers join several lists, some of them empty.
    list(FILTER missing EXCLUDE REGEX "^$")
    list(JOIN missing ", " missing)
    set(reason "${name} skipped: ${missing} not found (apt-get install ${packages})")
    message(WARNING "${reason}")
    add_test(NAME ${name}
        COMMAND /bin/sh -c "echo \"$1\"; exit ${CALCULATOR_SKIP_RETURN_CODE}" skip "${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${CALCULATOR_SKIP_RETURN_CODE})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
