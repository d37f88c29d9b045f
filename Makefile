# make run     - installs what is missing, builds, starts the synthesizer
# make test    - installs what is missing, builds, runs every test; then the
#                same tests and the fuzz targets' fixed replay in the sanitizer
#                build (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# make install - builds the program, then installs it into PREFIX (default /usr/local)
# make fuzz    - runs every fuzz target for FUZZ_MINUTES (default 30)
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-asan
# nproc counts the processors this process may run on (taskset included).
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_MINUTES ?= 30

.PHONY: all deps configure build program run test test-plain test-sanitize sanitize-build fuzz \
	install bench format clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program needs (the program, its plug-in and the skin
# pictures): the tests and benchmarks are built by `make test` and `make build`.
program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target HalvoCorvent

run: program
	@$(BUILD_DIR)/bin/HalvoCorvent

# In order: the sanitizer build starts only once the plain suite has passed.
test: test-plain
	@$(MAKE) --no-print-directory test-sanitize

test-plain: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: program
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

sanitize-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHALVO_SANITIZE=ON -DHALVO_FUZZ=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

test-sanitize: sanitize-build
	@cd $(SANITIZE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz: sanitize-build
	@tools/fuzz/run_all.sh $(FUZZ_MINUTES) $(SANITIZE_BUILD_DIR)

format:
	@find app Orvane voice allocation midi tuning programs display skin \
	  main_window platform tests bench tools fuzz -name '*.cpp' -o -name '*.h' \
	  | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
