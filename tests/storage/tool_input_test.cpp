// What `vesk` reads at its edges: malformed and hostile text forms, inputs that are too large
// or are not regular files, damaged storage files given to dump, and the words of its
// messages. Every case has the exact error the tool must give; none may crash or hang.
#include "run_tool.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace {

class ToolInput : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
    }

    Result Ok(const std::vector<std::string>& args, const std::string& standardInput = "") {
        Result result = RunTool(args, standardInput);
        EXPECT_EQ(result.status, 0) << args[0] << ": " << result.err;
        EXPECT_EQ(result.err, "") << args[0];
        return result;
    }

    // Fails when `text` does not occur exactly once in `bytes`; else its offset.
    static std::size_t OnlyPlaceOf(const std::vector<std::uint8_t>& bytes,
                                   const std::string& text) {
        const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
        EXPECT_NE(at, bytes.end()) << text;
        EXPECT_EQ(std::search(at + 1, bytes.end(), text.begin(), text.end()), bytes.end()) << text;
        return static_cast<std::size_t>(at - bytes.begin());
    }

    TempDir dir;
    const std::string file = dir / "x.dat";
    const std::string input = dir / "in.json";
};

const std::string HEAD = R"({"format": "vesk-resource-file", "version": 1, "entries": )";
const std::string NOT_A_FORM = "not a text form of a resource file (\"format\" must be "
                               "\"vesk-resource-file\", \"version\" 1)";

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct Malformed {
    const char* name;
    std::string text;
    std::string error; // after "vesk: IN.json: "
};

// Each field of the wrong kind is named with its entry; nesting is bounded before anything
// prints or walks it.
TEST_F(ToolInput, BuildNamesTheEntryAndFieldOfEveryMalformedText) {
    const Malformed cases[] = {
        {"format a number", R"({"format": 5, "version": 1, "entries": []})", NOT_A_FORM},
        {"format a list", R"({"format": [], "version": 1, "entries": []})", NOT_A_FORM},
        {"version a text", R"({"format": "vesk-resource-file", "version": "1", "entries": []})",
         NOT_A_FORM},
        {"version an object", R"({"format": "vesk-resource-file", "version": {}, "entries": []})",
         NOT_A_FORM},
        {"document a list", "[1, 2]", NOT_A_FORM},
        {"entry a number", HEAD + "[5]}", "entry 1: an entry must be an object with \"path\""},
        {"path a number", HEAD + R"([{"path": "~A", "directory": true}, {"path": 5}]})",
         "entry 2: \"path\" must be a text naming an entry inside the file (\"~A~B\")"},
        {"path a list", HEAD + R"([{"path": ["~A"], "directory": true}]})",
         "entry 1: \"path\" must be a text naming an entry inside the file (\"~A~B\")"},
        {"path missing", HEAD + R"([{"objectID": 1, "bytes": ""}]})",
         "entry 1: \"path\" must be a text naming an entry inside the file (\"~A~B\")"},
        {"directory a text", HEAD + R"([{"path": "~A", "directory": "yes"}]})",
         "~A: \"directory\" must be true or false"},
        {"directory a number", HEAD + R"([{"path": "~A", "directory": 1}]})",
         "~A: \"directory\" must be true or false"},
        {"objectID a text", HEAD + R"([{"path": "~A", "objectID": "7", "bytes": ""}]})",
         "~A: \"objectID\" must be an integer from 0 to 65535"},
        {"an entry nested 100,000 deep", HEAD + "[" + Nested(100000) + "]}",
         "the text nests lists and objects more than 200 deep"},
        {"a path nested 100,000 deep", HEAD + R"([{"path": )" + Nested(100000) + "}]}",
         "the text nests lists and objects more than 200 deep"},
        {"not JSON", "{\"format\": ", "is not JSON"},
    };
    for (const Malformed& row : cases) {
        WriteFileBytes(input, std::vector<std::uint8_t>(row.text.begin(), row.text.end()));
        const Result result = RunTool({"build", input, "-o", file});
        EXPECT_EQ(result.status, 1) << row.name;
        EXPECT_EQ(result.err, "vesk: " + input + ": " + row.error + "\n") << row.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << row.name;
    }
}

