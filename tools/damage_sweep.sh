#!/usr/bin/env bash
# Damage sweep: copies data/, breaks one file under ini/ or lang/ at a time in each way that
# data_damage knows, plays an autoplayed headless battle on every copy and sorts the runs:
#   unchanged  the battle ended exactly as on the undamaged data and nothing named the file
#   named      a log line (one the undamaged run does not print) named the damaged file
#   silent     the outcome changed and no line named the file
#   abort      a sanitizer report, a crash or an exit by signal
#   no-end     no end within the time limit, or the game's own watchdog stopped it
# Builds nothing; it runs existing binaries.
#
#   tools/damage_sweep.sh [options] [LEVEL:FILE:KIND ...]
#
# Without cases it sweeps every file that a battle reads, in every kind; which files a battle
# reads is found by tracing the undamaged battle of every level with strace (without strace,
# every file of ini/ and lang/ is played on level 0 and on its own level for maps). A file
# goes to the first level that reads it.
#   --bin PATH      the game (default build/sanitize/app/brakmoor when built, else build/normal)
#   --damage PATH   data_damage (default: tools/data_damage of the game's build tree)
#   --jobs N        runs in parallel (default 4)
#   --timeout S     seconds a run may take (default 120)
#   --out DIR       keep the copies' logs there (default: a temporary folder, removed)
#   --sample        the small fixed sample that ./test runs
# Exit status: 0 when no run aborted, failed to end or changed silently; 1 otherwise; 2 when
# the tool cannot run (no binary, or the undamaged battle itself does not end well).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
self="$root/tools/damage_sweep.sh"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Sanitizer reports end the process with a signal, so they cannot pass for a clean exit.
# clang-14's leak checker can crash at exit on the dynamic TLS of a loaded GL driver; without
# the __tls_get_addr interception it scans that memory as static TLS.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:abort_on_error=1}"

# One file of each group in the ways that broke battles before: a level map, a creep, a
# tower, a bullet, the tower catalogue, the database, the level catalogue, the battle
# parameters, a battle window and the language table.
sample_cases=(
  0:ini/maps/map0.xml:truncate-half
  0:ini/maps/map0.xml:float-inf
  0:ini/units/grunt.xml:int-below
  0:ini/units/towers/scorp1.xml:float-inf
  0:ini/units/bullets/scorp_arrow.xml:int-empty
  0:ini/towers.xml:int-above
  0:ini/database.xml:garbage
  0:ini/database.xml:int-above
  0:ini/levels.xml:int-above
  0:ini/gameparams.xml:int-below
  0:ini/gamescene/menucreatetower.xml:truncate-half
  0:lang/lang.xml:garbage
)

# ---- one run (the parallel workers call the script again with --one) ----

# run_battle DATA LEVEL LOG [TRACE]: plays the battle on DATA with a save folder of its own,
# under strace into TRACE when given; the exit status of the game (124: the time limit).
run_battle() {
  local data="$1" level="$2" log="$3" trace="${4:-}" home status=0
  home="$(mktemp -d "$SWEEP_WORK/home.XXXXXX")"
  local save=() tracer=() limit=()
  [ "$SWEEP_SAVE_DIR_FLAG" = 1 ] && save=(--save-dir "$home/save")
  [ "$SWEEP_GAME_SECONDS_FLAG" = 1 ] && limit=(--max-game-seconds "$SWEEP_GAME_SECONDS")
  local asan="$ASAN_OPTIONS"
  # The leak checker cannot work under ptrace; the untraced runs still check for leaks.
  [ -n "$trace" ] && tracer=(strace -f -qq -e trace=openat -o "$trace") && asan="$asan:detect_leaks=0"
  # The braces keep the shell's own note of a killed game ("Aborted") out of the report.
  { ASAN_OPTIONS="$asan" HOME="$home" XDG_DATA_HOME="$home/share" BRAKMOOR_DATA_DIR="$data" \
    timeout -k 5 "$SWEEP_TIMEOUT" "${tracer[@]}" "$SWEEP_BIN" --data "$data" --level "$level" --autoplay \
    --headless --seed 1 "${save[@]}" "${limit[@]}" >"$log" 2>&1 </dev/null || status=$?; } 2>/dev/null
  rm -rf "$home"
  return "$status"
}

# The outcome of a run: its JSON summary without the wall-clock time.
outcome() { grep '^{' "$1" | tail -1 | sed 's/,"wall_seconds":[^,}]*//'; }

# classify LOG STATUS LEVEL FILE: prints the class of a damaged run.
classify() {
  local log="$1" status="$2" level="$3" file="$4" base="$SWEEP_WORK/base/$3"
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$log"; then
    echo abort
  elif [ "$status" = 124 ] || [ "$status" = 137 ] || [ "$status" = 3 ] || [[ "$(outcome "$log")" == *'"result":"timeout"'* ]]; then
    echo no-end
  elif [ "$status" -ge 128 ]; then
    echo abort
  elif [ -n "$(grep -F "$file" "$log" | grep -vxF -f "$base.log")" ]; then
    echo named
  elif [ "$status" = "$(cat "$base.status")" ] && [ "$(outcome "$log")" = "$(outcome "$base.log")" ]; then
    echo unchanged
  else
    echo silent
  fi
}

