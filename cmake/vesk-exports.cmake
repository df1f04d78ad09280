# Writes the version script of libvesk.so (cmake/shared-library.cmake) from the layers'
# archives: every global symbol they define, under one version node, and everything else
# local. Left out are the copies of the C++ library's templates the layers instantiate
# (mangled names in std and __gnu_cxx, and their tables and type information): they belong to
# whoever instantiates them, and exporting them would let this library's copy stand in for an
# application's; so are the compiler's references to its exception personality (DW.ref.*).
#
#   cmake -DNM=nm -DVERSION=VESK_0.1 -DOUTPUT=vesk-exports.map -DARCHIVES="a.a;b.a" -P vesk-exports.cmake
foreach(variable NM VERSION OUTPUT ARCHIVES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "vesk-exports.cmake needs -D${variable}=...")
  endif()
endforeach()

set(symbols)
foreach(archive ${ARCHIVES})
  execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${archive}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${archive}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line ${lines})
    # "NAME TYPE VALUE SIZE": code, data, read-only data, bss, weak and unique symbols.
    if(line MATCHES "^([^ ]+) [TDRBWVu] ")
      set(name ${CMAKE_MATCH_1})
      if(NOT name MATCHES "^_Z(TV|TI|TS|TT|GV|TH|TW)?Z?N?K?(St|9__gnu_cxx)"
         AND NOT name MATCHES "^DW[.]ref[.]")
        list(APPEND symbols ${name})
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)
if(NOT symbols)
  message(FATAL_ERROR "no symbols found in ${ARCHIVES}")
endif()
list(JOIN symbols ";\n    " listed)
file(WRITE ${OUTPUT}.new "${VERSION} {\n  global:\n    ${listed};\n  local: *;\n};\n")
# Written again only when the list changes, so that the library is not linked again for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
