# The sentinel folder that HOME and the XDG folders point at while CTest runs.
#   -DSENTINEL=<folder> -DMODE=empty   makes it an empty folder (before the tests), and the
#                                      tests' scratch folder -DSCRATCH=<folder> too
#   -DSENTINEL=<folder> -DMODE=check   fails, naming what is there, unless it is still empty
if(MODE STREQUAL "empty")
  file(REMOVE_RECURSE ${SENTINEL})
  file(MAKE_DIRECTORY ${SENTINEL})
  if(SCRATCH)
    file(REMOVE_RECURSE ${SCRATCH})
    file(MAKE_DIRECTORY ${SCRATCH})
  endif()
elseif(MODE STREQUAL "check")
  file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE ${SENTINEL} ${SENTINEL}/*)
  if(written)
    list(JOIN written "\n  " listing)
    message(FATAL_ERROR "tests wrote into the sentinel home ${SENTINEL} (HOME or an XDG folder):\n  ${listing}")
  endif()
else()
  message(FATAL_ERROR "MODE must be empty or check, not '${MODE}'")
endif()
