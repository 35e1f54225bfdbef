# `make run` and `make test` each install what is missing, configure, build, and then run the
# program from portable/ or run every test headless.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
PORTABLE_DIR := portable

.PHONY: all deps configure build install run test test-asan test-windows build-windows package-windows package screenshots screenshots-windows format check-format tidy clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# The portable folder holds the program and, beside it, the user's data file; no clean or rebuild
# touches it.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PORTABLE_DIR)

# Run through sudo, the program runs as root but the folder and the data file it writes are handed
# back to the user who called sudo, so that their own later runs can open them.
run: install
	./scripts/run-portable.sh $(PORTABLE_DIR)

test: build
	ctest --preset $(PRESET)

# The core's tests (label core) built with the address and undefined-behaviour sanitizers.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan --target common_tests seal_tests store_tests
	ctest --preset asan -L core

# Under Wine: the core's tests cross-built for Windows, and the window and varnelle-cli.exe from
# the zip (make package-windows), driven as a person would; installs what is missing.
test-windows:
	./scripts/windows/test.sh

# varnelle.exe and varnelle-cli.exe cross-built for Windows into build/windows-programs; the
# first run builds a static Qt for Windows (half an hour or so) and keeps it in ~/.cache/varnelle.
build-windows:
	./scripts/windows/build.sh

# The Windows programs as build/windows-package/varnelle-<version>-win64.zip, with LICENSE and
# 使用说明.txt; never a data file.
package-windows:
	./scripts/windows/package.sh

# The portable folder as an archive, in build/$(PRESET): no data file is ever in it.
package: build
	cd $(BUILD_DIR) && cpack

screenshots: build
	./scripts/take-screenshots.sh $(BUILD_DIR) docs/screenshots

# The data panel of varnelle.exe under Wine, retaken by the window's Wine tests.
screenshots-windows:
	./scripts/windows/test.sh --screenshots docs/screenshots

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# clang-tidy over src/ with the repository's .clang-tidy; fails on any finding.
tidy: build
	./scripts/tidy.sh

check-format:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
