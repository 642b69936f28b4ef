# Records one autoplayed battle, replays it and checks that the replay reaches the same JSON
# line (but for the wall clock) with every state hash equal. -DBRAKMOOR=<game> -DWORK=<folder>.
# Each run starts from an empty save of its own, as the saved progress (gold, results) shapes
# a battle, and tests running side by side must not share one.
set(file ${WORK}/level0.replay)
foreach(home record-home replay-home)
  file(REMOVE_RECURSE ${WORK}/${home})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/record-home
                        ${BRAKMOOR} --level 0 --headless --seed 11 --record ${file}
                OUTPUT_VARIABLE recorded RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "recording exited with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/replay-home
                        ${BRAKMOOR} --headless --replay ${file}
                OUTPUT_VARIABLE replayed ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "replay exited with ${status}: ${log}")
endif()
foreach(run recorded replayed)
  string(REGEX MATCH "{\"level\":[^\n]*}" line "${${run}}")
  string(REGEX REPLACE ",\"wall_seconds\":[0-9.]+" "" ${run}_line "${line}")
endforeach()
if(NOT recorded_line OR NOT recorded_line STREQUAL replayed_line)
  message(FATAL_ERROR "replay ended differently:\n${recorded_line}\n${replayed_line}")
endif()
message(STATUS "${replayed_line}")
