# Entry point: every target installs what it needs, configures and builds in build/.
BUILD      ?= build
SAN_BUILD  ?= build-san
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# Debian packages the build needs; missing ones are installed with apt-get.
PACKAGES := cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libjsoncpp-dev libsqlite3-dev libpugixml-dev libcli11-dev libcurl4-openssl-dev \
            libpng-dev libjpeg-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core \
            libcairo2-dev libmp3lame-dev libvorbis-dev libogg-dev \
            libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libcpp-httplib-dev postgresql libpqxx-dev

# What the libFuzzer build adds when clang is there: the clang runtime with libFuzzer in it.
FUZZ_PACKAGES := libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test test-main test-san fuzz fuzz-ci fuzz-deps fuzz-build play balance levels-report bench service clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-san: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test: test-main test-san fuzz-ci

# Fuzz targets (tests/fuzz). Every test build replays their committed corpora; with clang they are
# also libFuzzer programs, built in $(FUZZ_BUILD) under the address and undefined-behaviour
# sanitizers. fuzz-ci runs each for FUZZ_CI_SECONDS (no clang: a notice, nothing to do); make fuzz
# runs each for FUZZ_SECONDS. Both run FUZZ_JOBS targets at once. Inputs found to add coverage are
# kept in $(FUZZ_BUILD)/corpus (FUZZ_KEEP=1 merges them, minimised, into the committed corpus);
# an input that crashes, leaks, hangs or breaks a check is copied into the committed corpus, so
# the replay fails until its fault is fixed.
CLANGXX        := $(shell command -v clang++-14 || command -v clang++)
FUZZ_TARGETS   := level player_record score_tables social_lists settings property_list bitmap_font \
                  png jpeg service_answers service_requests
FUZZ_SECONDS   ?= 300
FUZZ_CI_SECONDS ?= 15
FUZZ_JOBS      ?= 4
FUZZ_KEEP      ?= 0

fuzz-deps: deps
	@[ -n "$(CLANGXX)" ] || exit 0; missing=""; for p in $(FUZZ_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

fuzz-build: fuzz-deps
	@[ -n "$(CLANGXX)" ] || { echo "no clang++: the fuzz targets only replay their corpora (make test)"; exit 0; }; \
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=$(CLANGXX) \
	  -DKELVARA_FUZZ=ON -DKELVARA_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" $(CMAKE_ARGS) && \
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kelvara_fuzz_targets

FUZZ_RUN = $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$$secs -timeout=20 -rss_limit_mb=2048 \
             -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- \
             $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t > $(FUZZ_BUILD)/logs/$$t.log 2>&1

define fuzz_all
	@[ -n "$(CLANGXX)" ] || exit 0; \
	mkdir -p $(FUZZ_BUILD)/logs $(FUZZ_BUILD)/findings; \
	for t in $(FUZZ_TARGETS); do mkdir -p $(FUZZ_BUILD)/corpus/$$t; done; \
	failed=$$(printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I{} sh -c \
	  't={}; secs=$(1); $(FUZZ_RUN) || echo $$t'); \
	for t in $(FUZZ_TARGETS); do \
	  printf '%-18s %s\n' $$t "$$(grep -h 'stat::number_of_executed_units' $(FUZZ_BUILD)/logs/$$t.log | tail -1 | sed 's/.*: *//') runs"; \
	done; \
	for f in $(FUZZ_BUILD)/findings/*-crash-* $(FUZZ_BUILD)/findings/*-leak-* $(FUZZ_BUILD)/findings/*-timeout-* \
	         $(FUZZ_BUILD)/findings/*-oom-*; do [ -e "$$f" ] || continue; \
	  t=$$(basename $$f | sed 's/-\(crash\|leak\|timeout\|oom\)-.*//'); \
	  k=$$(basename $$f | sed "s/^$$t-//"); cp $$f tests/fuzz/corpus/$$t/$$k && rm $$f && \
	  echo "finding kept as tests/fuzz/corpus/$$t/$$k (see $(FUZZ_BUILD)/logs/$$t.log)"; \
	done; \
	if [ "$(FUZZ_KEEP)" = 1 ]; then for t in $(FUZZ_TARGETS); do \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -merge=1 tests/fuzz/corpus/$$t $(FUZZ_BUILD)/corpus/$$t > /dev/null 2>&1; \
	done; fi; \
	[ -z "$$failed" ] || { echo "fuzz findings in:" $$failed; exit 1; }
endef

fuzz-ci: fuzz-build
	$(call fuzz_all,$(FUZZ_CI_SECONDS))

fuzz: fuzz-build
	$(call fuzz_all,$(FUZZ_SECONDS))

# Play opens the game at its splash and title, with the game service started on a free loopback port
# for as long as the game runs; PLAY_ARGS="--level FILE" tries one level instead.
PLAY_ARGS ?=
play: build
	tools/play/play-with-service.sh $(BUILD) $(PLAY_ARGS)

# make balance LEVEL=n [BALANCE_ARGS="--runs 500"]: balances content/levels/level{n}.fml, results in BALANCE_OUT.
BALANCE     := $(BUILD)/tools/balance/kelvara-balance
BALANCE_OUT ?= $(BUILD)/balance
BALANCE_ARGS ?= --jobs $(JOBS)
balance: build
	@[ -n "$(LEVEL)" ] || { echo "usage: make balance LEVEL=n   (balances content/levels/level{n}.fml)"; exit 2; }
	@[ -f content/levels/level$(LEVEL).fml ] || { echo "no level file content/levels/level$(LEVEL).fml"; exit 2; }
	@[ -x $(BALANCE) ] || { echo "kelvara-balance is not built yet: it comes with the automatic player that plays the runs"; exit 1; }
	mkdir -p $(BALANCE_OUT)
	$(BALANCE) content/levels/level$(LEVEL).fml --out $(BALANCE_OUT) $(BALANCE_ARGS)

# make levels-report [REPORT_ARGS="--runs 200 --epochs 5"]: balances every level on every core from fixed
# epochs and writes an HTML page with charts and a table of figures into LEVELS_REPORT.
LEVELS_REPORT ?= $(BUILD)/levels-report
REPORT_ARGS   ?=
levels-report: build
	$(BUILD)/tools/levelsreport/kelvara-levels-report --levels content/levels --out $(LEVELS_REPORT) --jobs $(JOBS) $(REPORT_ARGS)

# make service [SERVICE_ARGS="--port 0 --data DIR"] [DB=postgres://user:password@host/name]: the game
# service alone, until Ctrl-C; with DB on that PostgreSQL database instead of SQLite in the data folder
# (handed over in the environment, so that the password shows neither here nor in the process list).
SERVICE_ARGS ?=
DB ?=
service: build
	@echo "$(BUILD)/server/kelvara-service $(SERVICE_ARGS)$(if $(DB), (database from DB))"
	@KELVARA_SERVICE_DB='$(DB)' $(BUILD)/server/kelvara-service $(SERVICE_ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
