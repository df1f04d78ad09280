# vesk_add_resources(TARGET FILE... [DESTINATION DIR])
#
# Gives the program TARGET its resource files. Each FILE is a resource file's text form
# (NAME.json, which `vesk build` turns into NAME.dat) or a resource file itself (NAME.dat). At
# build time the tool writes NAME.cpp (the object and user tables) and NAME.hpp (the numbers of
# the stored objects) from NAME.dat; NAME.cpp joins TARGET's sources and the folder of NAME.hpp
# its include path, so that the program says `#include "NAME.hpp"`. NAME.dat is copied beside
# the built program, and with DESTINATION it is installed into DIR (where the program is
# installed, for a program that opens the file beside itself). Each step runs again only when
# its FILE or the tool changes.
#
# The tool is the target vesk::tool: the package's imported program, or the library build's own.
function(vesk_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "vesk_add_resources: ${target} is not a target")
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vesk_add_resources: no resource file is named for ${target}")
  endif()
  if(NOT TARGET vesk::tool)
    message(FATAL_ERROR "vesk_add_resources: the tool vesk::tool is missing (find_package(vesk))")
  endif()
  # One folder per target: two programs may each have a resource file of the same name.
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/vesk_resources/${target})
  set(names)
  foreach(input ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(input ${input} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${input} NAME_WLE)
    get_filename_component(extension ${input} LAST_EXT)
    if(name IN_LIST names)
      message(FATAL_ERROR "vesk_add_resources: ${target} names two resource files ${name}")
    endif()
    list(APPEND names ${name})
    set(data ${folder}/${name}.dat)
    if(extension STREQUAL ".json")
      # `vesk build` refuses to overwrite: the old file goes first.
      set(make_data COMMAND ${CMAKE_COMMAND} -E rm -f ${data}
                    COMMAND vesk::tool build ${input} -o ${data})
    elseif(extension STREQUAL ".dat")
      set(make_data COMMAND ${CMAKE_COMMAND} -E copy ${input} ${data})
    else()
      message(FATAL_ERROR
              "vesk_add_resources: ${input} is neither a text form (.json) nor a resource file (.dat)")
    endif()
    add_custom_command(OUTPUT ${data} ${folder}/${name}.cpp ${folder}/${name}.hpp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      ${make_data}
      COMMAND vesk::tool gen ${data}
      DEPENDS ${input} $<TARGET_FILE:vesk::tool>
      COMMENT "Building ${name}.dat and generating ${name}.cpp and ${name}.hpp for ${target}"
      VERBATIM)
    target_sources(${target} PRIVATE ${folder}/${name}.cpp ${folder}/${name}.hpp)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data} $<TARGET_FILE_DIR:${target}>
      VERBATIM)
    if(arg_DESTINATION)
      install(FILES ${data} DESTINATION ${arg_DESTINATION})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
