#!/usr/bin/env bash
# Instructions a level's frame costs on the software rasteriser, counted under callgrind:
# the same on a busy machine as on an idle one, where frame times can drift by a sixth
# from one minute to the next. Two runs of the level bench (fixed game step) differ only
# in their frame count; their difference over the extra frames is one frame's work, split
# into the rasteriser's generated code (shaders, vertex fetch), the rasteriser itself, the
# game and the rest. Runs under callgrind take minutes: a 60-frame run about three.
#
#   bench/render_instructions.sh [--level N] [--frames A B] [--binary PATH] [--top K]
set -euo pipefail

usage() {
  echo "usage: $0 [--level N] [--frames A B] [--binary PATH] [--top K]" >&2
  exit 2
}

level=12 from=20 to=60 top=0
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build/release/apequake"
while [ $# -gt 0 ]; do
  case "$1" in
    --level) [ $# -ge 2 ] || usage; level=$2; shift 2 ;;
    --frames) [ $# -ge 3 ] || usage; from=$2; to=$3; shift 3 ;;
    --binary) [ $# -ge 2 ] || usage; binary=$2; shift 2 ;;
    --top) [ $# -ge 2 ] || usage; top=$2; shift 2 ;;
    *) usage ;;
  esac
done
for n in "$level" "$from" "$to" "$top"; do [[ "$n" =~ ^[0-9]+$ ]] || usage; done
[ "$to" -gt "$from" ] || { echo "$0: the second frame count must be the larger" >&2; exit 2; }
[ -x "$binary" ] || { echo "$0: no game binary at $binary (build it: cmake --build build/release)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "$0: valgrind is missing (scripts/bootstrap installs it)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The generated pictures and sounds come from a cache of the bench's own, filled by a quick
# run first: made in the background during the counted frames, they would count as the game's.
export XDG_CACHE_HOME="$root/build/bench-cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
args=(--offscreen --autoplay --level "$level" --window 1280x720)
"$binary" "${args[@]}" --bench-frames 30 --data-dir "$work/warm" >/dev/null 2>&1 || {
  echo "$0: the level bench did not run; try: $binary ${args[*]} --bench-frames 30" >&2
  exit 1
}

count() {  # FRAMES: writes $work/FRAMES.out
  LP_NUM_THREADS=2 valgrind --tool=callgrind --smc-check=all --dump-instr=no \
    --callgrind-out-file="$work/$1.out" "$binary" "${args[@]}" --bench-frames "$1" --data-dir "$work/data$1" \
    >"$work/$1.log" 2>&1
}
count "$from" & first=$!
count "$to" & second=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
if [ "$failed" -ne 0 ]; then
  echo "$0: a counted run failed; the ends of their logs:" >&2
  tail -5 "$work"/*.log >&2
  exit 1
fi

# Per function and object: "COUNT (PCT)  file:function [object]"; generated code has no object file.
functions() {
  callgrind_annotate --inclusive=no --threshold=100 "$1" 2>/dev/null |
    awk -v game="$(basename "$binary")" '
      /PROGRAM TOTALS/ { next }
      match($0, /^ *[0-9,]+ \( *[0-9.]+%\) +/) {
        n = substr($0, 1, RLENGTH); gsub(/[ ,]|\(.*/, "", n)
        name = substr($0, RLENGTH + 1)
        part = "other"
        if (name ~ /\[\?\?\?\]$/) part = "generated"
        else if (name ~ /_dri\.so\]$/) part = "rasteriser"
        else if (name ~ ("/" game "\\]$")) part = "game"
        print part "\t" n "\t" name
      }'
}
functions "$work/$from.out" >"$work/a.tsv"
functions "$work/$to.out" >"$work/b.tsv"

echo "level $level at 1280x720, per frame (frames $from to $to), millions of instructions:"
awk -F'\t' -v frames=$((to - from)) '
  FNR == NR { a[$1] += $2; next }
  { b[$1] += $2 }
  END {
    split("generated rasteriser game other", parts, " ")
    label["generated"] = "rasteriser shaders (generated code)"
    label["rasteriser"] = "rasteriser"
    label["game"] = "game"
    label["other"] = "libraries and the rest"
    for (i = 1; i <= 4; ++i) { p = parts[i]; d = (b[p] - a[p]) / frames; total += d; printf "  %-38s %8.2f\n", label[p], d / 1e6 }
    printf "  %-38s %8.2f\n", "total", total / 1e6
  }' "$work/a.tsv" "$work/b.tsv"

if [ "$top" -gt 0 ]; then
  echo "the $top functions that cost most per frame:"
  awk -F'\t' -v frames=$((to - from)) '
    FNR == NR { a[$3] = $2; next }
    { printf "%10.2f  %s\n", ($2 - a[$3]) / frames / 1e6, $3 }' "$work/a.tsv" "$work/b.tsv" |
    sort -rn | head -n "$top"
fi