// A text form is read up to 64 MiB: a larger file (sparse here, so it costs no disk) is refused
// before it is read.
TEST_F(ToolInput, BuildRefusesAnInputLargerThanTheBound) {
    WriteFileBytes(input, {'{'});
    std::filesystem::resize_file(input, (std::uintmax_t{64} << 20) + 1);
    const Result result = RunTool({"build", input, "-o", file});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "vesk: " + input + ": cannot read: larger than the 64 MiB an input may be\n");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A pipe, a device or a directory given where the tool reads a file is refused at once, without
// opening it for a read that would wait for a writer for ever.
TEST_F(ToolInput, WhatIsNotARegularFileIsRefused) {
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir / "folder";
    std::filesystem::create_directory(folder);
    const std::string image = dir / "logo.xpm";
    const std::string refused = "not a regular file (pipes, devices and directories are refused)";
    const std::string out = dir / "out.png";
    struct Row {
        std::vector<std::string> args;
        std::string named; // the file the message names
        std::string error;
    };
    const Row rows[] = {
        {{"ls", fifo}, fifo, refused},
        {{"tree", fifo}, fifo, refused},
        {{"cat", fifo, "~A"}, fifo, refused},
        {{"check", fifo}, fifo, refused},
        {{"put", fifo, "~A"}, fifo, refused},
        {{"mkdir", fifo, "~A"}, fifo, refused},
        {{"rm", fifo, "~A"}, fifo, refused},
        {{"gen", fifo}, fifo, refused},
        {{"dump", fifo}, fifo, refused},
        {{"render", fifo, "W", "-o", out}, fifo, refused},
        {{"image", "import", fifo, image}, fifo, refused},
        {{"image", "ls", fifo}, fifo, refused},
        {{"image", "import", file, fifo + ".xpm"}, fifo + ".xpm", "cannot read: " + refused},
        {{"build", fifo, "-o", file}, fifo, "cannot read: " + refused},
        {{"ls", folder}, folder, refused},
        {{"build", folder, "-o", file}, folder, "cannot read: " + refused},
    };
    ASSERT_EQ(mkfifo((fifo + ".xpm").c_str(), 0600), 0);
    for (const Row& row : rows) {
        const Result result = RunTool(row.args, "", {}, 10);
        EXPECT_EQ(result.status, 1) << row.args[0] << " " << row.args[1];
        EXPECT_EQ(result.err, "vesk: " + row.named + ": " + row.error + "\n")
            << row.args[0] << " " << row.args[1];
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(out));
}

// ~A~B~LOOP, an object's entry, made to name ~A: the directories now form a loop, which dump
// reports at once instead of walking it.
TEST_F(ToolInput, DumpReportsADirectoryLoop) {
    Ok({"put", file, "~A~B~LOOP"}, "x"); // inodes: the root 0, ~A 1, ~A~B 2, LOOP 3
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    // An entry: inode number, object ID, two reserved words, name length, name. ~A is inode 1.
    const std::size_t entry = OnlyPlaceOf(bytes, "LOOP") - 10;
    bytes[entry] = 1;
    bytes[entry + 1] = 0;
    WriteFileBytes(file, bytes);
    const Result result = RunTool({"dump", file});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vesk: " + file +
                              ": ~A~B~LOOP: the directory is damaged: it is reachable twice (a "
                              "directory loop; vesk check lists the damage)\n");
}

// Two entries of one name cannot be built back: dump reports the damage and writes nothing.
TEST_F(ToolInput, DumpReportsTwoEntriesOfOneName) {
    Ok({"put", file, "~A~FIRST"}, "one");
    Ok({"put", file, "~A~OTHER"}, "two");
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    const std::size_t other = OnlyPlaceOf(bytes, "OTHER");
    std::copy_n("FIRST", 5, bytes.begin() + static_cast<long>(other));
    WriteFileBytes(file, bytes);
    const std::string json = dir / "out.json";
    const Result result = RunTool({"dump", file, "-o", json});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vesk: " + file +
                              ": ~A: the directory is damaged: it holds two entries named "
                              "\"FIRST\" (vesk check lists the damage)\n");
    EXPECT_FALSE(std::filesystem::exists(json));
}

