// VSK_FILE against real host files: typed values byte for byte, the open modes, bounded text
// reads that never leave the reader out of step, the text conversion hook, positions, and
// renaming and deleting. Files are checked with the standard streams, not with VSK_FILE.
#include "storage/file.hpp"
#include "storage/scratch_file.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a new directory of its own, so tests cannot see each other's files. The text
// conversion is shared by all VSK_FILE objects, so it has to be taken out after each test or it
// would change the texts of the next one.
class FileHost : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string, and
        // `directory` is set only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "vesk-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        // googletest runs TearDown even after a failed ASSERT has left the test body, so a test
        // that installs a conversion need not remove it on every way out.
        VSK_FILE::SetTextConversion(nullptr, nullptr);
        fs::remove_all(directory);
    }

    std::string At(const std::string& leaf) const { return (directory / leaf).string(); }

    // A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
    // care about the difference ask fs::exists.
    static std::string ReadAll(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // VSK_FILE opens the file. It also empties an existing file first, which the loops over cases
    // rely on.
    static void WriteAll(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    fs::path directory;
};

constexpr int READ_BINARY = VSK_FILE_READ | VSK_FILE_BINARY;
constexpr int NEW_BINARY = VSK_FILE_READ_WRITE | VSK_FILE_CREATE | VSK_FILE_BINARY;

} // namespace

TEST_F(FileHost, TypedValuesAreLittleEndianAndReadBack) {
    {
        // The inner block destroys the writer before ReadAll looks, because a file opened with
        // VSK_FILE_CREATE takes its place only when it is closed.
        VSK_FILE file(At("typed"), NEW_BINARY);
        ASSERT_GE(file.Handle(), 0);
        EXPECT_EQ(file.WriteInt8(-2), 1);
        EXPECT_EQ(file.WriteUInt8(200), 1);
        EXPECT_EQ(file.WriteInt16(-2), 2);
        EXPECT_EQ(file.WriteUInt16(258), 2);
        EXPECT_EQ(file.WriteInt32(-2), 4);
        EXPECT_EQ(file.WriteUInt32(0x01020304), 4);
    }
    // The low byte comes first: 258 is 0x0102 and is stored as 02 01, and -2 in 16 bits is FE FF.
    // The sizes add up to 1 + 1 + 2 + 2 + 4 + 4 = 14 bytes, with no padding between values.
    EXPECT_EQ(ReadAll(At("typed")), std::string("\xFE\xC8\xFE\xFF\x02\x01\xFE\xFF\xFF\xFF"
                                                "\x04\x03\x02\x01",
                                                14));
    VSK_FILE file(At("typed"), READ_BINARY);
    std::int8_t s8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    EXPECT_EQ(file.ReadInt8(&s8), 1);
    EXPECT_EQ(file.ReadUInt8(&u8), 1);
    EXPECT_EQ(file.ReadInt16(&s16), 2);
    EXPECT_EQ(file.ReadUInt16(&u16), 2);
    EXPECT_EQ(file.ReadInt32(&s32), 4);
    EXPECT_EQ(file.ReadUInt32(&u32), 4);
    EXPECT_EQ(s8, -2);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(u16, 258);
    EXPECT_EQ(s32, -2);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(file.ReadUInt8(&u8), 0); // end of file
    EXPECT_EQ(u8, 200);
}

// A read that starts at the end gives 0, but one that finds only part of its value gives -1 and
// leaves both the variable and the position alone. With three bytes, the 32-bit read fails at 0,
// the first 16-bit read takes 01 02, the second finds one byte and fails at 2, and the 8-bit read
// can still take that 03.
TEST_F(FileHost, AValueCutByTheEndOfTheFileFailsAndKeepsThePosition) {
    WriteAll(At("short"), std::string("\x01\x02\x03", 3));
    VSK_FILE file(At("short"), READ_BINARY);
    std::int32_t s32 = 77;
    EXPECT_EQ(file.ReadInt32(&s32), -1);
    EXPECT_EQ(s32, 77);
    EXPECT_EQ(file.Tell(), 0);
    std::uint16_t u16 = 0;
    EXPECT_EQ(file.ReadUInt16(&u16), 2);
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(file.ReadUInt16(&u16), -1);
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(file.Tell(), 2);
    std::uint8_t u8 = 0;
    EXPECT_EQ(file.ReadUInt8(&u8), 1);
    EXPECT_EQ(u8, 3);
}

