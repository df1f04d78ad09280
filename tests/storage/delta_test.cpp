// Delta objects: a variant stored as its differences from a base, read back in full.
#include "storage/delta.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The sequence of values a record stores; a variant is the same sequence with other values.
struct Record {
    std::int16_t a = 1;
    std::uint32_t b = 2;
    const char* title = "Title";
    std::uint8_t c = 3;
    std::uint8_t raw[4] = {9, 8, 7, 6};
    const char* help = nullptr;
    std::int32_t d = -4;
};

// The order of these calls fixes each value's index in the change set: a is 0, b 1, title 2, c 3,
// raw 4, help 5 and d 6. LoadRecord must read in the same order, and the expected change bits in
// the tests below depend on it.
void StoreRecord(VSK_STORAGE_OBJECT& out, const Record& r) {
    out.WriteInt16(r.a);
    out.WriteUInt32(r.b);
    out.WriteString(r.title);
    out.WriteUInt8(r.c);
    out.WriteBytes(r.raw, 1, 4);
    out.WriteString(r.help);
    out.WriteInt32(r.d);
}

struct LoadedRecord {
    std::int16_t a = 0;
    std::uint32_t b = 0;
    std::string title;
    std::uint8_t c = 0;
    // Parentheses make four zero bytes, so ReadBytes has room for four. Braces would give a vector
    // holding the single byte 4.
    std::vector<std::uint8_t> raw = std::vector<std::uint8_t>(4);
    bool helpIsNull = false;
    std::string help;
    std::int32_t d = 0;
};

LoadedRecord LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY& in) {
    LoadedRecord r;
    in.ReadInt16(&r.a);
    in.ReadUInt32(&r.b);
    char* text = nullptr;
    // A null string leaves no text to copy, so it becomes an empty title. The array belongs to the
    // caller, hence the delete[] below.
    in.ReadNewString(&text);
    r.title = text ? text : "";
    delete[] text;
    in.ReadUInt8(&r.c);
    in.ReadBytes(r.raw.data(), 1, 4);
    char help[40];
    // A capacity of 39 leaves the last byte of the buffer for the terminator.
    in.ReadString(help, 39);
    r.help = help;
    in.ReadInt32(&r.d);
    return r;
}

// Each test starts with a fresh storage that holds one stored base record. Variants go under a
// separate name, so the base stays as it was and can be reopened for every write or read of a
// delta.
class DeltaObject : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<VSK_STORAGE>((dir / "delta.dat").c_str(),
                                                STORAGE_WRITE | STORAGE_CREATE);
        VSK_STORAGE_OBJECT base(storage.get(), "base", 1007, STORAGE_WRITE | STORAGE_CREATE);
        StoreRecord(base, Record{});
    }

    // Stores `variant` as a delta over the base and returns the delta's bytes.
    std::vector<std::uint8_t> StoreVariant(const Record& variant) {
        {
            // The base is declared before the delta that points to it, so it is destroyed after
            // it. The enclosing block ends both before the stored bytes are opened for reading.
            VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
            VSK_DELTA_STORAGE_OBJECT delta(&base, storage.get(), "variant", 1007,
                                           STORAGE_WRITE | STORAGE_CREATE);
            EXPECT_EQ(delta.error, 0);
            StoreRecord(delta, variant);
        }
        VSK_STORAGE_OBJECT_READ_ONLY stored(storage.get(), "variant");
        std::vector<std::uint8_t> bytes(stored.Size());
        stored.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        return bytes;
    }

    // Opens a new base reader for each load, because the delta reader takes unchanged values from
    // it and both must start at the first value.
    LoadedRecord LoadVariant() {
        VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
        VSK_DELTA_STORAGE_OBJECT_READ_ONLY delta(&base, storage.get(), "variant");
        EXPECT_EQ(delta.error, 0);
        return LoadRecord(delta);
    }

    // Declared before the storage so that it is destroyed after it: the storage is closed while
    // its directory still exists.
    TempDir dir;
    std::unique_ptr<VSK_STORAGE> storage;
};

using Bytes = std::vector<std::uint8_t>;

TEST_F(DeltaObject, AnUnchangedVariantIsSixBytesAndReadsAsTheBase) {
    // The first four bytes are the little-endian offset of the change set, here 4 because no
    // values are stored. The two bytes after them are the change set's length, 0.
    EXPECT_EQ(StoreVariant(Record{}), (Bytes{4, 0, 0, 0, 0, 0}));
    const LoadedRecord r = LoadVariant();
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.b, 2u);
    EXPECT_EQ(r.title, "Title");
    EXPECT_EQ(r.c, 3);
    EXPECT_EQ(r.raw, (Bytes{9, 8, 7, 6}));
    EXPECT_EQ(r.help, "");
    EXPECT_EQ(r.d, -4);
}

