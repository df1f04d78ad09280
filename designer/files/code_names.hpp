// What the code generator lets into the C++ it writes: the checks on user-function, compare-
// function and class names, on the names of header sections, on the header lines that the
// library and the editors store, and on the header's file name in the source's #include.
//
// Everything here is a pure function of its text and of the table of the headers' names that
// the build derives (header_names.cmake). The rules are strict on purpose: a resource
// file may be hostile, and a name or line that passes must neither inject code into the
// generated source or header nor stop it from compiling. Reading the resource file and writing
// the files is code_generator.hpp's.
#pragma once

#include <string>

namespace vesk::codegen {

// Why a name or line was refused; empty when it is accepted.
using Refusal = std::string;

// A name that generated C++ declares at namespace scope (a user or compare function, a header
// constant, a derived class) must not meet anything of the same name in the headers the
// generated source and header are compiled with. It is refused when it is:
//   - not a C++ identifier (IsIdentifier), or "main";
//   - a keyword or alternative token of C++20, or a word with a meaning of its own in some
//     places (defined, final, override, import, module);
//   - reserved to the implementation (a leading '_' or a "__" anywhere);
//   - a macro or a name of the global namespace (function, variable, type, enumerator,
//     namespace) that the compiler, the C and C++ standard headers, the system headers the
//     library includes or <ui_win.hpp> itself define or declare: header_names.cmake asks the
//     compiler for them at build time;
//   - one the generated source itself declares (v_jump_dummy);
//   - in the library's name spaces: a prefix of its classes (UI_, UIW_, UID_, VSK_, DGN_) or of
//     its constants (ID_, EV_, Q_, OF_, WF_, ...; LIBRARY_PREFIXES in code_names.cpp), or the
//     header's section guards (USE_).
// The refusal says which, e.g. `the name "EOF" is a macro of the C and C++ library headers`.
Refusal CheckFunctionName(const std::string& name);

// A class name of a library row of the object table (class number below the first derived
// one): a class that <ui_win.hpp> declares, named with "UIW_" or "UI_", whose constant
// ID_<short name> the library declares too. Anything else would name a class or constant
// the generated source cannot find.
Refusal CheckLibraryClassName(const std::string& name);

// A derived class's name: the application declares the class, so the rules of
// CheckFunctionName hold; and its constant ID_<name> must not be a name the headers take.
Refusal CheckDerivedClassName(const std::string& name);

// The identifier part of a class name: without a leading "UIW_", or failing that without a
// leading "UI_"; other names whole.
std::string ShortClassName(const std::string& className);

// A header section's object name, used in "#if defined(USE_<name>)": letters, digits and '_'.
Refusal CheckSectionName(const std::string& name);

// Which kind of "~UI_HPP" object a line comes from: "DERIVED_OBJECTS" holds the generator's own
// ID_ constants of derived classes; every other object holds constants of the user's names.
enum class HeaderSection { CONSTANTS, DERIVED_OBJECTS };

// The constant a header line defines, filled by CheckHeaderLine.
struct HeaderConstant {
    std::string type;
    std::string name;
};

// A line from a "~UI_HPP" object is copied into the header only when it is a constant
// definition as the library writes them:
//     const TYPE NAME = VALUE;        (spaces or tabs around the words, '=' and ';')
// optionally followed by a "//" comment. TYPE is VSK_NUMBERID or VSK_USER_OBJECTID (a type
// the editors start writing is one more row in code_names.cpp), NAME passes
// CheckConstantName (in DERIVED_OBJECTS: CheckDerivedConstantName), VALUE is "0", a decimal number
// without leading zeros or "0x" and hexadecimal digits, and fits TYPE. The comment holds printable
// ISO 8859-1 characters and tabs only: no other control character (so no line break), no backslash
// (no continuation into the next line) and no "??/" (the trigraph of a backslash). Anything else (a
// preprocessor line, a second statement, a stray character) is refused. `constant` may be null.
Refusal CheckHeaderLine(const std::string& line, HeaderConstant* constant,
                        HeaderSection section = HeaderSection::CONSTANTS);

// The name of a header constant: the rules of CheckFunctionName.
Refusal CheckConstantName(const std::string& name);

// The name of a derived class's constant: "ID_" followed by a name CheckDerivedClassName
// accepts.
Refusal CheckDerivedConstantName(const std::string& name);

// The header's bare file name as it goes between the quotes of #include "...": not empty, no
// '"', no '\\', no control character, and no "//" or "/*" (whose meaning there is left to
// the compiler).
Refusal CheckIncludeName(const std::string& name);

} // namespace vesk::codegen
