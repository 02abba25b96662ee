# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: run test deps build-debug build-asan bench fuzz format reader test-arm

deps:
	@tools/install-deps

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-debug
	build/debug/quenda-sim $(ARGS)

test: build-debug build-asan
	ctest --preset debug
	ctest --preset asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	build/release/bench/quenda-bench
	build/release/bench/quenda-vt-bench
	build/release/bench/quenda-panel-bench

# The libFuzzer harnesses, all at once; FUZZ_SECONDS=0 runs them until interrupted.
FUZZ_SECONDS ?= 0
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The terminal for the reader, cross-built and checked (see README, "On the reader").
reader: deps
	@JOBS=$(JOBS) tools/reader/build-reader

# The whole suite built for the reader's ARM and run under qemu, with the
# binary of make reader run against the simulator built for ARM.
test-arm: reader
	@JOBS=$(JOBS) tools/reader/test-arm
