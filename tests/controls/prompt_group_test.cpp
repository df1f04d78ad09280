// Prompts and groups on the headless screen: a prompt's hot key takes the keyboard to the field
// after it, a prompt sizes itself to its text, and a group frames its children with a host group
// box behind them, a quarter cell higher than a plain window places them.
#include "controls/group.hpp"
#include "controls/prompt.hpp"
#include "controls/string.hpp"

#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using PromptGroupTest = TextFieldTest;

TEST_F(PromptGroupTest, APromptsHotKeyMakesTheFieldAfterItCurrent) {
    auto* first = new UIW_STRING(12, 1, 10, "first", -1);
    auto* prompt = new UIW_PROMPT(1, 3, "&Name:");
    auto* name = new UIW_STRING(12, 3, 10, "", -1);
    Show({first, prompt, name});
    ASSERT_NE(prompt->systemHandle, 0u) << "a prompt is host static text";
    EXPECT_EQ(system_.QueryText(prompt->systemHandle), "~Name:");
    EXPECT_EQ(system_.QuerySize(prompt->systemHandle).width,
              display_.TextWidth(prompt->text, prompt->systemHandle, prompt->fontIndex) + 1)
        << "a prompt made without a width is as wide as its text";
    Play(ClickOn(first) + "key N alt\n");
    EXPECT_EQ(window_->Current(), name);

    // The prompt sizes itself to its text; centred it keeps its width.
    prompt->HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
    EXPECT_EQ(prompt->actualRegion.right - prompt->actualRegion.left,
              display_.TextWidth(prompt->text, prompt->systemHandle, prompt->fontIndex));
    prompt->Query(Q_SET_TEXT, const_cast<char*>("&Full name:"), 0);
    EXPECT_EQ(system_.QueryText(prompt->systemHandle), "~Full name:");
    EXPECT_EQ(prompt->storedRegion.right - prompt->storedRegion.left,
              display_.TextWidth(prompt->text, prompt->systemHandle, prompt->fontIndex));
    EXPECT_GT(display_.TextWidth(prompt->text, prompt->systemHandle, prompt->fontIndex),
              display_.TextWidth("~Name:", prompt->systemHandle, prompt->fontIndex));
}

TEST_F(PromptGroupTest, AGroupFramesItsChildrenAQuarterCellHigher) {
    auto* group = new UIW_GROUP(1, 1, 30, 5, "&Options");
    auto* inside = new UIW_STRING(2, 2, 10, "inside", -1);
    group->AddObject(inside);
    auto* outside = new UIW_STRING(2, 2, 10, "outside", -1);
    Show({group, outside}, 40, 12);
    ASSERT_NE(group->groupBox, 0u);
    EXPECT_EQ(system_.QueryText(group->groupBox), "~Options");
    // The same stored place in a plain window and in the group: a quarter cell apart.
    const int quarter = display_.cellHeight / 4;
    ASSERT_GT(quarter, 0);
    const int plainTop = outside->actualRegion.top - outside->storedRegion.top;
    const int groupTop = inside->actualRegion.top - inside->storedRegion.top;
    EXPECT_EQ(groupTop, plainTop - quarter);
    // The box is behind the field: a point of the field is the field's.
    const host::Size size = system_.QuerySize(inside->systemHandle);
    const host::Point middle = system_.MapPoint(inside->systemHandle, group->systemHandle,
                                                {size.width / 2, size.height / 2});
    const host::Handle under = system_.WindowFromPoint(group->systemHandle, middle);
    EXPECT_TRUE(under == inside->systemHandle || system_.QueryParent(under) == inside->systemHandle)
        << "the group box stays behind the children";
}

} // namespace
