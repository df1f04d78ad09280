// The help system on the headless host: contexts read from a resource file's "~UI_HELP", the
// topic and index views, a missing context that only beeps, a word that begins two titles, and
// the index and buttons used as a person would (clicks and typing through the host's input).
#include "controls/help_system.hpp"
#include "controls/lists.hpp"
#include "controls/string.hpp"
#include "controls/text.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "host/keyboard.hpp"
#include "host/raster/color.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WIDTH = 800;
// The device flip in Device() subtracts from this height, so it has to be the height of the screen
// that system_ is built with.
constexpr int HEIGHT = 600;

// One help context as it goes into the storage: the name is its entry in the "~UI_HELP" directory,
// the number is what DisplayHelp() is asked for, and title and text are the two strings the object
// holds.
struct CONTEXT_ROW {
    const char* name;
    std::uint16_t number;
    const char* title;
    const char* text;
};

// In directory order: two titles begin with "open", the later one being "Open orders".
constexpr CONTEXT_ROW CONTEXTS[] = {
    {"OPENING", 10, "Opening files", "Choose Open in the File menu."},
    {"SAVING", 20, "Saving files", "Choose Save in the File menu.\r\nThe old file is kept."},
    {"ORDERS", 30, "Open orders", "Orders not yet delivered."},
};

// The directory has to exist before the objects are created in it. Each object is closed at the
// end of its turn of the loop, so the storage is complete when this returns.
void WriteContexts(VSK_STORAGE& storage) {
    ASSERT_EQ(storage.MakeDirectory("~UI_HELP"), 0);
    for (const CONTEXT_ROW& row : CONTEXTS) {
        VSK_STORAGE_OBJECT object(&storage, (std::string("~UI_HELP~") + row.name).c_str(),
                                  row.number, STORAGE_CREATE);
        ASSERT_EQ(object.error, 0);
        // The title comes first and the text second; the tests read them back in that order, and a
        // context with only a title still counts as one.
        object.WriteString(row.title);
        object.WriteString(row.text);
    }
}

