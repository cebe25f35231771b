# The two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test check fuzz bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/ktentti $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
# Reports go to files, so that one from a program whose status no test reads
# (the real binary in tmux) still fails the check. The end-to-end tests send
# the program SIGSEGV themselves to see it give the terminal back; there the
# sanitizer leaves that signal to the program.
CHECK_BUILD ?= build-check
SANITIZER_LOGS = $(abspath $(CHECK_BUILD))/sanitizer-logs
CHECK_ASAN = detect_leaks=1:abort_on_error=1:log_path=$(SANITIZER_LOGS)/asan
CHECK_UBSAN = halt_on_error=1:print_stacktrace=1:log_path=$(SANITIZER_LOGS)/ubsan

check:
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	rm -rf $(SANITIZER_LOGS) && mkdir -p $(SANITIZER_LOGS)
	ASAN_OPTIONS=$(CHECK_ASAN) UBSAN_OPTIONS=$(CHECK_UBSAN) \
	  ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS) -E '^e2e[.]'; status=$$?; \
	ASAN_OPTIONS=$(CHECK_ASAN):handle_segv=0 UBSAN_OPTIONS=$(CHECK_UBSAN) \
	  ctest --test-dir $(CHECK_BUILD) --output-on-failure -R '^e2e[.]' || status=1; \
	if [ -n "$$(ls -A $(SANITIZER_LOGS))" ]; then \
	  cat $(SANITIZER_LOGS)/*; echo "make check: sanitizer reports above" >&2; exit 1; \
	fi; exit $$status

# The fuzz targets (clang, a build of their own), each for FUZZ_SECONDS on
# its corpus in the build folder, which starts as a copy of the seeds in
# tests/fuzz/corpus/ and keeps what the runs add. Any finding fails; its
# input is in $(FUZZ_BUILD)/artifacts/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_load_module fuzz_guidance fuzz_reader

fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKT_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	mkdir -p $(FUZZ_BUILD)/artifacts
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && cp tests/fuzz/corpus/$$t/* $(FUZZ_BUILD)/corpus-$$t/ && \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 \
	    -artifact_prefix=$(abspath $(FUZZ_BUILD))/artifacts/$$t- $(FUZZ_BUILD)/corpus-$$t \
	    || exit 1; \
	done

# Release benchmarks in their own folder: load, terminal traffic, memory.
BENCH_BUILD ?= build-bench

$(BENCH_BUILD)/CMakeCache.txt:
	cmake -S . -B $(BENCH_BUILD) -DKT_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

bench: $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) --target kt_bench -j $(JOBS)
	$(BENCH_BUILD)/bench/kt_bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)

# The whole suite built with clang, in a folder of its own, and run.
CLANG_BUILD ?= build-clang

.PHONY: test-clang
test-clang:
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS)
