# make run   builds and starts Trelvane (installing what building and running need)
# make check builds and runs the quick tests: all but the end-to-end ones and
#            those that start other programs (about a minute after a build)
# make test  builds the tests with the address and undefined-behaviour sanitizers and
#            runs every one, the static checks (make lint), the Windows build's tests
#            under Wine, then installs, runs and removes the Debian package
# make package  builds the Debian package, build/package/trelvane_<version>_<arch>.deb
# make windows  cross-builds the Windows programs with mingw-w64, and their installers
#               and portable zip: build/windows/trelvane-<version>-setup.exe, -x64.msi
#               and -windows-x64.zip
.PHONY: all deps build asan run check test lint package windows bench fuzz clean

all: build

deps:
	scripts/timed.sh deps scripts/install-deps.sh

build: deps
	scripts/timed.sh configure cmake --preset default
	scripts/timed.sh build cmake --build --preset default

# Only the programs, without -Werror: a newer compiler's new warning must not
# stop a first start.
run:
	scripts/install-deps.sh run
	cmake --preset run
	cmake --build --preset run
	scripts/run.sh build/run

check: build
	ctest --preset check

# The tests run once, in the sanitizer build, which also gives clang-tidy its
# compile commands and the Windows tests the native report to compare with;
# the optimised programs are tested as the Debian package and the Windows build.
# Each step says how long it took ("time: ..." on standard error).
test: asan package
	scripts/timed.sh asan-tests ctest --preset asan
	scripts/timed.sh lint scripts/lint.sh build/asan
	scripts/timed.sh windows scripts/test-windows.sh
	scripts/timed.sh package-test tests/package/package_test.sh build/package/trelvane_*.deb

asan: deps
	scripts/timed.sh asan-configure cmake --preset asan
	scripts/timed.sh asan-build cmake --build --preset asan

# clang-format and clang-tidy over the whole tree.
lint: build
	scripts/lint.sh build/default

package: deps
	rm -f build/package/trelvane_*.deb
	scripts/timed.sh package-configure cmake --preset package
	scripts/timed.sh package-build cmake --build --preset package

windows:
	scripts/install-deps.sh windows
	cmake --preset mingw
	cmake --build --preset mingw --target windows_package

# make bench BEFORE=path/to/trelvane-report also times that build of the
# command, in the same runs as this one: before and after from one run.
bench: deps
	scripts/install-deps.sh bench
	cmake --preset default
	cmake --build --preset default
	build/default/bench/trelvane_bench
	build/default/bench/trelvane_load_bench
	bench/cli_bench.sh build/default/cli/trelvane-report $(if $(BEFORE),--before $(BEFORE))
	bench/pdf_bench.sh build/default/cli/trelvane-report $(if $(BEFORE),--before $(BEFORE))
	bench/startup_bench.sh build/default
	cmake --preset mingw
	cmake --build --preset mingw --target trelvane minimal_window_win windows_package
	bench/startup_win_bench.sh build/default build/mingw build/windows

# make fuzz FUZZ_SECONDS=600 runs each fuzz target for ten minutes.
FUZZ_SECONDS ?= 60
fuzz: deps
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
