// The gallery example: its text form builds with the command-line tool into a resource file
// whose first window holds every class of decorations, buttons, icons, menus and text fields,
// and whose second, "LISTS", every class of lists, bars, notebook, table and number, date and
// time fields; each window loads through the library's object table; and `vesk render --scale 2`
// of it gives a PNG that PIL (an outside reader) finds of the right size, with ink where the
// controls are.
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

// What a walk over a window's tree finds.
struct Seen {
    std::set<std::string> classes;
    std::set<int> classNumbers;
    std::uint16_t buttonFlags = 0;
};

// Every object of the tree: support and client objects, items' submenus, the system menu, a
// combo box's list (its "submenu") and a spin control's field.
void Walk(UI_WINDOW_OBJECT* object, Seen* seen, int depth = 0) {
    if (!object || depth > 16)
        return;
    seen->classes.insert(object->TypeName());
    seen->classNumbers.insert(object->classNumber);
    if (object->IsA(ID_BUTTON))
        seen->buttonFlags |= static_cast<UIW_BUTTON*>(object)->buttonFlags;
    if (auto* submenu = static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_GET_SUBMENU, nullptr, 0)))
        Walk(submenu, seen, depth + 1);
    if (object->IsA(ID_SPIN_CONTROL))
        Walk(static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_FIRST, nullptr, 0)), seen, depth + 1);
    if (!object->IsA(ID_WINDOW))
        return;
    auto* window = static_cast<UIW_WINDOW*>(object);
    for (UI_ELEMENT* e = window->supportList.First(); e; e = e->Next())
        Walk(static_cast<UI_WINDOW_OBJECT*>(e), seen, depth + 1);
    for (UI_ELEMENT* e = window->First(); e; e = e->Next())
        Walk(static_cast<UI_WINDOW_OBJECT*>(e), seen, depth + 1);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each region ("name:left,top,right,bottom" in the picture's pixels) must hold at least two
// colours (text or a frame on a background), a region named "dark..." also dark pixels (black
// text or lines), and the picture must be the screen, scaled.
constexpr const char* INK_SCRIPT = R"PY(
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
    if name.startswith("dark") and not any(max(c) < 100 for _, c in colours):
        sys.exit("%s has no dark pixels" % name)
print("ok")
)PY";

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("vesk_gallery_" + std::to_string(getpid()))),
          file_((directory_ / "gallery.dat").string()) {
        std::filesystem::create_directories(directory_);
    }
    ~GalleryTest() override { std::filesystem::remove_all(directory_); }

    int Run(const std::vector<std::string>& argv, std::string* output) {
        host::testing::Child::Options options;
        options.mergeErrors = true;
        return host::testing::RunProgram(argv, options, 20000, output);
    }

    // gallery.json built into file_ with the tool.
    void Build() {
        const std::string source =
            (std::filesystem::path(VESK_TEST_FIXTURES) / "../../../examples/gallery/gallery.json")
                .string();
        std::string output;
        ASSERT_EQ(Run({VESK_TOOL, "build", source, "-o", file_}, &output), 0) << output;
        // The source is what `vesk dump` writes: every object modelled, nothing raw.
        const std::string dumped = (directory_ / "gallery.json").string();
        ASSERT_EQ(Run({VESK_TOOL, "dump", file_, "-o", dumped}, &output), 0) << output;
        EXPECT_EQ(ReadAll(dumped), ReadAll(source)) << "gallery.json is not in the dumped form";
    }

    // Loads the window `name` of file_ through the library's object table, walks it into
    // `seen`, shows it on a screen of the size the tool uses and gives the screen rectangles of
    // the host windows of the objects `named` (and of its last support object when
    // `lastSupport` names it), scaled as the picture is.
    void Show(const char* name, const std::vector<const char*>& named, const char* lastSupport,
              Seen* seen, std::vector<std::string>* regions) {
        auto* headless = new host::HeadlessBackend;
        host::WindowSystem system(std::unique_ptr<host::Backend>(headless),
                                  host::Size{WIDTH, HEIGHT});
        UI_HOST_DISPLAY display(&system);
        UI_EVENT_MANAGER events(&display);
        auto manager = std::make_unique<UI_WINDOW_MANAGER>(&display, &events);
        VSK_STORAGE_READ_ONLY storage(file_.c_str());
        ASSERT_EQ(storage.error, 0);
        auto* window = new UIW_WINDOW(name, &storage, nullptr, VSK_LibraryObjectTable(), nullptr);
        ASSERT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();
        Walk(window, seen);

        manager->AddObject(window);
        host::Message message;
        while (!system.IsIdle() && system.PeekMessage(message, host::Removal::Remove))
            manager->HandleEvent(EventFromHostMessage(message, system));
        auto add = [&](host::Handle handle, const char* what) {
            ASSERT_NE(handle, host::NO_WINDOW) << what;
            const host::Size size = system.QuerySize(handle);
            const host::Point bottomLeft = system.MapPoint(handle, host::DESKTOP, {0, 0});
            const int top = HEIGHT - bottomLeft.y - size.height;
            regions->push_back(std::string(what) + ":" + std::to_string(bottomLeft.x * SCALE) +
                               "," + std::to_string(top * SCALE) + "," +
                               std::to_string((bottomLeft.x + size.width) * SCALE) + "," +
                               std::to_string((top + size.height) * SCALE));
        };
        for (const char* object : named) {
            auto* found = static_cast<UI_WINDOW_OBJECT*>(
                window->Query(Q_FIND_NAME, const_cast<char*>(object), 0));
            ASSERT_NE(found, nullptr) << object;
            add(found->systemHandle, object);
        }
        if (lastSupport)
            add(static_cast<UI_WINDOW_OBJECT*>(window->supportList.Last())->systemHandle,
                lastSupport);
    }

    // `vesk render` of the window `name`, which PIL must find with ink in every region.
    void ExpectInk(const char* name, const std::vector<std::string>& regions) {
        const std::string png = (directory_ / (std::string(name) + ".png")).string();
        std::string output;
        ASSERT_EQ(
            Run({VESK_TOOL, "render", file_, name, "-o", png, "--scale", std::to_string(SCALE)},
                &output),
            0)
            << output;
        ExpectInkIn(png, regions);
    }

    void ExpectInkIn(const std::string& png, const std::vector<std::string>& regions) {
        std::string output;
        if (Run({PYTHON, "-c", "import PIL"}, &output) != 0)
            GTEST_SKIP() << "python3-pil is not installed";
        std::vector<std::string> check = {PYTHON,
                                          "-c",
                                          INK_SCRIPT,
                                          png,
                                          std::to_string(WIDTH * SCALE),
                                          std::to_string(HEIGHT * SCALE)};
        check.insert(check.end(), regions.begin(), regions.end());
        ASSERT_EQ(Run(check, &output), 0) << output;
        EXPECT_NE(output.find("ok"), std::string::npos) << output;
    }

    std::filesystem::path directory_;
    std::string file_;
};

