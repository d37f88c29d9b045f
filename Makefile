# make run  - installs what is missing, builds, starts the synthesizer
# make test - installs what is missing, builds, runs every test
# make install - builds, then installs into PREFIX (default /usr/local)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test install bench format clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/HalvoCorvent

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

format:
	@find app Orvane voice allocation midi tuning programs display skin \
	  main_window platform tests bench tools -name '*.cpp' -o -name '*.h' \
	  | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