// Drives a real UI_HELP_SYSTEM from end to end. Input is injected into the host, Pump() carries
// the resulting messages and events to the window manager, and the tests then look at the help
// window's state, the host's windows and the pixels of the screen. The help file lives in memory
// and already holds CONTEXTS.
class HelpSystemTest : public ::testing::Test {
protected:
    // Each part is built on the one before it, so the initialisers depend on the order in which
    // the members are declared. The null name goes with the temporary, in-memory flags: the
    // storage needs no file on disk.
    HelpSystemTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{WIDTH, HEIGHT}),
          display_(&system_), events_(&display_),
          manager_(std::make_unique<UI_WINDOW_MANAGER>(&display_, &events_)),
          storage_(nullptr, STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY) {
        WriteContexts(storage_);
        help_ = std::make_unique<UI_HELP_SYSTEM>(nullptr);
        // Passed with false because storage_ is a member here and is destroyed by the fixture, not
        // by the help system.
        help_->SetHelpStorage(&storage_, false);
    }
    // The help window can still be in the manager's list when a test ends, and help_ owns it. It
    // goes first, while the manager is alive, and both go before the storage, events, display and
    // host they were built on.
    ~HelpSystemTest() override {
        help_.reset();
        manager_.reset();
    }

    // The main loop: host messages, then the library's queued events, to the window manager.
    void Pump() {
        // Handling a library event can cause new host messages, and those can queue further
        // events, so one pass may not be enough. The limit of eight rounds keeps a test from
        // hanging if the two sides go on feeding each other.
        for (int round = 0; round < 8; ++round) {
            host::Message message;
            while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
                manager_->HandleEvent(EventFromHostMessage(message, system_));
            UI_EVENT event;
            bool any = false;
            // Get() answers 0 while it delivers an event; the flags make it return at once when
            // the queue is empty instead of waiting for input that no one will give.
            while (events_.Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0) {
                any = true;
                manager_->HandleEvent(event);
            }
            // The host messages were used up just before, and no library event has been handled
            // since, so nothing is left to wait for.
            if (!any)
                return;
        }
    }
    void Mouse(host::InputKind kind, host::Point at) {
        host::InputEvent input;
        input.kind = kind;
        input.position = at;
        // The stamp is taken from the host's own clock, so a test decides with
        // HostClock().Advance() whether two clicks are near enough in time to make a double click.
        input.time = system_.HostClock().Now();
        system_.InjectInput(input);
        Pump();
    }
    void Click(host::Point at) {
        Mouse(host::InputKind::ButtonDown, at);
        Mouse(host::InputKind::ButtonUp, at);
    }
    // Injects a press and a release for every character and pumps once, after the last. A
    // character that no key gives fails the test. The keys go to whatever has the focus, so
    // callers click on the entry or field first.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) {
            host::InputEvent input;
            input.kind = host::InputKind::Key;
            const auto stroke = host::KeyForCharacter(static_cast<std::uint8_t>(*c));
            ASSERT_TRUE(stroke.has_value());
            input.key.scanCode = stroke->scanCode;
            input.key.shift = stroke->shift;
            input.key.character = static_cast<std::uint8_t>(*c);
            system_.InjectInput(input);
            input.key.up = true;
            system_.InjectInput(input);
        }
        Pump();
    }
    // For keys that stand for no character, such as Escape, Enter, Backspace and F1: only the scan
    // code is given.
    void Key(std::uint8_t scanCode) {
        host::InputEvent input;
        input.kind = host::InputKind::Key;
        input.key.scanCode = scanCode;
        system_.InjectInput(input);
        input.key.up = true;
        system_.InjectInput(input);
        Pump();
    }
    // Screen point (top left, y down) of a point in library coordinates of a host window.
    host::Point Device(host::Handle window, int x, int y) const {
        // Library and screen rows count down from the top, host rows count up from the bottom, so
        // y is turned over twice. For a window 100 pixels high with its bottom left at desktop
        // (50, 250), library (0, 0) is host (0, 99), desktop (50, 349) and screen (50, 250), the
        // window's top left pixel.
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        return {desktop.x, HEIGHT - 1 - desktop.y};
    }
    host::Point Middle(UI_WINDOW_OBJECT* object) const {
        const host::Size size = system_.QuerySize(object->systemHandle);
        return Device(object->systemHandle, size.width / 2, size.height / 2);
    }
    // The middle of a list item, drawn on its list's host window.
    host::Point ItemMiddle(UI_WINDOW_OBJECT* item) const {
        // The region is in the coordinates of the window the item is drawn on, so the item's own
        // handle would be the wrong base for Device().
        const UI_REGION& r = item->actualRegion;
        return Device(DrawingWindow(item), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Walks from the first item, so the order is that of the list. The answer is null when the
    // list has too few items; callers that use the result at once rely on the contexts written
    // beforehand.
    UI_WINDOW_OBJECT* IndexItem(int index) const {
        UI_WINDOW_OBJECT* item = help_->IndexList()->First();
        for (int i = 0; item && i < index; ++i)
            item = static_cast<UI_WINDOW_OBJECT*>(item->Next());
        return item;
    }
    int IndexCount() const {
        int count = 0;
        for (UI_ELEMENT* item = help_->IndexList()->First(); item; item = item->Next())
            ++count;
        return count;
    }
    // Being in the manager's list is what tells an open help window from a closed one, since the
    // object itself outlives closing. The handle check adds that the host has really made its
    // window.
    bool Shown() const { return manager_->IndexOf(help_.get()) >= 0 && help_->systemHandle; }
    // The index list as the screen shows it.
    std::vector<host::Color> ListPixels() const {
        // Read from the screen itself, row by row from the list's top left corner, so two results
        // are equal only if the list was drawn the same. Anything lying over the list would be in
        // the pixels too.
        const host::Handle list = help_->IndexList()->systemHandle;
        const host::Size size = system_.QuerySize(list);
        const host::Point low = Device(list, 0, 0);
        std::vector<host::Color> pixels;
        for (int y = low.y; y < low.y + size.height; ++y)
            for (int x = low.x; x < low.x + size.width; ++x)
                pixels.push_back(system_.Screen().Pixel(x, y));
        return pixels;
    }

    // Owned by system_, which gets it as a unique_ptr; this plain pointer is kept for reading
    // Beeps(). It is declared before system_ because system_'s initialiser uses it.
    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    std::unique_ptr<UI_WINDOW_MANAGER> manager_;
    VSK_STORAGE storage_;
    // Owned here even while the manager shows it, so the tests can go on asking it after it has
    // been closed and can show it again.
    std::unique_ptr<UI_HELP_SYSTEM> help_;
};

TEST_F(HelpSystemTest, ANumberShowsItsTopicAndAMissingNumberOnlyBeeps) {
    help_->DisplayHelp(manager_.get(), 20);
    Pump();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(help_->ShowingTopic());
    EXPECT_EQ(help_->TopicTitle(), "Saving files");
    EXPECT_STREQ(help_->TopicText(), CONTEXTS[1].text);
    EXPECT_EQ(system_.QueryText(help_->frameHandle), "Help Topic");
    EXPECT_STREQ(help_->LeftButton()->Text(), "Show Index");
    // A negative index means that the list is not among the window's objects, although IndexList()
    // still gives it.
    EXPECT_LT(help_->IndexOf(help_->IndexList()), 0) << "the index is out of the topic view";
    auto* field =
        static_cast<UIW_TEXT*>(help_->Query(Q_FIND_NAME, const_cast<char*>("TOPIC_CONTEXT"), 0));
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->Text(), CONTEXTS[1].text);
    EXPECT_TRUE(field->flags & OF_READ_ONLY);

    // No context 99: the alarm, and the topic stays.
    const int beeps = headless_->Beeps();
    help_->DisplayHelp(manager_.get(), 99);
    Pump();
    EXPECT_EQ(headless_->Beeps(), beeps + 1);
    EXPECT_EQ(help_->TopicTitle(), "Saving files");
    EXPECT_TRUE(Shown());

    // The reader left the file where it was.
    char path[64];
    ASSERT_EQ(storage_.CurrentDirectory(path, sizeof path), 0);
    // "~" is the root: reading "~UI_HELP" must not leave the storage standing in that directory,
    // as others may be using the same file.
    EXPECT_STREQ(path, "~");
}

