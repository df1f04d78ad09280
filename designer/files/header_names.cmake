# Derives, with the compiler itself, the names that the headers of generated source take: the
# table code_names.cpp refuses names from. Run at build time as
#   cmake -DCXX=compiler -DCXX_ID=GNU|Clang -DSOURCE_DIR=repository -DWORK_DIR=scratch
#         -DOUTPUT=header_names.inc -P header_names.cmake
#
# What it asks the compiler:
#   - the macros it predefines (-dM on an empty file, in strict and in GNU mode: "linux" and
#     "unix" exist only in the latter, which applications often build in);
#   - the macros defined by every C and C++ standard header and by the system headers that
#     the library's headers include ("system.hpp"), and those defined once <ui_win.hpp> is
#     included too ("all.hpp"; what is new there is the library's);
#   - which identifiers are declared in the global namespace: every identifier of the
#     preprocessed text is tried in a using-declaration ("using ::NAME;") and as a namespace
#     alias ("namespace vsk_probe_NAME = ::NAME;"), one a line; a line the compiler does not
#     report is a name it found.
# Names reserved to the implementation (a leading '_' or "__") are left out: they are refused
# by rule. The output holds one row per name and kind, { "NAME", 'K' }:
#   c compiler macro, m system macro, M library macro, n system namespace, N library namespace,
#   s system name, L library name
# A name of the library is one that only <ui_win.hpp> brings. A name may be both a macro and
# a declared name (stdin); it is then read as the kind listed first.
cmake_minimum_required(VERSION 3.20)

foreach(variable CXX CXX_ID SOURCE_DIR WORK_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "header_names.cmake: ${variable} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
set(flags -std=c++20 -w -I${SOURCE_DIR} -I${SOURCE_DIR}/controls)
# Every error reported, one line each, without spelling suggestions where the compiler can.
if(CXX_ID MATCHES "Clang")
  set(probe_flags -ferror-limit=0 -fno-caret-diagnostics -fno-spell-checking)
else()
  set(probe_flags -fmax-errors=0 -fno-diagnostics-show-caret)
endif()

# Runs the compiler; the output in `out`, fatal unless `may_fail` (the probes fail by design).
function(run_compiler out may_fail)
  execute_process(COMMAND ${CXX} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  if(NOT status EQUAL 0 AND NOT may_fail)
    message(FATAL_ERROR "header_names.cmake: ${CXX} ${ARGN} failed:\n${stderr}")
  endif()
  if(may_fail)
    set(${out} "${stderr}" PARENT_SCOPE)
  else()
    set(${out} "${stdout}" PARENT_SCOPE)
  endif()
endfunction()

# ---- the headers
# The project's headers that <ui_win.hpp> reaches (from the preprocessor's line markers) and the
# system headers they include by name.
run_compiler(marked FALSE ${flags} -E -x c++ ${SOURCE_DIR}/controls/ui_win.hpp)
string(REGEX MATCHALL "# [0-9]+ \"[^\"\n]+\"" markers "${marked}")
set(system_includes)
foreach(marker ${markers})
  string(REGEX REPLACE "^# [0-9]+ \"(.*)\"$" "\\1" path "${marker}")
  string(FIND "${path}" "${SOURCE_DIR}/" at)
  if(at EQUAL 0 AND EXISTS "${path}")
    file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
      list(APPEND system_includes "${header}")
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES system_includes)
# Every header of the C++ standard library and its C headers, both spellings: an application
# includes them beside the generated header.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
  concepts condition_variable coroutine deque exception execution filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
  istream iterator latch limits list locale map memory memory_resource mutex new numbers
  numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
  shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
  string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype ciso646 cstdbool
  ccomplex ctgmath cstdalign
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h
  signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h
  wctype.h iso646.h stdbool.h stdalign.h complex.h tgmath.h)
set(system_text "")
foreach(header ${standard_headers} ${system_includes})
  string(APPEND system_text "#if __has_include(<${header}>)\n#include <${header}>\n#endif\n")
endforeach()
file(WRITE ${WORK_DIR}/system.hpp "${system_text}")
file(WRITE ${WORK_DIR}/all.hpp "#include \"system.hpp\"\n#include <ui_win.hpp>\n")
file(WRITE ${WORK_DIR}/empty.hpp "")

# ---- macros
# The names `text` (a -dM listing) defines, reserved ones left out, into `out`.
function(macro_names out text)
  string(REGEX MATCHALL "#define [A-Za-z][A-Za-z0-9_]*" defines "${text}")
  list(TRANSFORM defines REPLACE "^#define " "")
  list(FILTER defines EXCLUDE REGEX "__")
  set(${out} ${defines} PARENT_SCOPE)
endfunction()

set(compiler_macros)
foreach(mode c++20 gnu++20)
  run_compiler(listing FALSE -std=${mode} -w -dM -E -x c++ ${WORK_DIR}/empty.hpp)
  macro_names(names "${listing}")
  list(APPEND compiler_macros ${names})
