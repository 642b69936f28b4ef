# The whole campaign played unattended through its screens: title, map (its settings and credits
# windows opened and closed once), islands 1, 2 and 3 and their eighteen levels in normal mode, then in hard mode. Every normal battle is won, the run ends with the
# final line "done", the stars of normal mode are all earned and every tutorial met is passed by
# a tap on its target. -DBRAKMOOR=<game> -DWORK=<folder>
# -DSECONDS=<limit of the run>.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${BRAKMOOR} --autoplay --headless --seed 7 --save-dir ${WORK}/save
                OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT ${SECONDS})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakmoor exited with ${status}:\n${output}")
endif()
foreach(level RANGE 17)
  if(NOT output MATCHES "{\"level\":${level},\"mode\":\"normal\",\"result\":\"won\"")
    message(FATAL_ERROR "level ${level} was not won in normal mode:\n${output}")
  endif()
endforeach()
string(REGEX MATCH "{\"campaign\":[^\n]*}" final "${output}")
if(NOT final MATCHES "^{\"campaign\":\"done\",\"stars\":{\"normal\":\\[[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3],[1-3]\\],\"hard\":\\[")
  message(FATAL_ERROR "the campaign did not end as done with stars on every normal level: ${final}")
endif()
# Every tutorial that opened on the way (a fresh save meets all six) was followed: its target
# tapped, and closed by the deed that followed, not left to the level's end, the result window's
# timer or a screen change.
string(REGEX MATCH "\"tutorials\":\\[[^]]*\\]" tutorials "${final}")
string(REGEX MATCHALL "{[^}]*}" opened "${tutorials}")
list(LENGTH opened count)
if(count LESS 6)
  message(FATAL_ERROR "only ${count} tutorials opened in a campaign from a fresh save: ${tutorials}")
endif()
foreach(tutorial IN LISTS opened)
  if(NOT tutorial MATCHES "\"target_tapped\":true" OR tutorial MATCHES "\"closed_by\":\"(level_finished|level_stat_didshow|left|reset|)\"")
    message(FATAL_ERROR "a tutorial was not passed by tapping its target: ${tutorial}\nall: ${tutorials}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/save/sd.dat)
  message(FATAL_ERROR "the campaign kept no save in ${WORK}/save")
endif()
message(STATUS "${final}")
