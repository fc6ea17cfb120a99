# Quick start: `make run` starts Glent on the built-in demo, `make test` runs every test.
# Both install what they need first (Debian 12), so they work on a fresh machine.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: run test build setup fuzz bench format format-check clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/bin/glent

test: build
	@bash scripts/test.sh $(BUILD_DIR)

fuzz: setup
	@bash scripts/fuzz.sh

bench: build
	@bash scripts/bench.sh $(BUILD_DIR)

format:
	@bash scripts/format.sh

format-check:
	@bash scripts/format.sh --check

clean:
	rm -rf $(BUILD_DIR) build-fuzz
