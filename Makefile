# make run   builds and starts Trelvane (installing what is missing)
# make test  builds and runs every test
.PHONY: all deps build run test bench clean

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

bench: build
	build/default/bench/trelvane_bench
	scripts/bench-cli.sh build/default/cli/trelvane-report

clean:
	rm -rf build
