// `vesk gen`, run as a build script runs it: the files it writes beside the resource file,
// the objects it saves into it, and failures that write nothing at all.
#include "controls/object_table.hpp"
#include "designer/files/code_generator.hpp"
#include "designer_test_support.hpp"
#include "framework/item.hpp"

#include <gtest/gtest.h>

namespace {

// The tests run the real tool as a child process on a small resource file in a scratch folder,
// then judge it by exit status, error text, the folder's file list and file contents. SetUp builds
// Demo.dat with one window's code names and one header section, and closes it before any run. Gen
// starts the tool in a separate work folder, so output found next to Demo.dat shows that its place
// follows the resource file and not the current directory. Files lists the scratch folder without
// that work folder.
class GenCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
        std::filesystem::create_directory(dir / "work");
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // "Exit" can be a C++ function name and "a;b" cannot, so one run covers both an accepted
        // and a refused name.
        PutWindowCode(storage, "MAIN", {"Exit", "a;b"}, {}, {ID_WINDOW});
        PutStrings(storage, "~UI_HPP~MAIN", {"const VSK_NUMBERID OK = 0x0003;", ""});
        ASSERT_EQ(storage.Save(0), 0);
    }

    RunResult Gen(std::vector<std::string> words) {
        words.insert(words.begin(), {VESK_TOOL, "gen"});
        return RunProgram(words, dir / "work");
    }

    std::vector<std::string> Files() {
        auto names = FilesIn(dir.path);
        names.erase(std::remove(names.begin(), names.end(), "work"), names.end());
        return names;
    }

    DesignerTempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::string resource = dir / "Demo.dat";
};

TEST_F(GenCommand, WritesBothFilesAndLeavesTheResourceFileAlone) {
    const std::string before = ReadWholeFile(resource);
    const auto modified = std::filesystem::last_write_time(resource);
    const RunResult result = Gen({resource});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // The refused name is a warning; the files are still written without it.
    EXPECT_NE(result.err.find("warning"), std::string::npos);
    EXPECT_NE(result.err.find("a;b"), std::string::npos);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Demo.cpp", "Demo.dat", "Demo.hpp"}));
    const std::string source = ReadWholeFile(dir / "Demo.cpp");
    EXPECT_NE(source.find("#include \"Demo.hpp\"\n"), std::string::npos);
    EXPECT_NE(source.find("\t{ ID_WINDOW, (UI_WINDOW_OBJECT*)VSK_VOIDF(UIW_WINDOW::New), "
                          "UIW_WINDOW::_className, 0 },\n"),
              std::string::npos);
    EXPECT_EQ(source.find("a;b"), std::string::npos);
    // The derived-class section is in the header although the file does not hold it.
    EXPECT_EQ(ReadWholeFile(dir / "Demo.hpp"),
              DGN_CODE_GENERATOR::StateStamp(resource) +
                  "#if defined(USE_MAIN)\nconst VSK_NUMBERID OK = 0x0003;\n#endif\n\n"
                  "#if defined(USE_DERIVED_OBJECTS)\n#endif\n\n");
    // A build's input is not changed by the build.
    EXPECT_TRUE(ReadWholeFile(resource) == before) << "gen changed the resource file";
    EXPECT_EQ(std::filesystem::last_write_time(resource), modified);
}

// The header a build makes is the one the designer's save makes, where the derived-class
// objects are stored first: their section comes last, with the lines made now, whatever the
// file held before.
TEST_F(GenCommand, TheHeaderIsTheOneTheDesignerSaveWrites) {
    {
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE);
        PutStrings(storage, "~UI_HPP~DERIVED_OBJECTS",
                   {"const VSK_USER_OBJECTID ID_STALE = 3600;", ""});
        PutStrings(storage, "~UI_HPP~LAST", {"const VSK_NUMBERID LATE = 0x0009;", ""});
        ASSERT_EQ(storage.Save(0), 0);
    }
    const std::string before = ReadWholeFile(resource);
    const RunResult result = Gen({resource});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(ReadWholeFile(resource) == before) << "gen changed the resource file";

    std::filesystem::create_directory(dir / "designer");
    std::filesystem::copy_file(resource, dir / "designer/Demo.dat");
    VSK_STORAGE copy((dir / "designer/Demo.dat").c_str(), STORAGE_WRITE);
    DGN_CODE_GENERATOR generator(&copy, VSK_LibraryObjectTable(),
                                 DGN_CODE_GENERATOR::OutputBaseOf(copy));
    ASSERT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
    ASSERT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
    EXPECT_EQ(ReadWholeFile(dir / "Demo.hpp"), ReadWholeFile(dir / "designer/Demo.hpp"));
    EXPECT_EQ(ReadWholeFile(dir / "Demo.cpp"), ReadWholeFile(dir / "designer/Demo.cpp"));
    EXPECT_EQ(ReadWholeFile(dir / "Demo.hpp").find("STALE"), std::string::npos);
}

