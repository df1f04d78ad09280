// The service manager with stand-in services on the headless host: finding services by name
// and number, joining and leaving the list, the tools menus chosen as a person chooses them,
// the status window, and the order of shut-down.
#include "designer_session.hpp"

#include "controls/decoration_buttons.hpp"
#include "controls/menus.hpp"
#include "controls/prompt.hpp"
#include "controls/text.hpp"
#include "framework/error_system.hpp"
#include "framework/help_stub.hpp"

#include <string>
#include <vector>

namespace {

// What a stand-in saw as it was destroyed.
struct DEATH {
    std::string name;
    bool errorSystemAlive;
    bool helpSystemAlive;
    bool inWindowManager;
};
std::vector<DEATH> deaths;

// A service window of a given class name and service ID, with or without a "TOOLS" item.
class STAND_IN : public UIW_WINDOW {
public:
    STAND_IN(const char* className, std::uint16_t id, bool tools, const char* displayName,
             std::uint16_t advanced = AF_NO_FLAGS)
        : UIW_WINDOW(0, 8, 30, 6, OF_NO_FLAGS, advanced), className_(className),
          displayName_(displayName) {
        objectNumber = id;
        AddObject(new UIW_BORDER);
        AddObject(new UIW_TITLE(className));
        if (tools) {
            // Numbered, as the service windows are: showing a window numbers its unnumbered
            // objects from the window's own number, the service number.
            auto* bar = new UIW_PULL_DOWN_MENU(0);
            bar->NumberID(1);
            auto* item = new UIW_PULL_DOWN_ITEM("&Tools");
            item->NumberID(2);
            item->StringID("TOOLS");
            bar->AddObject(item);
            AddObject(bar);
        }
    }
    ~STAND_IN() override {
        deaths.push_back({className_, UI_WINDOW_OBJECT::errorReporter != nullptr,
                          UI_WINDOW_OBJECT::helpProvider != nullptr,
                          rootManager && rootManager->IndexOf(this) >= 0});
    }
    const char* TypeName() const override { return className_.c_str(); }
    void* Query(int request, void* data, int classNumberWanted) override {
        if (request == I_GET_SERVICE_NAME)
            return const_cast<char*>(displayName_.c_str());
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }

private:
    std::string className_;
    std::string displayName_;
};

// A window nobody owns, left in the window manager at the end.
class STRAY : public UIW_WINDOW {
public:
    // The flag must outlive the window, since the destructor writes through the pointer.
    explicit STRAY(bool* gone) : UIW_WINDOW(40, 1, 20, 4), gone_(gone) {}
    ~STRAY() override { *gone_ = true; }

private:
    bool* gone_;
};

class ServiceManagerTest : public ::testing::Test {
protected:
    // `session_` is a member, so the host is already up when the body makes the manager.
    ServiceManagerTest() {
        deaths.clear();
        manager_ = new DGN_SERVICE_MANAGER;
    }
    // The body runs before `session_` is destroyed, so the services end while the host is still
    // there. A test that deletes the manager itself must set `manager_` to null, which makes this
    // delete do nothing.
    ~ServiceManagerTest() override { delete manager_; }

