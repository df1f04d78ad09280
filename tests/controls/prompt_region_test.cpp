// A prompt's stored region keeps its own units whenever its text is set: a prompt given its text
// (or asked its minimum size) before it is on screen stores what a prompt made with that text
// stores, alone and inside a window, and sizes itself to the text once it is shown.
#include "controls/object_table.hpp"
#include "controls/prompt.hpp"
#include "framework/window.hpp"

#include "tests/framework/framework_test_support.hpp"
#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using PromptRegionTest = TextFieldTest;

const char LABEL[] = "&Family name:";

std::vector<std::uint8_t> Stored(UI_WINDOW_OBJECT& object) {
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    return StoredBytes([&](VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream) {
        object.StoreRecord(nullptr, storage, stream, table.data(), nullptr);
    });
}

// The ways a prompt's text or size can be set before it is shown.
struct BEFORE_SHOWN {
    const char* what;
    std::function<UIW_PROMPT*(std::uint16_t flags)> make;
};

const BEFORE_SHOWN WAYS[] = {
    {"text set by the text request",
     [](std::uint16_t flags) {
         auto* prompt = new UIW_PROMPT(2, 1, "", flags);
         prompt->Query(Q_SET_TEXT, const_cast<char*>(LABEL), 0);
         return prompt;
     }},
    {"text set over another text",
     [](std::uint16_t flags) {
         auto* prompt = new UIW_PROMPT(2, 1, "Name:", flags);
         prompt->Query(Q_SET_TEXT, const_cast<char*>(LABEL), 0);
         return prompt;
     }},
    {"minimum size asked",
     [](std::uint16_t flags) {
         auto* prompt = new UIW_PROMPT(2, 1, LABEL, flags);
         prompt->HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
         return prompt;
     }},
};

const struct {
    const char* what;
    std::uint16_t flags;
} UNITS[] = {
    {"in cells", OF_NO_FLAGS},
    {"framed, in cells", OF_FRAMED},
    {"in mini-cells", OF_MINICELL},
    {"in pixels", OF_PIXEL},
};

TEST_F(PromptRegionTest, ATextSetBeforeShowingStoresTheRecordOfAPromptMadeWithIt) {
    for (const auto& units : UNITS) {
        UIW_PROMPT madeWithText(2, 1, LABEL, units.flags);
        const std::vector<std::uint8_t> expected = Stored(madeWithText);
        for (const BEFORE_SHOWN& way : WAYS) {
            SCOPED_TRACE(std::string(units.what) + ", " + way.what);
            std::unique_ptr<UIW_PROMPT> prompt(way.make(units.flags));
            EXPECT_EQ(Stored(*prompt), expected);
        }
    }
}

TEST_F(PromptRegionTest, AWindowStoredWithSuchAPromptShowsItAsWideAsItsText) {
    for (const BEFORE_SHOWN& way : WAYS) {
        SCOPED_TRACE(way.what);
        UIW_WINDOW madeWithText(0, 0, 40, 10);
        madeWithText.AddObject(new UIW_PROMPT(2, 1, LABEL));
        UIW_WINDOW setBefore(0, 0, 40, 10);
        setBefore.AddObject(way.make(OF_NO_FLAGS));
        const std::vector<std::uint8_t> stored = Stored(setBefore);
        EXPECT_EQ(stored, Stored(madeWithText));

        StreamOf in(stored);
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        auto* loaded = new UIW_WINDOW(nullptr, &in.storage, &in.stream, table.data(), nullptr);
        ASSERT_FALSE(loaded->state & ST_READ_ERROR);
        auto* prompt = static_cast<UIW_PROMPT*>(loaded->First());
        ASSERT_NE(prompt, nullptr);
        manager_.AddObject(loaded);
        Pump();
        ASSERT_NE(prompt->systemHandle, 0u);
        EXPECT_EQ(system_.QuerySize(prompt->systemHandle).width,
                  display_.TextWidth(prompt->text, prompt->systemHandle, prompt->fontIndex) + 1);
        EXPECT_EQ(prompt->actualRegion.left, 2 * display_.cellWidth)
            << "the prompt stays where it was placed";
    }
}

} // namespace
