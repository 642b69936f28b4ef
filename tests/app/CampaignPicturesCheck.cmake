# The campaign played unseen with --screenshot for its first 20000 frames (title, map and its
# windows, the first two levels, the first tutorials): a picture of every kind of screen it
# passes, each a whole drawn frame, not an empty file. -DBRAKMOOR=<game> -DWORK=<folder>
# -DSECONDS=<limit of the run>.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${BRAKMOOR} --autoplay --headless --seed 7 --frames 20000 --screenshot ${WORK}/shots
                        --save-dir ${WORK}/save
                OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT ${SECONDS})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakmoor exited with ${status}:\n${output}")
endif()
string(REGEX MATCH "{\"campaign\":\"stopped\"[^\n]*}" final "${output}")
if(NOT final)
  message(FATAL_ERROR "the campaign did not go on to the end of its frames:\n${output}")
endif()
foreach(picture title settings credits wiki_units map_0_normal island_0_normal loading_0_normal battle_0_normal
                result_0_normal map_1_normal tutorial_level0_build tutorial_map_quest_1)
  set(file ${WORK}/shots/${picture}.png)
  if(NOT EXISTS ${file})
    file(GLOB written RELATIVE ${WORK}/shots ${WORK}/shots/*.png)
    message(FATAL_ERROR "no picture ${picture}.png; written: ${written}")
  endif()
  file(SIZE ${file} bytes)
  # A drawn 1366 x 768 frame of the game (the plain loading screen too) takes over 10 kB as a
  # PNG; a blank one a few hundred bytes.
  if(bytes LESS 10000)
    message(FATAL_ERROR "${picture}.png holds ${bytes} bytes: no drawn frame")
  endif()
endforeach()
message(STATUS "${final}")
