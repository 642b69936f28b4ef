# A campaign run of the built-in player recorded and replayed: the file holds a campaign line, the
# pinned wall clock and each battle's hashes; the replay reaches every hash. A file with one hash
# changed fails. The runs stop after the first battles (--frames) to stay short.
# -DBRAKMOOR=<game> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(frames 30000)
execute_process(COMMAND ${BRAKMOOR} --autoplay --headless --seed 5 --frames ${frames} --record ${WORK}/campaign.replay
                OUTPUT_VARIABLE recorded ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the recording exited with ${status}:\n${log}")
endif()
file(READ ${WORK}/campaign.replay text)
if(NOT text MATCHES "^brakmoor-replay 4\nseed 5\ncampaign\nclock [1-9][0-9]*\n" OR NOT text MATCHES "\nbattle 1\nhash ")
  message(FATAL_ERROR "not a campaign recording of two battles at least:\n${text}")
endif()

execute_process(COMMAND ${BRAKMOOR} --headless --frames ${frames} --replay ${WORK}/campaign.replay
                OUTPUT_VARIABLE replayed ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT log MATCHES "replay checked [1-9][0-9]* state hashes, 0 differ")
  message(FATAL_ERROR "the replay exited with ${status}:\n${log}")
endif()
string(REGEX REPLACE ",\"wall_seconds\":[0-9.]+" "" recorded "${recorded}")
string(REGEX REPLACE ",\"wall_seconds\":[0-9.]+" "" replayed "${replayed}")
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the replay told another story:\n${recorded}\n---\n${replayed}")
endif()

string(REGEX REPLACE "\nbattle 1\nhash ([0-9]+) [0-9]+\n" "\nbattle 1\nhash \\1 12345\n" changed "${text}")
file(WRITE ${WORK}/changed.replay "${changed}")
execute_process(COMMAND ${BRAKMOOR} --headless --frames ${frames} --replay ${WORK}/changed.replay
                OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 1 OR NOT log MATCHES "battle 1 differs first")
  message(FATAL_ERROR "a changed hash was not found (exit ${status}):\n${log}")
endif()
