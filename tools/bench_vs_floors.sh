#!/usr/bin/env bash
# Runs each Brakmoor benchmark beside the floor benchmark it is matched with, in alternating
# rounds (Brakmoor, floor, Brakmoor, floor, ...), and prints per pair the median and spread of
# both and the median and spread of the round-by-round ratio Brakmoor / floor. A shared machine
# drifts; only a ratio taken side by side, round by round, means anything.
#
#   tools/bench_vs_floors.sh [--rounds N] [--build DIR] [--floors DIR] [--only REGEX]
#
# --build is the Brakmoor tree (default build/normal), --floors the floors' tree (default
# build/floors; cmake -S <floors> -B build/floors -G Ninja && ninja -C build/floors).
# A pair whose benchmark is not built (or not written yet) is named and skipped.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROUNDS=11
BUILD="$ROOT/build/normal"
FLOORS="$ROOT/build/floors"
ONLY=""

while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) ROUNDS="$2"; shift 2 ;;
    --build) BUILD="$2"; shift 2 ;;
    --floors) FLOORS="$2"; shift 2 ;;
    --only) ONLY="$2"; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench_vs_floors: unknown argument $1" >&2; exit 2 ;;
  esac
done

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# The pairs: label | Brakmoor binary | Brakmoor benchmark | floor kind | floor case.
# sim_floor's stop_at_2:0 scans every creep and bullet for every tower (its worst case);
# render_floor's figure is the GL thread's mean CPU time per frame of its batched case of that
# many sprites (its cpu_mean column), as BM_RenderLikeFloor's CPU column is a mean too.
PAIRS=(
  "step 60/400/300|bench/battle_bench|BM_StepLikeFloor/1|sim|BM_Step/scale:1/stop_at_2:0"
  "step 240/1600/1200|bench/battle_bench|BM_StepLikeFloor/4|sim|BM_Step/scale:4/stop_at_2:0"
  "stress step (targets fixed)|bench/battle_bench|BM_CombatStressStep|sim|BM_Step/scale:1/stop_at_2:0"
  "render 1000 sprites|bench/engine_bench|BM_RenderLikeFloor/1000|render|1000"
  "render 5000 sprites|bench/engine_bench|BM_RenderLikeFloor/5000|render|5000"
)

# Microseconds of CPU per iteration of one Google Benchmark case, from its CSV line.
gbench_us() {
  local binary="$1" name="$2"
  "$binary" --benchmark_filter="^${name}\$" --benchmark_format=csv 2>/dev/null |
    awk -F, -v want="\"$name\"" '$1 == want {
      scale = ($5 == "ns") ? 0.001 : ($5 == "ms") ? 1000 : ($5 == "s") ? 1e6 : 1
      printf "%.3f\n", $4 * scale }'
}

has_benchmark() {
  local binary="$1" name="$2"
  [ -x "$binary" ] && "$binary" --benchmark_list_tests --benchmark_filter="^${name}\$" 2>/dev/null | grep -qx "$name"
}

# render_floor draws all its cases in one run, so one run per round serves every render pair.
render_floor_us() {
  local sprites="$1" round="$2" out="$WORK/render_floor.$2"
  [ -s "$out" ] || "$FLOORS/render_floor" >"$out" 2>/dev/null
  awk -v n="$sprites" '$1 == "batched" && $2 == n { printf "%.3f\n", $7 * 1000 }' "$out"
}

floor_us() {
  local kind="$1" case="$2" round="$3"
  if [ "$kind" = sim ]; then gbench_us "$FLOORS/sim_floor" "$case"; else render_floor_us "$case" "$round"; fi
}

floor_exists() {
  local kind="$1" case="$2"
  if [ "$kind" = sim ]; then has_benchmark "$FLOORS/sim_floor" "$case"; else [ -x "$FLOORS/render_floor" ]; fi
}

# min median max of the numbers on standard input.
summary() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "- - -"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.4g %.4g %.4g\n", v[1], m, v[NR] }'
}

active=()
for index in "${!PAIRS[@]}"; do
  IFS='|' read -r label binary name kind case <<<"${PAIRS[$index]}"
  if [ -n "$ONLY" ] && ! [[ "$label $name" =~ $ONLY ]]; then continue; fi
  if ! has_benchmark "$BUILD/$binary" "$name"; then
    echo "skipped: $label ($name is not in $BUILD/$binary)"
  elif ! floor_exists "$kind" "$case"; then
    echo "skipped: $label (floor $kind $case is not built in $FLOORS)"
  else
    active+=("$index")
  fi
done
[ ${#active[@]} -gt 0 ] || { echo "bench_vs_floors: no pair to run" >&2; exit 1; }

for ((round = 1; round <= ROUNDS; ++round)); do
  echo "round $round of $ROUNDS" >&2
  for index in "${active[@]}"; do
    IFS='|' read -r label binary name kind case <<<"${PAIRS[$index]}"
    ours="$(gbench_us "$BUILD/$binary" "$name")"
    floor="$(floor_us "$kind" "$case" "$round")"
    echo "$ours" >>"$WORK/ours.$index"
    echo "$floor" >>"$WORK/floor.$index"
    awk -v a="$ours" -v b="$floor" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$WORK/ratio.$index"
  done
done

printf '\n%d rounds, CPU time per step or frame in µs: min / median / max\n' "$ROUNDS"
printf '%-28s %-30s %-30s %s\n' "pair" "Brakmoor" "floor" "ratio"
for index in "${active[@]}"; do
  IFS='|' read -r label binary name kind case <<<"${PAIRS[$index]}"
  read -r omin omed omax < <(summary <"$WORK/ours.$index")
  read -r fmin fmed fmax < <(summary <"$WORK/floor.$index")
  read -r rmin rmed rmax < <(summary <"$WORK/ratio.$index")
  printf '%-28s %-30s %-30s %s\n' "$label" "$omed ($omin-$omax)" "$fmed ($fmin-$fmax)" "${rmed}x ($rmin-$rmax)"
done