TEST_F(GalleryTest, TheWindowHoldsEveryClassAndRendersWithInkWhereTheControlsAre) {
    if (std::string(VESK_TOOL).empty())
        GTEST_SKIP() << "the vesk tool is not built";
    ASSERT_NO_FATAL_FAILURE(Build());
    Seen seen;
    std::vector<std::string> regions;
    ASSERT_NO_FATAL_FAILURE(
        Show("gallery", {"OK", "NAME", "PHONE", "NOTES"}, "menu bar", &seen, &regions));
    for (const char* wanted :
         {"UIW_BORDER", "UIW_TITLE", "UIW_SYSTEM_BUTTON", "UIW_MINIMIZE_BUTTON",
          "UIW_MAXIMIZE_BUTTON", "UIW_PULL_DOWN_MENU", "UIW_PULL_DOWN_ITEM", "UIW_POP_UP_MENU",
          "UIW_POP_UP_ITEM", "UIW_BUTTON", "UIW_ICON", "UIW_STRING", "UIW_FORMATTED_STRING",
          "UIW_TEXT", "UIW_PROMPT", "UIW_GROUP"})
        EXPECT_TRUE(seen.classes.count(wanted)) << wanted;
    const std::uint16_t styles = BF_NO_TOGGLE | BF_AUTO_REPEAT | BF_DOUBLE_CLICK | BF_FLAT |
                                 BF_CHECK_BOX | BF_RADIO_BUTTON | BF_SEND_MESSAGE | BF_DEFAULT;
    EXPECT_EQ(seen.buttonFlags & styles, styles);
    ExpectInk("gallery", regions);
}

