# The two commands: `make run` and `make test`. Each first installs the
# Debian packages it needs when they are missing (tools/install-deps; pass
# DEPS=true to skip that).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEPS ?= tools/install-deps

.PHONY: all build run test check fuzz bench install package windows test-windows clean \
	web web-serve test-web
# Targets run one after another; cmake builds in parallel itself.
.NOTPARALLEL:

all: build

$(BUILD)/CMakeCache.txt:
	@$(DEPS) build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	@$(DEPS) build
	cmake --build $(BUILD) -j $(JOBS)

# The program's exit status 0 to 3 tells what it loaded; only a status
# above that (no usable terminal) is a failure of make run.
# The program and its data alone: the test programs are left for make test.
run: $(BUILD)/CMakeCache.txt
	@$(DEPS) build
	cmake --build $(BUILD) -j $(JOBS) --target ktentti sample_data
	@status=0; $(BUILD)/ktentti $(ARGS) || status=$$?; \
	if [ $$status -gt 3 ]; then exit $$status; fi

# Configured again, so that a GoogleTest installed since is found. The pdf
# group holds the tools that read the PDFs back.
TEST_DEPS = build test pdf
test:
	@$(DEPS) $(TEST_DEPS)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The groups make test installs, for a run that installs them as root and
# then tests as a normal user (.ci/run).
.PHONY: test-deps
test-deps:
	@echo $(TEST_DEPS)

# make install DESTDIR=/scratch/root installs under the scratch root.
install: build
	cmake --install $(BUILD)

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
	@$(DEPS) build test
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	rm -rf $(SANITIZER_LOGS) && mkdir -p $(SANITIZER_LOGS)
	ASAN_OPTIONS=$(CHECK_ASAN) UBSAN_OPTIONS=$(CHECK_UBSAN) \
	  ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS) -E '^e2e[.]'; status=$$?; \
	ASAN_OPTIONS=$(CHECK_ASAN):handle_segv=0 UBSAN_OPTIONS=$(CHECK_UBSAN) \
	  ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS) -R '^e2e[.]' || status=1; \
	if [ -n "$$(ls -A $(SANITIZER_LOGS))" ]; then \
	  cat $(SANITIZER_LOGS)/*; echo "make check: sanitizer reports above" >&2; exit 1; \
	fi; exit $$status

# The fuzz targets (clang, a build of their own), each for FUZZ_SECONDS on
# its corpus in the build folder, which starts as a copy of the seeds in
# tests/fuzz/corpus/ and keeps what the runs add. Any finding fails; its
# input is in $(FUZZ_BUILD)/artifacts/. Each target's output goes to
# $(FUZZ_BUILD)/<target>.log; one line per target tells how many inputs it ran.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_load_module fuzz_guidance fuzz_reader fuzz_record

fuzz:
	@$(DEPS) build check
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKT_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	mkdir -p $(FUZZ_BUILD)/artifacts
	# The targets run side by side, each for FUZZ_SECONDS; then each says
	# how it went, a failing one with its whole log.
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && cp tests/fuzz/corpus/$$t/* $(FUZZ_BUILD)/corpus-$$t/ && \
	  { UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 \
	      -artifact_prefix=$(abspath $(FUZZ_BUILD))/artifacts/$$t- $(FUZZ_BUILD)/corpus-$$t \
	      > $(FUZZ_BUILD)/$$t.log 2>&1; echo $$? > $(FUZZ_BUILD)/$$t.status; } & \
	done; wait; status=0; \
	for t in $(FUZZ_TARGETS); do \
	  if [ "$$(cat $(FUZZ_BUILD)/$$t.status)" != 0 ]; then cat $(FUZZ_BUILD)/$$t.log; status=1; fi; \
	  sed -n "s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/$$t: \1 executions in \2 s/p" \
	    $(FUZZ_BUILD)/$$t.log; \
	done; exit $$status

# Release benchmarks in their own folder: load, terminal traffic, memory.
BENCH_BUILD ?= build-bench

# Built as the package builds the program: optimised across its files.
bench:
	@$(DEPS) build bench
	cmake -S . -B $(BENCH_BUILD) -DKT_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	    -DKT_LTO=ON > /dev/null
	cmake --build $(BENCH_BUILD) --target kt_bench -j $(JOBS)
	$(BENCH_BUILD)/bench/kt_bench $(BENCH_ARGS)

# The Debian package, its lintian check and its installation test, in
# PACKAGE_BUILD: the .deb is $(PACKAGE_BUILD)/ktentti_VERSION_ARCH.deb.
PACKAGE_BUILD ?= build-package

package:
	@$(DEPS) build package test pdf
	JOBS=$(JOBS) tools/build-package $(PACKAGE_BUILD)

# Windows: ktentti.exe and ktentti-data.exe cross-built with mingw-w64
# (posix threads, linked statically), the sample packed with the Linux
# data tool, and $(WINDOWS_BUILD)/ktentti-windows.zip. make test-windows
# runs the Windows build's tests under wine (tools/wine-test).
WINDOWS_BUILD ?= build-windows
GTEST_SOURCE ?= /usr/src/googletest

windows:
	@$(DEPS) build windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target ktentti-data
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKT_HOST_DATA_TOOL=$(abspath $(BUILD))/ktentti-data \
	  -DKT_GTEST_SOURCE=$(GTEST_SOURCE) > /dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target ktentti ktentti-data sample_data
	tools/windows-zip $(WINDOWS_BUILD)

test-windows: windows
	@$(DEPS) test windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	tools/wine-test $(WINDOWS_BUILD) $(BUILD) $(JOBS)

# The web edition: the program built with emscripten, and the static
# folder $(WEB_BUILD)/site (tools/web-site). emscripten's optimizer runs
# under the system's node and needs Debian's JavaScript modules.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_ENV = NODE_PATH=/usr/share/nodejs

web:
	@$(DEPS) build web
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target ktentti-data
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DKT_HOST_DATA_TOOL=$(abspath $(BUILD))/ktentti-data > /dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target ktentti sample_data
	tools/web-site $(WEB_BUILD)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The site in headless chromium (tests/web); WEB_TEST_ARGS=--bench measures
# its speed instead.
test-web: web
	@$(DEPS) test web pdf
	tools/web-test $(WEB_BUILD) $(WEB_TEST_ARGS)

# Every build folder the targets here make.
clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) \
	  $(WINDOWS_BUILD) $(WEB_BUILD)

# The whole suite built with clang, in a folder of its own, and run;
# CLANG_E2E=no leaves out the end-to-end tests, which the GCC and the
# sanitizer runs drive through the same terminal scripts.
CLANG_BUILD ?= build-clang

.PHONY: test-clang
test-clang:
	@$(DEPS) build test check
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS) $(if $(filter no,$(CLANG_E2E)),-LE e2e)
