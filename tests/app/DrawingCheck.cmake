# Plays one battle with the same seed several ways and checks that each way records the same
# file (taps and state hashes): without drawing, with the pictured frames drawn offscreen (the
# scene walked for drawing puts children in drawing order, which the game must not read), and
# under other languages (the texts change widths on the screens, never the battle).
# -DBRAKMOOR=<game> -DWORK=<folder>; optionally -DLEVEL=<index> (0), -DSEED=<n> (7).
if(NOT DEFINED LEVEL)
  set(LEVEL 0)
endif()
if(NOT DEFINED SEED)
  set(SEED 7)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Each way: a name, the language it runs under and "drawn" when its frames are pictured.
set(ways "plain|C.UTF-8|" "drawn|C.UTF-8|drawn" "ru|ru_RU.UTF-8|" "de|de_DE.UTF-8|drawn")

foreach(player basic smart)
  set(first)
  foreach(way ${ways})
    string(REPLACE "|" ";" fields "${way}")
    list(GET fields 0 name)
    list(GET fields 1 language)
    list(LENGTH fields count)
    set(drawing)
    if(count GREATER 2)
      list(GET fields 2 drawn)
      if(drawn STREQUAL "drawn")
        set(drawing --screenshot ${WORK}/${player}-${name}-pictures)
      endif()
    endif()
    set(record ${WORK}/${player}-${name}.replay)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=${language} LC_ALL= LC_MESSAGES= ${BRAKMOOR} --level ${LEVEL}
                            --autoplay ${player} --headless --seed ${SEED} --record ${record}
                            --save-dir ${WORK}/${player}-${name}-save ${drawing}
                    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${player} ${name} run exited with ${status}:\n${log}")
    endif()
    if(NOT first)
      set(first ${record})
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${record} RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "the ${player} player's battle went otherwise when run ${name}: ${first} and ${record} differ")
    endif()
  endforeach()
endforeach()