    // The texts of the items under the "TOOLS" item of `service`.
    std::vector<std::string> ToolsOf(UI_WINDOW_OBJECT* service) {
        // The search answers null for a service without a "TOOLS" item, and the result is then an
        // empty list. The cast is not checked, so nothing but a pull-down item may carry that
        // name.
        auto* tools = static_cast<UIW_PULL_DOWN_ITEM*>(
            service->Query(Q_FIND_NAME, const_cast<char*>("TOOLS"), 0));
        std::vector<std::string> texts;
        if (!tools)
            return texts;
        for (UI_WINDOW_OBJECT* item = tools->submenu.First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            texts.push_back(static_cast<UIW_POP_UP_ITEM*>(item)->Text());
        return texts;
    }

    DesignerSession session_;
    DGN_SERVICE_MANAGER* manager_ = nullptr;
};

TEST_F(ServiceManagerTest, FindsServicesByClassNameIgnoringCaseAndByNumber) {
    auto* storage = new STAND_IN("DGN_STORAGE_SERVICE", ID_STORAGE_SERVICE, false, "Storage");
    manager_->AddObject(storage);
    EXPECT_EQ(_serviceManager, manager_);
    EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_NAME, const_cast<char*>("dgn_storage_service"), 0),
              storage);
    // The whole name has to match: "DGN_STORAGE" is just the beginning of the service's class name
    // and finds nothing.
    EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_NAME, const_cast<char*>("DGN_STORAGE"), 0), nullptr);
    // Three outcomes in one loop: a service that joined, the manager answering for its own number,
    // and 4242, which nobody here has. The number is passed by address, hence the loop variable.
    for (std::uint16_t id : {ID_STORAGE_SERVICE, ID_SERVICE_MANAGER, std::uint16_t{4242}}) {
        void* expected = id == ID_STORAGE_SERVICE   ? static_cast<void*>(storage)
                         : id == ID_SERVICE_MANAGER ? static_cast<void*>(manager_)
                                                    : nullptr;
        EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_ID, &id, 0), expected) << id;
    }
    EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_ID, nullptr, 0), nullptr);
}

// Showing a window numbers its unnumbered children from the window's own number, so a service
// window's number grows once it is shown; it is still found by the ID it joined with, and its
// tools item still names it.
TEST_F(ServiceManagerTest, AServiceIsFoundByItsIDAfterItsUnnumberedChildrenWereShown) {
    auto* storage = new STAND_IN("DGN_STORAGE_SERVICE", ID_STORAGE_SERVICE, true, "Storage");
    storage->AddObject(new UIW_PROMPT(1, 1, "unnumbered"));
    auto* image = new STAND_IN("DGN_IMAGE_EDITOR", ID_IMAGE_EDITOR, true, "Image Editor");
    manager_->AddObject(storage);
    manager_->AddObject(image);
    manager_->BuildToolsMenus();
    session_.application->hostSystem->PaintAll();
    ASSERT_NE(storage->objectNumber, ID_STORAGE_SERVICE) << "the window numbered its children";
    std::uint16_t id = ID_STORAGE_SERVICE;
    EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_ID, &id, 0), storage);
    EXPECT_EQ(manager_->ServiceID(storage), ID_STORAGE_SERVICE);
    // The item carries the hotkey of the manager's own name for the storage service, "&Storage".
    EXPECT_EQ(ToolsOf(image), std::vector<std::string>{"~Storage"});
}

TEST_F(ServiceManagerTest, AServiceJoinsShownUnlessHiddenAndLeavesWithoutBeingDestroyed) {
    auto* shown = new STAND_IN("SHOWN", 3200, false, "Shown");
    auto* hidden =
        new STAND_IN("HIDDEN", 3205, false, "Hidden", DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START);
    manager_->AddObject(shown);
    manager_->AddObject(hidden);
    EXPECT_TRUE(shown->advancedFlags & AF_NO_DESTROY);
    EXPECT_TRUE(hidden->advancedFlags & AF_NO_DESTROY);
    // First is the window in front, so the service was shown as it joined. A negative index for
    // the other one means it joined the manager without reaching the screen.
    EXPECT_EQ(session_.Windows().First(), shown);
    EXPECT_LT(session_.Windows().IndexOf(hidden), 0);

    // Closed by the user: the window manager takes it out but never deletes a service.
    session_.Windows().HandleEvent(UI_EVENT(EV_CLOSE));
    EXPECT_LT(session_.Windows().IndexOf(shown), 0);
    EXPECT_TRUE(deaths.empty());

    // Taking a service off the list hands it back to the test, which therefore deletes it. `shown`
    // is still on the list and ends with the manager.
    manager_->SubtractObject(hidden);
    std::uint16_t id = 3205;
    EXPECT_EQ(manager_->Query(I_GET_SERVICE_BY_ID, &id, 0), nullptr);
    delete hidden;
    ASSERT_EQ(deaths.size(), 1u);
}

