# What the game says and how it exits for command lines that cannot run, and for runs that stop
# before their battle is decided. -DBRAKMOOR=<game> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)

# expect(<exit status> <pattern of the output and log> <arguments>...)
function(expect status pattern)
  execute_process(COMMAND ${BRAKMOOR} ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE actual
                  TIMEOUT 100)
  if(NOT actual STREQUAL status)
    message(FATAL_ERROR "brakmoor ${ARGN}: exit ${actual}, not ${status}\n${output}${log}")
  endif()
  if(NOT "${output}${log}" MATCHES "${pattern}")
    message(FATAL_ERROR "brakmoor ${ARGN}: no '${pattern}' in\n${output}${log}")
  endif()
endfunction()

expect(0 "usage: brakmoor" --help)
expect(2 "--headless needs --autoplay, --frames N or --replay FILE" --headless)
expect(2 "--headless needs" --headless --level 1 --hard)
expect(2 "--max-game-seconds needs at least 1" --autoplay --max-game-seconds 0)

# Levels that do not exist, from the command line and from a replay.
expect(2 "level 99 does not exist: no ini/maps/map99.xml in " --level 99 --autoplay --headless)
file(WRITE ${WORK}/far.replay "brakmoor-replay 1\nseed 1\nlevel 999 normal\n")
expect(2 "level 999 does not exist: no ini/maps/map999.xml" --headless --replay ${WORK}/far.replay)

# Maps the battle cannot be played on: one that does not parse, one without waves, one without
# the hard mode's waves.
file(WRITE ${WORK}/maps/ini/maps/map0.xml "<map><routes><route>")
file(WRITE ${WORK}/maps/ini/maps/map1.xml "<map><routes/><waves/></map>")
file(WRITE ${WORK}/maps/ini/maps/map2.xml "<map><routes/><waves><wave name='grunt' count='1'/></waves></map>")
expect(2 "level 0: map file [^\n]*/maps/ini/maps/map0.xml does not parse" --data ${WORK}/maps --level 0 --autoplay --headless)
expect(2 "level 1: map file [^\n]*/map1.xml has no <waves> waves" --data ${WORK}/maps --level 1 --autoplay --headless)
expect(2 "level 2: map file [^\n]*/map2.xml has no <waves_hard> waves" --data ${WORK}/maps --level 2 --hard --autoplay)

# Content roots that are missing or empty.
expect(2 "resource folder ${WORK}/gone does not exist" --data ${WORK}/gone --autoplay --headless)
set(ENV{BRAKMOOR_CONTENT_DIR} ${WORK}/empty)
expect(2 "resource folder ${WORK}/empty is empty" --autoplay --headless)
unset(ENV{BRAKMOOR_CONTENT_DIR})

# The watchdog: headless, and drawn offscreen.
expect(3 "\"result\":\"timeout\"" --level 0 --autoplay --headless --seed 7 --max-game-seconds 3)
expect(3 "\"result\":\"timeout\"" --level 0 --autoplay --headless --seed 7 --max-game-seconds 3 --screenshot ${WORK}/shots)

# A run stopped by --frames reports how far the battle got.
expect(0 "\"result\":\"none\".*\"waves\":[1-9].*\"creeps_killed\":[1-9].*\"silver_earned\":[1-9].*\"towers_built\":[1-9]"
       --level 0 --autoplay --headless --seed 7 --frames 1500)

# A recording of a window nobody plays: the replay, at the recorded frame size, checks its
# hashes and, as no wave is ever called, is ended by the watchdog.
expect(0 "\"frames\":120" --level 0 --record ${WORK}/nobody.replay --frames 120 --seed 4)
file(STRINGS ${WORK}/nobody.replay size REGEX "^size ")
if(NOT size MATCHES "^size [1-9][0-9]* [1-9][0-9]*$")
  message(FATAL_ERROR "the recording names no frame size: '${size}'")
endif()
file(STRINGS ${WORK}/nobody.replay hashes REGEX "^hash ")
list(LENGTH hashes count)
expect(3 "replay checked ${count} state hashes, 0 differ" --headless --replay ${WORK}/nobody.replay --max-game-seconds 20)

# Without a first screen nothing could end the run: it stops at once with status 1.
file(WRITE ${WORK}/no-title/ini/titlescene/layer_short.xml "<title")
expect(1 "GameApplication: no first scene to run" --data ${WORK}/no-title --autoplay --headless)
