# Installs into a fresh prefix and checks the layout a desktop expects.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake")
drainedf_check_layout("${PREFIX}")
file(REMOVE_RECURSE "${PREFIX}")