// A name with a "~" or a zero byte is reached by no path (one path may even reach another
// entry): dump reports the damage and writes nothing.
TEST_F(ToolInput, DumpReportsANameNoPathReaches) {
    for (const std::string& name : {std::string("\0THER", 5), std::string("OT~ER")}) {
        std::filesystem::remove(file);
        Ok({"put", file, "~A~FIRST"}, "one");
        Ok({"put", file, "~A~OTHER"}, "two");
        std::vector<std::uint8_t> bytes = ReadFileBytes(file);
        std::copy_n(name.begin(), 5,
                    bytes.begin() + static_cast<long>(OnlyPlaceOf(bytes, "OTHER")));
        WriteFileBytes(file, bytes);
        const std::string json = dir / "out.json";
        const Result result = RunTool({"dump", file, "-o", json});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err,
                  "vesk: " + file +
                      ": ~A: the directory is damaged: it holds an entry with a \"~\" or "
                      "a zero byte in its name (vesk check lists the damage)\n");
        EXPECT_FALSE(std::filesystem::exists(json));
    }
}

// Messages say what went wrong in words, never a bare code or an empty name.
TEST_F(ToolInput, MessagesAreWords) {
    struct Row {
        std::vector<std::string> args;
        std::string text; // the text form built, for build
        std::string error;
    };
    const Row rows[] = {
        {{"put", "", "~x"}, "", "vesk: put: the file name is empty\n"},
        {{"ls", ""}, "", "vesk: ls: the file name is empty\n"},
        {{"put", file, "~x", "--id", "1", "--id", "2"},
         "",
         "vesk: put: the option --id is given twice.\n"},
        {{"build", input, "-o", file},
         HEAD +
             R"([{"path": "~A", "directory": true}, {"path": "~A", "objectID": 1, "bytes": ""}]})",
         "vesk: " + input +
             ": ~A: the object cannot be written: the object is open elsewhere or may not be "
             "changed\n"},
        {{"build", input, "-o", file},
         HEAD + R"([{"path": "~A~B", "objectID": 1, "bytes": ""}]})",
         "vesk: " + input + ": ~A~B: the object cannot be written: not found\n"},
    };
    for (const Row& row : rows) {
        WriteFileBytes(input, std::vector<std::uint8_t>(row.text.begin(), row.text.end()));
        const Result result = RunTool(row.args);
        EXPECT_EQ(result.status, 1) << row.args[0];
        EXPECT_EQ(result.err, row.error) << row.args[0];
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// put takes the "." and ".." steps of its path before it makes directories, so it makes only
// those the object ends up in.
TEST_F(ToolInput, PutMakesOnlyTheDirectoriesItsObjectIsIn) {
    Ok({"put", file, "~q~r~..~..~s"}, "abc");
    Ok({"put", file, "~A~.~B~..~C"}, "de");
    EXPECT_EQ(Ok({"tree", file}).out, "~\n  - 0 3 s\n  d 0 34 A\n    - 0 2 C\n");
}

} // namespace

// Several texts make one file: a directory they share is made once, and a path two of them
// name is refused with both texts named, before the file is written.
TEST_F(ToolInput, BuildOfSeveralTextsMergesThemAndRefusesAPathNamedTwice) {
    const std::string second = dir / "second.json";
    const std::string third = dir / "third.json";
    const std::string directory = R"({"path": "~PARTS", "directory": true})";
    auto object = [](const char* name, const char* hex) {
        return std::string(R"({"path": "~PARTS~)") + name + R"(", "objectID": 9, "bytes": ")" +
               hex + R"("})";
    };
    auto write = [](const std::string& name, const std::string& text) {
        WriteFileBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    write(input, HEAD + "[" + directory + ", " + object("ONE", "01") + "]}");
    write(second, HEAD + "[" + directory + ", " + object("TWO", "0202") + "]}");
    write(third, HEAD + "[" + object("ONE", "03") + "]}");

    Ok({"build", input, second, "-o", file});
    EXPECT_EQ(Ok({"cat", file, "~PARTS~ONE"}).out, "\x01");
    EXPECT_EQ(Ok({"cat", file, "~PARTS~TWO"}).out, "\x02\x02");

    const std::string refused = dir / "refused.dat";
    const Result twice = RunTool({"build", input, third, "-o", refused});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "vesk: " + third + ": \"~PARTS~ONE\" is also in " + input + "\n");
    EXPECT_FALSE(std::filesystem::exists(refused));
}
