# SPDX-License-Identifier: MIT
# Thin front door: each goal installs what it needs, then configures, builds
# and runs through the CMake presets.

.PHONY: run test test-asan build clean

# Build the release preset and start the calculator.
run:
	scripts/install-deps.sh build
	cmake --preset release
	cmake --build --preset release
	./build/release/bin/calculator

# Build the debug preset (warnings are errors) and run the whole test suite.
test:
	scripts/install-deps.sh test
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

# The same suite under the address and undefined-behaviour sanitizers.
test-asan:
	scripts/install-deps.sh ci
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

build:
	cmake --preset release
	cmake --build --preset release

clean:
	rm -rf build
