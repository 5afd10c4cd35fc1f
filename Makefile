# make run   installs what is missing, builds and starts the game.
# make test  installs what is missing, builds the Debian package and runs every
#            test in its build, then again built with AddressSanitizer and
#            UndefinedBehaviorSanitizer, and the audio tests built with ThreadSanitizer.
BUILD      ?= build
SAN_BUILD  ?= build-san
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
GENERATOR  ?= Ninja
# The sanitizer builds use clang, the package build gcc: make test builds
# everything with both of Debian's compilers.
SAN_CXX    ?= clang++-14
SAN_FLAGS  = -DCMAKE_CXX_COMPILER=$(SAN_CXX) -DCMAKE_BUILD_TYPE=Debug -DNAIPERA_WERROR=ON

.PHONY: all deps build build-san build-tsan run test test-plain test-package test-san test-tsan bench clean soak fuzz measure

all: build

deps:
	@bash scripts/install-deps test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DNAIPERA_WERROR=ON

$(SAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SAN_BUILD) -G $(GENERATOR) $(SAN_FLAGS) -DNAIPERA_SANITIZE=ON

$(TSAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(TSAN_BUILD) -G $(GENERATOR) $(SAN_FLAGS) -DNAIPERA_TSAN=ON -DNAIPERA_BENCH=OFF

# The tests and benchmarks are switched on again after a `make run`.
build: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DNAIPERA_BENCH=ON -DNAIPERA_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)

# Only the game and what builds it: no test or benchmark frameworks.
run:
	@bash scripts/install-deps run
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=OFF -DNAIPERA_BENCH=OFF -DNAIPERA_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS) --target naipera
	$(BUILD)/bin/naipera

# For developers: every test of the plain build in build/.
test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# make test's plain build is the Debian package's: dpkg-buildpackage builds it
# from a copy of the source with Debian's flags (warnings as errors), and its
# tests, which dh_auto_test runs; then the package it made is checked (lintian,
# its contents, the unpacked program). So the plain tests need no build of their own.
# The debug symbols' package, which nothing checks, is left out (noddebs).
# Last, the package is built again without its tests, from a copy of the
# source in another folder, and must be the same byte for byte
# (scripts/check-reproducible): about a minute on two free cores.
PACKAGE_ENV = JOBS=$(JOBS) DEB_CXXFLAGS_APPEND=-Werror DEB_BUILD_OPTIONS=noddebs
test-package: deps
	$(PACKAGE_ENV) bash scripts/build-package $(BUILD) --check
	cd $(BUILD)/package/naipera-*/obj-* && NAIPERA_DEB="$$(ls $(abspath $(BUILD))/naipera_*.deb)" \
	  ctest --output-on-failure --label-regex package
	cd $(BUILD)/package/naipera-*/obj-* && ctest --output-on-failure --label-regex desktop
	$(PACKAGE_ENV) bash scripts/check-reproducible $(BUILD)

test-san: build-san
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The audio thread beside the user-interface thread's calls, under
# ThreadSanitizer. Only the tests that run the output device's own thread are
# built and run (audio_output_tests, ctest label audio-tsan; the other audio tests
# render on one thread), to keep this short.
build-tsan: deps $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) --target audio_output_tests -j $(JOBS)

test-tsan: build-tsan
	cd $(TSAN_BUILD) && SDL_AUDIODRIVER=dummy \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	  bin/audio_output_tests

# The three steps above, one after the other.
test:
	$(MAKE) test-package
	$(MAKE) test-san
	$(MAKE) test-tsan

# make package  builds the Debian package from debian/ with dpkg-buildpackage,
#               on a copy of the source, without its tests (nocheck), and
#               writes $(BUILD)/naipera_<version>_<arch>.deb.
.PHONY: package
package:
	@bash scripts/install-deps package
	JOBS=$(JOBS) bash scripts/build-package $(BUILD)

bench: build
	@for b in $(BUILD)/bin/bench_*; do $$b; done

# Longer runs than the ones ctest makes: SOAK_STEPS random actions for each
# seed, FUZZ_SECONDS of fuzzing; and the start-up and idle measurements.
SOAK_STEPS   ?= 1000000
FUZZ_SECONDS ?= 600

soak: build
	NAIPERA_SOAK_STEPS=$(SOAK_STEPS) NAIPERA_SOAK_RANDOM_SEED=1 $(BUILD)/bin/soak_tests

fuzz: deps
	sh tests/fuzz/run_fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

measure: build
	@bash scripts/install-deps measure
	bash tools/measure/measure.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD)
