# make run    install missing packages, build, start the program
# make test   install missing packages, build, run every test (also under ASan/UBSan)
# make bench  build and run the benchmarks, printing their figures
# make fuzz-long  every fuzz target until 10 M executions (hours; not for CI)
# make install PREFIX=/usr/local   build, then install the program, its data, desktop entry and icon
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_RUNS ?= 10000000
FUZZ_LONG_SECONDS ?= 7200
PREFIX ?= /usr/local

.PHONY: all deps build run test test-main test-asan asan bench fuzz fuzz-long clean install

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/src/ui/Kolvi22h

asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DKOLVI_SANITIZE=ON -DKOLVI_BUILD_UI=OFF -DKOLVI_BUILD_BENCH=OFF
	cmake --build $(ASAN) -j$(JOBS)

test-main: build
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)

test: test-main test-asan
	@if [ -x scripts/run-fuzzers ]; then scripts/run-fuzzers $(FUZZ) $(FUZZ_SECONDS); fi

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	@for b in $$(cat $(BUILD)/bench-list.txt); do echo "== $$b"; $(BUILD)/bench/$$b || exit 1; done

fuzz-long: deps
	scripts/fuzz-long $(FUZZ) $(FUZZ_RUNS) $(FUZZ_LONG_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
