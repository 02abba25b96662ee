# The two commands of the README. Each target installs first what is missing
# of the packages its own purpose needs (tools/install-deps), and no more.
JOBS ?= $(shell nproc)
# Quiet about directories here and in the builds make runs through cmake.
MAKEFLAGS += --no-print-directory

.PHONY: run test build-debug build-asan docs bench fuzz format format-check reader test-arm
DEPS := deps-run deps-test deps-docs deps-bench deps-fuzz deps-format deps-reader deps-test-arm
.PHONY: $(DEPS)

$(DEPS): deps-%:
	@tools/install-deps $*

# What make run needs: the terminal and the simulator it links.
run: deps-run
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS) --target quenda
	build/debug/quenda-sim $(ARGS)

build-debug: deps-test
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test: build-debug build-asan
	ctest --preset debug
	ctest --preset asan

# The README's screenshots made again with the current build: the lines at
# the head of each docs/*.script, run as they stand (tools/make-docs).
docs: deps-docs
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS) --target quenda
	tools/make-docs

bench: deps-bench
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	build/release/bench/quenda-bench
	build/release/bench/quenda-vt-bench
	build/release/bench/quenda-panel-bench

# The libFuzzer harnesses, all at once; FUZZ_SECONDS=0 runs them until interrupted.
FUZZ_SECONDS ?= 0
fuzz: deps-fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers $(FUZZ_SECONDS)

format: deps-format
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

# Fails, naming each place, where a C or C++ file is not as make format leaves it.
format-check: deps-format
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror

# The terminal for the reader, cross-built and checked (see README, "On the reader").
reader: deps-reader
	@JOBS=$(JOBS) tools/reader/build-reader

# The whole suite built for the reader's ARM and run under qemu, with the
# binary of make reader run against the simulator built for ARM.
test-arm: deps-test-arm reader
	@JOBS=$(JOBS) tools/reader/test-arm
