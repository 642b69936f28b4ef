# Plays one battle by autoplay without drawing and checks the run's JSON line: a decided
# result and some frames. Called with -DBRAKMOOR=<the game executable> -DLEVEL=<index>
# -DWORK=<folder>; the run saves into an empty save folder of its own there. Optional:
# -DPLAYER=basic|smart (the built-in player), -DMODE=hard, -DSEED=<n> (default 7) and
# -DRESULT=<regex> the result and stars must match (default any decided result).
if(NOT DEFINED SEED)
  set(SEED 7)
endif()
if(NOT DEFINED RESULT)
  set(RESULT "\"result\":\"(won|lost)\"")
endif()
set(flags)
if(MODE STREQUAL "hard")
  list(APPEND flags --hard)
endif()
file(REMOVE_RECURSE ${WORK}/autoplay-save)
execute_process(COMMAND ${BRAKMOOR} --level ${LEVEL} ${flags} --autoplay ${PLAYER} --headless --seed ${SEED}
                        --save-dir ${WORK}/autoplay-save
                OUTPUT_VARIABLE output RESULT_VARIABLE status TIMEOUT 100)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakmoor exited with ${status}:\n${output}")
endif()
string(REGEX MATCH "{\"level\":[^\n]*}" line "${output}")
if(NOT line)
  message(FATAL_ERROR "no JSON line in the output:\n${output}")
endif()
if(NOT line MATCHES "${RESULT}")
  message(FATAL_ERROR "the battle did not end as expected (${RESULT}): ${line}")
endif()
if(NOT line MATCHES "\"frames\":[1-9][0-9]*")
  message(FATAL_ERROR "no frames were played: ${line}")
endif()
message(STATUS "${line}")
