// The `vesk` command-line tool, run as a user runs it: exact listings, bytes in and out,
// errors on standard error with exit status 1, and files left untouched by failed commands.
#include "run_tool.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own empty
// directory, and the storage file does not exist until a command makes it.
class Tool : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool gives this
        // one message and not a long list of failed runs.
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
    }

    // Runs a command that must succeed silently on standard error.
    Result Ok(const std::vector<std::string>& args, const std::string& input = "") {
        Result result = RunTool(args, input);
        // The ASSERT macros work only in functions that return nothing, so the checks here are
        // EXPECT and the test goes on after a failure. `args` must hold at least the command,
        // which names the failing call.
        EXPECT_EQ(result.status, 0) << args[0] << ": " << result.err;
        EXPECT_EQ(result.err, "") << args[0];
        return result;
    }

    // ~A holds X (ID 7, "hello"), Y (ID 8, "abc") and the directory D; ~TOP is empty.
    void MakeSample() {
        // There is no mkdir for ~A: put makes missing directories on the way. The order of the
        // calls matters, since the listings show entries in this order and
        // CheckTellsSoundFromDamaged expects ~TOP to be inode 5.
        Ok({"put", file, "~A~X", "--id", "7"}, "hello");
        Ok({"put", file, "~A~Y", "--id", "8"}, "abc");
        Ok({"mkdir", file, "~A~D"});
        Ok({"put", file, "~TOP"});
    }

    TempDir dir;
    // Must stay below `dir`: members are initialised in the order of their declaration, and this
    // path is built from it.
    const std::string file = dir / "x.dat";
};

// Directory sizes follow from the entry layout: 10 bytes and the name each; "." is 11 bytes
// and ".." 12. So ~A (., .., X, Y, D) is 56 bytes, the root (., .., A, TOP) 47 and D 23.
TEST_F(Tool, ListingsAreExact) {
    MakeSample();
    // The columns are the kind (d for a directory, - for an object), the ID, the size in bytes and
    // the name. Without a path, ls lists the root.
    EXPECT_EQ(Ok({"ls", file}).out, "d 0 56 A\n- 0 0 TOP\n");
    EXPECT_EQ(Ok({"ls", file, "~"}).out, "d 0 56 A\n- 0 0 TOP\n");
    EXPECT_EQ(Ok({"ls", file, "~A"}).out, "- 7 5 X\n- 8 3 Y\nd 0 23 D\n");
    EXPECT_EQ(Ok({"ls", file, "~A~"}).out, "- 7 5 X\n- 8 3 Y\nd 0 23 D\n");
    EXPECT_EQ(Ok({"ls", "-a", file, "~A"}).out,
              "d 0 56 .\nd 0 47 ..\n- 7 5 X\n- 8 3 Y\nd 0 23 D\n");
    // Here -a follows the operands, while above it comes before them; both places must work.
    EXPECT_EQ(Ok({"ls", file, "~A~D", "-a"}).out, "d 0 23 .\nd 0 56 ..\n");
    EXPECT_EQ(Ok({"ls", file, "~A~D"}).out, "");
    EXPECT_EQ(Ok({"tree", file}).out,
              "~\n  d 0 56 A\n    - 7 5 X\n    - 8 3 Y\n    d 0 23 D\n  - 0 0 TOP\n");
}

TEST_F(Tool, PutAndCatRoundTrip) {
    std::string bytes;
    // 31 is odd, so i * 31 cut to 8 bits takes each of the 256 values once in every run of 256
    // steps. The total is 51200 bytes, the size the listing below expects.
    for (int i = 0; i < 200 * 256; ++i) // every byte value, past the single-indirect block
        bytes += static_cast<char>(i * 31);
    // 65535 is the highest ID the option takes. Neither ~DEEP nor ~DEEP~ER exists yet, so put has
    // to make both.
    Ok({"put", file, "~DEEP~ER~BIN", "--id", "65535"}, bytes);
    EXPECT_EQ(Ok({"cat", file, "~DEEP~ER~BIN"}).out, bytes);
    EXPECT_EQ(Ok({"ls", file, "~DEEP~ER"}).out, "- 65535 51200 BIN\n");
    // Relative paths start at the root.
    EXPECT_EQ(Ok({"cat", file, "DEEP~ER~BIN"}).out, bytes);

    Ok({"put", file, "~DEEP~ER~BIN"}, "short"); // replaces the object, ID and all
    EXPECT_EQ(Ok({"cat", file, "~DEEP~ER~BIN"}).out, "short");
    EXPECT_EQ(Ok({"ls", file, "~DEEP~ER"}).out, "- 0 5 BIN\n");
    Ok({"put", file, "~EMPTY"});
    EXPECT_EQ(Ok({"cat", file, "~EMPTY"}).out, "");
    // The object shrank from 51200 bytes to 5 above, so this also shows that replacing it left the
    // storage consistent.
    EXPECT_EQ(Ok({"check", file}).status, 0);
}

