#!/usr/bin/env bash
# Plays every level of island 1 in both modes with the autoplay over several seeds and
# prints one table row per level and mode: wins, average stars, average lives left, and the runs
# the watchdog stopped ("timeout").
# Builds nothing; it runs an existing binary. Each autoplayed run starts from a fresh save in a
# temporary folder of its own, so results do not depend on earlier runs or the player's save.
#   tools/balance_report.sh [SEEDS] [LEVELS]      e.g. tools/balance_report.sh "1 2 3 4" "0 1"
# Environment: BRAKMOOR_BIN (default build/normal/app/brakmoor), BRAKMOOR_DATA (default data),
#   BRAKMOOR_MAX_GAME_SECONDS (the game's own bound on each run when unset),
#   BALANCE_VERBOSE=1 also prints each run's JSON line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/autoplay_runs.sh"
seeds="${1:-1 2 3 4 5 6 7 8}"
levels="${2:-0 1 2 3 4 5}"

printf '| level | mode | seeds | wins | avg stars | 3-star runs | avg lives | timeouts |\n|---|---|---|---|---|---|---|---|\n'
for level in $levels; do
  for mode in normal hard; do
    flag=(); [ "$mode" = hard ] && flag=(--hard)
    runs=0 wins=0 stars=0 three=0 lives=0 timeouts=0
    for seed in $seeds; do
      status=0
      line="$("$bin" --data "$data" --level "$level" "${flag[@]}" --autoplay --headless --seed "$seed" "${bound[@]}" 2>/dev/null | grep '^{' | tail -1)" || status=$?
      [ "${BALANCE_VERBOSE:-0}" = 1 ] && echo "$line" >&2
      runs=$((runs + 1))
      result="$(field result <<<"$line")"
      # A battle the watchdog stopped counts as a timeout and the table goes on; any other
      # failure (a level that cannot be played) stops it.
      if [ "$result" = timeout ]; then timeouts=$((timeouts + 1)); continue; fi
      if [ "$status" != 0 ]; then echo "level $level $mode seed $seed: the run failed ($status)" >&2; exit 1; fi
      [ "$result" = won ] && wins=$((wins + 1))
      s="$(field stars <<<"$line")"; s="${s:-0}"
      stars=$((stars + s)); [ "$s" = 3 ] && three=$((three + 1))
      l="$(field lives_left <<<"$line")"; lives=$((lives + ${l:-0}))
    done
    # Averages are over the runs that ended.
    awk -v lv="$level" -v m="$mode" -v r="$runs" -v w="$wins" -v s="$stars" -v t="$three" -v l="$lives" -v o="$timeouts" \
      'BEGIN { e = r - o; d = e > 0 ? e : 1
               printf "| %d | %s | %d | %d | %.2f | %d | %.1f | %d |\n", lv, m, r, w, s / d, t, l / d, o }'
  done
done