TEST_F(HelpSystemTest, TheIndexListsEveryContextAndAFileWithoutHelpHasAnEmptyOne) {
    help_->DisplayHelp(manager_.get(), 0);
    Pump();
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(help_->ShowingTopic());
    EXPECT_EQ(system_.QueryText(help_->frameHandle), "Help Index");
    EXPECT_STREQ(help_->LeftButton()->Text(), "Show Topic");
    ASSERT_EQ(IndexCount(), 3);
    // CONTEXTS is sorted neither by name nor by title, so this also shows that the index keeps the
    // directory's order. Each item carries the context's name as its string ID and the number as
    // its help topic.
    for (int i = 0; i < 3; ++i) {
        auto* item = static_cast<UIW_BUTTON*>(IndexItem(i));
        EXPECT_STREQ(item->Text(), CONTEXTS[i].title);
        EXPECT_STREQ(item->StringID(), CONTEXTS[i].name);
        EXPECT_EQ(item->helpTopic, CONTEXTS[i].number);
    }

    // Another file, without "~UI_HELP": the index is emptied and stays empty.
    VSK_STORAGE bare(nullptr, STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    // The window is on the screen with three items at this point, so the change of file has to
    // clear a list that is already filled.
    help_->SetHelpStorage(&bare, false);
    help_->DisplayHelp(manager_.get(), 0);
    Pump();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(IndexCount(), 0);
    EXPECT_EQ(bare.error, 0) << "the missing directory is no error left behind";
    // bare is local and is destroyed before the fixture's help_, so the help system must let go of
    // it here.
    help_->SetHelpStorage(nullptr, false);
}

TEST_F(HelpSystemTest, AWordThatBeginsTwoTitlesShowsTheLaterOne) {
    // "OPEN" begins both "Opening files", item 0, and "Open orders", item 2, whatever the case of
    // the letters. The last match wins, so item 2 is selected, is current and has its title in the
    // entry.
    help_->DisplayHelpForText(manager_.get(), "OPEN");
    Pump();
    ASSERT_TRUE(help_->ShowingTopic());
    EXPECT_EQ(help_->TopicTitle(), "Open orders");
    UI_WINDOW_OBJECT* orders = IndexItem(2);
    EXPECT_TRUE(orders->state & ST_SELECTED);
    EXPECT_FALSE(IndexItem(0)->state & ST_SELECTED);
    EXPECT_EQ(help_->IndexList()->Current(), orders);
    EXPECT_STREQ(help_->EntryString()->Text(), "Open orders");

    // A word that begins no title: the alarm only.
    const int beeps = headless_->Beeps();
    help_->DisplayHelpForText(manager_.get(), "zebra");
    // Checked without a Pump(): the alarm sounds inside the call, not through a queued event.
    EXPECT_EQ(headless_->Beeps(), beeps + 1);
    EXPECT_EQ(help_->TopicTitle(), "Open orders");
}

TEST_F(HelpSystemTest, AClickCopiesATitleADoubleClickShowsItsTopicAndTheButtonsWork) {
    help_->DisplayHelp(manager_.get(), 0);
    Pump();
    ASSERT_EQ(IndexCount(), 3);
    UI_WINDOW_OBJECT* saving = IndexItem(1);
    Click(ItemMiddle(saving));
    // Two seconds pass so that the next click starts afresh and is not taken as the second half of
    // a double click.
    system_.HostClock().Advance(2000);
    EXPECT_FALSE(help_->ShowingTopic()) << "one click only copies the title";
    EXPECT_STREQ(help_->EntryString()->Text(), "Saving files");

    Click(ItemMiddle(IndexItem(0)));
    // Only 50 milliseconds this time, so that the two clicks on the same item do make a double
    // click.
    system_.HostClock().Advance(50);
    Click(ItemMiddle(IndexItem(0)));
    ASSERT_TRUE(help_->ShowingTopic());
    EXPECT_EQ(help_->TopicTitle(), "Opening files");

    // Show Index, then a word typed into the entry and Enter for Show Topic.
    Click(Middle(help_->LeftButton()));
    ASSERT_FALSE(help_->ShowingTopic());
    Click(Middle(help_->EntryString()));
    // The clicks on the index have left a title in the entry; without emptying it "sav" would be
    // added to that title and would match nothing.
    help_->EntryString()->SetText("");
    Type("sav");
    Key(host::SC_ENTER); // the default button, Show Topic
    ASSERT_TRUE(help_->ShowingTopic());
    EXPECT_EQ(help_->TopicTitle(), "Saving files");

    // Close takes the window off the screen; it is kept for the next time.
    Click(Middle(help_->CloseButton()));
    EXPECT_LT(manager_->IndexOf(help_.get()), 0);
    help_->DisplayHelp(manager_.get(), 30);
    Pump();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(help_->TopicTitle(), "Open orders");
}

// As the person types a word into the entry, the index moves to the title that Show Topic
// would show for it, and Escape takes the window off the screen.
TEST_F(HelpSystemTest, TheIndexFollowsTheTypedWordAndEscapeCloses) {
    help_->DisplayHelp(manager_.get(), 0);
    Pump();
    Click(Middle(help_->EntryString()));
    // Typed in turn, each after the entry has been emptied. "s" and "sa" find item 1; "sz" and the
    // empty entry match no title and leave item 1 current; "o" begins items 0 and 2, and the later
    // wins; "opening" fits item 0 alone.
    struct CASE {
        const char* typed;
        int current; // index item, -1: as before
    } cases[] = {{"s", 1}, {"sa", 1}, {"sz", 1}, {"", 1}, {"o", 2}, {"opening", 0}};
    std::string entry;
    std::vector<host::Color> shown[3];
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        // entry mirrors what the field holds, so one Backspace per character empties it as a
        // person would. The index follows these keys as well, which is why each case is checked
        // only after its own word is typed.
        while (!entry.empty()) {
            Key(host::SC_BACKSPACE);
            entry.pop_back();
        }
        Type(c.typed);
        entry = c.typed;
        EXPECT_EQ(help_->IndexList()->Current(), IndexItem(c.current));
        EXPECT_TRUE(IndexItem(c.current)->state & ST_SELECTED);
        EXPECT_FALSE(help_->ShowingTopic()) << "typing only moves the index";
        // Filed under the item that is current, so the four cases that end on item 1 overwrite one
        // another and the last picture stays.
        shown[c.current] = ListPixels();
    }
    // The screen shows the move: each item current looks different, the same item the same.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    for (; !entry.empty(); entry.pop_back())
        Key(host::SC_BACKSPACE);
    Type("s");
    EXPECT_EQ(help_->IndexList()->Current(), IndexItem(1));
    // Items 2 and 0 have been current since that picture was taken, so equal pixels show that
    // their highlight was fully removed again.
    EXPECT_EQ(ListPixels(), shown[1]);
    ASSERT_TRUE(Shown());
    Key(host::SC_ESCAPE);
    EXPECT_LT(manager_->IndexOf(help_.get()), 0);

    // In the topic view too.
    help_->DisplayHelp(manager_.get(), 20);
    Pump();
    ASSERT_TRUE(Shown());
    Key(host::SC_ESCAPE);
    EXPECT_LT(manager_->IndexOf(help_.get()), 0);
}

