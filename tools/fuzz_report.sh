#!/usr/bin/env bash
# Runs every fuzz harness for a while, a few at a time, and prints one table row per harness:
# executions, executions per second, coverage (edges and features) and what it found.
# Builds nothing; it runs the harnesses of an existing sanitizer tree.
#   tools/fuzz_report.sh [SECONDS] [JOBS] [HARNESS...]     e.g. tools/fuzz_report.sh 300 6
# Each harness starts from its committed corpus (fuzz/corpus/<name>, only read) and writes what
# it adds and finds (crash-*, timeout-*, leak-*, oom-*) below <tree>/fuzz/report/<name>/.
# An input slower than 10 s counts as a hang. Environment: BRAKMOOR_FUZZ_TREE (default
# build/sanitize).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="${BRAKMOOR_FUZZ_TREE:-$root/build/sanitize}"
seconds="${1:-300}"
jobs="${2:-4}"
shift $(( $# < 2 ? $# : 2 ))
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for corpus in "$root"/fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    [ -x "$tree/fuzz/$name" ] && harnesses+=("$name")
  done
fi
[ ${#harnesses[@]} -gt 0 ] || { echo "fuzz_report: no harnesses in $tree/fuzz" >&2; exit 1; }

run() {
  local name="$1" work="$tree/fuzz/report/$1"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  "$tree/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$root/fuzz/corpus/$name" >"$work/log" 2>&1 || true
}
export -f run
export tree root seconds
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'

echo "| harness | execs | exec/s | coverage | features | corpus added | findings |"
echo "|---|---|---|---|---|---|---|"
for name in "${harnesses[@]}"; do
  work="$tree/fuzz/report/$name"
  final="$(grep -E '^#[0-9]+' "$work/log" | tail -1)"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$final")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$final")"
  added="$(find "$work/corpus" -type f | wc -l)"
  findings="$(cd "$work" && ls -d crash-* timeout-* leak-* oom-* slow-unit-* 2>/dev/null | tr "\n" " " || true)"
  echo "| $name | ${execs:-?} | ${rate:-?} | ${cov:-?} | ${ft:-?} | $added | ${findings:-none} |"
done
