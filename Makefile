# The two commands of the quick start: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run build test bench fuzz tidy install clean setup

setup:
	@bash scripts/bootstrap

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/tarvek $(ARGS)

test: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b"; done

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@ctest --preset fuzz -j $(JOBS)

tidy: setup
	@cmake --preset asan >/dev/null
	@bash scripts/tidy

install: build
	cmake --install build --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf build
