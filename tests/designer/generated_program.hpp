// Generated source compiled as an application's build compiles it: this build's compiler with
// the arguments generated source takes (the argument files tests/designer/CMakeLists.txt
// writes), the library's include folders, and this build's libraries to link.
#pragma once

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// The compiler, the arguments of generated source and the include folders of an application;
// the caller adds its own options and files.
inline std::vector<std::string> GeneratedCompileCommand() {
    std::vector<std::string> words{VESK_CXX_COMPILER};
    for (const std::string& word : LinesOf(VESK_GENERATED_COMPILE_ARGS))
        words.push_back(word);
    words.insert(words.end(),
                 {std::string("-I") + VESK_SOURCE_DIR, std::string("-I") + VESK_UMBRELLA_DIR});
    return words;
}

// Compiles dir/demo.cpp with `application` into a program (warnings as errors, linked with
// this build's libraries), runs it with the resource file's path (dir/demo) and answers what it
// printed; "" after a failure, which is reported with the generated files.
inline std::string CompileAndRunGenerated(const DesignerTempDir& dir, const char* application) {
    {
        std::ofstream out(dir / "application.cpp");
        out << application;
    }
    std::vector<std::string> compile = GeneratedCompileCommand();
    compile.insert(compile.end(),
                   {"-Wall", "-Wextra", "-Werror", dir / "demo.cpp", dir / "application.cpp"});
    for (const std::string& word : LinesOf(VESK_GENERATED_LINK_ARGS))
        compile.push_back(word);
    compile.insert(compile.end(), {"-o", dir / "application"});
    const RunResult built = RunProgram(compile, dir.path);
    if (built.status != 0) {
        ADD_FAILURE() << built.err << "\n---- demo.cpp\n"
                      << ReadWholeFile(dir / "demo.cpp") << "\n---- demo.hpp\n"
                      << ReadWholeFile(dir / "demo.hpp");
        return "";
    }
    const RunResult ran = RunProgram({dir / "application", dir / "demo"}, dir.path);
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    return ran.out;
}
