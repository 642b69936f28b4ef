# Where a run keeps its save: --save-dir and BRAKMOOR_SAVE_DIR name the folder; an autoplayed
# run without either saves into a temporary folder of its own, removed at the end, and never
# into the player's ($XDG_DATA_HOME/brakmoor). -DBRAKMOOR=<game> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/player ${WORK}/tmp)
set(ENV{XDG_DATA_HOME} ${WORK}/player)
set(ENV{TMPDIR} ${WORK}/tmp)

function(autoplay)
  execute_process(COMMAND ${BRAKMOOR} --level 0 --autoplay --headless --seed 7 ${ARGN}
                  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status TIMEOUT 100)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "brakmoor ${ARGN} exited with ${status}:\n${log}")
  endif()
endfunction()

function(expect_empty folder what)
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${folder}/*)
  if(left)
    message(FATAL_ERROR "${what}: ${left}")
  endif()
endfunction()

autoplay(--save-dir ${WORK}/named)
if(NOT EXISTS ${WORK}/named/sd.dat)
  message(FATAL_ERROR "--save-dir ${WORK}/named holds no sd.dat")
endif()

set(ENV{BRAKMOOR_SAVE_DIR} ${WORK}/from-environment)
autoplay()
unset(ENV{BRAKMOOR_SAVE_DIR})
if(NOT EXISTS ${WORK}/from-environment/sd.dat)
  message(FATAL_ERROR "BRAKMOOR_SAVE_DIR=${WORK}/from-environment holds no sd.dat")
endif()

autoplay()
autoplay(--screenshot ${WORK}/shots --frames 30)
expect_empty(${WORK}/player "an unattended run wrote into the player's save folder")
expect_empty(${WORK}/tmp "an unattended run left its temporary save folder behind")