// The header's first line names the state of the resource file it was made from: its size and
// a hash of its bytes. A change to the file changes the stamp, so a build can tell that a
// header made before the change is stale.
TEST_F(GenCommand, TheHeaderNamesTheStateOfTheFileItCameFrom) {
    ASSERT_EQ(Gen({resource}).status, 0);
    const std::string first = ReadWholeFile(dir / "Demo.hpp");
    const std::string size = std::to_string(std::filesystem::file_size(resource));
    EXPECT_EQ(first.rfind("// Made from \"Demo.dat\" of " + size + " bytes, FNV-1a 64 ", 0), 0u)
        << first;
    EXPECT_EQ(first.substr(0, first.find('\n') + 1), DGN_CODE_GENERATOR::StateStamp(resource));
    {
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE);
        PutStrings(storage, "~UI_HPP~MAIN", {"const VSK_NUMBERID OK = 0x0004;", ""});
        ASSERT_EQ(storage.Save(0), 0);
    }
    EXPECT_NE(DGN_CODE_GENERATOR::StateStamp(resource), first.substr(0, first.find('\n') + 1))
        << "the header made before the change is stale";
    ASSERT_EQ(Gen({resource}).status, 0);
    const std::string again = ReadWholeFile(dir / "Demo.hpp");
    EXPECT_EQ(again.substr(0, again.find('\n') + 1), DGN_CODE_GENERATOR::StateStamp(resource));
}

TEST_F(GenCommand, OneFileOnly) {
    EXPECT_EQ(Gen({resource, "--source-only"}).status, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Demo.cpp", "Demo.dat"}));
    // Removed so that the second list proves the header-only run did not write the source again.
    // The flag stands after the file name in one run and before it in the other.
    std::filesystem::remove(dir / "Demo.cpp");
    EXPECT_EQ(Gen({"--header-only", resource}).status, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Demo.dat", "Demo.hpp"}));
}

TEST_F(GenCommand, FailuresWriteNothing) {
    const std::string before = ReadWholeFile(resource);
    // A directory that is not empty takes the header's place, so the header cannot be written. The
    // plain {resource} case then shows that Demo.cpp is not left behind alone and that Demo.dat
    // keeps its old bytes.
    std::filesystem::create_directory(dir / "Demo.hpp");
    std::ofstream(dir / "Demo.hpp/kept") << "kept";
    const struct {
        const char* what;
        std::vector<std::string> words;
    } cases[] = {
        {"both flags", {resource, "--source-only", "--header-only"}},
        {"no such file", {dir / "missing.dat"}},
        {"not a resource file", {dir / "Demo.hpp/kept"}},
        {"a file that cannot be replaced", {resource}},
        {"an unknown flag", {resource, "--both"}},
    };
    // The cases share one folder, so everything is checked after each of them; a leftover would
    // also fail the cases that follow.
    for (const auto& c : cases) {
        const RunResult result = Gen(c.words);
        EXPECT_EQ(result.status, 1) << c.what;
        // rfind from position 0 matches only at the start, so the error text must begin with the
        // tool's name.
        EXPECT_EQ(result.err.rfind("vesk: ", 0), 0u) << c.what << ": " << result.err;
        EXPECT_EQ(Files(), (std::vector<std::string>{"Demo.dat", "Demo.hpp"})) << c.what;
        EXPECT_EQ(ReadWholeFile(resource), before) << c.what;
        EXPECT_EQ(ReadWholeFile(dir / "Demo.hpp/kept"), "kept") << c.what;
    }
}

TEST_F(GenCommand, AResourceFileNamedLikeItsSourceIsNotReplaced) {
    // Dropping the extension gives the base "Self", whose source file would be Self.cpp, the input
    // itself. The run must fail before writing, so no Self.hpp appears either.
    const std::string self = dir / "Self.cpp";
    std::filesystem::copy_file(resource, self);
    const std::string before = ReadWholeFile(self);
    const RunResult result = Gen({self});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("resource file itself"), std::string::npos) << result.err;
    EXPECT_EQ(ReadWholeFile(self), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Demo.dat", "Self.cpp"}));
}

} // namespace
