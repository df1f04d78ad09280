# The library as one shared object, libvesk.so, when BUILD_SHARED_LIBS is on (README.md says
# why static stays the default). The layers stay archives, compiled position-independent, and
# are linked whole into it; the programs of this build (the designer and the tool) go on
# linking the archives.
#
# What it exports: every symbol the layers define for one another, under the version node
# VESK_<major>.<minor>, and nothing of the C++ library's template copies (the list is made from
# the archives at build time, cmake/vesk-exports.cmake); inline functions of the headers are
# hidden (an application compiles its own, top CMakeLists.txt). Its soname carries the minor
# version while the major is 0: until 1.0 any minor release may change the interface.
set(VESK_LAYERS vesk_list vesk_storage vesk_intl vesk_image vesk_raster vesk_host vesk_framework
    vesk_controls)
set(VESK_ABI_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(archives)
foreach(layer ${VESK_LAYERS})
  list(APPEND archives $<TARGET_FILE:${layer}>)
endforeach()

set(version_script ${PROJECT_BINARY_DIR}/vesk-exports.map)
add_custom_command(OUTPUT ${version_script}
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DVERSION=VESK_${VESK_ABI_VERSION}
          -DOUTPUT=${version_script} "-DARCHIVES=${archives}"
          -P ${CMAKE_CURRENT_LIST_DIR}/vesk-exports.cmake
  DEPENDS ${VESK_LAYERS} ${CMAKE_CURRENT_LIST_DIR}/vesk-exports.cmake
  COMMENT "Listing the symbols libvesk.so exports"
  VERBATIM)
add_custom_target(vesk_exports DEPENDS ${version_script})

# The library has no code of its own: a source file is all CMake needs to link it.
set(anchor ${PROJECT_BINARY_DIR}/vesk_shared.cpp)
file(WRITE ${anchor} "// libvesk.so is the layers' archives linked whole (cmake/shared-library.cmake).\n")
add_library(vesk_library SHARED ${anchor})
add_dependencies(vesk_library vesk_exports ${VESK_LAYERS})
set_target_properties(vesk_library PROPERTIES OUTPUT_NAME vesk VERSION ${PROJECT_VERSION}
                      SOVERSION ${VESK_ABI_VERSION} LINK_DEPENDS "${version_script}")
# The host's libraries are linked by the object itself; no header of the library includes
# theirs, so an application needs only the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VESK_SHARED_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng)
target_link_options(vesk_library PRIVATE LINKER:--whole-archive ${archives}
                    LINKER:--no-whole-archive LINKER:--version-script=${version_script})
if(NOT VESK_SANITIZE AND NOT VESK_FUZZ)
  target_link_options(vesk_library PRIVATE LINKER:--no-undefined)
endif()
target_link_libraries(vesk_library PUBLIC vesk_options
                      PRIVATE PkgConfig::VESK_SHARED_DEPS ${CMAKE_DL_LIBS})
# The controls' folder, where the header generated source includes sits, as the static
# vesk_controls gives it (an install has that header at the top of its include directory).
target_include_directories(vesk_library INTERFACE
                           $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/controls>)
