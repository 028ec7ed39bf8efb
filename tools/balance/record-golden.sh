#!/bin/sh
# Records the golden balancing files that test_golden compares against: for every line of
# tests/fixtures/golden/runs.txt, kelvara-balance plays the runs from the fixed epoch and the two
# result files become NAME.step.txt and NAME.point.txt in that folder.
#
#   tools/balance/record-golden.sh [BUILD_DIR] [JOBS]     (defaults: build, the number of cores)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
jobs=${2:-$(nproc)}
tool=$build/tools/balance/kelvara-balance
golden=$root/tests/fixtures/golden
[ -x "$tool" ] || { echo "record-golden: no $tool; build first (make build)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
grep -v '^#' "$golden/runs.txt" | while read -r name level runs epoch; do
    [ -n "$name" ] || continue
    "$tool" "$root/$level" --runs "$runs" --epoch "$epoch" --jobs "$jobs" --out "$scratch" --prefix "$name" \
        >/dev/null 2>"$scratch/log" || { cat "$scratch/log" >&2; exit 1; }
    mv "$scratch/${name}"_Step_*_raw_result.txt "$golden/$name.step.txt"
    mv "$scratch/${name}"_Point_*_raw_result.txt "$golden/$name.point.txt"
    echo "record-golden: $name, $runs runs from $epoch"
done
