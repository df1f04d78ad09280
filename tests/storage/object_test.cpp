// Object streams: the byte encoding of typed values and strings, sizes and blocks, open modes.
#include "storage/object.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Pins down how object streams encode and store data, by comparing the raw bytes of stored objects
// with literals and reading them back through the typed calls. The fixture gives a test a newly
// created writable storage; Store and Contents move whole objects in and out of it through
// short-lived streams. Many tests put the writing stream in a block of its own so that it is
// closed before the object is opened again. Tests of what reaches the disk also call Save(0) and
// then open a second storage on the same file, so their checks do not depend on the first
// storage's memory.
class ObjectStream : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<VSK_STORAGE>((dir / "objects.dat").c_str(),
                                                STORAGE_WRITE | STORAGE_CREATE);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // storage that did not open.
        ASSERT_EQ(storage->error, 0);
    }

    // The stored bytes of object `name`.
    std::vector<std::uint8_t> Contents(const char* name) {
        VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), name);
        // ASSERT_ macros need a function returning void, so this helper can only record a failure
        // and go on.
        EXPECT_EQ(in.error, 0);
        std::vector<std::uint8_t> bytes(in.Size());
        // With an item size of 1 the returned byte count equals the item count, and the whole
        // object is expected in one read. An empty object expects 0.
        EXPECT_EQ(in.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
        return bytes;
    }

    // Replaces any object of that name, because of STORAGE_CREATE. The stream closes on return, so
    // a caller can open the object at once. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void Store(const char* name, const std::vector<std::uint8_t>& bytes) {
        VSK_STORAGE_OBJECT out(storage.get(), name, 0, STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(out.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }

    // Declared before the storage: members are destroyed in reverse order, so the storage goes
    // first, while dir still exists.
    TempDir dir;
    std::unique_ptr<VSK_STORAGE> storage;
};

using Bytes = std::vector<std::uint8_t>;

TEST_F(ObjectStream, TypedValuesAreLittleEndianWithoutPadding) {
    {
        // The object ID 3 given here is not part of the contents; it comes back as objectID when
        // the object is opened for reading.
        VSK_STORAGE_OBJECT out(storage.get(), "values", 3, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(out.WriteInt8(-2), 1);
        EXPECT_EQ(out.WriteUInt8(0xF0), 1);
        // 258 is 0x0102, so the low byte first gives 02 01 and a swapped order would show.
        EXPECT_EQ(out.WriteInt16(258), 2);
        EXPECT_EQ(out.WriteUInt16(0xBEEF), 2);
        EXPECT_EQ(out.WriteInt32(258), 4);
        EXPECT_EQ(out.WriteUInt32(0xDEADBEEF), 4);
        EXPECT_EQ(out.WriteInt32(-1), 4);
    }
    // The values take 1+1+2+2+4+4+4 = 18 bytes. The first 32-bit value starts at offset 6, which
    // is not a multiple of 4, so alignment padding would shift the bytes after it.
    EXPECT_EQ(Contents("values"), (Bytes{0xFE, 0xF0, 0x02, 0x01, 0xEF, 0xBE, 0x02, 0x01, 0x00, 0x00,
                                         0xEF, 0xBE, 0xAD, 0xDE, 0xFF, 0xFF, 0xFF, 0xFF}));

    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "values");
    EXPECT_EQ(in.objectID, 3);
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0, asUnsigned = 0;
    EXPECT_EQ(in.ReadInt8(&i8), 1);
    EXPECT_EQ(in.ReadUInt8(&u8), 1);
    EXPECT_EQ(in.ReadInt16(&i16), 2);
    EXPECT_EQ(in.ReadUInt16(&u16), 2);
    EXPECT_EQ(in.ReadInt32(&i32), 4);
    EXPECT_EQ(in.ReadUInt32(&u32), 4);
    EXPECT_EQ(in.ReadUInt32(&asUnsigned), 4);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xF0);
    EXPECT_EQ(i16, 258);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i32, 258);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(asUnsigned, 0xFFFFFFFFu) << "a value written signed reads back unsigned";
    // At the end nothing is read and the variable keeps its value.
    EXPECT_EQ(in.ReadUInt32(&u32), 0);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    // Reaching the end is not an error: the read returns 0 rather than -1 and error stays clear.
    EXPECT_EQ(in.error, 0);
}

