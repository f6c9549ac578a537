# Two entry points: `make run` builds and starts the editor (the editor alone),
# `make test` builds and runs the whole suite, then again under
# AddressSanitizer and UBSan, then each fuzz target briefly (when clang and its
# fuzzer runtime are there).
JOBS ?= $(shell nproc)
ARGS ?=
# WERROR=ON: compiler warnings are errors in every build (.ci/run sets it).
WERROR ?= OFF
# `make install`: where to (DESTDIR, when set, is put in front of it).
PREFIX ?= /usr/local
# `make fuzz-<target>`: how many inputs, over how many parallel workers.
FUZZ_RUNS ?= 10000000
FUZZ_JOBS ?= 1

.PHONY: all configure build editor run install test test-plain test-sanitize fuzz-smoke fuzz-seeds bench clean

all: build

configure:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOVIK_WERROR=$(WERROR) >/dev/null

# Everything: the editor, the test suite and the benchmarks.
build: configure
	cmake --build build -j $(JOBS)

# The editor alone.
editor: configure
	cmake --build build -j $(JOBS) --target tovik

run: editor
	./build/tovik $(ARGS)

# The binary to $(PREFIX)/bin, the manual page to $(PREFIX)/share/man/man1.
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

test: test-plain test-sanitize
	@$(MAKE) --no-print-directory fuzz-smoke

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOVIK_SANITIZE=ON -DTOVIK_BENCH=OFF -DTOVIK_WERROR=$(WERROR) >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets (fuzz/): clang, libFuzzer, ASan + UBSan, in build-fuzz.
fuzz-smoke:
	JOBS=$(JOBS) TOVIK_WERROR=$(WERROR) ./fuzz/run smoke

fuzz-seeds:
	JOBS=$(JOBS) TOVIK_WERROR=$(WERROR) ./fuzz/run seeds

fuzz-%:
	JOBS=$(JOBS) TOVIK_WERROR=$(WERROR) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_JOBS=$(FUZZ_JOBS) ./fuzz/run fuzz $*

bench: build
	for b in build/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build build-asan build-fuzz
