// What an editor registers with the services once it exists, with stand-in editors: its
// tools-menu entry (in every other menu, and its own menu of the others, whenever it joins),
// and its object table, which the code generator then marks the file's classes with.
#include "designer_session.hpp"
#include "stand_in_editor.hpp"

#include "controls/menus.hpp"
#include "designer/files/storage_service.hpp"
#include "storage/path.hpp"

#include <algorithm>

namespace {

void NewButton() {}

// A derived class MY_BUTTON (3500) on UIW_BUTTON, as the window editor's table holds it.
UI_ITEM editorTable[] = {
    {ID_BUTTON, VSK_VOIDF(NewButton), "UIW_BUTTON", 0},
    {3500, VSK_VOIDF(NewButton), "MY_BUTTON", 0},
    {ID_END, nullptr, nullptr, 0},
};

// The texts of the items under the "TOOLS" item of `service`.
std::vector<std::string> ToolsOf(UI_WINDOW_OBJECT* service) {
    auto* tools = static_cast<UIW_PULL_DOWN_ITEM*>(
        service->Query(Q_FIND_NAME, const_cast<char*>(DGN_SERVICE_MANAGER::TOOLS_ITEM_NAME), 0));
    std::vector<std::string> texts;
    if (!tools)
        return texts;
    for (UI_WINDOW_OBJECT* item = tools->submenu.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        texts.push_back(static_cast<UIW_POP_UP_ITEM*>(item)->Text());
    return texts;
}

// How often `text` is among `texts`.
long Count(const std::vector<std::string>& texts, const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
}

TEST(ServiceRegistration, AnEditorThatJoinsLateIsInEveryToolsMenuOnce) {
    DesignerSession session;
    DGN_SERVICE_MANAGER* manager = session.Start(); // the menus are built
    // Service numbers that no real editor has: the stand-ins join the editors already there.
    constexpr std::uint16_t FIRST_LATE = 3991, SECOND_LATE = 3992;
    auto* image = new STAND_IN_EDITOR(FIRST_LATE, "~I", "Images");
    manager->AddObject(image);
    auto* window = new STAND_IN_EDITOR(SECOND_LATE, "~W", "Windows");
    manager->AddObject(window);
    const std::vector<std::string> imageTools = ToolsOf(image);
    EXPECT_EQ(Count(imageTools, "Windows"), 1);
    EXPECT_EQ(Count(imageTools, "Images"), 0);
    EXPECT_EQ(Count(ToolsOf(window), "Images"), 1);
    EXPECT_EQ(Count(ToolsOf(window), "Windows"), 0);
    const std::vector<std::string> managers = ToolsOf(manager);
    ASSERT_GE(managers.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(managers.end() - 2, managers.end()),
              (std::vector<std::string>{"Images", "Windows"}));
    // Building again lists nobody twice.
    manager->BuildToolsMenus();
    EXPECT_EQ(ToolsOf(image), imageTools);
    EXPECT_EQ(ToolsOf(manager), managers);
}

TEST(ServiceRegistration, TheCodeGeneratorMarksClassesWithTheEditorsTable) {
    DesignerSession session({"mine.dat"});
    {
        VSK_STORAGE file((session.scratch / "mine.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutWindowCode(file, "W", {}, {}, {3500});
        ASSERT_EQ(file.Save(0), 0);
    }
    DGN_SERVICE_MANAGER* manager = session.Start();
    UI_WINDOW_OBJECT* storage = session.Service(ID_STORAGE_SERVICE);
    const std::string header = session.scratch / "mine.hpp";
    // As the window editor does once it exists; null goes back to the library's table.
    for (UI_ITEM* table : {editorTable, static_cast<UI_ITEM*>(nullptr)}) {
        storage->Query(I_SET_CODE_OBJECT_TABLE, table, 0);
        _fileModified = 1;
        manager->HandleEvent(UI_EVENT(OPT_FILE_SAVE));
        EXPECT_EQ(_fileModified, 0);
        EXPECT_EQ(ReadWholeFile(header).find("ID_MY_BUTTON") != std::string::npos, table != nullptr)
            << ReadWholeFile(header);
    }
}

} // namespace
