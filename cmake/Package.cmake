# The Debian package: what `cmake --install` installs, below /usr, with the
# dependencies that dpkg-shlibdeps reads from the binaries. scripts/package
# (the deb preset) builds it into build/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drainedf)
set(CPACK_PACKAGE_VENDOR DrainEDF)
set(CPACK_PACKAGE_CONTACT "DrainEDF developers <drainedf@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drain flow exceedance analysis")
set(CPACK_PACKAGE_DESCRIPTION
    "DrainEDF analyses a daily drain-flow record (a .plt plot file): summary statistics, the
probability of exceedance of the daily flows, annual and monthly design flows, and two
charts, in a window or as a command-line report.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
