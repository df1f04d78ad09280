// How controls look on the headless screen, read back pixel by pixel: the pictures icons show
// without a stored image, the backgrounds of prompts and of check-box and radio-button cells,
// the pressed look of a toggle button and the tick of a check box, and what the minimize icon
// and the border give their window's frame.
#include "controls/button.hpp"
#include "controls/decoration_buttons.hpp"
#include "controls/group.hpp"
#include "controls/icon.hpp"
#include "controls/object_table.hpp"
#include "controls/prompt.hpp"
#include "tests/controls/input_screen_fixture.hpp"

#include "host/controls/frame.hpp"
#include "host/controls/icon_pictures.hpp"
#include "host/raster/bitmap.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ControlLooksTest : public InputScreenTest {
protected:
    void Queued(const UI_EVENT&) override {}

    void Show(UIW_WINDOW* window) {
        manager_->AddObject(window);
        Pump();
        system_.PaintAll();
    }
    host::Color Pixel(int x, int y) const { return system_.Screen().Pixel(x, y); }
    // The screen point of a point in library coordinates of an object drawn on its window.
    host::Point OnScreen(UIW_WINDOW* window, int x, int y) const {
        const host::Rect client = ScreenRect(window->systemHandle);
        return {client.left + x, client.top + y};
    }
    // How many of the picture's opaque cells differ from the screen at `topLeft`.
    int PictureMismatches(const host::IconPicture& picture, host::Point topLeft) const {
        int mismatches = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t cell = picture.cells[y * picture.width + x];
                if (cell != host::TRANSPARENT_INDEX &&
                    Pixel(topLeft.x + x, topLeft.y + y) != host::StandardColor(cell))
                    ++mismatches;
            }
        return mismatches;
    }
    int IconMismatches(UIW_WINDOW* window, UIW_ICON* icon, const host::IconPicture& picture) {
        const UI_REGION& r = icon->actualRegion;
        const int left = r.left + (r.right - r.left + 1 - picture.width) / 2;
        return PictureMismatches(picture, OnScreen(window, left, r.top));
    }
};

// ---- icons without a stored image

TEST_F(ControlLooksTest, SystemIconNamesShowTheHostPicturesAndStoreNoImage) {
    struct CASE {
        const char* name;
        host::SystemIcon icon;
    };
    const CASE cases[] = {{"APPLICATION", host::SystemIcon::Application},
                          {"ASTERISK", host::SystemIcon::Information},
                          {"EXCLAMATION", host::SystemIcon::Warning},
                          {"QUESTION", host::SystemIcon::Question}};
    auto* window = new UIW_WINDOW(0, 0, 60, 10);
    std::vector<UIW_ICON*> icons;
    int column = 1;
    for (const CASE& c : cases) {
        icons.push_back(new UIW_ICON(column, 1, c.name, c.name));
        window->AddObject(icons.back());
        column += 14;
    }
    Show(window);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const host::IconPicture picture = host::SystemIconPicture(cases[i].icon);
        ASSERT_NE(picture.cells, nullptr);
        EXPECT_EQ(icons[i]->iconData, nullptr) << "the picture is the host's, not the icon's";
        EXPECT_EQ(IconMismatches(window, icons[i], picture), 0);
    }

    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    ASSERT_EQ(window->StoreRecord("icons", &storage, nullptr, VSK_LibraryObjectTable(), nullptr),
              0);
    EXPECT_NE(storage.ChangeDirectory("~UI_ICON"), 0) << "no image is written for a host picture";
}