TEST_F(FileHost, AFailedOpenLeavesHandleMinusOneAndEveryTransferFails) {
    // The parent directory does not exist, so even VSK_FILE_CREATE cannot make the file.
    VSK_FILE file(At("no-such-dir/file"), VSK_FILE_READ_WRITE | VSK_FILE_CREATE);
    EXPECT_EQ(file.Handle(), -1);
    EXPECT_EQ(file.Error(), 0); // the code is the users': a failed open does not set it
    EXPECT_EQ(file.Open(), 3);
    std::int16_t s16 = 5;
    char text[8] = "x";
    // Starts out non-null to show that a failed ReadNewText sets the pointer to null, so a caller
    // never keeps a stale one to delete.
    char* newText = text;
    char bytes[4];
    EXPECT_EQ(file.ReadInt16(&s16), -1);
    EXPECT_EQ(s16, 5);
    EXPECT_EQ(file.ReadText(text, VSK_FILE_STORED_LENGTH, 7), -1);
    EXPECT_EQ(file.ReadNewText(&newText), -1);
    EXPECT_EQ(newText, nullptr);
    EXPECT_EQ(file.ReadBytes(bytes, 1, 4), -1);
    EXPECT_EQ(file.WriteInt32(1), -1);
    EXPECT_EQ(file.WriteText("abc"), -1);
    EXPECT_EQ(file.WriteBytes(bytes, 1, 4), -1);
    EXPECT_EQ(file.Length(), -1);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Seek(0, VSK_FILE_SEEK_START), -1);
    EXPECT_EQ(file.Close(), 0);
}

TEST_F(FileHost, ModesOnAnExistingFile) {
    struct CASE {
        int mode;
        bool writes;          // whether a one-byte write succeeds
        const char* contents; // after opening and writing "N" at the start
    };
    const CASE cases[] = {
        {VSK_FILE_READ, false, "old"},
        {VSK_FILE_READ | VSK_FILE_READ_WRITE, false, "old"}, // read only wins
        {VSK_FILE_READ | VSK_FILE_CREATE, false, "old"},     // a reader never truncates
        {VSK_FILE_READ_WRITE, true, "Nld"},
        {VSK_FILE_READ_WRITE | VSK_FILE_CREATE, true, "N"},
        {VSK_FILE_READ_WRITE | VSK_FILE_OPEN_OR_CREATE, true, "Nld"},
        {VSK_FILE_READ_WRITE | VSK_FILE_TEXT, true, "Nld"},
    };
    for (const CASE& c : cases) {
        // Written afresh for each case, since the one before may have left "Nld" or "N".
        WriteAll(At("existing"), "old");
        {
            // Closed before the contents are compared. Without VSK_FILE_CREATE the N overwrites
            // only the first byte, giving "Nld"; with it the old content is dropped, giving "N".
            VSK_FILE file(At("existing"), c.mode);
            ASSERT_GE(file.Handle(), 0) << c.mode;
            EXPECT_EQ(file.WriteUInt8('N'), c.writes ? 1 : -1) << c.mode;
        }
        EXPECT_EQ(ReadAll(At("existing")), c.contents) << c.mode;
    }
}

