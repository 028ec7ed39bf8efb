#!/bin/sh
# Plays the game against its own game service on loopback: starts kelvara-service on a free port
# with its data in the user's data folder, points the game at it, and stops the service when the
# game exits (however it exits).
#
#   tools/play/play-with-service.sh BUILD_DIR [GAME_ARGS...]
set -eu
build=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
service=$build/server/kelvara-service
game=$build/app/kelvara
data=${XDG_DATA_HOME:-$HOME/.local/share}/kelvara-service
mkdir -p "$data"

out=$(mktemp)
"$service" --port 0 --data "$data" --settings "$root/content/service.json" >"$out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$out"' EXIT INT TERM

# The service prints the address it listens on once it is ready.
url=""
for _ in $(seq 100); do
    url=$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$out" | head -1)
    [ -n "$url" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$out" >&2; echo "play: the game service did not start" >&2; exit 1; }
    sleep 0.05
done
[ -n "$url" ] || { cat "$out" >&2; echo "play: the game service did not say where it listens" >&2; exit 1; }
echo "play: game service at $url (data in $data)"
"$game" --service "$url" "$@"
