# Writes the source that names the build a worker program is of: the mark of
# the build of the library it is built with, as that library was linked
# (BuildMark.cmake), which the library holds compiled into it too
# (BooleanWorkers.cpp). A program built beside another library (an earlier
# one, whose messages differ) then names a build the library does not take.
# Run as the program is built:
#   cmake -DMARK=<the mark, as text> -DOUTPUT=<source> -P WorkerBuild.cmake
# The source is written only where its text changes, so that a library
# linked again to the same mark compiles nothing again.
file(STRINGS "${MARK}" build LIMIT_COUNT 1)
if(NOT build MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "${MARK} holds no mark of the library's build, which names the build of its worker program")
endif()
string(CONCAT text "// Written as the worker program is built (WorkerBuild.cmake): the build it is of.\n"
       "extern \"C\" char const ifckx_boolean_worker_build[] = \"${build}\";\n")
set(before "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" before)
endif()
if(NOT before STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
