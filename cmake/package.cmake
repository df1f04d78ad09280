# The manual pages, and the Debian package of the install (`cpack -G DEB` in the build tree,
# or `cmake --build BUILD --target package`). The package holds what `cmake --install` puts
# under /usr: the programs, the designer's resource files, the headers, the static libraries
# with their CMake and pkg-config files, the documentation and the manual pages.
add_subdirectory(${PROJECT_SOURCE_DIR}/docs/man ${PROJECT_BINARY_DIR}/docs/man)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vesk developers <vesk-developers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "C++ GUI class library for Linux and the resource designer built on it")
set(CPACK_PACKAGE_DESCRIPTION
    "Vesk keeps an application's windows, menus, images, messages and help texts in one\n\
resource file; its designer draws them and generates the C++ source and header that the\n\
application compiles against the library. The package holds the designer, the vesk\n\
command-line tool, the library's headers and static libraries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The programs carry line tables for backtraces; the package leaves them out, which halves
# its size.
set(CPACK_STRIP_FILES ON)
# The run-time dependencies are those of the shared libraries the programs link, which
# dpkg-shlibdeps reads from the programs themselves; without it they are listed by hand.
find_program(VESK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VESK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libx11-6, libfreetype6, libfontconfig1, libpng16-16")
endif()
# An application built against the library links the same libraries, through their
# development packages, and finds them with pkg-config.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libsdl2-dev, libfreetype-dev, libfontconfig-dev, libpng-dev, pkg-config")
include(CPack)