TEST_F(DeltaObject, OnlyChangedValuesAreStored) {
    Record variant;
    variant.title = "Titel"; // the third value
    // The title takes 2 length bytes and 5 characters after the 4-byte offset, so the change set
    // starts at 4 + 2 + 5 = 11. It is one byte long, and 0x04 is bit 2, the third value.
    EXPECT_EQ(StoreVariant(variant),
              (Bytes{11, 0, 0, 0, 5, 0, 'T', 'i', 't', 'e', 'l', 1, 0, 0x04}));
    EXPECT_EQ(LoadVariant().title, "Titel");
}

TEST_F(DeltaObject, EveryKindOfValueRoundTrips) {
    Record variant;
    variant.a = -300;
    variant.b = 0xCAFEBABE;
    variant.c = 0;
    // One changed byte marks the whole run as changed, since a run counts as a single value. The
    // title is the one value left equal to the base, so the read has to mix both sources.
    variant.raw[2] = 0;
    variant.help = "Hilfe";
    variant.d = 77;
    StoreVariant(variant);
    const LoadedRecord r = LoadVariant();
    EXPECT_EQ(r.a, -300);
    EXPECT_EQ(r.b, 0xCAFEBABEu);
    EXPECT_EQ(r.title, "Title");
    EXPECT_EQ(r.c, 0);
    EXPECT_EQ(r.raw, (Bytes{9, 8, 0, 6}));
    EXPECT_EQ(r.help, "Hilfe");
    EXPECT_EQ(r.d, 77);
}

TEST_F(DeltaObject, AnEmptyRunOfBytesIsAValueThatNeverChanges) {
    // C++ has no zero-length arrays, so one unused element provides a valid pointer for the empty
    // write.
    const std::uint8_t none[1] = {0};
    auto store = [&](VSK_STORAGE_OBJECT& out, std::int16_t last) {
        out.WriteInt16(1);
        EXPECT_EQ(out.WriteBytes(none, 1, 0), 0);
        out.WriteInt16(last);
    };
    {
        VSK_STORAGE_OBJECT base(storage.get(), "empty-run", 0, STORAGE_WRITE | STORAGE_CREATE);
        store(base, 2);
    }
    {
        VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "empty-run");
        VSK_DELTA_STORAGE_OBJECT delta(&base, storage.get(), "variant", 0,
                                       STORAGE_WRITE | STORAGE_CREATE);
        store(delta, 3);
    }
    VSK_STORAGE_OBJECT_READ_ONLY stored(storage.get(), "variant");
    Bytes bytes(stored.Size());
    stored.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    // The third value changed: bit 2 of the change set.
    EXPECT_EQ(bytes, (Bytes{6, 0, 0, 0, 3, 0, 1, 0, 0x04}));

    VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "empty-run");
    VSK_DELTA_STORAGE_OBJECT_READ_ONLY delta(&base, storage.get(), "variant");
    std::int16_t first = 0, last = 0;
    // A marker that must survive: reading zero bytes may not touch the destination.
    std::uint8_t into[1] = {0xEE};
    EXPECT_EQ(delta.ReadInt16(&first), 2);
    EXPECT_EQ(delta.ReadBytes(into, 1, 0), 0);
    EXPECT_EQ(delta.ReadInt16(&last), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(into[0], 0xEE);
}

TEST_F(DeltaObject, NullAndTextStringsDifferFromEachOther) {
    struct Case {
        const char* what;
        const char* title;
        const char* help;
        std::uint8_t changeBits;
    };
    // The title is value 2, giving 0x04, and help is value 5, giving 0x20. Just one value differs
    // from the base in each case, so a single bit is set.
    const Case cases[] = {
        {"text becomes null", nullptr, nullptr, 0x04},
        {"text becomes empty, which is stored as null", "", nullptr, 0x04},
        {"null gets text", "Title", "some help", 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record variant;
        variant.title = c.title;
        variant.help = c.help;
        const Bytes bytes = StoreVariant(variant);
        // Stops the test before back() could be called on an empty vector.
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes.back(), c.changeBits);
        const LoadedRecord r = LoadVariant();
        EXPECT_EQ(r.title, c.title ? c.title : "");
        EXPECT_EQ(r.help, c.help ? c.help : "");
    }
}

TEST_F(DeltaObject, ItemCountsOverAnIntAreRefused) {
    std::uint8_t byte = 0x5A;
    {
        VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
        VSK_DELTA_STORAGE_OBJECT delta(&base, storage.get(), "variant", 1007,
                                       STORAGE_WRITE | STORAGE_CREATE);
        // 65536 * 65536 is 2 to the 32nd, which would wrap to 0 in 32 bits and pass for an empty
        // run.
        EXPECT_EQ(delta.WriteBytes(&byte, 65536, 65536), -1);
        // The product of two negatives is a plausible 12, so checking the product alone would not
        // catch this.
        EXPECT_EQ(delta.WriteBytes(&byte, -4, -3), -1);
        // The full record follows the refused writes. Had they counted as values, it would no
        // longer line up with the base.
        StoreRecord(delta, Record{});
    }
    VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
    VSK_DELTA_STORAGE_OBJECT_READ_ONLY delta(&base, storage.get(), "variant");
    EXPECT_EQ(delta.ReadBytes(&byte, 65536, 65536), -1);
    EXPECT_EQ(delta.ReadBytes(&byte, -4, -3), -1);
    EXPECT_EQ(LoadRecord(delta).title, "Title") << "a refused read leaves the record in step";
}

