# Records one autoplayed battle, replays it and checks that the replay reaches the same JSON
# line (but for the wall clock) with every state hash equal. -DBRAKMOOR=<game> -DWORK=<folder>.
set(file ${WORK}/level0.replay)
execute_process(COMMAND ${BRAKMOOR} --level 0 --headless --seed 11 --record ${file}
                OUTPUT_VARIABLE recorded RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "recording exited with ${status}")
endif()
execute_process(COMMAND ${BRAKMOOR} --headless --replay ${file}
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
