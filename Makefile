# Quelbrin: the two set-up commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8000
FUZZ_SECONDS ?= 20
PREFIX     ?= /usr/local

.PHONY: all deps configure build run install package test test-fast asan-build test-asan fuzz bench clean \
        web web-deps web-run test-web test-web-required bench-web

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

# The Debian packages quelbrin_<version>_<arch>.deb and quelbrin-data_<version>_all.deb, made from the
# build as it is (built with Debian's hardening flags) and left here; the same build packs to the same
# bytes. (dpkg-buildpackage -us -uc -b builds them from the source instead, with debian/.)
package: build
	cd $(BUILD) && cpack -G DEB
	mv -f $(BUILD)/quelbrin_*.deb $(BUILD)/quelbrin-data_*.deb .
	@ls quelbrin_*.deb quelbrin-data_*.deb

# Everything CI runs: the tests (with the package's checks), the same tests under the sanitizers, a
# short fuzzing pass, and the browser version in headless Chromium. The browser test comes last: it is
# the one part that fetches at test time (the web libraries' Debian sources, the page's test driver),
# so a failure of its own never hides the sanitizers' or the fuzzers' verdict on the game.
test: build
	ctest --test-dir $(BUILD) --output-on-failure
	$(MAKE) test-asan
	$(MAKE) fuzz
	$(MAKE) test-web-required

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure

# One clang build serves the sanitizer pass and the fuzzers: everything is built with ASan and UBSan
# and instrumented for libFuzzer, so the tests run under the sanitizers and the fuzz targets come from
# the same objects. -O1 keeps the sanitized tests quick without slowing the compile much.
$(ASAN_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DQUELBRIN_SANITIZE=ON -DQUELBRIN_FUZZ=ON -DQUELBRIN_BENCHMARKS=OFF

asan-build: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)

test-asan: asan-build
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure

fuzz: asan-build
	bash tests/fuzz/run-fuzzers $(ASAN_BUILD) $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/tests/quelbrin_bench

# The browser version in $(WEB_BUILD): quelbrin.html with quelbrin.js, quelbrin.wasm and quelbrin.data
# beside it, a folder any static web server can serve. The libraries are built once from Debian's
# source packages into ~/.cache/quelbrin-web (scripts/web-deps); the data comes from the desktop build.
web-deps:
	@bash scripts/install-deps --web

web: configure web-deps
	cmake --build $(BUILD) --target quelbrin_game_assets quelbrin-level-file
	bash scripts/web-build $(WEB_BUILD) $(BUILD)/game

web-run: web
	@echo "Quelbrin in a browser: http://127.0.0.1:$(WEB_PORT)/quelbrin.html  (Ctrl+C ends the server)"
	cd $(WEB_BUILD) && /usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The page in headless Chromium: it loads, reaches the menu, keeps a new player over a reload and
# starts a level. Run by hand it is skipped, and says so, where Chromium or emscripten is missing;
# `make test` installs them first (install-deps --web) and fails where one is still missing.
test-web:
	bash tests/web/run-web-test $(BUILD) $(WEB_BUILD)

test-web-required: configure web-deps
	bash tests/web/run-web-test --require $(BUILD) $(WEB_BUILD)

bench-web: web
	bash tests/bench/web-footprint $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
