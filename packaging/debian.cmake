# cpack -G DEB: tintlex_<version>_amd64.deb, with its dependencies computed from the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintlex)
# The version is the one the built program shows: packaging/package_version.cmake asks it.
set(CPACK_TINTLEX_PROGRAM "${CMAKE_BINARY_DIR}/tintlex") # where src/CMakeLists.txt puts it
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/package_version.cmake")
set(CPACK_PACKAGE_CONTACT "Tintlex Project <tintlex@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour every character of a text as a gradient")
# The summary is the synopsis line; this is the extended description under it.
set(CPACK_PACKAGE_DESCRIPTION
    "Tintlex is a small desktop tool for people who write web pages, forum posts
and chat by hand. Type a short text, pick colours, and it writes markup in
which every character carries its own colour, so the text shows a gradient.
A preview, the size of the markup, a copy button, a palette window, saved
colour schemes and RGB/HSV channel editing go with it.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tintlex.github.io/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The preview's font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Install with DESTDIR, so the launcher names /usr/bin/tintlex and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