TEST_F(ControlLooksTest, AnIconNamingAHostFileShowsTheHostsIconForIt) {
    char directory[] = "/tmp/vesk_icons_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string document = std::string(directory) + "/notes.txt";
    std::ofstream(document) << "text";

    auto* window = new UIW_WINDOW(0, 0, 60, 10);
    auto* folderIcon = new UIW_ICON(1, 1, directory, "Folder");
    auto* fileIcon = new UIW_ICON(15, 1, document.c_str(), "File");
    auto* nothing = new UIW_ICON(29, 1, (std::string(directory) + "/missing").c_str(), "None");
    window->AddObject(folderIcon);
    window->AddObject(fileIcon);
    window->AddObject(nothing);
    Show(window);

    host::IconPicture folder;
    host::IconPicture page;
    ASSERT_TRUE(host::FileIconPicture(directory, &folder));
    ASSERT_TRUE(host::FileIconPicture(document, &page));
    EXPECT_NE(folder.cells, page.cells) << "a folder and a file look different";
    EXPECT_EQ(IconMismatches(window, folderIcon, folder), 0);
    EXPECT_EQ(IconMismatches(window, fileIcon, page), 0);
    // Nothing at the name: no picture, the window's background where one would be.
    EXPECT_EQ(nothing->HostPicture(), nullptr);
    const UI_REGION& r = nothing->actualRegion;
    const host::Point middle = OnScreen(window, (r.left + r.right) / 2, r.top + 10);
    EXPECT_EQ(Pixel(middle.x, middle.y), host::Theme::Get(host::SystemColor::Window));

    std::remove(document.c_str());
    rmdir(directory);
}

// ---- backgrounds

TEST_F(ControlLooksTest, PromptsAndMarkCellsTakeTheirParentsBackground) {
    auto* window = new UIW_WINDOW(0, 0, 60, 12);
    auto* prompt = new UIW_PROMPT(1, 1, 20, "Name:");
    auto* check = new UIW_BUTTON(1, 3, 20, "Bold", BF_CHECK_BOX);
    auto* group = new UIW_GROUP(25, 1, 30, 8, "Choices", WF_NO_FLAGS);
    auto* inner = new UIW_PROMPT(1, 1, 20, "Inner:");
    auto* radio = new UIW_BUTTON(1, 3, 20, "Left", BF_RADIO_BUTTON);
    group->AddObject(inner);
    group->AddObject(radio);
    window->AddObject(prompt);
    window->AddObject(check);
    window->AddObject(group);
    Show(window);

    const host::Color windowBackground = display_.MapColor(window->PaletteFor(0, 0), false);
    const host::Color groupBackground = display_.MapColor(group->PaletteFor(0, 0), false);
    // The right ends of the cells hold no text: there the background shows.
    for (UI_WINDOW_OBJECT* object :
         {static_cast<UI_WINDOW_OBJECT*>(prompt), static_cast<UI_WINDOW_OBJECT*>(check),
          static_cast<UI_WINDOW_OBJECT*>(inner), static_cast<UI_WINDOW_OBJECT*>(radio)}) {
        SCOPED_TRACE(object->TypeName());
        ASSERT_NE(object->systemHandle, 0u);
        const host::Rect cell = ScreenRect(object->systemHandle);
        const host::Color expected =
            object->parentObject == window ? windowBackground : groupBackground;
        EXPECT_EQ(Pixel(cell.right - 2, cell.top + 1), expected);
        EXPECT_EQ(Pixel(cell.right - 2, cell.bottom - 2), expected);
    }
    // Inside the group's frame, away from its children: the group's own background.
    const host::Rect inside = ScreenRect(group->systemHandle);
    EXPECT_EQ(Pixel(inside.right - 6, inside.bottom - 6), groupBackground);
}

// ---- marks and the pressed look