endforeach()
list(REMOVE_DUPLICATES compiler_macros)
run_compiler(listing FALSE ${flags} -dM -E -x c++ ${WORK_DIR}/system.hpp)
macro_names(system_macros "${listing}")
run_compiler(listing FALSE ${flags} -dM -E -x c++ ${WORK_DIR}/all.hpp)
macro_names(all_macros "${listing}")

# ---- declared names
# Every identifier of the preprocessed `header` that is neither reserved nor a macro, into
# `out`, and the words after "namespace" (how a namespace is declared or aliased) into
# `out_spaces`.
function(identifiers out out_spaces header)
  run_compiler(text FALSE ${flags} -E -P -x c++ ${header})
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${text}")
  list(REMOVE_DUPLICATES words)
  list(FILTER words EXCLUDE REGEX "^_|__")
  list(REMOVE_ITEM words ${all_macros} ${compiler_macros})
  string(REGEX MATCHALL "namespace[ \t\n]+[A-Za-z][A-Za-z0-9_]*" spaces "${text}")
  list(TRANSFORM spaces REPLACE "^namespace[ \t\n]+" "")
  list(REMOVE_DUPLICATES spaces)
  list(FILTER spaces EXCLUDE REGEX "__")
  set(${out} ${words} PARENT_SCOPE)
  set(${out_spaces} ${spaces} PARENT_SCOPE)
endfunction()

# The names of `candidates` that line `pattern` (NAME in it stands for the name) compiles for
# after including `header`, into `out`.
function(probe out header pattern)
  # The first candidate is a name nothing declares: a probe that finds it did not compile at all.
  set(candidates vsk_probe_nothing ${ARGN})
  set(text "#include \"${header}\"\nnamespace vsk_probe {\n")
  foreach(name ${candidates})
    string(REPLACE "NAME" "${name}" line "${pattern}")
    string(APPEND text "${line}\n")
  endforeach()
  string(APPEND text "}\n")
  file(WRITE ${WORK_DIR}/probe.cpp "${text}")
  run_compiler(errors TRUE ${flags} ${probe_flags} -fdiagnostics-color=never -fsyntax-only
               ${WORK_DIR}/probe.cpp)
  # Line 3 holds the first candidate.
  string(REGEX MATCHALL "probe\\.cpp:[0-9]+:[0-9]+: error" failed "${errors}")
  set(failed_indexes)
  list(LENGTH candidates count)
  foreach(report ${failed})
    string(REGEX REPLACE "^probe\\.cpp:([0-9]+):.*$" "\\1" number "${report}")
    math(EXPR index "${number} - 3")
    if(index GREATER_EQUAL 0 AND index LESS count)
      list(APPEND failed_indexes ${index})
    endif()
  endforeach()
  if(NOT 0 IN_LIST failed_indexes)
    message(FATAL_ERROR "header_names.cmake: the probe did not compile:\n${errors}")
  endif()
  list(REMOVE_DUPLICATES failed_indexes)
  list(GET candidates ${failed_indexes} failed_names)
  set(found ${candidates})
  list(REMOVE_ITEM found ${failed_names})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

identifiers(system_words system_spaces ${WORK_DIR}/system.hpp)
identifiers(all_words all_spaces ${WORK_DIR}/all.hpp)
probe(system_names system.hpp "using ::NAME;" ${system_words})
probe(system_namespaces system.hpp "namespace vsk_probe_NAME = ::NAME;" ${system_spaces})
# What <ui_win.hpp> adds is the library's.
list(REMOVE_ITEM all_words ${system_names})
list(REMOVE_ITEM all_spaces ${system_namespaces})
probe(library_names all.hpp "using ::NAME;" ${all_words})
probe(library_namespaces all.hpp "namespace vsk_probe_NAME = ::NAME;" ${all_spaces})
set(library_macros ${all_macros})
list(REMOVE_ITEM library_macros ${system_macros} ${compiler_macros})
list(REMOVE_ITEM system_macros ${compiler_macros})
if(NOT "printf" IN_LIST system_names OR NOT "UI_WINDOW_OBJECT" IN_LIST library_names OR
   NOT "std" IN_LIST system_namespaces OR NOT "EOF" IN_LIST system_macros)
  message(FATAL_ERROR "header_names.cmake: the probes found no names (is ${CXX} working?)")
endif()

# ---- the table
string(CONCAT table "// Generated by designer/files/header_names.cmake from the compiler's view "
       "of the\n// headers that generated source includes. Do not edit.\n")
foreach(kind c m M n N s L)
  if(kind STREQUAL "c")
    set(names ${compiler_macros})
  elseif(kind STREQUAL "m")
    set(names ${system_macros})
  elseif(kind STREQUAL "M")
    set(names ${library_macros})
  elseif(kind STREQUAL "n")
    set(names ${system_namespaces})
  elseif(kind STREQUAL "N")
    set(names ${library_namespaces})
  elseif(kind STREQUAL "s")
    set(names ${system_names})
  else()
    set(names ${library_names})
  endif()
  list(SORT names)
  foreach(name ${names})
    string(APPEND table "{\"${name}\", '${kind}'},\n")
  endforeach()
endforeach()
# Written only when changed, so that a rerun does not rebuild what includes it.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL table)
  file(WRITE ${OUTPUT} "${table}")
endif()