TEST_F(ServiceManagerTest, ToolsMenusListTheOtherServicesWithToolsInTheOrderTheyJoined) {
    auto* directory = new STAND_IN("DIRECTORY", ID_DIRECTORY_SERVICE, true, "&Directory");
    auto* storage = new STAND_IN("STORAGE", ID_STORAGE_SERVICE, false, "&Storage");
    auto* image = new STAND_IN("IMAGE", ID_IMAGE_EDITOR, true, "&Image");
    auto* window = new STAND_IN("WINDOW", ID_WINDOW_EDITOR, true, "&Window");
    for (UI_WINDOW_OBJECT* service :
         {static_cast<UI_WINDOW_OBJECT*>(directory), static_cast<UI_WINDOW_OBJECT*>(storage),
          static_cast<UI_WINDOW_OBJECT*>(image), static_cast<UI_WINDOW_OBJECT*>(window)})
        manager_->AddObject(service);
    // Called after the four services have joined, so that each menu can name services that came
    // later than its owner: Directory's menu lists Window.
    manager_->BuildToolsMenus();

    // The hot-key mark is kept as the library writes it.
    using Texts = std::vector<std::string>;
    // A service is left out of its own menu, and Storage is left out because it has no TOOLS item.
    // For Window that leaves Directory and Image, in joining order, with the "&" of the display
    // name turned into "~".
    EXPECT_EQ(ToolsOf(window), (Texts{"~Directory", "~Image"}));
    EXPECT_EQ(ToolsOf(directory), (Texts{"~Image", "~Window"}));
    EXPECT_EQ(ToolsOf(storage), Texts{}) << "a service without TOOLS gets no menu";
    EXPECT_EQ(ToolsOf(manager_), (Texts{"~Directory", "~Image", "~Window"}));
    auto* tools =
        static_cast<UIW_PULL_DOWN_ITEM*>(window->Query(Q_FIND_NAME, const_cast<char*>("TOOLS"), 0));
    auto* first = static_cast<UIW_POP_UP_ITEM*>(tools->submenu.First());
    // The item carries the target's number and the event to send, so choosing it needs no pointer
    // to the service.
    EXPECT_EQ(first->objectNumber, ID_DIRECTORY_SERVICE);
    EXPECT_EQ(first->value, OPT_ACTIVATE_SERVICE);
    EXPECT_TRUE(first->itemFlags & MI_SEND_MESSAGE);

    // The window editor is in front; its tools menu takes the person to the image editor.
    session_.Windows().AddObject(window);
    session_.Settle();
    ASSERT_EQ(session_.Windows().First(), window);
    session_.Play("key T alt\nwait-idle\nkey I\nwait-idle\n");
    session_.application->RunEventLoop();
    EXPECT_EQ(session_.Windows().First(), image);
}

TEST_F(ServiceManagerTest, TwoStatusMessagesShareOneWindowAndOnlyNeitherClosesIt) {
    manager_->StatusMessage("Generating", "Step %d of %d", {1, 3});
    UIW_WINDOW* status = manager_->StatusWindow();
    ASSERT_NE(status, nullptr);
    EXPECT_GE(session_.Windows().IndexOf(status), 0);
    std::uint16_t number = DGN_SERVICE_MANAGER::STATUS_TEXT;
    auto* text = static_cast<UIW_TEXT*>(status->Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Text(), "Step 1 of 3");

    // A null title with a text still updates the same window. The tildes of the argument must come
    // through unchanged, although "~" marks a hot key in menu texts.
    manager_->StatusMessage(nullptr, "Step %d of %d: %s", {2, 3, "~UIW_WINDOW~main"});
    EXPECT_EQ(manager_->StatusWindow(), status);
    EXPECT_STREQ(text->Text(), "Step 2 of 3: ~UIW_WINDOW~main");
    // A title without a text also keeps the window; it takes null for both to close it.
    manager_->StatusMessage("Saving", nullptr);
    EXPECT_EQ(manager_->StatusWindow(), status);

    manager_->StatusMessage(nullptr, nullptr);
    EXPECT_EQ(manager_->StatusWindow(), nullptr);
    EXPECT_LT(session_.Windows().IndexOf(status), 0);
    manager_->StatusMessage(nullptr, "%s", {"again"});
    EXPECT_NE(manager_->StatusWindow(), nullptr);
}

