# Installs the library into a fresh prefix, then configures, builds and runs
# the host project against it with the compiler that built the library. Then
# does to the installed library what steps of packaging after the link do,
# and runs the host again after each: a byte of its GNU build id note changed
# (as a step that recomputes build ids changes them), then the library and
# its worker program stripped as a distribution strips them. The host's cut
# runs in an installed worker each time, unreported: the worker, which loads
# the library beside it (the changed one), names the same build as the
# library does (the mark of the build compiled into both), whatever became
# of the build id.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run_step("installing" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix")
run_step("configuring the host project" "${CMAKE_COMMAND}" -S "${HOST_DIR}" -B "${WORK_DIR}/build" -G Ninja
         "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
run_step("building the host project" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
run_step("the host program" "${WORK_DIR}/build/host")

file(GLOB_RECURSE libraries LIST_DIRECTORIES false "${WORK_DIR}/prefix/*/libifckx.so*")
set(library "")
foreach(candidate IN LISTS libraries)
  if(NOT IS_SYMLINK "${candidate}")
    set(library "${candidate}")
  endif()
endforeach()
set(worker "${WORK_DIR}/prefix/libexec/ifckx/ifckx_boolean_worker")
if(NOT library OR NOT EXISTS "${worker}")
  message(FATAL_ERROR "the installed library or its worker program is missing: '${library}', '${worker}'")
endif()
run_step("changing a byte of the installed library's build id" "${PYTHON}" "${HOST_DIR}/change_build_id.py" "${library}")
run_step("the host program, the library's build id changed" "${WORK_DIR}/build/host")
run_step("stripping the installed library and its worker program" "${STRIP}" --strip-unneeded
         --remove-section=.comment --remove-section=.note "${library}" "${worker}")
run_step("the host program, the library and its worker program stripped" "${WORK_DIR}/build/host")
