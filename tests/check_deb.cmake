# Builds the Debian package of the build tree, unpacks it into a fresh root
# (dpkg -x) and checks the files it installs, the dependencies computed from
# its binaries and its AppStream data.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB deb "${WORK}/*.deb")
list(LENGTH deb count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack did not build one package:\n${log}")
endif()

execute_process(COMMAND dpkg-deb --field "${deb}" Package Depends
                RESULT_VARIABLE status OUTPUT_VARIABLE control)
if(NOT status EQUAL 0 OR NOT control MATCHES "Package: drainedf\n")
  message(FATAL_ERROR "not the package of the program:\n${control}")
endif()
# The libraries the program links, as dpkg-shlibdeps found their packages.
foreach(package libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6)
  if(NOT control MATCHES "[:,] ${package} \\(>= [^)]+\\)")
    message(FATAL_ERROR "the computed Depends lack ${package}:\n${control}")
  endif()
endforeach()

execute_process(COMMAND dpkg -x "${deb}" "${WORK}/root" RESULT_VARIABLE status)
file(GLOB top RELATIVE "${WORK}/root" "${WORK}/root/*")
if(NOT status EQUAL 0 OR NOT top STREQUAL "usr")
  message(FATAL_ERROR "the package does not install below /usr only: ${top}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake")
drainedf_check_layout("${WORK}/root/usr")
message(STATUS "${control}")
file(REMOVE_RECURSE "${WORK}")
