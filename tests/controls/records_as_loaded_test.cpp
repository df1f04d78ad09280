// A record whose fields differ from what the class's initialization derives from the rest (a
// file written by another tool, or by hand) loads with the derived values and stores the
// bytes it was read from; a derived field changed after loading is stored as changed.
#include "tests/controls/record_checks.hpp"

#include "controls/object_table.hpp"
#include "intl/international.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct AS_LOADED_CASE {
    const char* label;
    std::int16_t classNumber;
    Bytes record;
    // The derived value the loaded object works with.
    std::function<bool(const UI_WINDOW_OBJECT&)> derived;
};

Bytes SupportScrollBar() {
    Bytes b = CommonRecord(0, OF_SUPPORT | OF_FRAME_AREA, 0, 0, 0, 2, 6);
    return b.U16(SBF_VERTICAL).U16(0).U16(1).U16(0);
}

Bytes HorizontalScrollBar() {
    Bytes b = CommonRecord(6, OF_NO_FLAGS, 0, 35, 7, 49, 7, "VOLUME");
    return b.U16(SBF_HORIZONTAL).U16(0).U16(100).U16(40);
}

Bytes MinimizeIcon() {
    Bytes b = CommonRecord(0, OF_NO_FLAGS, 0, 0, 0, 0, 0);
    return b.U16(IF_MINIMIZE_ICON).Str("").Str("GLOBE");
}

Bytes TextField() {
    Bytes b = CommonRecord(3, OF_FRAMED, 0, 12, 3, 45, 6, "NOTES");
    return b.U16(400).Str("two\r\nlines").U16(0).U16(WF_NO_FLAGS);
}

Bytes RestoreItem() {
    Bytes b = CommonRecord(0, OF_NO_FLAGS, 0, 0, 0, 7, 0);
    b.U16(BF_FLAT | BF_SEND_MESSAGE).U16(0).U16(0).Str("~Restore").Str("");
    b.U16(MI_RESTORE | MI_SEND_MESSAGE);
    return b.Append(CommonRecord(0, OF_FRAMED, 0x0014, 0, 0, 0, 0)).U16(0).U16(WF_MENU).Str("");
}

// A value field's text as a file may hold it: a value in fewer fraction digits than the field
// writes.
Bytes BigNumber(const char* text) {
    Bytes b = CommonRecord(11, OF_FRAMED, 0, 35, 15, 49, 15, "AMOUNT");
    return b.U16(0).U16(64).Str(text).U16(NUMBER_GROUPING).Str("0..");
}

const AS_LOADED_CASE asLoadedCases[] = {
    {"support scroll bar: number, name and AF_NON_CURRENT", ID_SCROLL_BAR, SupportScrollBar(),
     [](const UI_WINDOW_OBJECT& bar) {
         return bar.objectNumber == NUMID_VT_SCROLL &&
                std::string(bar.objectName) == "NUMID_VT_SCROLL" &&
                (bar.advancedFlags & AF_NON_CURRENT);
     }},
    {"horizontal scroll bar: OF_RIGHT_ALIGNED", ID_SCROLL_BAR, HorizontalScrollBar(),
     [](const UI_WINDOW_OBJECT& bar) { return (bar.flags & OF_RIGHT_ALIGNED) != 0; }},
    {"minimize icon: OF_SUPPORT", ID_ICON, MinimizeIcon(),
     [](const UI_WINDOW_OBJECT& icon) { return (icon.flags & OF_SUPPORT) != 0; }},
    {"text field: WF_MENU and WF_NO_SCROLL_UPDATE", ID_TEXT, TextField(),
     [](const UI_WINDOW_OBJECT& text) {
         const auto windowFlags = static_cast<const UIW_TEXT&>(text).windowFlags;
         return (windowFlags & WF_MENU) && (windowFlags & WF_NO_SCROLL_UPDATE);
     }},
    {"system-command item: the reserved number", ID_POP_UP_ITEM, RestoreItem(),
     [](const UI_WINDOW_OBJECT& item) { return item.objectNumber == NUMID_OPT_RESTORE; }},
    {"big number: its text in the field's own form", ID_BIGNUM, BigNumber("1234.50"),
     [](const UI_WINDOW_OBJECT& field) {
         return *static_cast<const UIW_BIGNUM&>(field).value ==
                VSK_BIGNUM(1234) + VSK_BIGNUM("0.5");
     }},
};

class RecordsAsLoaded : public ::testing::Test {
protected:
    // Every application has the international start-up run: value fields read their stored
    // texts in its neutral locale.
    RecordsAsLoaded() { VSK_INTERNATIONAL::StartUp(); }
    std::unique_ptr<UI_WINDOW_OBJECT> Loaded(StreamOf& in) {
        return std::unique_ptr<UI_WINDOW_OBJECT>(UI_WINDOW_OBJECT::CreateFromStorage(
            nullptr, &in.storage, &in.stream, table.data(), nullptr));
    }
    MetricsScope scope;
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

TEST_F(RecordsAsLoaded, StoredUnchangedAreTheBytesRead) {
    for (const AS_LOADED_CASE& c : asLoadedCases) {
        SCOPED_TRACE(c.label);
        StreamOf in(AsChild(c.classNumber, c.record.data));
        const auto object = Loaded(in);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->state & ST_READ_ERROR, 0);
        EXPECT_TRUE(c.derived(*object));
        EXPECT_EQ(RecordBytes(object.get(), table.data()), c.record.data);
        // The derived values are back once the store is done.
        EXPECT_TRUE(c.derived(*object));
    }
}

// The designer keeps an edit-mode object's advanced flags apart as the designed ones and
// stores those: they too are stored as read.
TEST_F(RecordsAsLoaded, InEditModeTheDesignedAdvancedFlagsAreStoredAsRead) {
    const AS_LOADED_CASE& bar = asLoadedCases[0];
    StreamOf in(AsChild(bar.classNumber, bar.record.data));
    const auto object = Loaded(in);
    ASSERT_NE(object, nullptr);
    object->state |= ST_EDIT_MODE;
    object->designAdvancedFlags = object->advancedFlags;
    object->advancedFlags = 0;
    EXPECT_EQ(RecordBytes(object.get(), table.data()), bar.record.data);
    EXPECT_EQ(object->designAdvancedFlags, AF_NON_CURRENT);
}

TEST_F(RecordsAsLoaded, ANumberChangedAfterLoadingIsStoredAsChanged) {
    const AS_LOADED_CASE& item = asLoadedCases[4];
    StreamOf in(AsChild(item.classNumber, item.record.data));
    const auto object = Loaded(in);
    ASSERT_NE(object, nullptr);
    object->objectNumber = 42;
    const std::vector<std::uint8_t> stored = RecordBytes(object.get(), table.data());
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0] | (stored[1] << 8), 42);
}

// A value changed after loading is stored in the field's own form.
TEST_F(RecordsAsLoaded, AValueChangedAfterLoadingIsStoredInTheFieldsForm) {
    StreamOf in(AsChild(ID_BIGNUM, BigNumber("1234.50").data));
    const auto object = Loaded(in);
    ASSERT_NE(object, nullptr);
    auto& field = static_cast<UIW_BIGNUM&>(*object);
    *field.value = VSK_BIGNUM(7);
    field.ShowValue(*field.value);
    EXPECT_EQ(RecordBytes(object.get(), table.data()), BigNumber("7.00000000").data);
}

} // namespace
