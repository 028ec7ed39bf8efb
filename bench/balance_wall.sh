#!/bin/sh
# Whole balancing commands as a level designer runs them: wall time and peak memory of
# kelvara-balance over RUNS runs of level 1, of level 1 with its own move budget as "maxstep"
# (when it has no "simset"), and of level 9, on JOBS worker processes. Peak memory is the largest
# resident set of the command or any of its workers; run with two sizes to see that it stays flat.
#
#   bench/balance_wall.sh [BUILD_DIR] [RUNS] [JOBS]     (defaults: build, 10000, 2)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-10000}
jobs=${3:-2}
tool=$build/tools/balance/kelvara-balance
[ -x "$tool" ] || { echo "balance_wall: no $tool; build first (make build)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Level 1 with "maxstep" = its "gcnt", unless it brings its own "simset".
level1=$root/content/levels/level1.fml
own=$scratch/level1_own_moves.fml
if grep -q '"simset"' "$level1"; then
    cp "$level1" "$own"
else
    gcnt=$(grep -o '"gcnt":[0-9]*' "$level1" | head -1 | cut -d: -f2)
    sed "1s/{/{\"simset\":{\"maxstep\":$gcnt,\"speed\":1},/" "$level1" >"$own"
fi

printf '%-18s %6s %4s %10s %8s %12s\n' level runs jobs "wall s" "runs/s" "peak RSS kB"
for level in "$level1" "$own" "$root/content/levels/level9.fml"; do
    name=$(basename "$level" .fml)
    /usr/bin/time -f '%e %M' -o "$scratch/time" "$tool" "$level" --runs "$runs" --jobs "$jobs" \
        --epoch 1700000000 --out "$scratch" --prefix "$name" >/dev/null 2>"$scratch/log" ||
        { cat "$scratch/log" >&2; exit 1; }
    read -r wall rss <"$scratch/time"
    printf '%-18s %6d %4d %10.2f %8.1f %12d\n' "$name" "$runs" "$jobs" "$wall" \
        "$(echo "$runs / $wall" | bc -l)" "$rss"
done
