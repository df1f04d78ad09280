# How an application's own build finds the library. `cmake --install` follows the GNU install
# directories: the programs (the designer and the tool) in bin, the designer's resource files
# in share/vesk, the libraries in the library directory LIBDIR (lib/<triplet> on a multiarch
# system: the top CMakeLists.txt), the live back end's module (host/CMakeLists.txt) in
# LIBDIR/vesk, the headers under include/vesk (the one include directory an application and
# its generated code need), the documentation in share/doc/vesk, the CMake package in
# LIBDIR/cmake/vesk and the pkg-config file in LIBDIR/pkgconfig. The build tree
# is exported as well, so that an application can build against a build directory without
# installing (find_package(vesk) with vesk_DIR set to the build directory).
#
# The package gives vesk::vesk, the library an application links (every layer up to the
# controls), vesk::tool (the command-line tool, for `vesk build` and `vesk gen` at the
# application's build time), the layers one by one (vesk::vesk_controls and the ones below it)
# for a program that wants fewer, and the function vesk_add_resources (cmake/vesk-resources.cmake).
#
# The library's own warnings-as-errors and sanitizer compile options reach an application built
# against the build tree (it is built as this build is) but not one built against an install.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESK_EXPORTED_LIBRARIES vesk_options vesk_list vesk_storage vesk_intl vesk_image vesk_raster
    vesk_host vesk_framework vesk_controls)
foreach(library ${VESK_EXPORTED_LIBRARIES})
  if(NOT TARGET ${library})
    message(STATUS "vesk: ${library} is not built; the package files are left out")
    return()
  endif()
endforeach()

# ---- targets
# The build's own target named vesk is the tool; the library's one target is exported as
# vesk::vesk and the tool as vesk::tool. The aliases give this build the same names. Static,
# vesk::vesk names the layers' archives (exported one by one as well); shared, it is
# libvesk.so, which holds them all.
if(BUILD_SHARED_LIBS)
  include(${CMAKE_CURRENT_LIST_DIR}/shared-library.cmake)
  set(VESK_EXPORTED_TARGETS vesk_options vesk_library)
  set(VESK_PC_LIBS "-lvesk")
  set(VESK_PC_REQUIRES "Requires.private: freetype2 fontconfig libpng")
else()
  add_library(vesk_library INTERFACE)
  target_link_libraries(vesk_library INTERFACE vesk_controls)
  set(VESK_EXPORTED_TARGETS ${VESK_EXPORTED_LIBRARIES} vesk_library)
  # The archives come in link order, and the host's libraries are required (not private) to
  # reach --libs.
  set(VESK_PC_LIBS "-lvesk_controls -lvesk_framework -lvesk_host -lvesk_raster -lvesk_image -lvesk_intl -lvesk_storage -lvesk_list")
  set(VESK_PC_REQUIRES "Requires: freetype2 fontconfig libpng")
endif()
set_target_properties(vesk_library PROPERTIES EXPORT_NAME vesk)
add_library(vesk::vesk ALIAS vesk_library)
if(TARGET vesk)
  set_target_properties(vesk PROPERTIES EXPORT_NAME tool)
  add_executable(vesk::tool ALIAS vesk)
  list(APPEND VESK_EXPORTED_TARGETS vesk)
endif()

# Paths inside the source tree mean nothing to an installed package: each include directory
# and compile option of an exported library is marked as the build's, and the installed
# headers stand in for the source folders.
function(vesk_build_interface_only target property)
  get_target_property(values ${target} ${property})
  if(values)
    list(TRANSFORM values PREPEND "$<BUILD_INTERFACE:")
    list(TRANSFORM values APPEND ">")
    set_property(TARGET ${target} PROPERTY ${property} ${values})
  endif()
endfunction()
foreach(library ${VESK_EXPORTED_LIBRARIES})
  vesk_build_interface_only(${library} INTERFACE_INCLUDE_DIRECTORIES)
endforeach()
vesk_build_interface_only(vesk_options INTERFACE_COMPILE_OPTIONS)
set(VESK_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/vesk)
set_property(TARGET vesk_options APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "$<INSTALL_INTERFACE:${VESK_INCLUDE_DIR}>")

# ---- files
install(TARGETS ${VESK_EXPORTED_TARGETS} EXPORT vesk-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder base framework storage intl image host controls)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${VESK_INCLUDE_DIR}
          FILES_MATCHING PATTERN "*.hpp")
endforeach()
# The header generated source includes, at the top of the one include directory (it names the
# others from there).
install(FILES ${PROJECT_SOURCE_DIR}/controls/ui_win.hpp DESTINATION ${VESK_INCLUDE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The manual pages' sources are not documents: their roff goes to share/man (cmake/package.cmake).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "man" EXCLUDE)

# ---- CMake package
# The package file, the same for both trees: the host's libraries through pkg-config (the
# libraries link them), then the targets and the resource function beside it.
set(VESK_CONFIG_TEXT [=[
# vesk-config.cmake: the Vesk class library and its command-line tool (see cmake/install.cmake).
include(CMakeFindDependencyMacro)
find_dependency(PkgConfig)
if(NOT TARGET PkgConfig::VESK_HOST_DEPS)
  pkg_check_modules(VESK_HOST_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng)
endif()
if(NOT TARGET PkgConfig::VESK_PNG)
  pkg_check_modules(VESK_PNG REQUIRED IMPORTED_TARGET libpng)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/vesk-targets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/vesk-resources.cmake")
]=])
set(VESK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk)
file(WRITE ${PROJECT_BINARY_DIR}/vesk-config.cmake "${VESK_CONFIG_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vesk-resources.cmake
               ${PROJECT_BINARY_DIR}/vesk-resources.cmake COPYONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vesk-config-version.cmake
                                 COMPATIBILITY SameMinorVersion)
export(EXPORT vesk-targets NAMESPACE vesk:: FILE ${PROJECT_BINARY_DIR}/vesk-targets.cmake)
install(EXPORT vesk-targets NAMESPACE vesk:: DESTINATION ${VESK_PACKAGE_DIR})
install(FILES ${PROJECT_BINARY_DIR}/vesk-config.cmake ${PROJECT_BINARY_DIR}/vesk-config-version.cmake
              ${PROJECT_BINARY_DIR}/vesk-resources.cmake DESTINATION ${VESK_PACKAGE_DIR})

# ---- pkg-config
# For a build without CMake: `pkg-config --cflags --libs vesk` (the libraries as chosen under
# targets above). The prefix is found from the file's own place, so that an install can be moved.
set(VESK_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH VESK_PC_TO_PREFIX /prefix/${VESK_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" VESK_PC_TO_PREFIX "${VESK_PC_TO_PREFIX}")
set(VESK_PC_TEXT "prefix=\${pcfiledir}/${VESK_PC_TO_PREFIX}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${VESK_INCLUDE_DIR}

Name: vesk
Description: The Vesk C++ GUI class library
Version: ${PROJECT_VERSION}
${VESK_PC_REQUIRES}
Cflags: -I\${includedir}
Libs: -L\${libdir} ${VESK_PC_LIBS}
")
# Its paths hold for an install only: it is kept out of the build directory's top, where a
# PKG_CONFIG_PATH set to the build directory would find it.
file(WRITE ${PROJECT_BINARY_DIR}/install/vesk.pc "${VESK_PC_TEXT}")
install(FILES ${PROJECT_BINARY_DIR}/install/vesk.pc DESTINATION ${VESK_PC_DIR})
