// Delta objects over variants that do not line up with their base: shorter, longer, or with
// values of another kind where the base has ended or holds something else. Whatever the base
// holds, the values read through the delta are the variant's, byte for byte.
#include "storage/delta.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Kind { INT8, UINT8, INT16, UINT16, INT32, UINT32, RAW, STRING };

// One value a record transfers; a string without `text` is a null string.
struct Value {
    Kind kind;
    std::int64_t number = 0;
    std::optional<std::string> text = {};
    Bytes raw = {};
};

Value Number(Kind kind, std::int64_t number) {
    return {kind, number};
}
Value Text(const char* text) {
    return {Kind::STRING, 0, text ? std::optional<std::string>(text) : std::nullopt};
}
Value Raw(Bytes raw) {
    return {Kind::RAW, 0, std::nullopt, std::move(raw)};
}

using Values = std::vector<Value>;

void Write(VSK_STORAGE_OBJECT& out, const Value& v) {
    switch (v.kind) {
    case Kind::INT8:
        out.WriteInt8(static_cast<std::int8_t>(v.number));
        break;
    case Kind::UINT8:
        out.WriteUInt8(static_cast<std::uint8_t>(v.number));
        break;
    case Kind::INT16:
        out.WriteInt16(static_cast<std::int16_t>(v.number));
        break;
    case Kind::UINT16:
        out.WriteUInt16(static_cast<std::uint16_t>(v.number));
        break;
    case Kind::INT32:
        out.WriteInt32(static_cast<std::int32_t>(v.number));
        break;
    case Kind::UINT32:
        out.WriteUInt32(static_cast<std::uint32_t>(v.number));
        break;
    case Kind::RAW:
        out.WriteBytes(v.raw.data(), 1, static_cast<int>(v.raw.size()));
        break;
    case Kind::STRING:
        out.WriteString(v.text ? v.text->c_str() : nullptr);
        break;
    }
}

// The bytes a value takes in its normal encoding: what a read of it must report.
int EncodedSize(const Value& v) {
    switch (v.kind) {
    case Kind::INT8:
    case Kind::UINT8:
        return 1;
    case Kind::INT16:
    case Kind::UINT16:
        return 2;
    case Kind::INT32:
    case Kind::UINT32:
        return 4;
    case Kind::RAW:
        return static_cast<int>(v.raw.size());
    case Kind::STRING:
        return 2 + (v.text ? static_cast<int>(v.text->size()) : 0);
    }
    return -1;
}

// How the reader takes strings: into a buffer of its own, or as a new allocation.
enum class StringRead { INTO_BUFFER, NEW_STRING };

// Reads one value of `like`'s kind (and, for raw bytes, its length) into `read`; returns what
// the read operation returned.
int Read(VSK_STORAGE_OBJECT_READ_ONLY& in, const Value& like, StringRead strings, Value* read) {
    *read = Value{like.kind};
    int got = -1;
    auto typed = [&](auto value, auto operation) {
        got = (in.*operation)(&value);
        read->number = value;
    };
    switch (like.kind) {
    case Kind::INT8:
        typed(std::int8_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt8);
        break;
    case Kind::UINT8:
        typed(std::uint8_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt8);
        break;
    case Kind::INT16:
        typed(std::int16_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt16);
        break;
    case Kind::UINT16:
        typed(std::uint16_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt16);
        break;
    case Kind::INT32:
        typed(std::int32_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt32);
        break;
    case Kind::UINT32:
        typed(std::uint32_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt32);
        break;
    case Kind::RAW:
        read->raw.assign(like.raw.size(), 0xEE);
        got = in.ReadBytes(read->raw.data(), 1, static_cast<int>(read->raw.size()));
        break;
    case Kind::STRING:
        if (strings == StringRead::INTO_BUFFER) {
            char buffer[80] = "junk";
            got = in.ReadString(buffer, 79);
            read->text = buffer;
        } else {
            char* fresh = nullptr;
            got = in.ReadNewString(&fresh);
            read->text = fresh ? fresh : "";
            delete[] fresh;
        }
        break;
    }
    return got;
}

// The base every variant differs from: a small record of each kind of value.
const Values& BaseRecord() {
    static const Values base = {
        Number(Kind::INT16, 1),  Number(Kind::UINT32, 2), Text("Title"),
        Number(Kind::UINT8, 3),  Raw({9, 8, 7, 6}),       Text(nullptr),
        Number(Kind::INT32, -4),
    };
    return base;
}

