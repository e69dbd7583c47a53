# The Debian package: the installed layout of cmake/Install.cmake under /usr. Library dependencies
# are read from the executable (dpkg-shlibdeps); the font is a data dependency it cannot see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME courtside)
set(CPACK_PACKAGE_VERSION ${COURTSIDE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Courtside developers")
set(CPACK_PACKAGE_CONTACT "The Courtside developers <courtside@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual portrait tennis game against a serving cat")
set(CPACK_PACKAGE_DESCRIPTION "A cat serves from the far end of the court and you move your racket \
with the mouse or a finger to return every ball. Training games, a ranking ladder, unlockable \
balls, rackets and courts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
set(CPACK_STRIP_FILES ON)
include(CPack)