TEST_F(ControlLooksTest, ACheckedBoxShowsATickAndAnOnToggleStaysDown) {
    // Several objects may be on at once: a click turns a toggle off again.
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    window->windowFlags |= WF_MULTIPLE_SELECT;
    auto* check = new UIW_BUTTON(1, 1, 20, "Bold", BF_CHECK_BOX);
    auto* toggle = new UIW_BUTTON(1, 4, 12, "Toggle", BF_NO_FLAGS);
    window->AddObject(check);
    window->AddObject(toggle);
    Show(window);

    const host::Rect box = ScreenRect(check->systemHandle);
    const int side = std::max(std::min(box.Height() - 4, 13), 7);
    const int markLeft = box.left + 2;
    const int markTop = box.top + (box.Height() - side) / 2;
    const host::Color black = host::StandardColor(host::BLACK);
    const host::Color white = host::StandardColor(host::WHITE);
    EXPECT_EQ(Pixel(markLeft + side / 2, markTop + side / 2), white) << "unchecked: empty box";
    Click({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    system_.PaintAll();
    ASSERT_TRUE(check->state & ST_SELECTED);
    // A tick: its tip at the top right and its foot low in the box, while the bottom right
    // corner of the inside stays white (a filled square would cover it).
    EXPECT_EQ(Pixel(markLeft + side - 3, markTop + 3), black);
    EXPECT_EQ(Pixel(markLeft + (side - 1) * 2 / 5, markTop + side - 4), black);
    EXPECT_EQ(Pixel(markLeft + side - 3, markTop + side - 3), white);

    const host::Rect face = ScreenRect(toggle->systemHandle);
    const host::Color light = host::StandardColor(host::WHITE);
    const host::Color dark = host::StandardColor(host::DARK_GRAY);
    // One pixel in: the outer ring may show the default button's emphasis.
    ASSERT_EQ(Pixel(face.left + 1, face.top + 1), light) << "raised while off";
    const host::Point middle{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    Click(middle);
    system_.PaintAll();
    ASSERT_TRUE(toggle->state & ST_SELECTED);
    EXPECT_EQ(Pixel(face.left + 1, face.top + 1), dark) << "sunk while on";
    EXPECT_EQ(Pixel(face.right - 2, face.bottom - 2), light);
    system_.HostClock().Advance(2000);
    Click(middle);
    system_.PaintAll();
    ASSERT_FALSE(toggle->state & ST_SELECTED);
    EXPECT_EQ(Pixel(face.left + 1, face.top + 1), light) << "raised again when off";
}

// ---- what decorations give the frame

TEST_F(ControlLooksTest, AMinimizeIconGivesItsImageToTheWindowsFrame) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    window->AddObject(new UIW_BORDER);
    window->AddObject(new UIW_TITLE("Minimized"));
    window->AddObject(new UIW_MINIMIZE_BUTTON);
    auto* icon = new UIW_ICON(0, 0, nullptr, nullptr, IF_MINIMIZE_ICON);
    const std::vector<std::uint8_t> red(8 * 8, host::RED);
    icon->SetIcon(8, 8, red.data());
    window->AddObject(icon);
    Show(window);
    ASSERT_NE(window->frameHandle, 0u);
    EXPECT_TRUE(icon->flags & OF_SUPPORT);
    ASSERT_NE(icon->iconHandle, 0u) << "the image became a display icon";

    system_.SendMessage(window->frameHandle, host::MSG_SYSTEM_COMMAND, host::SC_MINIMIZE_WINDOW);
    Pump();
    system_.PaintAll();
    // The minimized frame shows its icon centred at its top, the image in the icon's middle.
    const host::Rect frame = ScreenRect(window->frameHandle);
    const int side = system_.QuerySystemValue(host::SystemValue::IconWidth);
    const host::Point middle{frame.left + frame.Width() / 2, frame.top + 2 + side / 2};
    EXPECT_EQ(Pixel(middle.x, middle.y), host::StandardColor(host::RED));
}

TEST_F(ControlLooksTest, TheBordersWidthIsSetForEveryWindowWithinItsBounds) {
    struct CASE {
        int given;
        int width;
    };
    for (const CASE c : {CASE{0, 1}, CASE{-5, 1}, CASE{6, 6}, CASE{500, UIW_BORDER::MAX_WIDTH}}) {
        UIW_BORDER::SetWidth(c.given);
        EXPECT_EQ(UIW_BORDER::Width(), c.width) << c.given;
    }
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    window->AddObject(new UIW_BORDER);
    Show(window);
    ASSERT_NE(window->frameHandle, 0u);
    // A window already shown takes a new width at once: its client moves in by it.
    UIW_BORDER::SetWidth(7);
    Pump();
    EXPECT_EQ(ScreenRect(window->systemHandle).left - ScreenRect(window->frameHandle).left, 7);
    UIW_BORDER::SetWidth(3);
    Pump();
    EXPECT_EQ(ScreenRect(window->systemHandle).left - ScreenRect(window->frameHandle).left, 3);
}

} // namespace
