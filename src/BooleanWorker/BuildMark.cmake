# Makes the mark of the library's build and the object that holds it, as the
# library is linked (a step just before its link, src/CMakeLists.txt). The
# library names its build by the mark (BooleanWorkers.cpp), and so does every
# worker program built with it (WorkerBuild.cmake writes the same mark into
# the program's source): a worker program whose hello names another build is
# refused.
#
# What makes a build: the code the library is linked from, and the code of
# its worker program. The mark is a SHA-256 over the bytes of every object
# the library is linked from (in the order the link takes them) and over the
# worker program's source, which the library's link depends on, so that a
# change of it links the library again and makes its mark again. Two builds
# whose code differs in anything the compiler kept (a message's layout, a
# check, a flag of the compile) have objects that differ, and so marks that
# differ: a program of an earlier build left beside a newer library is
# refused, whatever it prints. A build linked again from the same objects
# keeps its mark, and so its workers (and a build made again of the same
# sources in the same folder where the compiler gives the same bytes has the
# same; built in another folder, the objects hold that folder's path in
# their debugging information and their checks' source names, so the mark
# differs). Nothing random and nothing read back from the linked file:
# steps of packaging after the link (build ids recomputed as the debugging
# information is split off, any byte of the GNU build id note changed, a
# strip) change neither the objects nor the mark the library holds, a string
# in its read-only data that no such step rewrites.
#
# Run as:
#   cmake -DOBJECTS=<file naming the library's objects, one a line>
#         -DWORKER_SOURCE=<BooleanWorker.cpp> -DCOMPILER=<the C++ compiler>
#         "-DFLAGS=<the compiler's flags>" -DSOURCE=<the mark's source>
#         -DOBJECT=<the mark's object> -DMARK=<the mark, as text>
#         -P BuildMark.cmake
# The text of the mark is written only where it changes, so that a library
# linked again to the same mark compiles no worker program again.
file(STRINGS "${OBJECTS}" objects)
# The precompiled header is listed among them; what of it the library holds
# is in the objects compiled with it.
list(FILTER objects EXCLUDE REGEX "\\.(gch|pch)$")
if(NOT objects)
  message(FATAL_ERROR "${OBJECTS} names no object of the library")
endif()
set(digests "ifckx build mark 1\n")
foreach(object IN LISTS objects)
  if(NOT EXISTS "${object}")
    message(FATAL_ERROR "The library's object ${object} is missing: its build cannot be marked")
  endif()
  file(SHA256 "${object}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
file(SHA256 "${WORKER_SOURCE}" digest)
string(APPEND digests "${digest}\n")
string(SHA256 mark "${digests}")

file(WRITE "${SOURCE}"
     "// Written as the library is linked (BooleanWorker/BuildMark.cmake): the mark of its build.\n"
     "extern \"C\" __attribute__((visibility(\"hidden\"))) char const ifckx_library_build[] = \"${mark}\";\n")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND "${COMPILER}" ${flags} -fPIC -c "${SOURCE}" -o "${OBJECT}" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "The mark of the library's build could not be compiled: ${result}")
endif()

set(before "")
if(EXISTS "${MARK}")
  file(READ "${MARK}" before)
endif()
if(NOT before STREQUAL "${mark}\n")
  file(WRITE "${MARK}" "${mark}\n")
endif()