TEST_F(Tool, RemoveObjectsAndTrees) {
    MakeSample();
    Ok({"put", file, "~A~D~E~DEEPEST"}, std::string(5000, 'z'));
    Ok({"rm", file, "~A~X"});
    // ~A~D grew from 23 to 34 bytes: its new entry E takes 10 bytes and one for the name.
    EXPECT_EQ(Ok({"ls", file, "~A"}).out, "- 8 3 Y\nd 0 34 D\n");
    Ok({"rm", file, "-r", "~A"});
    EXPECT_EQ(Ok({"ls", file}).out, "- 0 0 TOP\n");
    // Everything the tree held was given back: no leaked block or inode.
    EXPECT_EQ(Ok({"check", file}).out, file + ": no problems found\n");
    // And reused: the file does not grow when the same objects come back.
    const auto size = std::filesystem::file_size(file);
    Ok({"put", file, "~A~D~E~DEEPEST"}, std::string(5000, 'z'));
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(Tool, HelpAndUsage) {
    const Result help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(help.out.rfind("Usage: vesk COMMAND FILE", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(RunTool({"ls", "--help"}).out, help.out);
    // Without a command the same usage text goes to standard error, and the run counts as failed.
    const Result bare = RunTool({});
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.err, help.out);
}

// One failing command and the exact message it must give. In `args` only a whole word "F" or "J"
// is replaced; in `err` only the letter right after "vesk: ".
struct Failure {
    std::vector<std::string> args; // "F" stands for the sample file, "J" for a junk file
    std::string input;
    std::string err; // the same substitutions
};

const Failure FAILURES[] = {
    {{"cat", "F", "~A~NOPE"}, "", "vesk: F: ~A~NOPE: not found\n"},
    {{"cat", "F", "~A"}, "", "vesk: F: ~A: is a directory, not an object\n"},
    {{"ls", "F", "~NOPE"}, "", "vesk: F: ~NOPE: not found\n"},
    {{"ls", "F", "~A~X"}, "", "vesk: F: ~A~X: Not a directory\n"},
    {{"put", "F", "~A"}, "new", "vesk: F: ~A: is a directory, not an object\n"},
    {{"put", "F", "~A~X~Z"}, "new", "vesk: F: ~A~X: is an object, not a directory\n"},
    // The ".." step is taken before any directory is made: ~NEW is never made.
    {{"put", "F", "~NEW~..~A~X~Z"}, "new", "vesk: F: ~A~X: is an object, not a directory\n"},
    {{"put", "F", "~A~" + std::string(65, 'n')},
     "new",
     "vesk: F: ~A~" + std::string(65, 'n') +
         ": a name is longer than the 64 characters a name may be\n"},
    {{"put", "F", "~A~"}, "new", "vesk: F: ~A~: the path names no object\n"},
    {{"put", "F", "~N", "--id", "70000"},
     "new",
     "vesk: the option --id takes a number from 0 to 65535, not \"70000\".\n"},
    {{"put", "F", "~N", "--backups", "10"},
     "new",
     "vesk: the option --backups takes a number from 0 to 9, not \"10\".\n"},
    {{"put", "F", "~N", "--id"}, "new", "vesk: put: the option --id needs a value.\n"},
    {{"put", "J", "~N"}, "new", "vesk: J: damaged or not a Vesk file\n"},
    {{"mkdir", "F", "~A"}, "", "vesk: F: ~A: already exists\n"},
    {{"mkdir", "F", "~Q~R"}, "", "vesk: F: ~Q~R: not found\n"},
    {{"mkdir", "F", "~A~X~R"}, "", "vesk: F: ~A~X~R: not found\n"},
    {{"rm", "F", "~A"},
     "",
     "vesk: F: ~A: is a directory (rm -r removes it and everything in it)\n"},
    {{"rm", "F", "~NOPE"}, "", "vesk: F: ~NOPE: not found\n"},
    {{"rm", "-r", "F", "~"}, "", "vesk: F: ~: the root, \".\" and \"..\" cannot be removed\n"},
    {{"cat", "J", "~A"}, "", "vesk: J: damaged or not a Vesk file\n"},
    {{"check", "J"}, "", "vesk: J: the file is damaged (1 problem)\n"},
    {{"frob", "F"}, "", "vesk: unknown command \"frob\" (vesk --help lists the commands).\n"},
    {{"ls"}, "", "vesk: ls: too few arguments (vesk --help shows how to use it).\n"},
    {{"cat", "F", "~A", "~B"},
     "",
     "vesk: cat: too many arguments (vesk --help shows how to use it).\n"},
    {{"ls", "F", "-z"}, "", "vesk: ls: unknown option -z (vesk --help lists the options).\n"},
};

// "vesk: " is 6 characters long, so the letter to replace is at `at` + 6. The search resumes at
// the same place, so a path put in must not begin with the letter it replaces.
std::string Substituted(std::string text, const std::string& file, const std::string& junk) {
    for (std::size_t at = 0; (at = text.find("vesk: F", at)) != std::string::npos;)
        text.replace(at + 6, 1, file);
    for (std::size_t at = 0; (at = text.find("vesk: J", at)) != std::string::npos;)
        text.replace(at + 6, 1, junk);
    return text;
}

TEST_F(Tool, FailuresExplainAndChangeNothing) {
    MakeSample();
    const std::string junk = dir / "junk.dat";
    std::vector<std::uint8_t> noise(3000);
    // A fixed pattern rather than random bytes, so the messages about the junk file are the same
    // in each run.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 13 + 5);
    WriteFileBytes(junk, noise);
    const auto before = ReadFileBytes(file);
    // Taken after the junk file is written, so that the list compared below includes it.
    const auto names = dir.Names();
    for (const Failure& failure : FAILURES) {
        std::vector<std::string> args;
        for (const auto& word : failure.args)
            args.push_back(word == "F" ? file : word == "J" ? junk : word);
        const Result result = RunTool(args, failure.input);
        const std::string line = testing::PrintToString(args);
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_EQ(result.err, Substituted(failure.err, file, junk)) << line;
        // check prints the problems it finds on standard output, so only its error text is
        // compared.
        if (args[0] != "check") {
            EXPECT_EQ(result.out, "") << line;
        }
        // Compared after every row and not once at the end, so the failure message shows which
        // command changed something.
        EXPECT_EQ(ReadFileBytes(file), before) << line;
        EXPECT_EQ(ReadFileBytes(junk), noise) << line;
        EXPECT_EQ(dir.Names(), names) << line << ": no working file, backup or new file is left";
    }
}

// A command that fails part-way writes nothing on standard output, not the lines or bytes it
// had read before the failure. Damage: the file cut short at every block boundary of its
// directories and inodes and once inside a large object; an entry naming an inode that does
// not exist; an image record that does not decode.
TEST_F(Tool, ACommandThatFailsWritesNothingOnStandardOutput) {
    MakeSample();
    Ok({"put", file, "~BIG"}, std::string(100000, 'b'));
    Ok({"put", file, "~UI_BITMAP~GOOD"}, std::string("\1\0\1\0\7", 5));
    const auto whole = ReadFileBytes(file);
    const std::vector<std::vector<std::string>> commands = {{"tree", file},
                                                            {"ls", file},
                                                            {"ls", file, "~A"},
                                                            {"cat", file, "~BIG"},
                                                            {"image", "ls", file}};
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 256; cut <= 4096; cut += 256)
        cuts.push_back(cut);
    cuts.push_back(whole.size() - 20000);
    int failures = 0;
    for (const std::size_t cut : cuts) {
        WriteFileBytes(file, std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
        for (const auto& command : commands) {
            const Result result = RunTool(command);
            const std::string line = command[0] + " " + command[1] + " cut at " +
                                     std::to_string(cut) + ": " + result.err;
            EXPECT_TRUE(result.status == 0 || result.out.empty()) << line;
            EXPECT_EQ(result.status == 0, result.err.empty()) << line;
            failures += result.status != 0;
        }
    }
    // The cuts do fail the commands; otherwise this test would prove nothing.
    EXPECT_GT(failures, 0);

    // ~TOP's entry in the root names an inode far past the table: found by its name, the
    // entry's 16-bit inode number lies 10 bytes before it (storage/FORMAT.md).
    auto patched = whole;
    const std::string top = "TOP";
    const auto at = std::search(patched.begin(), patched.end(), top.begin(), top.end());
    ASSERT_NE(at, patched.end());
    const std::size_t entry = static_cast<std::size_t>(at - patched.begin()) - 10;
    patched[entry] = 0xFE;
    patched[entry + 1] = 0xFF;
    WriteFileBytes(file, patched);
    for (const auto& command :
         {std::vector<std::string>{"ls", file}, std::vector<std::string>{"tree", file}}) {
        const Result result = RunTool(command);
        EXPECT_EQ(result.status, 1) << command[0];
        EXPECT_EQ(result.out, "") << command[0];
        EXPECT_NE(result.err.find("~TOP"), std::string::npos) << result.err;
    }

    WriteFileBytes(file, whole);
    Ok({"put", file, "~UI_BITMAP~HALF"}, std::string("\4\0\4\0\7", 5));
    const Result images = RunTool({"image", "ls", file});
    EXPECT_EQ(images.status, 1);
    EXPECT_EQ(images.out, "");
    EXPECT_NE(images.err.find("~UI_BITMAP~HALF"), std::string::npos) << images.err;
}

// `vesk build` names what is wrong and where: the field, the window, the object by the steps
// to it in the text, its class and name. Nothing is written.
TEST_F(Tool, BuildSaysWhichFieldIsWrongAndWhere) {
    // A window holding a border and a button; the button's "flags" a list only when asked.
    const auto text = [](bool buttonFlags) {
        return std::string(R"({"format": "vesk-resource-file", "version": 1, "entries": [
        {"path": "~UIW_WINDOW", "directory": true},
        {"path": "~UIW_WINDOW~W", "objectID": 1007, "window": {"miniScale": [1, 10, 1, 10],
         "window": {"class": "UIW_WINDOW", "objectNumber": 0, "objectName": "W", "flags": [],
          "advancedFlags": [], "region": [0, 0, 20, 5], "helpTopic": 0, "appFlags": 0,
          "appStatus": 0, "appDataName": "", "callbackName": "",
          "objects": [{"class": "UIW_BORDER"},
           {"class": "UIW_BUTTON", "objectNumber": 3, "objectName": "OK", )") +
               (buttonFlags ? R"("flags": [], )" : R"("flags": "none", )") +
               R"("advancedFlags": [], "region": [1, 1, 8, 1], "helpTopic": 0, "appFlags": 0,
            "appStatus": 0, "appDataName": "", "callbackName": "", "buttonFlags": [],
            "value": 0, "depth": 2, "text": "OK", "bitmapName": ""}],
          "windowFlags": [], "compareName": ""}}}]})";
    };
    const std::string input = dir / "in.json";
    const std::string wrong = text(false);
    WriteFileBytes(input, std::vector<std::uint8_t>(wrong.begin(), wrong.end()));
    const Result result = RunTool({"build", input, "-o", file});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vesk: " + input +
                              ": ~UIW_WINDOW~W: \"flags\" must be a list of flag names or a "
                              "number in window \"W\" at objects[1] (UIW_BUTTON \"OK\")\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.json"});
    // With the field given, the same text builds.
    const std::string whole = text(true);
    WriteFileBytes(input, std::vector<std::uint8_t>(whole.begin(), whole.end()));
    Ok({"build", input, "-o", file});
}

