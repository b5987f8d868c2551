# Configures and builds one example project against the installed package,
# with the compiler that built the library, then runs its program, which
# answers 0 only when what it computed is right.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

get_filename_component(name "${EXAMPLE_DIR}" NAME)
file(REMOVE_RECURSE "${WORK_DIR}")
run_step("configuring ${name}" "${CMAKE_COMMAND}" -S "${EXAMPLE_DIR}" -B "${WORK_DIR}" -G Ninja
         "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
run_step("building ${name}" "${CMAKE_COMMAND}" --build "${WORK_DIR}")
run_step("the program ${name}" "${WORK_DIR}/${name}")
