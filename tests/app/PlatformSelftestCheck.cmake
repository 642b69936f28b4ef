# The platform self-test of the desktop game: one rewarded video, refused without simulated
# video and watched to the end with it, and a notification asked for. The desktop programs on
# PATH are fakes. -DBRAKMOOR=<game> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
foreach(program xdg-open notify-send)
  file(WRITE ${WORK}/bin/${program} "#!/bin/sh\necho \"$@\" >> '${WORK}/${program}.args'\n")
  file(CHMOD ${WORK}/bin/${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
set(ENV{PATH} ${WORK}/bin)

function(expect pattern)
  execute_process(COMMAND ${BRAKMOOR} --headless --platform-selftest --save-dir ${WORK}/save ${ARGN} OUTPUT_VARIABLE output
                  ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "brakmoor ${ARGN}: exit ${status}\n${output}${log}")
  endif()
  if(NOT "${output}${log}" MATCHES "${pattern}")
    message(FATAL_ERROR "brakmoor ${ARGN}: no '${pattern}' in\n${output}${log}")
  endif()
endfunction()

expect("a notification in 10 s.*video not watched, amount 0.*No ads available. Please try again later." --frames 30)
# Five seconds of simulated video are 300 fixed steps.
expect("video watched, amount 1" --frames 400 --simulated-ads)