TEST_F(Tool, FailuresOnMissingFilesMakeNoFile) {
    const std::string missing = dir / "missing.dat";
    EXPECT_EQ(RunTool({"mkdir", missing, "~A"}).err,
              "vesk: " + missing + ": No such file or directory\n");
    EXPECT_EQ(RunTool({"rm", missing, "~A"}).status, 1);
    EXPECT_EQ(RunTool({"ls", missing}).err, "vesk: " + missing + ": No such file or directory\n");
    EXPECT_EQ(RunTool({"check", missing}).err,
              "vesk: " + missing + ": No such file or directory\n");
    // put creates the file, but not when it fails.
    EXPECT_EQ(RunTool({"put", missing, "~A~"}).status, 1);
    EXPECT_EQ(RunTool({"put", missing, "~A~B~" + std::string(70, 'c')}).status, 1);
    // Covers all the commands above at once: none of them, whether it reads or writes, may leave a
    // file behind.
    EXPECT_TRUE(dir.Names().empty());
    // put may create the storage file, but not the directory that should hold it.
    const std::string nowhere = dir / "no/such.dat";
    EXPECT_EQ(RunTool({"put", nowhere, "~A"}, "x").err,
              "vesk: " + nowhere + ": No such file or directory\n");
}

TEST_F(Tool, CheckTellsSoundFromDamaged) {
    MakeSample();
    const Result sound = RunTool({"check", file});
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, file + ": no problems found\n");
    // Root's inode lies at block 1 (cluster 0): raise the link count of ~TOP (inode 5).
    auto bytes = ReadFileBytes(file);
    // Guards the offset below: were the root's inode elsewhere, the write would damage some other
    // part of the file.
    ASSERT_EQ(bytes[88], 1);
    // Block 1 starts at byte 256, five inodes of 64 bytes come before inode 5, and its link count
    // is at offset 60: 256 + 320 + 60 = byte 636.
    bytes[256 + 5 * 64 + 60] = 3;
    WriteFileBytes(file, bytes);
    const Result damaged = RunTool({"check", file});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.out, "Object ~TOP (inode 5) has link count 3, but 1 entry names it.\n");
    EXPECT_EQ(damaged.err, "vesk: " + file + ": the file is damaged (1 problem)\n");
}