// The topic's text turns with the wheel as its editor does anywhere.
TEST_F(HelpSystemTest, TheWheelScrollsALongTopic) {
    {
        // The inner block closes the object before the help system reads it. The thirty lines are
        // there to give the field something to scroll.
        VSK_STORAGE_OBJECT object(&storage_, "~UI_HELP~LONG", 70, STORAGE_CREATE);
        object.WriteString("A long topic");
        std::string text;
        for (int line = 0; line < 30; ++line)
            text += "Line " + std::to_string(line) + "\r\n";
        object.WriteString(text.c_str());
    }
    help_->DisplayHelp(manager_.get(), 70);
    Pump();
    auto* field =
        static_cast<UIW_TEXT*>(help_->Query(Q_FIND_NAME, const_cast<char*>("TOPIC_CONTEXT"), 0));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->systemHandle, 0u);
    EXPECT_EQ(system_.SendMessage(field->systemHandle, host::MLM_QUERY_FIRST_LINE), 0u);
    host::InputEvent wheel;
    wheel.kind = host::InputKind::Wheel;
    // The wheel is aimed at the middle of the text field, since the turn is meant for the editor
    // under the pointer.
    wheel.position = Middle(field);
    wheel.wheel = -1;
    system_.InjectInput(wheel);
    Pump();
    // One step of -1 moves towards the end of the text by three lines, so the first visible line
    // goes from 0 to 3.
    EXPECT_EQ(system_.SendMessage(field->systemHandle, host::MLM_QUERY_FIRST_LINE), 3u);
}

