# Entry points for a fresh Debian machine. Every target installs what is missing first.
#   make run                 build and start the desktop window
#   make run ARGS="..."      build and run the `vantiro` command line with ARGS
#   make test                build and run every test suite
#   make test-sanitize       the non-GUI test suites under AddressSanitizer + UBSan (build-asan/)
#   make fuzz [FUZZ_SECONDS=60]  libFuzzer targets (clang), each run for FUZZ_SECONDS
#   make fuzz-long [FUZZ_LONG_SECONDS=600]  the same, ten minutes per target
#   make bench [N=...]       release build and the throughput benchmarks (the Python module's too)
#   make screenshot          renders the window after a sample conversion, in English and German, into docs/
#   make package             the Debian package of everything installed, in $(BUILD_DIR)/

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
BENCH_DIR ?= build-bench
N ?= 1000000
RUNS ?= 3
# Every program the benchmarks run (bench/CMakeLists.txt lists them).
BENCH_TARGETS ?= vantiro_bench_programs

.PHONY: all deps configure build run test test-sanitize fuzz fuzz-long fuzz-deps bench screenshot package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
ifeq ($(strip $(ARGS)),)
	@if [ -x $(BUILD_DIR)/bin/vantiro_gui ]; then $(BUILD_DIR)/bin/vantiro_gui; \
	 else $(BUILD_DIR)/bin/vantiro --help; fi
else
	@$(BUILD_DIR)/bin/vantiro $(ARGS)
endif

test: build
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)

SANITIZE_DIR ?= build-asan

# Debug keeps the instrumented build quick to compile; leaks are reported, any sanitizer finding fails.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVANTIRO_SANITIZE=ON \
	  -DVANTIRO_BUILD_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_LONG_SECONDS ?= 600
FUZZ_TARGETS ?=

# clang and its sanitizer runtimes are needed only here, so the other targets do not install them.
fuzz-deps: deps
	@scripts/install-packages clang libclang-rt-14-dev

fuzz: fuzz-deps
	@cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVANTIRO_BUILD_FUZZ=ON -DVANTIRO_BUILD_TESTS=OFF -DVANTIRO_BUILD_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target $(or $(addprefix fuzz_,$(FUZZ_TARGETS)),$(shell \
	  ls fuzz/targets | sed 's/\.cpp$$//; s/^/fuzz_/'))
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The long run: every target for FUZZ_LONG_SECONDS, one after the other.
fuzz-long:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_LONG_SECONDS)

# Release build of the command-line tools and micro-benchmarks, then the whole-process timings
# (bench/run_bench.py) and the micro-benchmarks.
bench: deps
	@cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVANTIRO_BUILD_BENCH=ON \
	  -DVANTIRO_BUILD_TESTS=OFF -DVANTIRO_BUILD_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_DIR) --parallel $(JOBS) --target $(BENCH_TARGETS)
	@python3 bench/run_bench.py --build-dir $(BENCH_DIR) --n $(N) --runs $(RUNS)
	@python3 bench/python_bench.py --build-dir $(BENCH_DIR) --n $(N) --runs $(RUNS)

screenshot: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target vantiro_screenshot
	@mkdir -p docs
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/vantiro_screenshot tests/data/gui/sample_with_skipped.obs \
	  docs/screenshot.png docs/screenshot-de.png
	@echo "screenshot: wrote docs/screenshot.png and docs/screenshot-de.png"

package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/*.deb

clean:
	@rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
