# SPDX-License-Identifier: MIT
# Thin front door: each goal installs what it needs, then configures, builds
# and runs through the CMake presets; the workflow presets (CMakePresets.json)
# hold each preset's configure, build and test steps.

.PHONY: run test test-asan test-debian13 format-check fuzz bench bench-smoke package check-package docs build clean

# Build the release preset and start the calculator.
run:
	scripts/install-deps.sh build
	cmake --workflow --preset release
	./build/release/bin/calculator

# Build the debug preset (warnings are errors) and run the whole test suite.
# Every tool the tests need is installed, so a skipped test fails the goal.
test:
	scripts/install-deps.sh test
	cmake --workflow --preset debug
	scripts/no-skipped-tests.sh build/debug/ctest-junit.xml

# The same suite under the address and undefined-behaviour sanitizers; the
# end-to-end tests also prove that starting and closing the program leaks nothing.
test-asan:
	scripts/install-deps.sh test
	cmake --workflow --preset asan
	scripts/no-skipped-tests.sh build/asan/ctest-junit.xml

# `make test` again in a Debian 13 "trixie" root (Qt 6.8, Orca 48, AppStream 1.0)
# that scripts/debian13.sh makes with mmdebstrap from the Debian mirror apt here
# uses, and removes afterwards. Needs root (sudo otherwise).
test-debian13:
	scripts/install-deps.sh debian13
	scripts/debian13.sh make test

# Every C++ source follows .clang-format, and shellcheck finds nothing at warning
# level in any shell script. Not a CTest test: a packager's test run must not fail
# because another version of either tool judges differently.
format-check:
	scripts/install-deps.sh format
	cmake -DSOURCE_DIR=$(CURDIR) -P cmake/CheckFormat.cmake

# Build the fuzzers (clang, no Qt) and run each for FUZZ_SECONDS; any finding fails.
FUZZ_SECONDS ?= 60
fuzz:
	scripts/install-deps.sh fuzz
	cmake --workflow --preset fuzz
	fuzz/run.sh $(FUZZ_SECONDS) build/fuzz

# Build and run every benchmark with five repetitions, the key round trip again
# with the AT-SPI bridge on, the real window's keys against the floor's and the
# start-up benchmark on Xvfb
# (docs/PERFORMANCE.md explains the figures).
STARTUP_RUNS ?= 15
KEY_PATH_ROUNDS ?= 5
BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench:
	scripts/install-deps.sh bench
	cmake --preset bench
	cmake --build --preset bench --target benchmarks
	./build/bench/bin/math_bench $(BENCH_FLAGS)
	./build/bench/bin/bench_model $(BENCH_FLAGS)
	./build/bench/bin/bench_gui $(BENCH_FLAGS)
	bench/app/atspi.sh build/bench $(BENCH_FLAGS)
	bench/app/key_path.sh build/bench $(KEY_PATH_ROUNDS)
	bench/startup/run.sh build/bench $(STARTUP_RUNS)

# The benchmarks compile and run, each for a moment; the figures are not judged.
bench-smoke:
	$(MAKE) bench BENCH_FLAGS=--benchmark_min_time=0.001 STARTUP_RUNS=3 KEY_PATH_ROUNDS=1

# The Debian packages in build/package/debs/, the calculator's and the math
# library's for developers (libcalculator-math-dev), built as a Debian package
# build would: dpkg-buildflags' flags and SOURCE_DATE_EPOCH (the last commit's
# time) in the environment (scripts/build-packages.sh).
package:
	scripts/install-deps.sh package
	scripts/build-packages.sh

# Build the packages twice, in two scratch directories, and require identical
# bytes; then lintian (no error or warning), hardening-check, the packages
# unpacked and checked as a desktop and a program built against the developers'
# package see them, and a packager's configure without the test tools
# (scripts/check-packages.sh).
check-package:
	scripts/install-deps.sh package
	scripts/check-packages.sh

# The math library's HTML reference (Doxygen) in build/release/docs/html/; an
# undocumented public name, or any other warning, fails it.
docs:
	scripts/install-deps.sh docs
	cmake --preset release
	cmake --build --preset release --target docs

build:
	cmake --workflow --preset release

clean:
	rm -rf build
