#!/bin/bash
# vs_peer.sh [REPS] [N...]: runs our city_step and the peer's run.sh for each N (default
# 1000 3000 10000), both pinned to the same core, alternating ours/peer, in REPS rounds of
# every N (default 3); prints the medians and the ratios and keeps them per machine in
# bench/city_step/results/MACHINE.{tsv,md}.
# Environment: BUILD (default build/release), CPU (default 2), FRAMES (3000), WARMUP (60),
# PEER_DIR (default /work/shared/perf/peer-godot), NO_PEER=1 to run ours only.
# The peer engine is not a project dependency: it is installed here (apt, when this user
# may) and skipped when it is not there.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
REPS=${1:-3}; shift || true
NS=("$@"); [ ${#NS[@]} -gt 0 ] || NS=(1000 3000 10000)
BUILD=${BUILD:-$ROOT/build/release}
CPU=${CPU:-2}
FRAMES=${FRAMES:-3000}
WARMUP=${WARMUP:-60}
PEER_DIR=${PEER_DIR:-/work/shared/perf/peer-godot}
OURS="$BUILD/bench/city_step"

[ -x "$OURS" ] || { echo "vs_peer: $OURS not built (cmake --build $BUILD --target city_step)" >&2; exit 1; }

peer=0
if [ "${NO_PEER:-0}" != 1 ] && [ -x "$PEER_DIR/run.sh" ]; then
  if ! command -v godot3-server >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y godot3-server >/dev/null 2>&1 || true
    elif sudo -n true 2>/dev/null; then sudo -n apt-get install -y godot3-server >/dev/null 2>&1 || true
    fi
  fi
  command -v godot3-server >/dev/null 2>&1 && peer=1
fi
[ "$peer" = 1 ] || echo "vs_peer: the peer (godot3-server) is not installed; running ours only" >&2

machine=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1 | tr -cs 'A-Za-z0-9' '-' | sed 's/-*$//')
mkdir -p "$HERE/results"
TSV="$HERE/results/${machine:-unknown}.tsv"
MD="$HERE/results/${machine:-unknown}.md"
printf 'n\trep\tengine\tms_per_frame\toverlaps_sum\tdiag\n' >"$TSV"

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
# Each round runs every N, so a machine whose speed drifts between rounds moves all sizes
# alike and the ratio between sizes compares runs made close together.
for rep in $(seq 1 "$REPS"); do
  for n in "${NS[@]}"; do
    out=$(taskset -c "$CPU" "$OURS" "$n" "$FRAMES" "$WARMUP" 2>/tmp/vs_peer.ours.err)
    diag=$(sed -n 's/^# diag //p' /tmp/vs_peer.ours.err)
    printf '%s\t%s\tours\t%s\t%s\t%s\n' "$n" "$rep" "$(field ms_per_frame <<<"$out")" \
      "$(field overlaps_sum <<<"$out")" "$diag" >>"$TSV"
    echo "$out"
    if [ "$peer" = 1 ]; then
      out=$(taskset -c "$CPU" "$PEER_DIR/run.sh" "$n" "$FRAMES" "$WARMUP" 2>/tmp/vs_peer.peer.err)
      diag=$(sed -n 's/^# diag //p' /tmp/vs_peer.peer.err)
      printf '%s\t%s\tpeer\t%s\t%s\t%s\n' "$n" "$rep" "$(field ms_per_frame <<<"$out")" \
        "$(field overlaps_sum <<<"$out")" "$diag" >>"$TSV"
      echo "$out"
    fi
  done
done

python3 - "$TSV" "$CPU" >"$MD" <<'PY'
import csv, statistics, sys
rows = list(csv.DictReader(open(sys.argv[1]), delimiter='\t'))
cpu = next((l.split(':', 1)[1].strip() for l in open('/proc/cpuinfo') if l.startswith('model name')), '?')
def med(n, eng):
    xs = [float(r['ms_per_frame']) for r in rows if int(r['n']) == n and r['engine'] == eng]
    return (statistics.median(xs), xs) if xs else (None, [])
print(f"# city-N: ours against the peer\n\nCPU: {cpu}; both pinned to core {sys.argv[2]}, alternating, "
      "ms per frame over 3000 frames after 60 of warm-up.\n")
print("| N | ours median (runs) | peer median (runs) | peer / ours | ours overlaps_sum | peer overlaps_sum |")
print("|---|---|---|---|---|---|")
ns = sorted({int(r['n']) for r in rows})
for n in ns:
    o, os_ = med(n, 'ours'); p, ps = med(n, 'peer')
    ratio = f"{p / o:.2f}" if o and p else "-"
    ov = lambda e: ', '.join(sorted({r['overlaps_sum'] for r in rows if int(r['n']) == n and r['engine'] == e})) or '-'
    fmt = lambda m, xs: f"**{m:.4f}** ({', '.join(f'{x:.4f}' for x in xs)})" if m is not None else "-"
    print(f"| {n} | {fmt(o, os_)} | {fmt(p, ps)} | {ratio} | {ov('ours')} | {ov('peer')} |")
if len(ns) > 1:
    lo, hi = med(ns[0], 'ours')[0], med(ns[-1], 'ours')[0]
    print(f"\nours city-{ns[-1]} / city-{ns[0]}: {hi / lo:.2f}")
    # The same ratio within each round, whose runs were made a few seconds apart.
    at = lambda n, rep: next((float(r['ms_per_frame']) for r in rows
                              if int(r['n']) == n and r['engine'] == 'ours' and r['rep'] == rep), None)
    rounds = [(at(ns[-1], rep), at(ns[0], rep)) for rep in sorted({r['rep'] for r in rows}, key=int)]
    per_round = [a / b for a, b in rounds if a and b]
    if per_round:
        print(f"ours city-{ns[-1]} / city-{ns[0]} by round: median {statistics.median(per_round):.2f} "
              f"({', '.join(f'{x:.2f}' for x in per_round)})")
print("\nChecksums (first run of each N):\n")
for n in ns:
    for e in ('ours', 'peer'):
        r = next((r for r in rows if int(r['n']) == n and r['engine'] == e), None)
        if r: print(f"- {e} N={n}: `{r['diag']}`")
PY
cat "$MD"