TEST_F(GalleryTest, TheListsWindowHoldsEveryListBarNotebookTableAndFieldAndRendersWithInk) {
    if (std::string(VESK_TOOL).empty())
        GTEST_SKIP() << "the vesk tool is not built";
    ASSERT_NO_FATAL_FAILURE(Build());
    Seen seen;
    std::vector<std::string> regions;
    ASSERT_NO_FATAL_FAILURE(Show("LISTS",
                                 {"FRUIT", "COLOUR", "SIZE", "VOLUME", "BALANCE", "COPIES",
                                  "INTEGER", "DATE", "TIME", "NOTEBOOK", "TOOLS", "SHIPPING"},
                                 nullptr, &seen, &regions));
    const std::pair<int, const char*> wanted[] = {{ID_VT_LIST, "vertical list"},
                                                  {ID_HZ_LIST, "horizontal list"},
                                                  {ID_COMBO_BOX, "combo box"},
                                                  {ID_GROUP, "group"},
                                                  {ID_SCROLL_BAR, "scroll bar"},
                                                  {ID_SPIN_CONTROL, "spin control"},
                                                  {ID_PROMPT, "prompt"},
                                                  {ID_INTEGER, "integer"},
                                                  {ID_REAL, "real"},
                                                  {ID_BIGNUM, "big number"},
                                                  {ID_DATE, "date"},
                                                  {ID_TIME, "time"},
                                                  {ID_TOOL_BAR, "tool bar"},
                                                  {ID_STATUS_BAR, "status bar"},
                                                  {ID_NOTEBOOK, "notebook"},
                                                  {ID_TABLE, "table"},
                                                  {ID_TABLE_HEADER, "table header"},
                                                  {ID_TABLE_RECORD, "table record"}};
    for (const auto& [number, what] : wanted)
        EXPECT_TRUE(seen.classNumbers.count(number)) << what << " (" << number << ")";
    ExpectInk("LISTS", regions);
}

// The example program, built before the tests when the build has it.
#ifndef VESK_GALLERY
#define VESK_GALLERY ""
#endif
std::string GalleryProgram() {
    return VESK_GALLERY;
}

TEST_F(GalleryTest, TheProgramShowsTheWindowNamedWithTheTableRecordsItGives) {
    if (std::string(VESK_TOOL).empty() || GalleryProgram().empty())
        GTEST_SKIP() << "vesk-gallery is not built";
    ASSERT_NO_FATAL_FAILURE(Build());
    Seen seen;
    std::vector<std::string> regions;
    ASSERT_NO_FATAL_FAILURE(Show("LISTS", {"TABLE"}, nullptr, &seen, &regions));
    // A stored table has no records; the program gives three rows, drawn in black.
    regions.front() = "dark " + regions.front();
    const std::string png = (directory_ / "program.png").string();
    std::string output;
    ASSERT_EQ(Run({GalleryProgram(), "--headless", "--scale", std::to_string(SCALE), "--window",
                   "LISTS", "--screenshot", png, file_},
                  &output),
              0)
        << output;
    ExpectInkIn(png, regions);

    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {{{"--window", "NOPE", file_}, 1, "NOPE"},
                          {{file_, "--window"}, 2, "--window needs"},
                          {{"--window", "LISTS", file_, file_}, 2, "unknown argument"},
                          {{"--frame", file_}, 2, "unknown argument"}};
    for (const Case& c : cases) {
        std::vector<std::string> argv = {GalleryProgram(), "--headless"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(Run(argv, &output), c.status) << c.says;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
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
