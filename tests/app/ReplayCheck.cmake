# Records one autoplayed battle, replays it and checks that the replay reaches the same JSON
# line (but for the wall clock) with every state hash equal. -DBRAKMOOR=<game> -DWORK=<folder>,
# optionally -DUSED_LEVELS=<level;...>: those levels are won into the save first and the
# recording is made on it; the replay runs without it (on the save the file carries), as on
# another machine. The saved progress (gold, results, upgrades) shapes a battle.
# Optionally -DLEVEL=<index> (0), -DMODE=hard, -DSEED=<n> (11) for the recorded battle and
# -DSPEED=<rate> for the replay: its frame count and simulated seconds are then not compared.
if(NOT DEFINED LEVEL)
  set(LEVEL 0)
endif()
if(NOT DEFINED SEED)
  set(SEED 11)
endif()
if(NOT DEFINED SPEED)
  set(SPEED 1)
endif()
set(mode_flag)
if(MODE STREQUAL "hard")
  set(mode_flag --hard)
endif()
set(file ${WORK}/level${LEVEL}.replay)
set(save ${WORK}/save)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game output_variable)
  execute_process(COMMAND ${BRAKMOOR} ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status
                  TIMEOUT 100)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "brakmoor ${ARGN} exited with ${status}:\n${log}")
  endif()
  string(REGEX MATCH "{\"level\":[^\n]*}" line "${output}")
  string(REGEX REPLACE ",\"wall_seconds\":[0-9.]+" "" line "${line}")
  if(NOT SPEED EQUAL 1)
    string(REGEX REPLACE ",\"frames\":[0-9]+,\"simulated_seconds\":[0-9.]+" "" line "${line}")
  endif()
  set(${output_variable} "${line}" PARENT_SCOPE)
endfunction()

set(record_save)
if(USED_LEVELS)
  foreach(level ${USED_LEVELS})
    run_game(ignored --level ${level} --autoplay --headless --seed 3 --save-dir ${save})
  endforeach()
  set(record_save --save-dir ${save})
endif()
run_game(recorded_line --level ${LEVEL} ${mode_flag} --autoplay --headless --seed ${SEED} --record ${file} ${record_save})
run_game(replayed_line --headless --replay ${file} --speed ${SPEED})
if(NOT recorded_line OR NOT recorded_line STREQUAL replayed_line)
  message(FATAL_ERROR "replay ended differently:\n${recorded_line}\n${replayed_line}")
endif()
message(STATUS "${replayed_line}")
