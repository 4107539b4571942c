# make run   builds and starts Trelvane (installing what is missing)
# make test  builds and runs every test, again under the address and undefined-behaviour
#            sanitizers, then the Windows build's under Wine
.PHONY: all deps build run test bench fuzz clean

all: build

deps:
	scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	scripts/run.sh build/default

test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	scripts/test-windows.sh

bench: build
	scripts/install-deps.sh bench
	build/default/bench/trelvane_bench
	build/default/bench/trelvane_load_bench
	bench/cli_bench.sh build/default/cli/trelvane-report
	bench/pdf_bench.sh build/default/cli/trelvane-report
	bench/startup_bench.sh build/default

# make fuzz FUZZ_SECONDS=600 runs each fuzz target for ten minutes.
FUZZ_SECONDS ?= 60
fuzz: deps
	scripts/install-deps.sh fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
