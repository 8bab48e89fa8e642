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

The accessibility tests share one session (scripts/a11y-session.sh): a private
D-Bus session bus, the AT-SPI bus and its registry, started by the fixture
a11y_session's setup test and ended by its cleanup test, which CTest adds to
any run that selects one of them.

  calculator_find_a11y_session_tools(<missing var>)
      the session's programs, as calculator_find_test_tools; their Debian
      packages are in CALCULATOR_A11Y_SESSION_PACKAGES.
  calculator_add_a11y_test(<name> COMMAND <command...>)
      registers <name>, which runs <command> in the session (its variables,
      DBUS_SESSION_BUS_ADDRESS and HOME among them, exported), one such test
      at a time: a test may freeze or kill the registry.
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

set(CALCULATOR_A11Y_SESSION_PACKAGES "dbus-daemon at-spi2-core libglib2.0-bin util-linux")

function(calculator_find_a11y_session_tools missing_var)
    calculator_find_test_tools(missing CALCULATOR_DBUS_DAEMON dbus-daemon
        CALCULATOR_GDBUS gdbus CALCULATOR_SETSID setsid)
    if(NOT EXISTS /usr/libexec/at-spi-bus-launcher)
        list(APPEND missing /usr/libexec/at-spi-bus-launcher)
    endif()
    set(${missing_var} "${missing}" PARENT_SCOPE)
endfunction()

function(calculator_add_a11y_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "COMMAND")
    set(session "${PROJECT_SOURCE_DIR}/scripts/a11y-session.sh")
    set(state "${CMAKE_BINARY_DIR}/a11y-session")
    get_property(registered GLOBAL PROPERTY CALCULATOR_A11Y_SESSION_REGISTERED)
    if(NOT registered)
        set_property(GLOBAL PROPERTY CALCULATOR_A11Y_SESSION_REGISTERED TRUE)
        add_test(NAME a11y_session_start COMMAND ${session} start ${state})
        add_test(NAME a11y_session_stop COMMAND ${session} stop ${state})
        set_tests_properties(a11y_session_start PROPERTIES
            FIXTURES_SETUP a11y_session LABELS "gui;e2e" TIMEOUT 120)
        set_tests_properties(a11y_session_stop PROPERTIES
            FIXTURES_CLEANUP a11y_session LABELS "gui;e2e" TIMEOUT 60)
    endif()
    add_test(NAME ${name} COMMAND ${session} run ${state} -- ${ARG_COMMAND})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED a11y_session RESOURCE_LOCK a11y_session)
endfunction()
