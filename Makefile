# Entry point: every target installs what it needs, configures and builds in build/.
BUILD      ?= build
SAN_BUILD  ?= build-san
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# Debian packages the build needs; missing ones are installed with apt-get.
PACKAGES := cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libjsoncpp-dev libsqlite3-dev libpugixml-dev libcli11-dev libcurl4-openssl-dev \
            libpng-dev libjpeg-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core \
            libcairo2-dev libmp3lame-dev libvorbis-dev libogg-dev \
            libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libcpp-httplib-dev postgresql libpqxx-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test test-main test-san play balance levels-report bench service clean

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

test: test-main test-san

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
	rm -rf $(BUILD) $(SAN_BUILD)
