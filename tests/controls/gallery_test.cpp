// The gallery example: its text form builds with the command-line tool into a resource file
// whose window holds every class of decorations, buttons, icons, menus and text fields; the
// window loads through the library's object table; and `vesk render --scale 2` of it gives a
// PNG that PIL (an outside reader) finds of the right size, with ink where the controls are.
#include "controls/controls.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"
#include "storage/storage.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int SCALE = 2;
// Python with PIL, as Debian installs it (another python earlier on PATH may lack PIL).
constexpr const char* PYTHON = "/usr/bin/python3";

// Every object of the tree: support and client objects, items' submenus, the system menu.
void Walk(UI_WINDOW_OBJECT* object, std::set<std::string>* classes, std::uint16_t* buttonFlags,
          int depth = 0) {
    if (!object || depth > 16)
        return;
    classes->insert(object->TypeName());
    if (object->IsA(ID_BUTTON))
        *buttonFlags |= static_cast<UIW_BUTTON*>(object)->buttonFlags;
    if (auto* submenu = static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_GET_SUBMENU, nullptr, 0)))
        Walk(submenu, classes, buttonFlags, depth + 1);
    if (!object->IsA(ID_WINDOW))
        return;
    auto* window = static_cast<UIW_WINDOW*>(object);
    for (UI_ELEMENT* e = window->supportList.First(); e; e = e->Next())
        Walk(static_cast<UI_WINDOW_OBJECT*>(e), classes, buttonFlags, depth + 1);
    for (UI_ELEMENT* e = window->First(); e; e = e->Next())
        Walk(static_cast<UI_WINDOW_OBJECT*>(e), classes, buttonFlags, depth + 1);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("vesk_gallery_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(directory_);
    }
    ~GalleryTest() override { std::filesystem::remove_all(directory_); }

    int Run(const std::vector<std::string>& argv, std::string* output) {
        host::testing::Child::Options options;
        options.mergeErrors = true;
        return host::testing::RunProgram(argv, options, 20000, output);
    }

    std::filesystem::path directory_;
};