TEST_F(ObjectStream, StringsAreCountedWithoutTerminator) {
    {
        VSK_STORAGE_OBJECT out(storage.get(), "strings", 0, STORAGE_WRITE | STORAGE_CREATE);
        // A string is a 16-bit count, low byte first, followed by its characters. The result
        // includes the count, so "Abc" gives 2+3 = 5, while null and "" both store just a zero
        // count and give 2.
        EXPECT_EQ(out.WriteString(nullptr), 2);
        EXPECT_EQ(out.WriteString(""), 2);
        EXPECT_EQ(out.WriteString("Abc"), 5);
    }
    EXPECT_EQ(Contents("strings"), (Bytes{0, 0, 0, 0, 3, 0, 'A', 'b', 'c'}));

    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "strings");
    // A non-null start value, never dereferenced, proves that the read itself stores the null.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(in.ReadNewString(&text), 2);
    EXPECT_EQ(text, nullptr) << "an empty string reads as null";
    // The old text shows that reading an empty string still writes the terminator. The limit of 7
    // counts characters only, which leaves the eighth byte for that terminator.
    char buffer[8] = "junk";
    EXPECT_EQ(in.ReadString(buffer, 7), 2);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(in.ReadNewString(&text), 5);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Abc");
    // The caller owns a string returned by ReadNewString and must release it with delete[].
    delete[] text;
}

TEST_F(ObjectStream, TooLongStringConsumesNothingSoReadNewStringCanTakeIt) {
    {
        VSK_STORAGE_OBJECT out(storage.get(), "six", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteString("sixsix");
    }
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "six");
    char buffer[6];
    // Six characters do not fit a limit of 5. The refusal empties the buffer and puts the position
    // back before the two count bytes, and since error stays 0 the stream is still usable for the
    // second attempt below, which returns 2+6 = 8.
    EXPECT_EQ(in.ReadString(buffer, 5), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(in.position, 0u);
    EXPECT_EQ(in.error, 0);
    char* text = nullptr;
    EXPECT_EQ(in.ReadNewString(&text), 8);
    EXPECT_STREQ(text, "sixsix");
    delete[] text;
}

TEST_F(ObjectStream, WideStoredStringsKeepTheFirstByteOfEachPair) {
    // The top bit of the count marks two-byte characters and the low 15 bits hold the length: 03
    // 80 is 0x8003, three characters. A second string follows directly, so a reader that skipped
    // too few bytes would fail on it.
    Store("wide", {0x03, 0x80, 'A', 0, 'B', 0, 'C', 0, 0x02, 0x80, 'x', 0, 'y', 0});
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "wide");
    char buffer[8];
    // The result counts stored bytes, 2+3*2 = 8, not the three characters delivered.
    EXPECT_EQ(in.ReadString(buffer, 7), 8);
    EXPECT_STREQ(buffer, "ABC");
    char* text = nullptr;
    EXPECT_EQ(in.ReadNewString(&text), 6);
    EXPECT_STREQ(text, "xy");
    delete[] text;
}

TEST_F(ObjectStream, StringCutShortByTheEndOfTheObjectIsDamage) {
    // The count promises five characters but only two follow. Unlike a string too long for the
    // caller's buffer, this sets the stream's error.
    Store("cut", {0x05, 0x00, 'a', 'b'});
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "cut");
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(in.ReadNewString(&text), -1);
    EXPECT_EQ(text, reinterpret_cast<char*>(1)) << "a failed read leaves the variable alone";
    EXPECT_EQ(in.error, VSK_ERROR_INVALID);
}

