# Plays one battle by autoplay without drawing and checks the run's JSON line: a decided
# result and some frames. Called with -DBRAKMOOR=<the game executable> -DLEVEL=<index>
# -DWORK=<folder>; the run saves into an empty save folder of its own there.
file(REMOVE_RECURSE ${WORK}/autoplay-save)
execute_process(COMMAND ${BRAKMOOR} --level ${LEVEL} --autoplay --headless --seed 7 --save-dir ${WORK}/autoplay-save
                OUTPUT_VARIABLE output RESULT_VARIABLE status TIMEOUT 100)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakmoor exited with ${status}:\n${output}")
endif()
string(REGEX MATCH "{\"level\":[^\n]*}" line "${output}")
if(NOT line)
  message(FATAL_ERROR "no JSON line in the output:\n${output}")
endif()
if(NOT line MATCHES "\"result\":\"(won|lost)\"")
  message(FATAL_ERROR "the battle did not end: ${line}")
endif()
if(NOT line MATCHES "\"frames\":[1-9][0-9]*")
  message(FATAL_ERROR "no frames were played: ${line}")
endif()
message(STATUS "${line}")
