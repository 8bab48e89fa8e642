// SPDX-License-Identifier: MIT
/**
 * @file test_main.h
 * @brief The main of a Qt Test program with two test classes, one chosen by its first argument.
 */
#pragma once

#include <QCoreApplication>
#include <QTest>

#include <cstring>

/// @brief Helpers for the tests' own main functions.
namespace test_main {

/**
 * @brief Runs the cases of @p Default, or with @p argument first on the command line those of
 *        @p Alternative; the argument is taken off before Qt Test reads the rest.
 * @param prepare called before the application object when @p argument was given, for the
 *        environment that its cases run in
 * @return Qt Test's exit status
 */
template <typename Default, typename Alternative, typename Prepare>
int run_chosen(int argc, char** argv, const char* argument, Prepare prepare) {
    const bool alternative = argc > 1 && std::strcmp(argv[1], argument) == 0;
    if (alternative) {
        prepare();
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    QCoreApplication app(argc, argv);
    if (alternative) {
        Alternative cases;
        return QTest::qExec(&cases, argc, argv);
    }
    Default cases;
    return QTest::qExec(&cases, argc, argv);
}

/// @brief run_chosen() with nothing to prepare.
template <typename Default, typename Alternative>
int run_chosen(int argc, char** argv, const char* argument) {
    return run_chosen<Default, Alternative>(argc, argv, argument, [] {});
}

} // namespace test_main
