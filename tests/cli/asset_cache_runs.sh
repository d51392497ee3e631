#!/bin/sh
# Two headless starts on one --cache-dir: the first stores the clips it plays, the second
# starts on the same files after every one was damaged, plays, and stores them afresh.
# Usage: asset_cache_runs.sh APEQUAKE WORKDIR
set -eu
bin="$1" work="$2"
rm -rf "$work"
mkdir -p "$work"
run() { SDL_AUDIODRIVER=dummy "$bin" --headless --seconds 4 --data-dir "$work/data" --cache-dir "$work/cache" >"$work/out" 2>&1; }
run || { cat "$work/out"; echo "the first run failed"; exit 1; }
ls "$work/cache/clips/"Music1-*.bin >/dev/null 2>&1 || { echo "the menu music was not stored"; exit 1; }
for f in "$work"/cache/clips/*.bin; do printf 'damaged' >"$f"; done
run || { cat "$work/out"; echo "a damaged cache stopped the start"; exit 1; }
size=$(wc -c <"$(ls "$work/cache/clips/"Music1-*.bin)")
[ "$size" -gt 1000 ] || { echo "the damaged clip was not stored again ($size bytes)"; exit 1; }
echo "asset cache: stored, damaged and stored again"
