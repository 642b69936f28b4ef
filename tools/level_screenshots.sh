#!/usr/bin/env bash
# Plays each level of island 1 (or the LEVELS given) offscreen with the autoplay for a while and keeps one picture
# per level: OUTDIR/level<N>.png (half size), printing each path with "picture" or "timeout"
# (the watchdog stopped the run) and the count of timeouts. Builds nothing; it runs an existing binary.
# Autoplayed runs start from a fresh save in a temporary folder, never the player's.
#   tools/level_screenshots.sh OUTDIR [FRAMES] [LEVELS]   e.g. tools/level_screenshots.sh docs/screenshots 3600 "6 11"
# Environment: BRAKMOOR_BIN (default build/normal/app/brakmoor), BRAKMOOR_DATA (default data),
#   BRAKMOOR_MAX_GAME_SECONDS (the game's own bound on each run when unset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/autoplay_runs.sh"
out="${1:?usage: tools/level_screenshots.sh OUTDIR [FRAMES] [LEVELS]}"
frames="${2:-3600}"
levels="${3:-0 1 2 3 4 5}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
timeouts=0
for level in $levels; do
  status=0
  "$bin" --data "$data" --level "$level" --autoplay --seed 1 --frames "$frames" "${bound[@]}" --screenshot "$work/$level" >/dev/null 2>&1 || status=$?
  # A run the watchdog stopped leaves no picture; it is counted and the others go on.
  if [ "$status" = 3 ]; then
    timeouts=$((timeouts + 1))
    printf '%s\ttimeout\n' "$out/level$level.png"
    continue
  fi
  [ "$status" = 0 ] || { echo "level $level: the run failed ($status)" >&2; exit 1; }
  # Half size and 256 colours keep the committed pictures small (ImageMagick); without it, the full picture.
  if command -v convert >/dev/null; then
    convert "$work/$level/end.png" -resize 50% -colors 256 -strip "PNG8:$out/level$level.png"
  else
    cp "$work/$level/end.png" "$out/level$level.png"
  fi
  printf '%s\tpicture\n' "$out/level$level.png"
done
echo "timeouts: $timeouts"