TEST_F(GalleryTest, TheWindowHoldsEveryClassAndRendersWithInkWhereTheControlsAre) {
    if (std::string(VESK_TOOL).empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::string source =
        (std::filesystem::path(VESK_TEST_FIXTURES) / "../../../examples/gallery/gallery.json")
            .string();
    const std::string file = (directory_ / "gallery.dat").string();
    std::string output;
    ASSERT_EQ(Run({VESK_TOOL, "build", source, "-o", file}, &output), 0) << output;
    // The source is what `vesk dump` writes: every object modelled, nothing raw.
    const std::string dumped = (directory_ / "gallery.json").string();
    ASSERT_EQ(Run({VESK_TOOL, "dump", file, "-o", dumped}, &output), 0) << output;
    EXPECT_EQ(ReadAll(dumped), ReadAll(source)) << "gallery.json is not in the dumped form";

    // Shown here on a screen of the size the tool uses, to know where the controls are.
    auto* headless = new host::HeadlessBackend;
    host::WindowSystem system(std::unique_ptr<host::Backend>(headless), host::Size{WIDTH, HEIGHT});
    UI_HOST_DISPLAY display(&system);
    UI_EVENT_MANAGER events(&display);
    auto manager = std::make_unique<UI_WINDOW_MANAGER>(&display, &events);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.error, 0);
    auto* window = new UIW_WINDOW("gallery", &storage, nullptr, VSK_LibraryObjectTable(), nullptr);
    ASSERT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();

    std::set<std::string> classes;
    std::uint16_t buttonFlags = 0;
    Walk(window, &classes, &buttonFlags);
    for (const char* wanted :
         {"UIW_BORDER", "UIW_TITLE", "UIW_SYSTEM_BUTTON", "UIW_MINIMIZE_BUTTON",
          "UIW_MAXIMIZE_BUTTON", "UIW_PULL_DOWN_MENU", "UIW_PULL_DOWN_ITEM", "UIW_POP_UP_MENU",
          "UIW_POP_UP_ITEM", "UIW_BUTTON", "UIW_ICON", "UIW_STRING", "UIW_FORMATTED_STRING",
          "UIW_TEXT", "UIW_PROMPT", "UIW_GROUP"})
        EXPECT_TRUE(classes.count(wanted)) << wanted;
    const std::uint16_t styles = BF_NO_TOGGLE | BF_AUTO_REPEAT | BF_DOUBLE_CLICK | BF_FLAT |
                                 BF_CHECK_BOX | BF_RADIO_BUTTON | BF_SEND_MESSAGE | BF_DEFAULT;
    EXPECT_EQ(buttonFlags & styles, styles);

    manager->AddObject(window);
    host::Message message;
    while (!system.IsIdle() && system.PeekMessage(message, host::Removal::Remove))
        manager->HandleEvent(EventFromHostMessage(message, system));
    // Screen rectangles (left, top, right, bottom; top-left origin) of a few controls' host
    // windows, scaled as the picture is.
    std::vector<std::string> regions;
    auto add = [&](host::Handle handle, const char* what) {
        ASSERT_NE(handle, host::NO_WINDOW) << what;
        const host::Size size = system.QuerySize(handle);
        const host::Point bottomLeft = system.MapPoint(handle, host::DESKTOP, {0, 0});
        const int top = HEIGHT - bottomLeft.y - size.height;
        regions.push_back(std::string(what) + ":" + std::to_string(bottomLeft.x * SCALE) + "," +
                          std::to_string(top * SCALE) + "," +
                          std::to_string((bottomLeft.x + size.width) * SCALE) + "," +
                          std::to_string((top + size.height) * SCALE));
    };
    for (const char* name : {"OK", "NAME", "PHONE", "NOTES"}) {
        auto* object =
            static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NAME, const_cast<char*>(name), 0));
        ASSERT_NE(object, nullptr) << name;
        add(object->systemHandle, name);
    }
    add(static_cast<UI_WINDOW_OBJECT*>(window->supportList.Last())->systemHandle, "menu bar");
    manager.reset();

    const std::string png = (directory_ / "gallery.png").string();
    ASSERT_EQ(
        Run({VESK_TOOL, "render", file, "gallery", "-o", png, "--scale", std::to_string(SCALE)},
            &output),
        0)
        << output;

    if (Run({PYTHON, "-c", "import PIL"}, &output) != 0)
        GTEST_SKIP() << "python3-pil is not installed";
    // Each region must hold at least two colours (text or a frame on a background) and the
    // picture must be the screen, scaled.
    const char* script = R"PY(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
width, height = int(sys.argv[2]), int(sys.argv[3])
if image.size != (width, height):
    sys.exit("size %s, not %dx%d" % (image.size, width, height))
for region in sys.argv[4:]:
    name, box = region.split(":")
    left, top, right, bottom = (int(v) for v in box.split(","))
    colours = image.crop((left, top, right, bottom)).getcolors(1 << 20)
    if colours is None or len(colours) < 2:
        sys.exit("%s is blank" % name)
print("ok")
)PY";
    std::vector<std::string> check = {
        PYTHON, "-c", script, png, std::to_string(WIDTH * SCALE), std::to_string(HEIGHT * SCALE)};
    check.insert(check.end(), regions.begin(), regions.end());
    ASSERT_EQ(Run(check, &output), 0) << output;
    EXPECT_NE(output.find("ok"), std::string::npos) << output;
}

TEST_F(GalleryTest, RenderRefusesABadScaleAndWritesNothing) {
    if (std::string(VESK_TOOL).empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::string file = (directory_ / "empty.dat").string();
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const std::string png = (directory_ / "out.png").string();
    for (const char* scale : {"0", "9", "2x", "two"}) {
        std::string output;
        EXPECT_NE(Run({VESK_TOOL, "render", file, "gallery", "-o", png, "--scale", scale}, &output),
                  0)
            << scale;
        EXPECT_NE(output.find("--scale"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(png)) << scale;
    }
}

} // namespace
