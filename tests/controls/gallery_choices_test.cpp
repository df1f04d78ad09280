// The gallery as its user meets it: the check boxes of "Style" are on together, the radio
// buttons of "Alignment" exclude each other, the toggle button turns off again, and the money
// field "Amount" shows two decimals. The window is the built gallery.dat beside vesk-gallery.
#include "controls/controls.hpp"
#include "tests/controls/input_screen_fixture.hpp"

#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

class GalleryChoicesTest : public InputScreenTest {
protected:
    void Queued(const UI_EVENT&) override {}

    GalleryChoicesTest()
        : storage_((std::filesystem::path(VESK_GALLERY).parent_path() / "gallery.dat").c_str()) {}

    UIW_WINDOW* Show(const char* name) {
        EXPECT_EQ(storage_.error, 0);
        auto* window = new UIW_WINDOW(name, &storage_, nullptr, VSK_LibraryObjectTable(), nullptr);
        EXPECT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();
        manager_->AddObject(window);
        Pump();
        return window;
    }
    // The object of `window`'s tree whose text is `text`, or null.
    static UI_WINDOW_OBJECT* WithText(UI_WINDOW_OBJECT* object, const char* text) {
        const auto* own = static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0));
        if (own && std::strcmp(own, text) == 0)
            return object;
        if (!object->IsA(ID_WINDOW))
            return nullptr;
        for (UI_ELEMENT* e = static_cast<UIW_WINDOW*>(object)->First(); e; e = e->Next())
            if (UI_WINDOW_OBJECT* found = WithText(static_cast<UI_WINDOW_OBJECT*>(e), text))
                return found;
        return nullptr;
    }
    void ClickOn(UIW_WINDOW* window, const char* text) {
        UI_WINDOW_OBJECT* object = WithText(window, text);
        ASSERT_NE(object, nullptr) << text;
        ASSERT_NE(object->systemHandle, 0u) << text;
        const host::Rect r = ScreenRect(object->systemHandle);
        Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Apart enough that the next click is not a double click.
        system_.HostClock().Advance(2000);
    }
    bool Selected(UIW_WINDOW* window, const char* text) {
        UI_WINDOW_OBJECT* object = WithText(window, text);
        return object && (object->state & ST_SELECTED);
    }

    VSK_STORAGE_READ_ONLY storage_;
};

TEST_F(GalleryChoicesTest, CheckBoxesAreOnTogetherAndRadioButtonsExcludeEachOther) {
    UIW_WINDOW* window = Show("gallery");
    ClickOn(window, "~Bold");
    ClickOn(window, "~Italic");
    ClickOn(window, "~Left");
    ClickOn(window, "~Centre");
    EXPECT_TRUE(Selected(window, "~Bold"));
    EXPECT_TRUE(Selected(window, "~Italic"));
    EXPECT_FALSE(Selected(window, "~Left"));
    EXPECT_TRUE(Selected(window, "~Centre"));
    ClickOn(window, "~Italic");
    EXPECT_FALSE(Selected(window, "~Italic")) << "a check box turns off";
    EXPECT_TRUE(Selected(window, "~Bold"));

    ClickOn(window, "~Toggle");
    EXPECT_TRUE(Selected(window, "~Toggle"));
    ClickOn(window, "~Toggle");
    EXPECT_FALSE(Selected(window, "~Toggle")) << "a toggle turns off";
}

TEST_F(GalleryChoicesTest, TheAmountShowsTwoDecimalsAsMoney) {
    UIW_WINDOW* window = Show("LISTS");
    auto* amount =
        static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NAME, const_cast<char*>("AMOUNT"), 0));
    ASSERT_NE(amount, nullptr);
    const auto* shown = static_cast<const char*>(amount->Query(Q_GET_TEXT, nullptr, 0));
    ASSERT_NE(shown, nullptr);
    const std::string text = shown;
    const std::string::size_type point = text.rfind('.');
    ASSERT_NE(point, std::string::npos) << text;
    EXPECT_EQ(text.size() - point - 1, 2u) << text;
}

} // namespace
