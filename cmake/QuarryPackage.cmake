# The Debian package, quarry_<version>_<arch>.deb, made by `cpack -G DEB` in a build
# tree (./package.sh builds a release and makes it). Its version, maintainer,
# description and home page are those of the top CMakeLists.txt; dpkg-shlibdeps names
# the libraries it needs.

set(_package_doc ${CMAKE_INSTALL_DATADIR}/doc/quarry)
set(_package_files ${PROJECT_BINARY_DIR}/package)

# Every package carries its copyright and its change log, the log compressed as Debian
# wants it (gzip -9n: the same bytes on every build).
string(SUBSTRING ${QUARRY_RELEASE_DATE} 0 4 QUARRY_RELEASE_YEAR)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/copyright.in ${_package_files}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${QUARRY_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE QUARRY_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog.in ${_package_files}/changelog @ONLY)
execute_process(COMMAND gzip -9n -c ${_package_files}/changelog
                OUTPUT_FILE ${_package_files}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${_package_files}/copyright ${_package_files}/changelog.gz
        DESTINATION ${_package_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarry)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${QUARRY_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUARRY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION ${QUARRY_LONG_DESCRIPTION}) # after the summary
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: the platform plugin for Wayland sessions
# (without it Qt runs through XWayland), Qt's own translations (the buttons of message
# boxes and the file dialog in the user's language), and xdg-open, the last way to open
# a file or folder when the desktop offers none. Only a suggestion: xdg-utils recommends X
# tools that need the C preprocessor, and installing Quarry brings no compiler part.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A package's manual pages are compressed; an install from the tree leaves them as
# they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package/CompressManualPages.cmake)
include(CPack)
