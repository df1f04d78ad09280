# How an application's own build finds the library: `cmake --install` puts the headers under
# include/vesk, the static libraries under lib, the command-line tool under bin and the package
# files under lib/cmake/vesk; the build tree is exported as well, so that an application can
# build against a build directory without installing (find_package(vesk) with vesk_DIR set to
# the build directory). Both give the targets vesk::vesk_controls (and the layers below it)
# and vesk::vesk (the tool, for `vesk build` and `vesk gen` at the application's build time).
#
# The library's own warnings-as-errors and sanitizer compile options reach an application built
# against the build tree (it is built as this build is) but not one built against an install.
include(GNUInstallDirs)

set(VESK_EXPORTED_LIBRARIES vesk_options vesk_list vesk_storage vesk_intl vesk_image vesk_raster
    vesk_host vesk_framework vesk_controls)
foreach(library ${VESK_EXPORTED_LIBRARIES})
  if(NOT TARGET ${library})
    message(STATUS "vesk: ${library} is not built; the package files are left out")
    return()
  endif()
endforeach()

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
set_property(TARGET vesk_options APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vesk>")
set_property(TARGET vesk_controls APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vesk/controls>")

install(TARGETS ${VESK_EXPORTED_LIBRARIES} EXPORT vesk-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(TARGET vesk)
  install(TARGETS vesk EXPORT vesk-targets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
foreach(folder base framework storage intl image host controls)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vesk
          FILES_MATCHING PATTERN "*.hpp")
endforeach()

# The package file, the same for both trees: the host's libraries through pkg-config (the
# libraries link them), then the targets beside it.
set(VESK_CONFIG_TEXT [=[
# vesk-config.cmake: the Vesk class library and its command-line tool (see cmake/install.cmake).
include(CMakeFindDependencyMacro)
find_dependency(PkgConfig)
if(NOT TARGET PkgConfig::VESK_HOST_DEPS)
  pkg_check_modules(VESK_HOST_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng sdl2)
endif()
if(NOT TARGET PkgConfig::VESK_PNG)
  pkg_check_modules(VESK_PNG REQUIRED IMPORTED_TARGET libpng)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/vesk-targets.cmake")
]=])
set(VESK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk)
file(WRITE ${PROJECT_BINARY_DIR}/vesk-config.cmake "${VESK_CONFIG_TEXT}")
export(EXPORT vesk-targets NAMESPACE vesk:: FILE ${PROJECT_BINARY_DIR}/vesk-targets.cmake)
install(EXPORT vesk-targets NAMESPACE vesk:: DESTINATION ${VESK_PACKAGE_DIR})
install(FILES ${PROJECT_BINARY_DIR}/vesk-config.cmake DESTINATION ${VESK_PACKAGE_DIR})