TEST_F(FileHost, ModesOnAMissingFile) {
    struct CASE {
        int mode;
        bool opens;
    };
    const CASE cases[] = {
        {VSK_FILE_READ, false},
        {VSK_FILE_READ_WRITE, false},
        {VSK_FILE_READ_WRITE | VSK_FILE_CREATE, true},
        {VSK_FILE_READ_WRITE | VSK_FILE_OPEN_OR_CREATE, true},
    };
    for (const CASE& c : cases) {
        // A case that creates the file leaves it behind, and the next one must start without it.
        fs::remove(At("missing"));
        {
            VSK_FILE file(At("missing"), c.mode);
            EXPECT_EQ(file.Handle() >= 0, c.opens) << c.mode;
        }
        // A created file is there once closed (file_output_test.cpp: an output takes its place
        // at Close), with what creating any file gives.
        EXPECT_EQ(fs::exists(At("missing")), c.opens) << c.mode;
        if (c.opens) {
            struct stat status;
            ASSERT_EQ(stat(At("missing").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, VSK_NewFileMode()) << "0666 less the umask";
        }
    }
}

TEST_F(FileHost, StoredTextIsBoundedByTheCapacity) {
    // Each text is a 16-bit length, low byte first, then that many characters and no terminator: 5
    // + 8 + 2 = 15 bytes. The length is passed because the bytes contain zeros. The literals are
    // split because a, b and c are hex digits and would otherwise be read as part of the \x00
    // before them.
    WriteAll(At("texts"), std::string("\x03\x00"
                                      "abc"
                                      "\x06\x00"
                                      "abcdef"
                                      "\x00\x00",
                                      15));
    VSK_FILE file(At("texts"), READ_BINARY);
    // The capacity passed to ReadText leaves out the terminator, so 5 characters need 6 bytes. The
    // result counts the length word too: "abc" gives 2 + 3 = 5.
    char buffer[6];
    EXPECT_EQ(file.ReadText(buffer, VSK_FILE_STORED_LENGTH, 5), 5);
    EXPECT_STREQ(buffer, "abc");
    // Six characters do not fit in five: nothing is consumed, and ReadNewText takes them.
    EXPECT_EQ(file.ReadText(buffer, VSK_FILE_STORED_LENGTH, 5), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(file.Tell(), 5);
    char* text = nullptr;
    EXPECT_EQ(file.ReadNewText(&text), 8);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abcdef");
    delete[] text;
    // The result tells an empty text from the end of the file: 2 and an allocated "" here, 0 and
    // null below. The caller frees each text with delete[].
    EXPECT_EQ(file.ReadNewText(&text), 2); // a stored empty text
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    delete[] text;
    EXPECT_EQ(file.ReadText(buffer, VSK_FILE_STORED_LENGTH, 5), 0); // end of file
    EXPECT_EQ(file.ReadNewText(&text), 0);
    EXPECT_EQ(text, nullptr);
}

TEST_F(FileHost, StoredTextCutShortFailsWithoutConsuming) {
    struct CASE {
        std::string bytes;
    };
    const CASE cases[] = {
        {std::string("\x0A\x00xy", 4)}, // the text ends early
        {std::string("\x05", 1)},       // the length word ends early
        {std::string("\xFF\xFF", 2)},   // 65,535 characters promised, none there
    };
    for (const CASE& c : cases) {
        WriteAll(At("cut"), c.bytes);
        VSK_FILE file(At("cut"), READ_BINARY);
        // Filled beforehand to show that a failed read leaves an empty text and not the old one.
        char buffer[20] = "unchanged";
        EXPECT_EQ(file.ReadText(buffer, VSK_FILE_STORED_LENGTH, 19), -1);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(file.Tell(), 0);
        char* text = buffer;
        EXPECT_EQ(file.ReadNewText(&text), -1);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(file.Tell(), 0);
    }
}

// With a given length there is no length word, so the result counts characters alone, and a text
// cut by the end of the file is a short read and not a failure. The capacity is checked against
// the length asked for, not against what is left: 200 is refused although only 6 characters
// remain.
TEST_F(FileHost, TextOfAGivenLengthReadsWhatIsThere) {
    WriteAll(At("plain"), "hello world");
    VSK_FILE file(At("plain"), READ_BINARY);
    char buffer[101];
    EXPECT_EQ(file.ReadText(buffer, 5, 100), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(file.ReadText(buffer, 200, 100), -1); // more than fits: refused
    EXPECT_EQ(file.Tell(), 5);
    EXPECT_EQ(file.ReadText(buffer, 100, 100), 6); // cut by the end of the file
    EXPECT_STREQ(buffer, " world");
    EXPECT_EQ(file.ReadText(buffer, 100, 100), 0);
    EXPECT_STREQ(buffer, "");
}

namespace {

// Turns 'x' into 0 so that a conversion can end a text early. For other characters ShiftDown
// undoes it.
void ShiftUp(char* text, int length) {
    for (int i = 0; i < length; ++i)
        text[i] = text[i] == 'x' ? '\0' : static_cast<char>(text[i] + 1);
}
void ShiftDown(char* text, int length) {
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<char>(text[i] - 1);
}

} // namespace

TEST_F(FileHost, TextConversionAppliesBothWaysAndLeavesTheCallersTextAlone) {
    // The first function is applied on reading and the second on writing: "abc" is stored as "bcd"
    // and read back as "abc".
    VSK_FILE::SetTextConversion(ShiftDown, ShiftUp);
    {
        VSK_FILE file(At("converted"), NEW_BINARY);
        // A writable array, so a conversion done in place would show in it.
        char text[] = "abc";
        EXPECT_EQ(file.WriteText(text), 3);
        EXPECT_STREQ(text, "abc");
        EXPECT_EQ(file.WriteText("pqxrs"), 2); // 'x' maps to 0, which ends the text
        EXPECT_EQ(file.WriteText(nullptr), 0);
        EXPECT_EQ(file.WriteText(""), 0);
    }
    EXPECT_EQ(ReadAll(At("converted")), "bcdqr"); // no length words, no terminators
    VSK_FILE file(At("converted"), READ_BINARY);
    char buffer[6];
    EXPECT_EQ(file.ReadText(buffer, 5, 5), 5);
    EXPECT_STREQ(buffer, "abcpq");

    // The hook is consulted at each read and not fixed at opening: the same open file now gives
    // the stored bytes.
    VSK_FILE::SetTextConversion(nullptr, nullptr);
    file.Seek(0, VSK_FILE_SEEK_START);
    EXPECT_EQ(file.ReadText(buffer, 5, 5), 5);
    EXPECT_STREQ(buffer, "bcdqr");
}

TEST_F(FileHost, BytesMoveSizeTimesCount) {
    VSK_FILE file(At("bytes"), NEW_BINARY);
    const char out[] = "0123456789AB";
    // The result is in bytes, not items: 4 * 3 = 12. A negative size or count, or a null buffer,
    // gives -1.
    EXPECT_EQ(file.WriteBytes(out, 4, 3), 12);
    EXPECT_EQ(file.WriteBytes(out, -1, 3), -1);
    EXPECT_EQ(file.WriteBytes(nullptr, 1, 1), -1);
    file.Seek(0, VSK_FILE_SEEK_START);
    char in[32] = {};
    EXPECT_EQ(file.ReadBytes(in, 4, 2), 8);
    EXPECT_EQ(std::string(in, 8), "01234567");
    // 8 bytes are asked for and 12 - 8 = 4 are left, so the short count is returned.
    EXPECT_EQ(file.ReadBytes(in, 2, 4), 4); // cut by the end of the file
    EXPECT_EQ(std::string(in, 4), "89AB");
    EXPECT_EQ(file.ReadBytes(in, INT_MAX, 2), -1); // the product does not fit an int
    EXPECT_EQ(file.ReadBytes(in, 1, -1), -1);
}

TEST_F(FileHost, LengthSeekAndTell) {
    WriteAll(At("ten"), "0123456789");
    VSK_FILE file(At("ten"), READ_BINARY);
    EXPECT_EQ(file.Seek(3, VSK_FILE_SEEK_START), 3);
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(file.Tell(), 3); // Length kept the position
    EXPECT_EQ(file.Seek(2, VSK_FILE_SEEK_CURRENT), 5);
    EXPECT_EQ(file.Seek(-1, VSK_FILE_SEEK_END), 9);
    std::uint8_t last = 0;
    EXPECT_EQ(file.ReadUInt8(&last), 1);
    EXPECT_EQ(last, '9');
    // An unknown origin and a target before the start (10 - 20) are both refused, and the position
    // stays at 10, where reading the last byte left it.
    EXPECT_EQ(file.Seek(0, 3), -1);
    EXPECT_EQ(file.Seek(-20, VSK_FILE_SEEK_CURRENT), -1);
    EXPECT_EQ(file.Tell(), 10);
}

TEST_F(FileHost, CloseAndReopenStartsAtTheBeginning) {
    WriteAll(At("again"), "AB");
    VSK_FILE file(At("again"), READ_BINARY);
    std::uint8_t byte = 0;
    EXPECT_EQ(file.ReadUInt8(&byte), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Handle(), -1);
    EXPECT_EQ(file.ReadUInt8(&byte), -1);
    // Open takes no arguments and uses the name and mode given to the constructor. Reading 'A' and
    // not 'B' shows that the old position is gone.
    EXPECT_EQ(file.Open(), 0);
    EXPECT_EQ(file.ReadUInt8(&byte), 1);
    EXPECT_EQ(byte, 'A');
}

TEST_F(FileHost, RenameKeepsTheNewNameAndNeverReplacesAFile) {
    VSK_FILE file(At("first"), NEW_BINARY);
    ASSERT_EQ(file.WriteText("one"), 3);
    EXPECT_EQ(file.Rename(At("second")), 0);
    EXPECT_EQ(file.Name(), At("second"));
    EXPECT_FALSE(fs::exists(At("first")));
    EXPECT_EQ(file.WriteText("+"), 1); // the open handle follows the file
    // Read without a Close in between: after Rename the content stands under the new name, and
    // later writes show there at once.
    EXPECT_EQ(ReadAll(At("second")), "one+");

    WriteAll(At("taken"), "precious");
    // A refused Rename changes nothing: the object keeps its name and both files keep their
    // content.
    EXPECT_EQ(file.Rename(At("taken")), -1);
    EXPECT_EQ(file.Name(), At("second"));
    EXPECT_EQ(ReadAll(At("taken")), "precious");
    EXPECT_EQ(ReadAll(At("second")), "one+");

    // Delete works while the file is still open; a second one finds nothing to remove and gives
    // -1.
    EXPECT_EQ(file.Delete(), 0);
    EXPECT_FALSE(fs::exists(At("second")));
    EXPECT_EQ(file.Delete(), -1);
}
