#!/usr/bin/env bash
# Plays every level and mode by autoplay at the normal battle speed and at the fast one, over
# several seeds, and prints one table row per run pair: result, stars and lives at each speed.
# The fast button must not change a battle's outcome, so every row should read "same".
# Each run starts from an empty save in a folder of its own (--save-dir). A run the watchdog
# stopped reads "timeout". Builds nothing; it runs an existing binary.
#   tools/speed_outcomes.sh [SEEDS] [LEVELS] [FAST]     e.g. tools/speed_outcomes.sh "1 2" "0 1" 2.5
# Environment: BRAKMOOR_BIN (default build/normal/app/brakmoor), BRAKMOOR_DATA (default data),
#   BRAKMOOR_MAX_GAME_SECONDS (the game's own bound on each run when unset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/autoplay_runs.sh"
seeds="${1:-1 2 3 4 5 6 7 8 9 10}"
levels="${2:-0 1 2 3 4 5}"
fast="${3:-2.5}"
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT

# result/stars/lives of one run from a fresh save, "timeout" when the watchdog stopped it.
outcome() {
  local save="$saves/run" line result
  rm -rf "$save"
  line="$("$bin" --data "$data" "$@" --autoplay --headless --save-dir "$save" "${bound[@]}" 2>/dev/null \
          | grep '^{' | tail -1 || true)"
  result="$(field result <<<"$line")"
  case "$result" in
    won|lost) echo "$result/$(field stars <<<"$line")/$(field lives_left <<<"$line")" ;;
    timeout) echo timeout ;;
    *) echo "run failed: $* ${line:-no summary}" >&2; exit 1 ;;
  esac
}

printf '| level | mode | seed | 1x | %sx | |\n|---|---|---|---|---|---|\n' "$fast"
pairs=0 differ=0
for level in $levels; do
  for mode in normal hard; do
    flag=(); [ "$mode" = hard ] && flag=(--hard)
    for seed in $seeds; do
      normal="$(outcome --level "$level" "${flag[@]}" --seed "$seed" --speed 1)"
      quick="$(outcome --level "$level" "${flag[@]}" --seed "$seed" --speed "$fast")"
      verdict=same
      [ "$normal" = "$quick" ] || { verdict=DIFFERS; differ=$((differ + 1)); }
      pairs=$((pairs + 1))
      printf '| %d | %s | %d | %s | %s | %s |\n' "$level" "$mode" "$seed" "$normal" "$quick" "$verdict"
    done
  done
done
echo
echo "$differ of $pairs run pairs end differently (result/stars/lives)."
