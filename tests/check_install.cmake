# Installs into a fresh prefix and checks the layout a desktop expects.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake")
drainedf_check_layout("${PREFIX}")
# The installed front runs the report by itself and finds the installed
# window program: a stand-in for it records the arguments it is given.
execute_process(COMMAND "${PREFIX}/bin/drainedf" --version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version MATCHES "^drainedf ")
  message(FATAL_ERROR "the installed drainedf does not run: ${version}")
endif()
file(WRITE "${PREFIX}/${WINDOW}" "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n")
file(CHMOD "${PREFIX}/${WINDOW}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${PREFIX}/bin/drainedf" /data/f.plt RESULT_VARIABLE status)
file(READ "${PREFIX}/${WINDOW}.args" args)
if(NOT status EQUAL 0 OR NOT args STREQUAL "/data/f.plt\n")
  message(FATAL_ERROR "the installed drainedf does not start the window program: ${status} ${args}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
