// What the code generator lets into the C++ it writes: the checks on user-function, compare-
// function and class names, on the names of header sections, on the header lines that the
// library and the editors store, and on the header's file name in the source's #include.
//
// Everything here is a pure function of its text. The rules are strict on purpose: a resource
// file may be hostile, and a name or line that passes must neither inject code into the
// generated source or header nor stop it from compiling. Reading the resource file and writing
// the files is code_generator.hpp's.
#pragma once

#include <string>

namespace vesk::codegen {

// Why a name or line was refused; empty when it is accepted.
using Refusal = std::string;

// A name that the generated source declares at namespace scope (a user or compare function, or
// a class): a C++ identifier (IsIdentifier) that is not a keyword or alternative token, not
// "main", not reserved to the implementation (a leading '_' or a "__" anywhere) and not in
// the library's own name spaces that generated code relies on ("UI_", "UIW_", "UID_",
// "VSK_", "DGN_", "ID_", EVENT_TYPE, v_jump_dummy).
Refusal CheckFunctionName(const std::string& name);

// A class name of the object table: an identifier as for functions, except that the library's
// prefixes are allowed (they are how its classes are named); its short name must not be
// empty.
Refusal CheckClassName(const std::string& name);

// The identifier part of a class name: without a leading "UIW_", or failing that without a
// leading "UI_"; other names whole.
std::string ShortClassName(const std::string& className);

// A header section's object name, used in "#if defined(USE_<name>)": letters, digits and '_'.
Refusal CheckSectionName(const std::string& name);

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
// CheckConstantName, VALUE is "0", a decimal number without leading zeros or "0x" and
// hexadecimal digits, and fits TYPE. The comment holds printable ISO 8859-1 characters and
// tabs only: no other control character (so no line break), no backslash (no continuation
// into the next line) and no "??/" (the trigraph of a backslash). Anything else (a preprocessor
// line, a second statement, a stray character) is refused. `constant` may be null.
Refusal CheckHeaderLine(const std::string& line, HeaderConstant* constant);

// The name of a header constant: an identifier that is not a keyword, not "main" and not
// reserved to the implementation.
Refusal CheckConstantName(const std::string& name);

// The header's bare file name as it goes between the quotes of #include "...": not empty, no
// '"', no '\\', no control character, and no "//" or "/*" (whose meaning there is left to
// the compiler).
Refusal CheckIncludeName(const std::string& name);

} // namespace vesk::codegen
