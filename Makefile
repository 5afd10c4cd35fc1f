# make run    installs what is missing, builds and starts the game.
# make test   installs what is missing, builds build/ and runs every test once
#             there: before every commit.
# make check  make test, then the rest of what CI runs: the Debian package
#             built with its tests and checked, built again to check that it is
#             reproducible, and the tests under AddressSanitizer with
#             UndefinedBehaviorSanitizer and under ThreadSanitizer.
BUILD      ?= build
SAN_BUILD  ?= build-san
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
# build/ is the contributor's and make test's: the program optimised a little
# and with debug information (fast to compile, fast enough for the counts over
# every hand); docs/performance.md has the figures.
BUILD_TYPE ?= RelWithDebInfo
GENERATOR  ?= Ninja
# The sanitizer builds use clang, the package build gcc: make check builds
# everything with both of Debian's compilers.
SAN_CXX    ?= clang++
# They compile every test file on its own (make test's build compiles a test
# program's files in batches), so that each must name its own includes.
SAN_FLAGS  = -DCMAKE_CXX_COMPILER=$(SAN_CXX) -DCMAKE_BUILD_TYPE=Debug -DNAIPERA_WERROR=ON -DNAIPERA_UNITY_TESTS=OFF
# Qt draws off screen and SDL plays to its dummy driver; the desktop tests
# start their own servers and set their own environment.
TEST_ENV   = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
CTEST      = ctest --output-on-failure -j $(JOBS)

.PHONY: all deps build run test check check-package check-asan check-tsan package bench soak fuzz measure clean

all: build

deps:
	@bash scripts/install-deps test

# Configured once; again only when a make run has left the tests out. A new
# build/ leaves out what no test runs: the benchmarks (make bench adds them),
# the screenshots tool and the measurements' yardstick (make measure adds
# them); make check's sanitizer build compiles all of them.
build: deps
	@grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt 2>/dev/null || \
	  cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DNAIPERA_WERROR=ON \
	    -DBUILD_TESTING=ON $$(test -f $(BUILD)/CMakeCache.txt || echo -DNAIPERA_BENCH=OFF -DNAIPERA_DEVELOPER_TOOLS=OFF)
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and what builds it: no test or benchmark frameworks.
run:
	@bash scripts/install-deps run
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=OFF -DNAIPERA_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS) --target naipera
	$(BUILD)/bin/naipera

# Every test of build/ once: unit, window, odds, install and desktop tests.
# The package's own test (label package) builds a .deb: make check runs it.
# Twice as many tests at once as there are cores: many of them mostly wait
# (the desktop tests for their servers and the game, the others for the
# programs they start), and the cores stay busy while they do.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
test: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(TEST_JOBS) --label-exclude package

# The steps one after the other: two at once on two cores took longer.
check:
	$(MAKE) test
	$(MAKE) check-package
	$(MAKE) check-asan
	$(MAKE) check-tsan

# The Debian package: dpkg-buildpackage builds it from a copy of the source
# with Debian's flags (warnings as errors) and its tests, which dh_auto_test
# runs; then the package it made is checked (lintian, its contents, the
# unpacked program) and built again, without its tests, from a copy in a
# folder whose name has a blank, and must be the same byte for byte. The debug
# symbols' package, which nothing checks, is left out (noddebs).
PACKAGE_ENV = JOBS=$(JOBS) DEB_CXXFLAGS_APPEND=-Werror DEB_BUILD_OPTIONS=noddebs
check-package: deps
	$(PACKAGE_ENV) bash scripts/build-package $(BUILD) --check
	cd $(BUILD)/package/naipera-*/obj-* && NAIPERA_DEB="$$(ls "$(abspath $(BUILD))"/naipera_*.deb)" \
	  $(CTEST) --label-regex package
	$(PACKAGE_ENV) bash scripts/check-reproducible $(BUILD)

# Everything built with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# every test run there (with the fuzz target's short run and the leak checks),
# and the benchmarks built. Each allocation's stack is taken with the slow
# unwinder (fast_unwind_on_malloc=0): the fast one follows frame pointers and
# stops at the first library built without them (GLib on Debian 13), so that
# a leak report would end at g_malloc, naming neither our code nor the frame
# that a suppression in tests/lsan.supp names. It costs the tests 30 % more
# processor time on Debian 13 and 78 % more on Debian 12 (docs/performance.md).
check-asan: deps
	test -f $(SAN_BUILD)/CMakeCache.txt || cmake -S . -B $(SAN_BUILD) -G $(GENERATOR) $(SAN_FLAGS) -DNAIPERA_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(TEST_ENV) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS="suppressions='$(CURDIR)/tests/lsan.supp':print_suppressions=0" \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST)

# The test programs labelled threads, built with ThreadSanitizer in a folder
# of their own and run by ctest.
check-tsan: deps
	test -f $(TSAN_BUILD)/CMakeCache.txt || cmake -S . -B $(TSAN_BUILD) -G $(GENERATOR) $(SAN_FLAGS) -DNAIPERA_TSAN=ON -DNAIPERA_BENCH=OFF
	cmake --build $(TSAN_BUILD) --target naipera_thread_tests -j $(JOBS)
	cd $(TSAN_BUILD) && $(TEST_ENV) \
	  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions='$(CURDIR)/tests/tsan.supp'" \
	  $(CTEST) --label-regex threads

# make package  builds the Debian package from debian/ with dpkg-buildpackage,
#               on a copy of the source, without its tests (nocheck), and
#               writes $(BUILD)/naipera_<version>_<arch>.deb.
package:
	@bash scripts/install-deps package
	JOBS=$(JOBS) bash scripts/build-package $(BUILD)

# make test's build leaves the benchmarks out; this adds them to it.
bench: build
	cmake -S . -B $(BUILD) -DNAIPERA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bin/bench_*; do $$b; done

# Longer runs than the ones ctest makes: SOAK_STEPS random actions for each
# seed, FUZZ_SECONDS of fuzzing (in the sanitizer build, where libFuzzer is);
# and the start-up and idle measurements.
SOAK_STEPS   ?= 1000000
FUZZ_SECONDS ?= 600

soak: build
	NAIPERA_SOAK_STEPS=$(SOAK_STEPS) NAIPERA_SOAK_RANDOM_SEED=1 $(BUILD)/bin/soak_tests

fuzz: deps
	test -f $(SAN_BUILD)/CMakeCache.txt || cmake -S . -B $(SAN_BUILD) -G $(GENERATOR) $(SAN_FLAGS) -DNAIPERA_SANITIZE=ON
	cmake --build $(SAN_BUILD) --target command_layer_fuzz -j $(JOBS)
	sh tests/fuzz/run_fuzz.sh $(SAN_BUILD)/bin/command_layer_fuzz $(SAN_BUILD)/fuzz $(FUZZ_SECONDS)

measure: build
	@bash scripts/install-deps measure
	cmake -S . -B $(BUILD) -DNAIPERA_DEVELOPER_TOOLS=ON
	cmake --build $(BUILD) -j $(JOBS)
	bash tools/measure/measure.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD)