TEST_F(DeltaObject, WithoutABaseTheWriterFailsAndAMissingChangeSetReadsTheBase) {
    VSK_DELTA_STORAGE_OBJECT orphan(nullptr, storage.get(), "orphan", 0,
                                    STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(orphan.error, VSK_ERROR_INVALID);

    // A delta whose change-set offset points nowhere: every value comes from the base.
    {
        VSK_STORAGE_OBJECT broken(storage.get(), "variant", 0, STORAGE_WRITE | STORAGE_CREATE);
        // The object is 8 bytes long, so offset 999 lies past its end and no change bits can be
        // read. Opening it must still leave error at 0, which LoadVariant checks.
        broken.WriteUInt32(999);
        broken.WriteUInt32(12345);
    }
    const LoadedRecord r = LoadVariant();
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.title, "Title");
    EXPECT_EQ(r.d, -4);
}

TEST_F(DeltaObject, AStringTooLongForTheBufferConsumesNothingOnEitherSide) {
    // The base's title is "Title" (5 characters). A ReadString that fails for capacity must
    // leave the delta, the base and the value counter where they were, so that ReadNewString
    // reads the same value and every later value stays in step.
    struct Case {
        const char* what;
        const char* title; // the variant's title
        int capacity;
        const char* readString; // what ReadString gives, null when it fails
    };
    // Capacity counts characters without the terminator. What matters is the length of the
    // variant's string: in the third case the base's 5 characters exceed the capacity of 3, yet
    // "Tit" fits and the read succeeds, and the base must still move past its own title.
    const Case cases[] = {
        {"unchanged, too long for the buffer", "Title", 3, nullptr},
        {"changed, the variant's too long", "A longer title", 5, nullptr},
        {"changed, only the base's too long", "Tit", 3, "Tit"},
        {"changed, both fit", "Tit", 5, "Tit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record variant;
        variant.title = c.title;
        // With "Tit" as title, bits 2 and 3 are set, 0x0C. A counter that is one off after the
        // title would look up the wrong bit for this value or the next.
        variant.c = 42; // the value after the title differs, so the counter must be right
        StoreVariant(variant);

        VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
        VSK_DELTA_STORAGE_OBJECT_READ_ONLY in(&base, storage.get(), "variant");
        std::int16_t a = 0;
        std::uint32_t b = 0;
        ASSERT_EQ(in.ReadInt16(&a), 2);
        ASSERT_EQ(in.ReadUInt32(&b), 4);
        // Eight bytes hold the largest capacity used, 5, plus a terminator. The initial text shows
        // whether a failed read clears the buffer.
        char buffer[8] = "junk";
        const int got = in.ReadString(buffer, c.capacity);
        if (c.readString) {
            // The result counts the 2-byte length prefix as well as the characters, so "Tit" gives
            // 5.
            EXPECT_EQ(got, static_cast<int>(std::strlen(c.readString)) + 2);
            EXPECT_STREQ(buffer, c.readString);
        } else {
            EXPECT_EQ(got, -1);
            EXPECT_STREQ(buffer, "");
            char* text = nullptr;
            EXPECT_EQ(in.ReadNewString(&text), static_cast<int>(std::strlen(c.title)) + 2);
            EXPECT_STREQ(text, c.title);
            delete[] text;
        }
        std::uint8_t value = 0;
        EXPECT_EQ(in.ReadUInt8(&value), 1);
        EXPECT_EQ(value, 42);
        std::uint8_t raw[4] = {};
        EXPECT_EQ(in.ReadBytes(raw, 1, 4), 4);
        EXPECT_EQ(raw[0], 9);
        char* help = nullptr;
        // A null string is a length prefix alone: 2 bytes consumed and no allocation, so there is
        // nothing to delete.
        EXPECT_EQ(in.ReadNewString(&help), 2);
        EXPECT_EQ(help, nullptr);
        std::int32_t d = 0;
        EXPECT_EQ(in.ReadInt32(&d), 4);
        EXPECT_EQ(d, -4);
        EXPECT_EQ(in.error, 0);
    }
}

TEST(BitVector, GrowsByWholeBytesAndReadsUnsetBitsAsClear) {
    VSK_BIT_VECTOR bits;
    // Testing past the end of a still empty vector must give false, which lets a short change set
    // stand for unchanged values.
    EXPECT_FALSE(bits.Test(100));
    bits.Set(9);
    // Bit 9 lives in byte 9 / 8 = 1, so two bytes are needed. Within that byte it is bit 9 % 8 =
    // 1, mask 0x02.
    EXPECT_EQ(bits.Bytes(), 2u);
    EXPECT_TRUE(bits.Test(9));
    EXPECT_FALSE(bits.Test(8));
    EXPECT_EQ(bits.Data()[1], 0x02);
    bits.Set(0);
    EXPECT_EQ(bits.Data()[0], 0x01);
}

} // namespace