TEST_F(Tool, BackupsRotateOnlyWhenAsked) {
    Ok({"put", file, "~V"}, "one");
    Ok({"put", file, "~V"}, "two");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"x.dat"});
    // The file holding "two" becomes x.bk1 here. The mkdir below moves it on to x.bk2 and keeps
    // the state with "three" as x.bk1, so "one" is in no backup.
    Ok({"put", file, "~V", "--backups", "2"}, "three");
    Ok({"mkdir", file, "~W", "--backups", "2"});
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"x.bk1", "x.bk2", "x.dat"}));
    EXPECT_EQ(Ok({"cat", dir / "x.bk2", "~V"}).out, "two");
    EXPECT_EQ(Ok({"cat", dir / "x.bk1", "~V"}).out, "three");
    // The backup shows the state before the mkdir, so ~W is missing from it.
    EXPECT_EQ(Ok({"ls", dir / "x.bk1"}).out, "- 0 5 V\n");
    EXPECT_EQ(Ok({"ls", file}).out, "- 0 5 V\nd 0 23 W\n");
}

TEST_F(Tool, SourceDateEpochMakesFilesReproducible) {
    const std::vector<std::string> epoch{"SOURCE_DATE_EPOCH=1700000000"};
    // The same commands run on two file names, so the results can be equal only if neither the
    // name nor the clock gets into the bytes.
    for (const char* name : {"one.dat", "two.dat"}) {
        EXPECT_EQ(RunTool({"put", dir / name, "~M~HELLO", "--id", "3"}, "hi", epoch).status, 0);
        EXPECT_EQ(RunTool({"mkdir", dir / name, "~H"}, "", epoch).status, 0);
    }
    const auto one = ReadFileBytes(dir / "one.dat");
    EXPECT_EQ(one, ReadFileBytes(dir / "two.dat"));
    ASSERT_GE(one.size(), 76u);
    // The time is stored low byte first: 1700000000 is 0x6553F100, so bytes 68 to 71 are 00 F1 53
    // 65. The top byte is made unsigned before the shift, as a value of 128 or more would
    // otherwise reach the sign bit of an int.
    const std::uint32_t created =
        one[68] | (one[69] << 8) | (one[70] << 16) | (static_cast<std::uint32_t>(one[71]) << 24);
    EXPECT_EQ(created, 1700000000u);
}

} // namespace