// F1 in a modal dialog shows the help of the field that has the focus in front of the dialog;
// closing it gives the person the dialog back.
TEST_F(HelpSystemTest, F1InAModalDialogShowsTheFieldsHelpInFront) {
    // helpProvider is static and outlives this test, while help_ is destroyed with the fixture; it
    // is set back to null at the end so that later tests do not reach a deleted object.
    UI_WINDOW_OBJECT::helpProvider = help_.get();
    auto* dialog = new UIW_WINDOW(10, 5, 40, 8);
    dialog->advancedFlags |= AF_MODAL;
    auto* field = new UIW_STRING(2, 2, 20, "", 20, STRING_NO_FLAGS, OF_FRAMED);
    // F1 is expected to find this number through the focused field: 20 is "Saving files".
    field->helpTopic = 20;
    dialog->AddObject(field);
    manager_->AddObject(dialog);
    Pump();
    Click(Middle(field));
    ASSERT_EQ(system_.QueryFocus(), field->systemHandle);
    Key(host::SC_F1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(manager_->First(), help_.get());
    EXPECT_EQ(help_->TopicTitle(), "Saving files");
    EXPECT_EQ(system_.QueryActiveWindow(), help_->frameHandle);
    Key(host::SC_ESCAPE);
    EXPECT_LT(manager_->IndexOf(help_.get()), 0);
    EXPECT_EQ(manager_->First(), dialog);
    // Typed without another click, so the text arrives only if closing the help gave the focus
    // back to the field as well as the front place to the dialog.
    Type("ok");
    EXPECT_EQ(system_.QueryText(field->systemHandle), "ok");
    UI_WINDOW_OBJECT::helpProvider = nullptr;
}

TEST_F(HelpSystemTest, ContextsThatCannotBeReadAreLeftOutAndOnlyBeep) {
    // A title whose length runs past the object, an empty object, a directory, and a context
    // with a title and no text (which is shown, with an empty text).
    {
        VSK_STORAGE_OBJECT cut(&storage_, "~UI_HELP~CUT", 40, STORAGE_CREATE);
        // The first two bytes are the string's length, low byte first: 100 characters are promised
        // and only three follow, so the title cannot be read.
        const std::uint8_t bytes[] = {100, 0, 'a', 'b', 'c'};
        cut.WriteBytes(bytes, 1, sizeof bytes);
        VSK_STORAGE_OBJECT empty(&storage_, "~UI_HELP~EMPTY", 50, STORAGE_CREATE);
        VSK_STORAGE_OBJECT titled(&storage_, "~UI_HELP~TITLED", 60, STORAGE_CREATE);
        titled.WriteString("Title only");
    }
    ASSERT_EQ(storage_.MakeDirectory("~UI_HELP~NESTED"), 0);
    help_->DisplayHelp(manager_.get(), 0);
    // The three contexts of the fixture and TITLED. CUT and EMPTY give no title and NESTED is a
    // directory, so none of them is listed; TITLED comes last, at index 3.
    ASSERT_EQ(IndexCount(), 4);
    EXPECT_STREQ(static_cast<UIW_BUTTON*>(IndexItem(3))->Text(), "Title only");
    for (const int number : {40, 50}) {
        const int beeps = headless_->Beeps();
        help_->DisplayHelp(manager_.get(), number);
        EXPECT_EQ(headless_->Beeps(), beeps + 1) << number;
        EXPECT_FALSE(help_->ShowingTopic()) << number;
    }
    help_->DisplayHelp(manager_.get(), 60);
    ASSERT_TRUE(help_->ShowingTopic());
    EXPECT_EQ(help_->TopicTitle(), "Title only");
    EXPECT_STREQ(help_->TopicText(), "");
}

TEST(HelpSystemFile, ANamedFileIsOpenedAndOwnedAndAMissingOneGivesNoStorage) {
    // The process number in the name keeps test programs that run at the same time from using each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vesk_help_" + std::to_string(getpid()) + ".dat");
    {
        VSK_STORAGE storage(file.string().c_str(), STORAGE_WRITE | STORAGE_CREATE);
        WriteContexts(storage);
        ASSERT_EQ(storage.Save(0), 0);
    }
    {
        // Given a name, the help system opens the file itself and owns the storage. The block ends
        // its life before the file is removed below.
        UI_HELP_SYSTEM help(file.string().c_str());
        ASSERT_NE(help.helpStorage, nullptr);
        EXPECT_TRUE(help.ownsStorage);
    }
    UI_HELP_SYSTEM missing((file.string() + ".absent").c_str());
    EXPECT_EQ(missing.helpStorage, nullptr);
    std::filesystem::remove(file);
}

TEST(HelpSystemLayout, TheControlsStretchWithALargeEnoughWindow) {
    struct CASE {
        int width, height;
        UI_REGION closeButton, topicText, index;
    };
    // Regions are in character cells with both ends included. The base is 66 x 12; 80 x 20 is 14
    // wider and 8 higher, so the close button moves from 48..61 to 62..75 and from row 9 to 17,
    // and the text's bottom from 7 to 15. If either side is too small both fall back: 49 x 20 does
    // not use its 20 rows.
    const CASE cases[] = {
        {66, 12, {48, 9, 61, 9}, {2, 2, 61, 7}, {2, 3, 61, 7}},
        {80, 20, {62, 17, 75, 17}, {2, 2, 75, 15}, {2, 3, 75, 15}},
        {49, 20, {48, 9, 61, 9}, {2, 2, 61, 7}, {2, 3, 61, 7}}, // too narrow: as 66 x 12
        {66, 7, {48, 9, 61, 9}, {2, 2, 61, 7}, {2, 3, 61, 7}},  // too low
    };
    for (const CASE& c : cases) {
        const UI_HELP_LAYOUT layout = HelpLayout(c.width, c.height);
        const UI_REGION left = layout.leftButton;
        EXPECT_EQ(left.top, c.closeButton.top) << c.width << "x" << c.height;
        // Both ends count, hence the + 1. The left button keeps its 14 cells at every size.
        EXPECT_EQ(left.right - left.left + 1, 14);
        EXPECT_EQ(layout.closeButton.left, c.closeButton.left);
        EXPECT_EQ(layout.closeButton.top, c.closeButton.top);
        EXPECT_EQ(layout.closeButton.right, c.closeButton.right);
        EXPECT_EQ(layout.topicText.bottom, c.topicText.bottom);
        EXPECT_EQ(layout.topicText.right, c.topicText.right);
        EXPECT_EQ(layout.index.top, c.index.top);
        EXPECT_EQ(layout.index.bottom, c.index.bottom);
    }
}

TEST(HelpSystemLayout, TitlesAreMatchedWithoutRegardToCase) {
    struct CASE {
        const char* title;
        const char* text;
        bool begins;
    };
    // The text must stand at the very start of the title and may not be longer than it. The
    // accented pair is the same letter in upper and lower case in Latin-1, so folding must go
    // beyond ASCII. Those literals are split because "c" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    const CASE cases[] = {
        {"Opening files", "open", true},
        {"Opening files", "OPENING FILES", true},
        {"Open", "opening", false},
        {"\xC9"
         "clair",
         "\xE9"
         "c",
         true},
        {"Saving", "aving", false},
        {"", "a", false},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(TitleBegins(c.title, c.text), c.begins) << c.title << " / " << c.text;
}

} // namespace
