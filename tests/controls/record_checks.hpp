// What the record tests of the controls share: the common record as bytes, and the four checks
// every stored class must pass — it stores the expected bytes, loads back through the library
// object table to the same bytes, goes through the text form inside a window unchanged, and is
// a read error (on itself and on the window holding it) when cut at any byte.
#pragma once

#include "controls/controls.hpp"
#include "tests/framework/framework_test_support.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The common record of an object without help or application fields.
inline Bytes CommonRecord(std::uint16_t number, std::uint16_t objectFlags, std::uint16_t advanced,
                          std::int16_t left, std::int16_t top, std::int16_t right,
                          std::int16_t bottom, const std::string& name = "") {
    Bytes b;
    b.U16(number).Str(name).U16(objectFlags).U16(advanced);
    for (std::int16_t v : {left, top, right, bottom})
        b.U16(static_cast<std::uint16_t>(v));
    return b.U16(0).U16(0).U16(0).Str("").Str("");
}

struct STORED_CASE {
    const char* label;
    std::function<UI_WINDOW_OBJECT*()> make;
    Bytes expected;
};

inline std::vector<std::uint8_t> RecordBytes(UI_WINDOW_OBJECT* object, UI_ITEM* table) {
    return StoredBytes([&](VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream) {
        object->StoreRecord(nullptr, storage, stream, table, nullptr);
    });
}

// The class number and record, as a window writes a child.
inline std::vector<std::uint8_t> AsChild(std::int16_t classNumber,
                                         const std::vector<std::uint8_t>& record) {
    Bytes b;
    b.U16(static_cast<std::uint16_t>(classNumber));
    b.data.insert(b.data.end(), record.begin(), record.end());
    return b.data;
}

// A window record (without the mini-cell scale) holding `child` as its only client.
inline Bytes WindowHolding(const std::vector<std::uint8_t>& child) {
    Bytes window;
    window.Append(CommonRecord(0, 0, 0, 0, 0, 39, 9)).U16(1);
    window.data.insert(window.data.end(), child.begin(), child.end());
    return window.U16(0).Str("");
}

inline void CheckStoredCase(const STORED_CASE& c, UI_ITEM* table) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<UI_WINDOW_OBJECT> original(c.make());
    ASSERT_EQ(RecordBytes(original.get(), table), c.expected.data);

    const std::vector<std::uint8_t> child = AsChild(original->classNumber, c.expected.data);
    {
        StreamOf in(child);
        std::unique_ptr<UI_WINDOW_OBJECT> loaded(
            UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &in.storage, &in.stream, table, nullptr));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->state & ST_READ_ERROR, 0);
        EXPECT_EQ(in.stream.position, child.size());
        EXPECT_STREQ(loaded->TypeName(), original->TypeName());
        EXPECT_EQ(loaded->classNumber, original->classNumber);
        EXPECT_EQ(RecordBytes(loaded.get(), table), c.expected.data);
    }

    Bytes window;
    window.I32(1).I32(10).I32(1).I32(10).Append(WindowHolding(child));
    nlohmann::json form;
    ASSERT_TRUE(vesk::textform::DecodeWindow(window.data, &form));
    EXPECT_EQ(form["window"]["objects"][0]["class"], original->TypeName());
    std::vector<std::uint8_t> again;
    std::string error;
    ASSERT_TRUE(vesk::textform::EncodeWindow(form, &again, &error)) << error;
    EXPECT_EQ(again, window.data);

    const Bytes holder = WindowHolding(child);
    const std::size_t childStart = holder.data.size() - child.size() - 4;
    for (std::size_t cut = 2; cut < child.size(); ++cut) {
        SCOPED_TRACE(cut);
        StreamOf in({child.begin(), child.begin() + static_cast<long>(cut)});
        std::unique_ptr<UI_WINDOW_OBJECT> loaded(
            UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &in.storage, &in.stream, table, nullptr));
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->state & ST_READ_ERROR, 0);
        // The same cut inside a window marks the window too.
        StreamOf inWindow(
            {holder.data.begin(), holder.data.begin() + static_cast<long>(childStart + cut)});
        UIW_WINDOW outer(nullptr, &inWindow.storage, &inWindow.stream, table, nullptr);
        EXPECT_NE(outer.state & ST_READ_ERROR, 0);
    }
}
