# Installs the build into a fresh prefix, as a host installs the library
# before building against it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" OUTPUT_QUIET
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "installing the build into ${PREFIX} failed: ${result}")
endif()