TEST_F(ObjectStream, StringsOverTheLengthLimitAreRefused) {
    VSK_STORAGE_OBJECT out(storage.get(), "long", 0, STORAGE_WRITE | STORAGE_CREATE);
    // 32767 is 0x7FFF, the largest length that leaves the top bit of the count clear; stored it
    // takes 32767+2 = 32769 bytes. A length of 32768 would be 0x8000, which reads as the mark for
    // two-byte characters.
    const std::string longest(32767, 'x');
    EXPECT_EQ(out.WriteString(longest.c_str()), 32769);
    const std::string tooLong(32768, 'x');
    EXPECT_EQ(out.WriteString(tooLong.c_str()), -1);
    EXPECT_EQ(out.error, VSK_ERROR_LIMIT);
    // The size is still that of the first string, so the length is checked before even the count
    // is written.
    EXPECT_EQ(out.Size(), 32769u) << "nothing of the refused string was written";
}

TEST(ItemBytes, Table) {
    struct CASE {
        int size;
        int count;
        int expected;
    };
    // A product of 0 is a valid size, so refusal needs its own value, -1. At the boundary, 46341
    // squared is 2147488281, which is 4634 more than an int can hold.
    const CASE cases[] = {
        {4, 3, 12},
        {0, 5, 0},
        {5, 0, 0},
        {INT32_MAX, 1, INT32_MAX},
        {46340, 46340, 2147395600}, // the largest square that fits
        {46341, 46341, -1},
        {INT32_MAX, 2, -1},
        {65536, 65536, -1}, // a product that wraps to 0 in 32 bits
        {-1, 1, -1},
        {1, -1, -1},
        {-4, -3, -1}, // negative factors are refused even though their product is positive
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ItemBytes(c.size, c.count), c.expected) << c.size << " x " << c.count;
}

TEST_F(ObjectStream, ItemCountsOverAnIntAreRefusedAndMoveNothing) {
    // One byte is enough because a refused call must not touch the memory. If -4 times -3 were
    // accepted as 12, the write would run past this variable; 65536 times 65536 wrapped to 0 would
    // look like a successful empty transfer.
    std::uint8_t byte = 0x5A;
    {
        VSK_STORAGE_OBJECT out(storage.get(), "refused", 0, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(out.WriteBytes(&byte, 65536, 65536), -1);
        EXPECT_EQ(out.WriteBytes(&byte, -4, -3), -1);
        EXPECT_EQ(out.ReadBytes(&byte, 65536, 65536), -1);
        EXPECT_EQ(out.position, 0u);
    }
    EXPECT_TRUE(Contents("refused").empty());
}

TEST_F(ObjectStream, ObjectsSpanBlocksAndReadsStopAtTheSize) {
    // 300 bytes fill one 256-byte block and 44 bytes of a second.
    Bytes data(300);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    Store("three-hundred", data);
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "three-hundred");
    EXPECT_EQ(in.Size(), 300u);
    // The buffer is larger than the object, so the request for 400 bytes has room for all of them
    // and only the object's size cuts it to 300.
    Bytes back(400);
    EXPECT_EQ(in.ReadBytes(back.data(), 1, 400), 300);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 300), data);
    EXPECT_EQ(in.ReadBytes(back.data(), 1, 1), 0);
}

