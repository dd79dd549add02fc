# The two commands a new user needs: `make run` and `make test`.
# Each installs what is missing, configures CMake with Ninja and builds;
# `make run` then starts the editor (it needs an X11 display).
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_TSAN ?= build-tsan
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test test-asan test-tsan bench fuzz fuzz-run run clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@JOBS=$(JOBS) scripts/run-tests $(BUILD)

test-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DZNT_SANITIZE=address -DZNT_BUILD_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@JOBS=$(JOBS) scripts/run-tests $(BUILD_ASAN) -L "^(engine|editor)$$"

test-tsan: deps
	@cmake -S . -B $(BUILD_TSAN) -G Ninja -DZNT_SANITIZE=thread -DZNT_BUILD_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_TSAN) -j $(JOBS)
	@JOBS=$(JOBS) scripts/run-tests $(BUILD_TSAN) -L engine

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DZNT_BUILD_FUZZ=ON -DZNT_BUILD_TESTS=OFF -DZNT_BUILD_BENCH=OFF -DZNT_BUILD_EDITOR=OFF -DZNT_SANITIZE=address >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@echo "fuzz targets in $(BUILD_FUZZ)/fuzz/"

# Every fuzz target for SECONDS (default 600), all at once, then what the
# corpora reach: executions, coverage edges and engine lines covered.
SECONDS ?= 600
fuzz-run: fuzz
	@JOBS=$(JOBS) scripts/fuzz-run $(SECONDS)

# The display is checked first, so a missing one is said before a build.
run:
	@scripts/run-editor --check-display
	@$(MAKE) --no-print-directory build
	@scripts/run-editor $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN) $(BUILD_FUZZ) $(BUILD_FUZZ)-cov
