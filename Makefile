# Quelbrin: the two set-up commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
PREFIX     ?= /usr/local

.PHONY: all deps configure build run install package test test-fast test-asan fuzz bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	./$(BUILD)/game/quelbrin

# The game in PREFIX/games, its data in PREFIX/share/games/quelbrin, the tools in PREFIX/bin, the
# desktop entry, icons, software-centre entry and manual pages.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package quelbrin_<version>_<arch>.deb, made from the build as it is and left here.
package: build
	cd $(BUILD) && cpack -G DEB
	mv -f $(BUILD)/quelbrin_*.deb .
	@ls quelbrin_*.deb

# Everything CI runs: the tests (with the package's checks), the same tests under the sanitizers, and
# a short fuzzing pass.
test: build
	ctest --test-dir $(BUILD) --output-on-failure
	$(MAKE) test-asan
	$(MAKE) fuzz

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELBRIN_SANITIZE=ON -DQUELBRIN_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure

fuzz: deps
	@if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQUELBRIN_FUZZ=ON -DQUELBRIN_SANITIZE=ON -DQUELBRIN_TESTS=OFF -DQUELBRIN_GAME_DATA=OFF && \
	  cmake --build $(FUZZ_BUILD) && \
	  bash tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS); \
	else echo "no fuzz targets"; fi

bench: build
	./$(BUILD)/tests/quelbrin_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
