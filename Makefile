# The two commands of the quick start: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run build test bench fuzz tidy install clean setup setup-test

# `make run` needs only what the game, its tools and the data need; the tests need more.
setup:
	@bash scripts/bootstrap run

setup-test:
	@bash scripts/bootstrap test

# The game, its tools and the data; the tests, fuzzers and benchmarks are left out.
build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/tarvek $(ARGS)

test: setup-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: setup-test
	@cmake --preset release -DTARVEK_TESTS=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b"; done

fuzz: setup-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@ctest --preset fuzz -j $(JOBS)

tidy: setup-test
	@cmake --preset asan >/dev/null
	@bash scripts/tidy

# Stripped programs, the data folder, man pages, icons and documents under PREFIX.
install: build
	cmake --install build --prefix $(or $(PREFIX),/usr/local) --strip

clean:
	rm -rf build