TEST_F(ServiceManagerTest, ShutDownEmptiesTheWindowManagerAndEndsServicesBeforeErrorAndHelp) {
    manager_->AddObject(new STAND_IN("FIRST", 3200, false, "First"));
    manager_->AddObject(new STAND_IN("SECOND", 3205, false, "Second"));
    bool strayGone = false;
    session_.Windows().AddObject(new STRAY(&strayGone));
    UIW_WINDOW kept(1, 1, 10, 3); // someone else's window, AF_NO_DESTROY
    // `kept` lives on the stack, so the window manager must not delete it. Shut-down has to take
    // it out of the list and leave it alone.
    kept.advancedFlags |= AF_NO_DESTROY;
    session_.Windows().AddObject(&kept);
    manager_->StatusMessage("Working", nullptr);
    // The help window is on the screen too, as when the user asked for help.
    UI_WINDOW_OBJECT::helpProvider->DisplayHelp(&session_.Windows(), 0);
    // Checked beforehand, so that the null found after the delete is known to come from the
    // shut-down.
    ASSERT_NE(UI_WINDOW_OBJECT::errorReporter, nullptr);

    delete manager_;
    manager_ = nullptr;
    EXPECT_EQ(session_.Windows().First(), nullptr) << "every window is out of the window manager";
    EXPECT_TRUE(strayGone);
    EXPECT_EQ(_serviceManager, nullptr);
    EXPECT_EQ(UI_WINDOW_OBJECT::errorReporter, nullptr);
    EXPECT_EQ(UI_WINDOW_OBJECT::helpProvider, nullptr);
    // Exactly the two services; a third entry would mean that one was destroyed twice.
    ASSERT_EQ(deaths.size(), 2u);
    for (const DEATH& death : deaths) {
        EXPECT_TRUE(death.errorSystemAlive) << death.name;
        EXPECT_TRUE(death.helpSystemAlive) << death.name;
        EXPECT_FALSE(death.inWindowManager) << death.name;
    }
}

TEST_F(ServiceManagerTest, ConfigurationValues) {
    EXPECT_STREQ(manager_->ObjectPattern(), "*");
    EXPECT_STREQ(manager_->PreferencesFileName(), "vesk.cfg");
    EXPECT_STREQ(manager_->PreferencesDirectory(), "~CONFIG");
    EXPECT_STREQ(manager_->ResourceFileMask(), "*.dat");
    EXPECT_STREQ(manager_->FileMenuName(), "FILE");
    EXPECT_STREQ(manager_->MessageTableName(), "MSG_TABLE");
    EXPECT_STREQ(manager_->LineEnd(), "\r\n");
    EXPECT_STREQ(manager_->Message(DGN_SERVICE_MANAGER::MSG_UNTITLED), "untitled.dat");
    EXPECT_STREQ(manager_->Message(9999), "") << "a message the table lacks";
    // Message 208 formats month, day, hour, minute and second: five numbers, nothing left over.
    const std::string stamp = manager_->TimeStamp();
    int values[5] = {};
    char rest = 0;
    // The final %c is filled only if something follows the seconds. "03-07 14:05:09" converts 5
    // values, while the same text with a trailing "x" would convert 6 and fail.
    EXPECT_EQ(std::sscanf(stamp.c_str(), "%d-%d %d:%d:%d%c", &values[0], &values[1], &values[2],
                          &values[3], &values[4], &rest),
              5)
        << stamp;
    EXPECT_GE(values[0], 1);
    EXPECT_LE(values[0], 12);
}

} // namespace
