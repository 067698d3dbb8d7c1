# cmake --install: the game and its manual page. cpack: a Debian package of
# the same files under /usr.
include(GNUInstallDirs)
install(TARGETS hollowmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The page names the version it belongs to.
set(HOLLOWMERE_MANUAL_DATE 2026-12-22)
configure_file(doc/hollowmere.6.in ${CMAKE_CURRENT_BINARY_DIR}/hollowmere.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/hollowmere.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hollowmere)
set(CPACK_PACKAGE_VENDOR "Tamsel")
set(CPACK_PACKAGE_CONTACT "Tamsel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horror text adventure on an 80x25 colour text screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "You wake in the ruins of a burnt cabin in a misty forest and must find your\n"
       "way through the tunnels and stone halls beneath it to lay a madman's ghost\n"
       "to rest. Played in a terminal by typing commands; without a terminal it\n"
       "plays as plain text.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library packages the executable needs, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
