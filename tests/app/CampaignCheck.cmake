# The whole campaign played unattended through its screens: title, map (its settings and credits
# windows opened and closed once), islands 1, 2 and 3 and their eighteen levels in normal mode, then in hard mode. Every normal battle is won, the run ends with the
# final line "done", the stars of normal mode are all earned and every tutorial met is passed by
# a tap on its target. -DBRAKMOOR=<game> -DWORK=<folder>
# -DSECONDS=<limit of the run>; -DISLANDS=<n> plays the first n islands only (--islands), which
# still passes every kind of screen and meets every tutorial.
file(REMOVE_RECURSE ${WORK})
set(levels 18)
set(shorter)
if(ISLANDS)
  math(EXPR levels "${ISLANDS} * 6")
  set(shorter --islands ${ISLANDS})
endif()
execute_process(COMMAND ${BRAKMOOR} --autoplay --headless --seed 7 --save-dir ${WORK}/save ${shorter}
                OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT ${SECONDS})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakmoor exited with ${status}:\n${output}")
endif()
math(EXPR last "${levels} - 1")
foreach(level RANGE ${last})
  if(NOT output MATCHES "{\"level\":${level},\"mode\":\"normal\",\"result\":\"won\"")
    message(FATAL_ERROR "level ${level} was not won in normal mode:\n${output}")
  endif()
endforeach()
if(output MATCHES "{\"level\":${levels},")
  message(FATAL_ERROR "a level after the first ${levels} was played:\n${output}")
endif()
string(REGEX MATCH "{\"campaign\":[^\n]*}" final "${output}")
string(REPEAT ",[1-3]" ${last} more_stars)
if(NOT final MATCHES "^{\"campaign\":\"done\",\"stars\":{\"normal\":\\[[1-3]${more_stars}\\],\"hard\":\\[")
  message(FATAL_ERROR "the campaign did not end as done with stars on every normal level: ${final}")
endif()
# Every tutorial that opened on the way (a fresh save meets all ten) was followed: its target
# tapped (the inventory's hint: gear dragged onto a slot), and closed by the deed that followed,
# not left to the level's end, the result window's timer or a screen change.
string(REGEX MATCH "\"tutorials\":\\[[^]]*\\]" tutorials "${final}")
string(REGEX MATCHALL "{[^}]*}" opened "${tutorials}")
list(LENGTH opened count)
if(count LESS 10)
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