# One damaged copy: LEVEL FILE KIND; writes "LEVEL FILE KIND CLASS" to the results.
run_one() {
  local level="$1" file="$2" kind="$3" id run status=0 class
  id="$(echo "$level-$file-$kind" | tr '/' '_')"
  run="$SWEEP_WORK/runs/$id"
  mkdir -p "$run"
  cp -r "$SWEEP_WORK/data" "$run/data"
  "$SWEEP_DAMAGE" "$kind" "$run/data/$file" || status=$?
  if [ "$status" = 1 ]; then
    class=none
  elif [ "$status" != 0 ]; then
    class=tool-error
  else
    status=0
    run_battle "$run/data" "$level" "$run/log" || status=$?
    class="$(classify "$run/log" "$status" "$level" "$file")"
  fi
  rm -rf "$run/data"
  echo "$level $file $kind $class" >"$SWEEP_WORK/results/$id"
}

if [ "${1:-}" = --one ]; then
  run_one "$2" "$3" "$4"
  exit 0
fi

# ---- the sweep ----

# The whole sweep is one function, so that bash has read all of it before it starts: the
# script may change on disk (a rebase, an edit) while a long sweep runs.
sweep() {

  bin="" damage="" jobs=4 timeout_seconds=120 out="" sample=0 cases=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --bin) bin="$2"; shift 2 ;;
      --damage) damage="$2"; shift 2 ;;
      --jobs) jobs="$2"; shift 2 ;;
      --timeout) timeout_seconds="$2"; shift 2 ;;
      --out) out="$2"; shift 2 ;;
      --sample) sample=1; shift ;;
      -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
      -*) echo "damage_sweep: unknown option $1" >&2; exit 2 ;;
      *) cases+=("$1"); shift ;;
    esac
  done
  if [ -z "$bin" ]; then
    bin="$root/build/sanitize/app/brakmoor"
    [ -x "$bin" ] || bin="$root/build/normal/app/brakmoor"
  fi
  [ -n "$damage" ] || damage="$(dirname "$(dirname "$bin")")/tools/data_damage"
  for tool in "$bin" "$damage"; do
    [ -x "$tool" ] || { echo "damage_sweep: no program at $tool" >&2; exit 2; }
  done
  [ "$sample" = 1 ] && cases=("${sample_cases[@]}")

  if [ -n "$out" ]; then
    rm -rf "$out"
    mkdir -p "$out"
    work="$(cd "$out" && pwd)"
  else
    work="$(mktemp -d "${TMPDIR:-/tmp}/damage_sweep.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
  fi
  mkdir -p "$work/base" "$work/runs" "$work/results"
  cp -r "$root/data" "$work/data"
  export SWEEP_WORK="$work" SWEEP_BIN="$bin" SWEEP_DAMAGE="$damage" SWEEP_TIMEOUT="$timeout_seconds"
  # A game without --save-dir keeps its saves apart by the private HOME alone; one with a game
  # clock watchdog stops a battle that has run for half an hour of game time (the longest level
  # lasts a few minutes) long before the wall-clock limit.
  usage="$("$bin" --help 2>&1 || true)"
  SWEEP_SAVE_DIR_FLAG=0 SWEEP_GAME_SECONDS_FLAG=0 SWEEP_GAME_SECONDS=1800
  grep -q -- --save-dir <<<"$usage" && SWEEP_SAVE_DIR_FLAG=1
  grep -q -- --max-game-seconds <<<"$usage" && SWEEP_GAME_SECONDS_FLAG=1
  export SWEEP_SAVE_DIR_FLAG SWEEP_GAME_SECONDS_FLAG SWEEP_GAME_SECONDS

  levels=()
  for map in "$work"/data/ini/maps/map*.xml; do
    n="${map##*/map}"
    levels+=("${n%.xml}")
  done
  mapfile -t levels < <(printf '%s\n' "${levels[@]}" | sort -n)

  # base_run LEVEL [TRACE]: the undamaged battle, traced into TRACE when given.
  base_run() {
    local level="$1" status=0
    run_battle "$work/data" "$level" "$work/base/$level.log" "${2:-}" || status=$?
    echo "$status" >"$work/base/$level.status"
    if [ "$status" != 0 ] || ! [[ "$(outcome "$work/base/$level.log")" =~ \"result\":\"(won|lost)\" ]]; then
      echo "damage_sweep: the undamaged battle of level $level does not end well (status $status):" >&2
      tail -5 "$work/base/$level.log" >&2
      exit 2
    fi
  }

  data_files() { (cd "$work/data" && find ini lang -type f | sort); }

  if [ ${#cases[@]} -eq 0 ]; then
    # Which level reads which file first.
    declare -A first_level=()
    traced=0
    command -v strace >/dev/null && traced=1
    for level in "${levels[@]}"; do
      if [ "$traced" = 1 ]; then
        base_run "$level" "$work/base/$level.trace"
        while read -r file; do
          [ -n "${first_level[$file]:-}" ] || first_level[$file]="$level"
        done < <(grep -v ' = -1 ' "$work/base/$level.trace" | grep -o "\"$work/data/[^\"]*\"" |
                 sed "s|^\"$work/data/||; s|\"\$||" | grep -E '^(ini|lang)/' | sort -u)
      else
        base_run "$level"
      fi
    done
    unread=()
    while read -r file; do
      level="${first_level[$file]:-}"
      if [ "$traced" = 0 ]; then
        level=0
        [[ "$file" =~ ^ini/maps/map([0-9]+)\.xml$ ]] && level="${BASH_REMATCH[1]}"
      fi
      if [ -z "$level" ]; then
        unread+=("$file")
        continue
      fi
      while read -r kind; do cases+=("$level:$file:$kind"); done < <("$damage" --kinds)
    done < <(data_files)
  else
    for level in $(printf '%s\n' "${cases[@]}" | cut -d: -f1 | sort -un); do base_run "$level"; done
    unread=()
  fi

  echo "damage_sweep: ${#cases[@]} runs of $bin, $jobs at a time" >&2
  printf '%s\n' "${cases[@]}" | tr ':' ' ' | xargs -P "$jobs" -n 3 "$self" --one

  # ---- the report ----

  results="$work/all"
  cat "$work"/results/* | sort -k2,2 -k3,3 >"$results"
  mapfile -t kinds < <("$damage" --kinds)
  classes=(unchanged named silent abort no-end)

  echo
  echo "## Per file (= unchanged, named, SILENT, ABORT, NO-END; - nothing to damage)"
  printf '| file | level |'; printf ' %s |' "${kinds[@]}"; echo
  printf '|---|---|'; printf -- '---|%.0s' "${kinds[@]}"; echo
  for file in $(cut -d' ' -f2 "$results" | uniq); do
    printf '| %s | %s |' "$file" "$(awk -v f="$file" '$2 == f { print $1; exit }' "$results")"
    for kind in "${kinds[@]}"; do
      class="$(awk -v f="$file" -v k="$kind" '$2 == f && $3 == k { print $4 }' "$results")"
      case "$class" in
        unchanged) cell="=" ;; named) cell=named ;; none) cell="-" ;; "") cell=" " ;;
        *) cell="$(tr a-z A-Z <<<"$class")" ;;
      esac
      printf ' %s |' "$cell"
    done
    echo
  done

  # table TITLE BY: counts of every class by damage kind (BY = kind) or by folder (BY = folder).
  table() {
    echo
    echo "## $1"
    printf '| %s |' "$2"; printf ' %s |' "${classes[@]}"; echo
    printf '|---|'; printf -- '---|%.0s' "${classes[@]}"; echo
    awk -v by="$2" -v classes="${classes[*]}" -v kinds="${kinds[*]}" '
      {
        key = $3
        if (by == "folder") { key = $2; sub(/\/[^\/]*$/, "", key) }
        if (!(key in seen)) { seen[key] = 1; order[n++] = key }
        count[key, $4]++; total[$4]++
      }
      END {
        split(classes, c, " ")
        # Kinds in sweep order, folders in file order.
        if (by == "kind") { n = 0; m = split(kinds, k, " "); for (i = 1; i <= m; i++) if (k[i] in seen) order[n++] = k[i] }
        for (i = 0; i < n; i++) {
          printf "| %s |", order[i]
          for (j = 1; j in c; j++) printf " %d |", count[order[i], c[j]]
          print ""
        }
        printf "| all |"
        for (j = 1; j in c; j++) printf " %d |", total[c[j]]
        print ""
      }' "$results"
  }
  table "Runs by damage kind" kind
  table "Runs by folder" folder

  [ ${#unread[@]} -gt 0 ] && { echo; echo "Not read by any battle: ${unread[*]}"; }

  bad="$(awk '$4 == "silent" || $4 == "abort" || $4 == "no-end" || $4 == "tool-error"' "$results")"
  if [ -n "$bad" ]; then
    echo
    echo "## Runs to look at"
    while read -r level file kind class; do
      id="$(echo "$level-$file-$kind" | tr '/' '_')"
      reason="$(grep -m1 -E 'ERROR: |runtime error:|SUMMARY:' "$work/runs/$id/log" 2>/dev/null || true)"
      echo "- $class: level $level, $file, $kind${reason:+: $reason}"
    done <<<"$bad"
    [ -n "$out" ] && echo "(logs in $work/runs/)"
    exit 1
  fi
  exit 0
}

sweep "$@"
