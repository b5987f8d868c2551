# Writes the source that names the build a worker program is of: the GNU
# build id of the library it is built with, which that library reads of
# itself as it runs (BooleanWorkers.cpp). A program built beside another
# library (an earlier one, whose messages differ) then names a build the
# library does not take. Run as the program is built:
#   cmake -DLIBRARY=<the library> -DREADELF=<readelf> -DOUTPUT=<source> -P WorkerBuild.cmake
# The source is written only where its text changes, so that a library
# linked again to the same bytes compiles nothing again.
execute_process(COMMAND "${READELF}" -n "${LIBRARY}" OUTPUT_VARIABLE notes RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "${READELF} could not read the notes of ${LIBRARY}: ${result}")
endif()
if(NOT notes MATCHES "Build ID: ([0-9a-fA-F]+)")
  message(FATAL_ERROR "${LIBRARY} has no GNU build id, which names the build of its worker program")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" build)
string(CONCAT text "// Written as the worker program is built (WorkerBuild.cmake): the build it is of.\n"
       "extern \"C\" char const ifckx_boolean_worker_build[] = \"${build}\";\n")
set(before "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" before)
endif()
if(NOT before STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
