#!/usr/bin/env bash
# Plays levels in both modes with each built-in player over several seeds and prints one table row
# per level, mode and player: wins, average stars, 3-star runs, average lives left, the largest
# share of the lives lost over all its runs that one wave took (wave n of every seed counted
# together; "-" when no run lost a life), and the runs the watchdog stopped ("timeout").
# Builds nothing; it runs an existing binary, up to 4 runs at a time. Each run starts from a fresh
# save in a temporary folder of its own, so results do not depend on earlier runs or the player's
# save.
#   tools/balance_report.sh [SEEDS] [LEVELS] [PLAYERS]   e.g. tools/balance_report.sh "1 2 3 4" "0 1" smart
# Defaults: seeds 1-10, levels 0-5 (island 1), players "basic smart".
# Environment: BRAKMOOR_BIN (default build/normal/app/brakmoor), BRAKMOOR_DATA (default data),
#   BRAKMOOR_MAX_GAME_SECONDS (the game's own bound on each run when unset),
#   BALANCE_JOBS (runs at a time, default 4), BALANCE_VERBOSE=1 also prints each run's JSON line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/autoplay_runs.sh"
seeds="${1:-1 2 3 4 5 6 7 8 9 10}"
levels="${2:-0 1 2 3 4 5}"
players="${3:-basic smart}"
runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT

# One run: writes "level mode player seed result stars lives lost-by-wave" to its own file.
play() {
  local level="$1" mode="$2" player="$3" seed="$4" flag=() line status=0
  [ "$mode" = hard ] && flag=(--hard)
  line="$("$bin" --data "$data" --level "$level" "${flag[@]}" --autoplay "$player" --headless --seed "$seed" \
          "${bound[@]}" 2>/dev/null | grep '^{' | tail -1)" || status=$?
  [ "${BALANCE_VERBOSE:-0}" = 1 ] && echo "$line" >&2
  local result; result="$(field result <<<"$line")"
  # A battle the watchdog stopped counts as a timeout and the table goes on; any other failure
  # (a level that cannot be played) stops it.
  if [ "$result" != timeout ] && [ "$status" != 0 ]; then
    echo "level $level $mode $player seed $seed: the run failed ($status)" >&2
    return 1
  fi
  echo "$level $mode $player $seed ${result:-none} $(field stars <<<"$line") $(field lives_left <<<"$line")" \
       "$(field lives_lost_by_wave <<<"$line")" \
       >"$runs/$level-$mode-$player-$seed"
}
export -f play field
export bin data runs BALANCE_VERBOSE
export BOUND="${bound[*]:-}"

for level in $levels; do for mode in normal hard; do for player in $players; do for seed in $seeds; do
  echo "$level $mode $player $seed"
done; done; done; done |
  xargs -P "${BALANCE_JOBS:-4}" -L 1 bash -c 'bound=($BOUND); play "$@"' _

printf '| level | mode | player | seeds | wins | avg stars | 3-star runs | avg lives | most lost in one wave | timeouts |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
for level in $levels; do for mode in normal hard; do for player in $players; do
  cat "$runs/$level-$mode-$player-"* | awk -v lv="$level" -v m="$mode" -v p="$player" '
    { runs++
      if ($5 == "timeout") { timeouts++; next }
      ended++; if ($5 == "won") wins++
      stars += $6; if ($6 == 3) three++; lives += $7
      n = split($8, byWave, "/"); for (w = 1; w <= n; w++) { lostIn[w] += byWave[w]; lost += byWave[w] } }
    END { d = ended > 0 ? ended : 1
          for (w in lostIn) if (lostIn[w] > most) most = lostIn[w]
          printf "| %d | %s | %s | %d | %d | %.2f | %d | %.1f | %s | %d |\n", lv, m, p, runs, wins, stars / d,
                 three, lives / d, (lost > 0 ? sprintf("%.2f", most / lost) : "-"), timeouts }'
done; done; done
