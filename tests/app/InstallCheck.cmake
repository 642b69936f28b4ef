# Installs the game into a temporary prefix and plays the installed copy headless: it finds its
# data and content beside its own bin/, not in the build. -DBUILD=<build tree> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} OUTPUT_QUIET ERROR_VARIABLE log
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()
foreach(file bin/brakmoor share/applications/brakmoor.desktop share/icons/hicolor/256x256/apps/brakmoor.png
             share/brakmoor/data/ini/levels.xml share/brakmoor/data/CREDITS.md share/brakmoor/content/atlases/game.png
             share/brakmoor/content/fonts/DejaVuSans.ttf)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installation has no ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/brakmoor/data/src)
  message(FATAL_ERROR "the picture and sound sources were installed")
endif()

execute_process(COMMAND ${prefix}/bin/brakmoor --level 0 --autoplay --headless --seed 7 --save-dir ${WORK}/save
                OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 100)
if(NOT status EQUAL 0 OR NOT output MATCHES "\"result\":\"(won|lost)\"")
  message(FATAL_ERROR "the installed game did not play level 0 (exit ${status}):\n${output}")
endif()

# A level taken out of the installed data is missing for the installed game: it reads no other.
file(REMOVE ${prefix}/share/brakmoor/data/ini/maps/map1.xml)
execute_process(COMMAND ${prefix}/bin/brakmoor --level 1 --autoplay --headless --save-dir ${WORK}/save
                OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 100)
if(NOT status EQUAL 2 OR NOT log MATCHES "no ini/maps/map1.xml in ${prefix}/share/brakmoor/data, ${prefix}/share/brakmoor/content")
  message(FATAL_ERROR "the installed game did not look for its data beside itself (exit ${status}):\n${log}")
endif()
