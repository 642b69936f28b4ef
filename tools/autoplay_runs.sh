#!/usr/bin/env bash
# Shared set-up of the tool scripts that play battles with an existing binary. Sourced after
# `root` is set, not run. Defines:
#   bin, data   the game and its content (BRAKMOOR_BIN, BRAKMOOR_DATA override them)
#   bound       the watchdog flags for each run (BRAKMOOR_MAX_GAME_SECONDS; the game's own
#               bound when unset)
#   field NAME  reads one field of a run's JSON line from standard input
# and runs headless unless a video driver is set. Stops with a message when there is no binary.
bin="${BRAKMOOR_BIN:-$root/build/normal/app/brakmoor}"
data="${BRAKMOOR_DATA:-$root/data}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bound=(); [ -n "${BRAKMOOR_MAX_GAME_SECONDS:-}" ] && bound=(--max-game-seconds "$BRAKMOOR_MAX_GAME_SECONDS")
[ -x "$bin" ] || { echo "no binary at $bin (set BRAKMOOR_BIN)" >&2; exit 1; }

field() { sed -n "s/.*\"$1\":\"\{0,1\}\([^,\"}]*\).*/\1/p"; }
