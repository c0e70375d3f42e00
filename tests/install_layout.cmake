# What an installation holds below its prefix, checked after `cmake --install`
# (check_install.cmake) and in the Debian package (check_deb.cmake). Every
# installed file is listed here, and nothing else may be installed.
set(DRAINEDF_INSTALLED_FILES
  bin/drainedf
  libexec/drainedf/drainedf-window
  share/applications/drainedf.desktop
  share/doc/drainedf/copyright
  share/icons/hicolor/scalable/apps/drainedf.svg
  share/metainfo/org.drainedf.drainedf.metainfo.xml
  share/mime/packages/drainedf.xml)

# Fails unless PREFIX holds exactly the files above, the program runs, and
# the desktop entry, the MIME type and the AppStream data fit together.
function(drainedf_check_layout prefix)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
  list(SORT found)
  set(expected ${DRAINEDF_INSTALLED_FILES})
  list(SORT expected)
  if(NOT found STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${found})
    set(extra ${found})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "the installed files differ: missing [${missing}], not expected [${extra}]")
  endif()

  execute_process(COMMAND "${prefix}/bin/drainedf" --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE version)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^drainedf [0-9]")
    message(FATAL_ERROR "the installed program does not run: ${status} ${version}")
  endif()

  file(READ "${prefix}/share/applications/drainedf.desktop" desktop)
  file(READ "${prefix}/share/mime/packages/drainedf.xml" mime)
  file(READ "${prefix}/share/metainfo/org.drainedf.drainedf.metainfo.xml" metainfo)
  if(NOT desktop MATCHES "MimeType=application/x-drainedf-plot;" OR NOT desktop MATCHES "Exec=drainedf %f")
    message(FATAL_ERROR "the desktop entry does not open plot files")
  endif()
  if(NOT mime MATCHES "type=\"application/x-drainedf-plot\"" OR NOT mime MATCHES "pattern=\"\\*.plt\"")
    message(FATAL_ERROR "the MIME type does not claim *.plt")
  endif()
  if(NOT metainfo MATCHES "<id>org.drainedf.drainedf</id>"
     OR NOT metainfo MATCHES "<launchable type=\"desktop-id\">drainedf.desktop</launchable>"
     OR NOT metainfo MATCHES "<mediatype>application/x-drainedf-plot</mediatype>")
    message(FATAL_ERROR "the AppStream data does not name the component, its desktop entry and its file type")
  endif()
  file(READ "${prefix}/share/doc/drainedf/copyright" copyright)
  if(NOT metainfo MATCHES "<project_license>GPL-3.0-or-later</project_license>"
     OR NOT copyright MATCHES "\nLicense: GPL-3.0-or-later\n")
    message(FATAL_ERROR "the package does not name its licence, GPL-3.0-or-later")
  endif()
  execute_process(COMMAND appstreamcli validate --no-net
                          "${prefix}/share/metainfo/org.drainedf.drainedf.metainfo.xml"
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses the AppStream data:\n${report}")
  endif()
endfunction()