// The largest object has 21 direct blocks (0 to 20), 128 reached through the single-indirect block
// (21 to 148) and 128*128 = 16384 through the double-indirect ones: 16533 blocks of 256 bytes, or
// 4232448 bytes.
TEST_F(ObjectStream, LargeObjectsUseIndirectBlocksAndStopAtTheLargestSize) {
    // Past block 20 the single-indirect block, past block 148 the double-indirect blocks.
    const std::uint32_t largest = 16533u * 256u;
    // The object is handled in pieces of 65536 bytes. It holds 64 full pieces and a last one of
    // 38144, which is why the write loop takes a minimum.
    Bytes chunk(65536);
    {
        VSK_STORAGE_OBJECT out(storage.get(), "big", 0, STORAGE_WRITE | STORAGE_CREATE);
        for (std::uint32_t at = 0; at < largest; at += static_cast<std::uint32_t>(chunk.size())) {
            const auto length =
                std::min<std::uint32_t>(static_cast<std::uint32_t>(chunk.size()), largest - at);
            // Adding the block number to the position makes neighbouring blocks differ: byte 0 is
            // 0, but byte 256 is 1+256, stored as 1. The position alone would repeat in every
            // block and hide an exchange of two neighbours.
            for (std::uint32_t i = 0; i < length; ++i)
                chunk[i] = static_cast<std::uint8_t>((at + i) / 256 + (at + i));
            ASSERT_EQ(out.WriteBytes(chunk.data(), 1, static_cast<int>(length)),
                      static_cast<int>(length));
        }
        EXPECT_EQ(out.Size(), largest);
        EXPECT_EQ(out.WriteUInt8(1), -1) << "no byte fits past the largest object";
        EXPECT_EQ(out.error, VSK_ERROR_INVALID);
    }
    // The save comes after the writer has closed, and the second storage then has to find the
    // blocks through the saved file.
    ASSERT_EQ(storage->Save(0), 0);
    VSK_STORAGE_READ_ONLY reopened((dir / "objects.dat").c_str());
    VSK_STORAGE_OBJECT_READ_ONLY in(&reopened, "big");
    ASSERT_EQ(in.Size(), largest);
    // Counting the differences gives one failure at the end instead of a message for each wrong
    // byte.
    std::uint32_t mismatches = 0;
    for (std::uint32_t at = 0; at < largest; at += static_cast<std::uint32_t>(chunk.size())) {
        const int got = in.ReadBytes(chunk.data(), 1, static_cast<int>(chunk.size()));
        ASSERT_GT(got, 0);
        for (int i = 0; i < got; ++i)
            mismatches += chunk[static_cast<std::size_t>(i)] !=
                          static_cast<std::uint8_t>((at + i) / 256 + (at + i));
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(ObjectStream, WriteModeOverwritesInPlaceAndCreateReplaces) {
    Store("doc", {1, 2, 3, 4, 5});
    {
        // Without STORAGE_CREATE the old contents stay and writing starts at position 0, so two
        // bytes of 9 replace 1 and 2 while 3, 4 and 5 remain.
        VSK_STORAGE_OBJECT out(storage.get(), "doc", 0, STORAGE_WRITE);
        ASSERT_EQ(out.error, 0);
        EXPECT_EQ(out.Size(), 5u);
        out.WriteUInt16(0x0909);
    }
    EXPECT_EQ(Contents("doc"), (Bytes{9, 9, 3, 4, 5}));
    {
        // With STORAGE_CREATE the object is already empty on opening, before anything is written.
        VSK_STORAGE_OBJECT out(storage.get(), "doc", 0, STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(out.error, 0);
        EXPECT_EQ(out.Size(), 0u);
        out.WriteUInt8(7);
    }
    EXPECT_EQ(Contents("doc"), (Bytes{7}));
}

TEST_F(ObjectStream, WritingPastTheEndFillsTheGap) {
    {
        VSK_STORAGE_OBJECT out(storage.get(), "gap", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteUInt8(1);
        // The position may be set beyond the size of 1. The next write lands at offset 1000 and
        // makes the size 1001, leaving offsets 1 to 999 to be filled.
        out.position = 1000;
        out.WriteUInt8(2);
    }
    ASSERT_EQ(storage->Save(0), 0);
    VSK_STORAGE_READ_ONLY reopened((dir / "objects.dat").c_str());
    VSK_STORAGE_OBJECT_READ_ONLY in(&reopened, "gap");
    Bytes back(1001);
    ASSERT_EQ(in.ReadBytes(back.data(), 1, 1001), 1001);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1000], 2);
    // The range stops before offset 1000, so it covers exactly the 999 gap bytes, which must read
    // as zero.
    EXPECT_EQ(std::count(back.begin() + 1, back.begin() + 1000, 0), 999);
}

TEST_F(ObjectStream, OpenErrors) {
    Store("present", {1});
    struct Case {
        const char* what;
        const char* path;
        int mode;
        int error;
    };
    // The path ~NO~present fails although an object called present exists: a missing directory is
    // not skipped over. The cases run in order on one storage, so a failure must leave nothing
    // behind that changes the next case.
    const Case cases[] = {
        {"a missing object", "absent", STORAGE_READ, VSK_ERROR_NOT_FOUND},
        {"a missing directory on the way", "~NO~present", STORAGE_READ, VSK_ERROR_NOT_FOUND},
        {"a null path", nullptr, STORAGE_READ, VSK_ERROR_INVALID},
        {"writing without create", "absent", STORAGE_WRITE, VSK_ERROR_NOT_FOUND},
        {"a name over 64 characters",
         "~"
         "0123456789012345678901234567890123456789012345678901234567890123456789",
         STORAGE_WRITE | STORAGE_CREATE, VSK_ERROR_LIMIT},
        {"an empty name", "~", STORAGE_WRITE | STORAGE_CREATE, VSK_ERROR_INVALID},
        {"writing a directory's entries", ".", STORAGE_WRITE, VSK_ERROR_NOT_PERMITTED},
        {"replacing a directory", ".", STORAGE_WRITE | STORAGE_CREATE, VSK_ERROR_NOT_PERMITTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VSK_STORAGE_OBJECT stream(storage.get(), c.path, 0, c.mode);
        EXPECT_EQ(stream.error, c.error);
        EXPECT_EQ(storage->error, 0) << "the failure belongs to the stream";
        EXPECT_FALSE(stream.IsOpen());
    }
    EXPECT_EQ(Contents("present"), Bytes{1});
}

TEST_F(ObjectStream, CreatingAnObjectThatIsOpenFailsAndKeepsIt) {
    Store("held", {1, 2, 3});
    VSK_STORAGE_OBJECT_READ_ONLY reader(storage.get(), "held");
    // Replacing would empty the object under the open reader, so the open itself fails and the
    // reader still sees all three bytes.
    VSK_STORAGE_OBJECT replacer(storage.get(), "held", 0, STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(replacer.error, VSK_ERROR_NOT_PERMITTED);
    std::uint8_t first = 0;
    EXPECT_EQ(reader.ReadUInt8(&first), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(reader.Size(), 3u);
}

TEST_F(ObjectStream, StreamsOnOneObjectShareItsInodeAndTheLastCloseSavesIt) {
    Store("shared", {1});
    {
        VSK_STORAGE_OBJECT_READ_ONLY reader(storage.get(), "shared");
        {
            VSK_STORAGE_OBJECT writer(storage.get(), "shared", 0, STORAGE_WRITE);
            // Writing two bytes from position 1 grows the object from 1 byte to 3.
            writer.position = 1;
            writer.WriteUInt16(0x0302);
            EXPECT_EQ(reader.Size(), 3u) << "a reader sees the writer's size at once";
        }
        // The writer closed first; the reader's close is the last one and must write the
        // changed inode back.
    }
    ASSERT_EQ(storage->Save(0), 0);
    // The check goes through the saved file, since the first storage could still show the new size
    // from memory.
    VSK_STORAGE_READ_ONLY reopened((dir / "objects.dat").c_str());
    VSK_STORAGE_OBJECT_READ_ONLY in(&reopened, "shared");
    EXPECT_EQ(in.Size(), 3u);
}

TEST_F(ObjectStream, OnAReadOnlyStorageAWriterOnlyReads) {
    Store("kept", {4, 5});
    ASSERT_EQ(storage->Save(0), 0);
    const auto before = ReadFileBytes(dir / "objects.dat");
    VSK_STORAGE_READ_ONLY readOnly((dir / "objects.dat").c_str());
    {
        // Opening an existing object for writing succeeds here and only the write fails, whereas
        // creating an object is refused at the open.
        VSK_STORAGE_OBJECT stream(&readOnly, "kept", 0, STORAGE_WRITE);
        ASSERT_EQ(stream.error, 0);
        std::uint8_t value = 0;
        EXPECT_EQ(stream.ReadUInt8(&value), 1);
        EXPECT_EQ(value, 4);
        EXPECT_EQ(stream.WriteUInt8(9), -1);
        VSK_STORAGE_OBJECT creator(&readOnly, "new", 0, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(creator.error, VSK_ERROR_NOT_PERMITTED);
    }
    // Compared after both streams have closed, so a close that wrote anything to the file would
    // show too.
    EXPECT_EQ(ReadFileBytes(dir / "objects.dat"), before);
}

TEST_F(ObjectStream, DirectoryEntriesRoundTripIncludingWideInodeNumbers) {
    VSK_DIRECTORY_ENTRY small;
    small.inodeNumber = 12;
    small.objectID = 0x1234;
    small.reserved1 = 5;
    small.reserved2 = 6;
    std::strcpy(small.name, "name");
    VSK_DIRECTORY_ENTRY large = small;
    // 70000 is 0x11170, too large for the 16-bit inode field that holds 12 in the other entry.
    large.inodeNumber = 70000;
    {
        VSK_STORAGE_OBJECT out(storage.get(), "entries", 0, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(out.WriteDirectoryEntry(small), 14);
        EXPECT_EQ(out.WriteDirectoryEntry(large), 18);
    }
    // An entry is inode number, object ID, two reserved words and a counted name: 2+2+2+2+2+4 = 14
    // bytes. For the large number the first word is FF FF and the number follows in four bytes, 70
    // 11 01 00, making 18.
    EXPECT_EQ(
        Contents("entries"),
        (Bytes{12,   0,    0x34, 0x12, 5,    0,    6, 0, 4, 0, 'n', 'a', 'm', 'e', 0xFF, 0xFF,
               0x70, 0x11, 0x01, 0x00, 0x34, 0x12, 5, 0, 6, 0, 4,   0,   'n', 'a', 'm',  'e'}));
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "entries");
    VSK_DIRECTORY_ENTRY back;
    EXPECT_EQ(in.ReadDirectoryEntry(&back), 14);
    EXPECT_EQ(back.inodeNumber, 12u);
    EXPECT_EQ(in.ReadDirectoryEntry(&back), 18);
    EXPECT_EQ(back.inodeNumber, 70000u);
    EXPECT_EQ(back.objectID, 0x1234);
    EXPECT_STREQ(back.name, "name");
}

TEST_F(ObjectStream, StoredNameOverSixtyFourCharactersIsDamage) {
    // Five 16-bit words: inode 1, three zeros and a name length of 65. All 65 characters follow,
    // so the entry is complete and only the length can cause the refusal.
    Bytes entry{1, 0, 0, 0, 0, 0, 0, 0, 65, 0};
    entry.insert(entry.end(), 65, 'n');
    Store("bad-entry", entry);
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "bad-entry");
    VSK_DIRECTORY_ENTRY back;
    EXPECT_EQ(in.ReadDirectoryEntry(&back), -1);
    EXPECT_EQ(in.error, VSK_ERROR_INVALID);
}

TEST_F(ObjectStream, StatusAndTimeStamps) {
    Store("stamped", {1, 2});
    VSK_STORAGE_OBJECT stream(storage.get(), "stamped", 0, STORAGE_WRITE);
    EXPECT_EQ(stream.SetCreationTime(1000), 0);
    EXPECT_EQ(stream.SetModificationTime(2000), 0);
    // The status shows the new times while the stream is still open, with no close in between.
    const VSK_STATUS* status = stream.ObjectStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->size, 2u);
    EXPECT_EQ(status->createTime, 1000u);
    EXPECT_EQ(status->modifyTime, 2000u);
    EXPECT_EQ(status->linkWord, 1);
    // A stream that never opened an object has no status to give, so the result is null.
    VSK_STORAGE_OBJECT_READ_ONLY closed;
    EXPECT_EQ(closed.ObjectStatus(), nullptr);
}

TEST_F(ObjectStream, AnExplicitTimeSurvivesTheClose) {
    Store("stamped", {1});
    {
        VSK_STORAGE_OBJECT stream(storage.get(), "stamped", 0, STORAGE_WRITE);
        stream.WriteUInt8(2);
        // Set after the write, so the close of a changed object must keep this time and not stamp
        // its own.
        stream.SetModificationTime(1234);
    }
    VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), "stamped");
    EXPECT_EQ(in.ObjectStatus()->modifyTime, 1234u);
}

} // namespace