Values Joined(Values head, const Values& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Values FirstOfBase(std::size_t count) {
    const Values& base = BaseRecord();
    return Values(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(count));
}

class DeltaVariant : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<VSK_STORAGE>((dir / "variants.dat").c_str(),
                                                STORAGE_WRITE | STORAGE_CREATE);
        VSK_STORAGE_OBJECT base(storage.get(), "base", 0, STORAGE_WRITE | STORAGE_CREATE);
        for (const Value& v : BaseRecord())
            Write(base, v);
    }

    Bytes ObjectBytes(const char* name) {
        VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), name);
        Bytes bytes(in.Size());
        in.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        return bytes;
    }

    // The variant as a plain object would hold it: what the values read must come to.
    Bytes PlainBytes(const Values& values, const char* name) {
        {
            VSK_STORAGE_OBJECT out(storage.get(), name, 0, STORAGE_WRITE | STORAGE_CREATE);
            for (const Value& v : values)
                Write(out, v);
        }
        return ObjectBytes(name);
    }

    void StoreDelta(const Values& variant) {
        VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
        VSK_DELTA_STORAGE_OBJECT delta(&base, storage.get(), "delta", 0,
                                       STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(delta.error, 0);
        for (const Value& v : variant)
            Write(delta, v);
    }

    // Reads `variant`'s sequence back through the delta; each read must report the value's
    // encoded size. Returns the values read, stored plainly.
    Bytes ReadBack(const Values& variant, StringRead strings) {
        Values read(variant.size(), Value{Kind::INT8});
        {
            VSK_STORAGE_OBJECT_READ_ONLY base(storage.get(), "base");
            VSK_DELTA_STORAGE_OBJECT_READ_ONLY in(&base, storage.get(), "delta");
            EXPECT_EQ(in.error, 0);
            for (std::size_t i = 0; i < variant.size(); ++i)
                EXPECT_EQ(Read(in, variant[i], strings, &read[i]), EncodedSize(variant[i]))
                    << "value " << i;
        }
        return PlainBytes(read, "read back");
    }

    TempDir dir;
    std::unique_ptr<VSK_STORAGE> storage;
};

TEST_F(DeltaVariant, EveryVariantReadsBackAsItsOwnBytes) {
    struct Case {
        const char* what;
        Values variant;
    };
    const Values extraObject = {Number(Kind::INT16, 5), Text("EXTRA"), Number(Kind::UINT16, 6),
                                Text(nullptr), Text("Extra")};
    const Case cases[] = {
        {"the same", BaseRecord()},
        {"shorter", FirstOfBase(4)},
        {"longer by a string", Joined(BaseRecord(), {Text("Extra")})},
        {"longer by an empty string", Joined(BaseRecord(), {Text(nullptr), Text("")})},
        {"longer by raw bytes", Joined(BaseRecord(), {Raw({1, 2, 3})})},
        {"longer by a number", Joined(BaseRecord(), {Number(Kind::UINT16, 0x1234)})},
        {"longer by a value of each kind",
         Joined(BaseRecord(),
                {Number(Kind::INT8, -2), Number(Kind::UINT8, 200), Number(Kind::INT16, -300),
                 Number(Kind::UINT16, 40000), Number(Kind::INT32, -70000),
                 Number(Kind::UINT32, 0xCAFEBABE), Raw({0}), Text(nullptr), Text("last")})},
        {"changed in the middle",
         Joined(FirstOfBase(2), {Text("Titel"), Number(Kind::UINT8, 42), Raw({9, 8, 0, 6}),
                                 Text(nullptr), Number(Kind::INT32, -4)})},
        // A record with one more object than its base: the base's last values are read where
        // the variant has other kinds, and the base ends inside what it takes for a string.
        {"one more object before the base's last value",
         Joined(Joined(FirstOfBase(6), extraObject), {Number(Kind::INT32, -4)})},
        {"a string where the base ends with a number",
         Joined(FirstOfBase(6), {Text("Extra"), Text(nullptr), Number(Kind::UINT8, 7)})},
        {"an empty string where the base ends with a number",
         Joined(FirstOfBase(6), {Text(nullptr), Text("after"), Raw({1, 2})})},
    };
    for (const Case& c : cases) {
        for (StringRead strings : {StringRead::INTO_BUFFER, StringRead::NEW_STRING}) {
            SCOPED_TRACE(std::string(c.what) + (strings == StringRead::INTO_BUFFER
                                                    ? ", strings into a buffer"
                                                    : ", strings as new text"));
            StoreDelta(c.variant);
            EXPECT_EQ(ReadBack(c.variant, strings), PlainBytes(c.variant, "expected"));
        }
    }
}

TEST_F(DeltaVariant, ValuesPastTheBaseAreStoredAsBefore) {
    // What the writer leaves is fixed: values past the base's end are changed values, except an
    // empty string, which is what an ended base gives.
    struct Case {
        const char* what;
        Values variant;
        Bytes delta;
    };
    const Case cases[] = {
        {"longer by a string",
         Joined(BaseRecord(), {Text("Ex")}),
         {8, 0, 0, 0, 2, 0, 'E', 'x', 1, 0, 0x80}},
        {"longer by a number",
         Joined(BaseRecord(), {Number(Kind::UINT16, 0x1234)}),
         {6, 0, 0, 0, 0x34, 0x12, 1, 0, 0x80}},
        {"longer by an empty string", Joined(BaseRecord(), {Text(nullptr)}), {4, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreDelta(c.variant);
        EXPECT_EQ(ObjectBytes("delta"), c.delta);
    }
}

} // namespace
