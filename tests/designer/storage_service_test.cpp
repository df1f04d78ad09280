// The storage service on the headless host, driven as the designer and a person drive it: files
// opened by name, the untitled file and its standard icons, the requests editors send, the
// object chooser clicked through directories and objects, names refused, saving and removing
// trees that fail, and code generated through the requests into files the compiler takes.
#include "generated_program.hpp"
#include "service_screen.hpp"

#include "controls/decoration_buttons.hpp"
#include "designer/files/storage_item.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"
#include "host/backend/headless.hpp"
#include "host/keyboard.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"
#include "storage/path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// An editor that asks the chooser for names: it keeps the chooser's replies.
class CHOOSER_REQUESTER : public REQUESTER {
public:
    // The object number is how the service tells one editor from another. Under the window
    // editor's number a typed "main" arrives as MAIN; a test further down switches the same
    // requester to ID_IMAGE_EDITOR and gets "small" back as typed.
    CHOOSER_REQUESTER() : REQUESTER(-6312, -6300) { objectNumber = ID_WINDOW_EDITOR; }
};

// Puts a storage service on the headless screen of the base fixture and works it by host input or
// by direct requests. The service is made by Start, not by the constructor, because a test first
// has to write the files that the service is to open; OpenChooser and the input helpers need it to
// exist.
class StorageServiceTest : public ServiceScreenTest {
protected:
    // The window leaves the manager's list before it is destroyed. The manager belongs to the base
    // fixture and outlives this class, so it would otherwise be left with a pointer to a freed
    // window.
    ~StorageServiceTest() override {
        manager_.SubtractObject(service_.get());
        service_.reset();
    }

    // Builds a command line as main would get it, with the program name at index 0, so a file name
    // passed here becomes argv[1]. The pointers lead into `arguments` and are good until Start
    // returns.
    void Start(std::vector<std::string> arguments = {}) {
        // The program name has to go in before any pointer is taken: inserting at the front moves
        // the strings, and a short string carries its characters inside itself, so pointers taken
        // earlier would no longer fit.
        arguments.insert(arguments.begin(), "vesk-designer");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        service_ =
            std::make_unique<DGN_STORAGE_SERVICE>(static_cast<int>(argv.size()), argv.data());
    }
    // A resource file at `name` with the given directories and one-string objects.
    std::string MakeFile(const std::string& name, std::initializer_list<const char*> directories,
                         std::initializer_list<const char*> objects) {
        // Directories are made in the order listed, so a caller names a parent before its child
        // ("~A", then "~A~B"). Each object holds its own path as its one string. The storage is
        // closed on return, which leaves the file free for the service to open for writing.
        const std::string path = dir_ / name;
        VSK_STORAGE file(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        for (const char* directory : directories)
            file.MakeDirectory(directory);
        for (const char* object : objects)
            PutStrings(file, object, {object});
        EXPECT_EQ(file.Save(0), 0);
        return path;
    }
    // Lists the items in their order on screen as "kind:text". The root directory has an empty
    // text, so it shows up as "currentDirectory:" or "parentDirectory:" with nothing after the
    // colon. The casts require that the list holds nothing but storage items.
    std::vector<std::string> Names(UIW_WINDOW* list) {
        std::vector<std::string> names;
        for (UI_WINDOW_OBJECT* item = list->First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            names.push_back(static_cast<DGN_STORAGE_ITEM*>(item)->kindName + ":" +
                            static_cast<DGN_STORAGE_ITEM*>(item)->Text());
        return names;
    }
    // Finds the first item with exactly this text; "" finds the root directory. Without a match
    // the result is null, which Click reports as a failure. Look an item up again after each
    // change of directory, since the lists are filled anew.
    DGN_STORAGE_ITEM* Item(UIW_WINDOW* list, const std::string& text) {
        for (UI_WINDOW_OBJECT* item = list->First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            if (text == static_cast<DGN_STORAGE_ITEM*>(item)->Text())
                return static_cast<DGN_STORAGE_ITEM*>(item);
        return nullptr;
    }
    // Opens the chooser for `requester` in `mode`, as an editor does.
    void OpenChooser(CHOOSER_REQUESTER* requester, int mode) {
        Pump(); // what the last interaction left queued
        // Requester and mode go in before the activation, for the activation brings up the chooser
        // with the title and lists of that mode. The Pump after it delivers what showing the
        // window has queued.
        service_->Query(I_SET_REQUESTER, requester, 0);
        service_->Query(I_SET_MODE, &mode, 0);
        service_->Query(I_ACTIVATE_SERVICE, nullptr, 0);
        Pump();
    }

    // ---- input as a person gives it
    void Pump() {
        // Handling a host message can queue events, and handling an event can cause host messages,
        // so both queues are emptied in turn until a round finds neither. The limit of 100 rounds
        // keeps two sides that go on feeding each other from hanging the test.
        for (int rounds = 0; rounds < 100; ++rounds) {
            host::Message message;
            bool any = false;
            while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove)) {
                manager_.HandleEvent(EventFromHostMessage(message, system_));
                any = true;
            }
            UI_EVENT event;
            // Get answers 0 when it took an event. Q_NO_BLOCK makes it come back from an empty
            // queue instead of waiting for input that nobody will give.
            while (events_.Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0) {
                manager_.HandleEvent(event);
                any = true;
            }
            if (!any)
                return;
        }
    }
    // The middle of an object on screen; a list item is drawn on its list's host window.
    host::Point Middle(UI_WINDOW_OBJECT* object) const {
        // Regions count y from the top and the host's windows count it from the bottom, so y is
        // turned round on the way into MapPoint and again on the way out. In a window 20 high the
        // middle is y = 10, passed on as 20 - 1 - 10 = 9; a desktop y of 100 becomes 600 - 1 - 100
        // = 499, on a desktop 600 high.
        host::Handle window = object->systemHandle;
        host::Size size = system_.QuerySize(window);
        int x = size.width / 2;
        int y = size.height / 2;
        // An object that shares its parent's window has no handle of its own, so the size asked
        // for above says nothing about it. The parent's window and size take over, and the middle
        // comes from the object's region within that window.
        if (!window && object->parentObject && (object->state & ST_SHARED_WINDOW)) {
            window = object->parentObject->systemHandle;
            size = system_.QuerySize(window);
            const UI_REGION& r = object->actualRegion;
            x = (r.left + r.right) / 2;
            y = (r.top + r.bottom) / 2;
        }
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        return {desktop.x, 600 - 1 - desktop.y};
    }
    // Each input is handled completely before the next one is injected, so a press has had its
    // effect by the time the release arrives. The time stamp comes from the host clock, which the
    // tests move by hand.
    void Mouse(host::InputKind kind, host::Point at) {
        host::InputEvent input;
        input.kind = kind;
        input.position = at;
        input.time = system_.HostClock().Now();
        system_.InjectInput(input);
        Pump();
    }
    // The failed assertions here leave Click, not the test that called it, so the test runs on
    // after reporting them.
    void Click(UI_WINDOW_OBJECT* object, bool twice = false) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->systemHandle || (object->state & ST_SHARED_WINDOW)) << "on screen";
        // The point is worked out once, before the first press: a click may refill the list the
        // object stands in, and `object` must not be used after that.
        const host::Point at = Middle(object);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            // The two clicks of a pair are 50 apart on the host clock, close enough to count as a
            // double click.
            Mouse(host::InputKind::ButtonDown, at);
            Mouse(host::InputKind::ButtonUp, at);
            system_.HostClock().Advance(50);
        }
        // The long step at the end keeps the next click from being taken as the second half of a
        // double click with this one.
        system_.HostClock().Advance(2000);
    }
    // Sends a press and a release for each character, with the scan code and shift state of the
    // key that produces it. A character no key produces ends the typing with a failure. All
    // strokes are queued first and handled by the one Pump at the end.
    void Type(const std::string& text) {
        for (char c : text) {
            const auto stroke = host::KeyForCharacter(static_cast<std::uint8_t>(c));
            ASSERT_TRUE(stroke) << c;
            host::InputEvent input;
            input.kind = host::InputKind::Key;
            input.key.scanCode = stroke->scanCode;
            input.key.shift = stroke->shift;
            input.key.character = static_cast<std::uint8_t>(c);
            system_.InjectInput(input);
            input.key.up = true;
            system_.InjectInput(input);
        }
        Pump();
    }
    // Runs `ask` while a script answers the question it shows, as a person presses keys.
    template <typename ASK> auto Answering(const std::string& source, ASK ask) {
        // A question runs its own message loop inside `ask`, so the keys that answer it must be in
        // place before the call; nothing could be injected while it waits. `ask` has to return a
        // value, since the result is stored and handed back.
        host::Script script;
        std::string error;
        EXPECT_TRUE(host::ParseScript(source, "answer.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(script)));
        const auto answer = ask();
        system_.SetInputSource(nullptr);
        host::Message message; // an unanswered question leaves the end of input as a quit
        // Dispatches what is left over and stops when the queue is empty or a quit has been taken
        // out of it. The quit itself is removed but not dispatched, so it cannot end a later
        // question or Pump.
        while (system_.PeekMessage(message, host::Removal::Remove) &&
               message.message != host::MSG_QUIT)
            system_.DispatchMessage(message);
        return answer;
    }
    // For keys known by their scan code, such as Enter; unlike Type it sends no character along.
    void Key(std::uint8_t scanCode) {
        host::InputEvent input;
        input.kind = host::InputKind::Key;
        input.key.scanCode = scanCode;
        system_.InjectInput(input);
        input.key.up = true;
        system_.InjectInput(input);
        Pump();
    }
    // Asks the base class directly, past the service's own Query, which answers some requests for
    // itself (Q_GET_TEXT gives the text of the name field). The number is passed by address; the
    // answer is to be checked for null where the child may not exist.
    UI_WINDOW_OBJECT* Child(std::uint16_t number) {
        return static_cast<UI_WINDOW_OBJECT*>(
            service_->UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    }

    // Owned here even while the manager lists it: closing the chooser takes the window out of the
    // manager without destroying it, so one service can be opened many times in a test.
    std::unique_ptr<DGN_STORAGE_SERVICE> service_;
};

TEST_F(StorageServiceTest, OpensTheNamedFileWithTheDefaultExtensionAndKeepsItOnAFailure) {
    const std::string demo = MakeFile("demo.dat", {"~UIW_WINDOW"}, {"~UIW_WINDOW~MAIN"});
    const std::string dotted = MakeFile("other.res", {}, {"~THING"});
    Start({dir_ / "demo"});
    ASSERT_NE(service_->storage, nullptr);
    EXPECT_EQ(service_->storage->HostPath(), demo) << "\".dat\" added to a name without '.'";
    EXPECT_TRUE(errors_.reports.empty());
    // Opened by name, the file is used as it is: no icons are added.
    EXPECT_NE(service_->storage->ChangeDirectory("~UI_ICON"), 0);
    // The failed ChangeDirectory left its error in the storage. It is cleared so that the checks
    // that follow start from a usable file.
    service_->storage->error = 0;

    // A missing file: message 308 with the name, and the open file stays.
    VSK_STORAGE* open = service_->storage;
    const std::string missing = dir_ / "missing";
    UI_EVENT event(OPT_OPEN_RESOURCE_FILE, 0, const_cast<char*>(missing.c_str()));
    // Set by hand so that the two openings can be told apart: the one that fails must leave the 1
    // standing, the one that succeeds must reset it to 0.
    _fileModified = 1;
    EXPECT_EQ(service_->HandleEvent(event), -1);
    EXPECT_EQ(service_->storage, open);
    EXPECT_EQ(_fileModified, 1) << "the open file's changes are still there";
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_EQ(errors_.reports[0], "The file \"" + missing + ".dat\" cannot be opened.");

    // A name with a '.' is used unchanged; request 6312 changes the extension added.
    UI_EVENT byDot(OPT_OPEN_RESOURCE_FILE, 0, const_cast<char*>(dotted.c_str()));
    EXPECT_EQ(service_->HandleEvent(byDot), 0);
    EXPECT_EQ(_fileModified, 0) << "the file just opened has no changes";
    EXPECT_EQ(service_->storage->HostPath(), dotted);
    service_->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(".res"), 0);
    // "other" with ".res" added is the file that is already open, so this also shows that the
    // service can open a file again over itself.
    const std::string bare = dir_ / "other";
    UI_EVENT byExtension(OPT_OPEN_RESOURCE_FILE, 0, const_cast<char*>(bare.c_str()));
    EXPECT_EQ(service_->HandleEvent(byExtension), 0);
    EXPECT_EQ(service_->storage->HostPath(), dotted);
}

TEST_F(StorageServiceTest, StartingWithAMissingFileReportsItAndMakesAnUntitledOne) {
    Start({dir_ / "nowhere"});
    // Exactly one report: falling back to the untitled file adds no message of its own.
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_NE(errors_.reports[0].find("nowhere.dat"), std::string::npos);
    ASSERT_NE(service_->storage, nullptr);
    EXPECT_EQ(service_->storage->HostFileName(), "untitled.dat");
}

TEST_F(StorageServiceTest, AnUntitledOrHandedOverFileGetsTheStandardIcons) {
    Start();
    // The icons are compared byte for byte with those in the designer's own resource file, so a
    // copy that was cut short or mixed up fails as well as one that was left out.
    VSK_STORAGE_READ_ONLY store((std::string(VESK_DESIGNER_RESOURCES) + "/p_store.vsk").c_str());
    ASSERT_EQ(store.error, 0);
    const char* icons[] = {"APPLICATION", "ASTERISK", "EXCLAMATION", "HAND", "QUESTION"};
    // Checks one file for all five icons or for none of them; ObjectBytes gives an empty result
    // for an object that is not there.
    auto expectIcons = [&](VSK_STORAGE& file, bool present) {
        for (const char* icon : icons) {
            const std::string path = std::string("~UI_ICON~") + icon;
            if (present)
                EXPECT_EQ(ObjectBytes(file, path), ObjectBytes(store, path)) << path;
            else
                EXPECT_TRUE(ObjectBytes(file, path).empty()) << path;
        }
        // Expected in both cases: an existing "~UI_ICON" holds back the icons, not the making of
        // "~UI_BITMAP". "icons.dat" starts without that directory and must still have it here.
        EXPECT_EQ(file.ChangeDirectory("~UI_BITMAP"), 0) << "made when missing";
        file.ChangeDirectory("~");
        char current[64] = {};
        file.CurrentDirectory(current, sizeof current);
        EXPECT_STREQ(current, "~");
    };
    ASSERT_NE(service_->storage, nullptr);
    expectIcons(*service_->storage, true);

    // Handed over without "~UI_ICON": completed; with an empty one: left alone.
    auto bare =
        std::make_unique<VSK_STORAGE>(MakeFile("bare.dat", {"~A"}, {}).c_str(), STORAGE_WRITE);
    auto withIcons = std::make_unique<VSK_STORAGE>(MakeFile("icons.dat", {"~UI_ICON"}, {}).c_str(),
                                                   STORAGE_WRITE);
    // Setting a storage replaces the pointer without deleting the old file, so the untitled one is
    // deleted here by hand. The two handed-over files stay with their unique_ptrs; were the
    // service to delete them too, they would be freed twice.
    delete service_->storage;
    EXPECT_EQ(service_->Query(I_SET_STORAGE, bare.get(), 0), bare.get());
    expectIcons(*bare, true);
    EXPECT_EQ(service_->Query(I_SET_STORAGE, withIcons.get(), 0), withIcons.get());
    expectIcons(*withIcons, false);
    // The editor that hands files over looks after them.
    service_->storage = nullptr;
}

TEST_F(StorageServiceTest, RequestsGetAndSetTheSettings) {
    Start();
    struct Case {
        int get, set, value, expected;
    } cases[] = {
        {I_GET_BACKUPS, I_SET_BACKUPS, 3, 3},
        {I_GET_BACKUPS, I_SET_BACKUPS, 40, VSK_STORAGE::MAX_BACKUPS},
        {I_GET_GENERATE_HEADER, I_SET_GENERATE_HEADER, 0, 0},
        {I_GET_GENERATE_SOURCE, I_SET_GENERATE_SOURCE, 0, 0},
    };
    // The value read back may differ from the value set: 40 backups come back as MAX_BACKUPS.
    // `got` starts at -1 so that a request which writes nothing cannot pass for the expected 0.
    for (const Case& c : cases) {
        int value = c.value;
        service_->Query(c.set, &value, 0);
        int got = -1;
        service_->Query(c.get, &got, 0);
        EXPECT_EQ(got, c.expected) << c.get;
    }
    int one = 1;
    service_->Query(I_SET_OBJECTS_ONLY, &one, 0);
    EXPECT_EQ(service_->objectsOnly, 1);

    const char* extension = nullptr;
    service_->Query(I_GET_DEFAULT_EXTENSION, &extension, 0);
    EXPECT_STREQ(extension, ".dat");
    // An extension that is too long is cut to EXTENSION_LENGTH, not refused, and a null pointer
    // sets an empty one.
    const std::string longOne(200, 'x');
    service_->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(longOne.c_str()), 0);
    EXPECT_EQ(service_->defaultExtension.size(), DGN_STORAGE_SERVICE::EXTENSION_LENGTH);
    service_->Query(I_SET_DEFAULT_EXTENSION, nullptr, 0);
    EXPECT_EQ(service_->defaultExtension, "");

    // 6300 with a pointer writes it only when a file is open; without one answers the file.
    VSK_STORAGE* got = nullptr;
    EXPECT_EQ(service_->Query(I_GET_STORAGE, &got, 0), service_->storage);
    EXPECT_EQ(got, service_->storage);
    EXPECT_EQ(service_->Query(I_GET_STORAGE, nullptr, 0), service_->storage);
    // Holds the open file while the service has none, and gives it back at the end of the test.
    std::unique_ptr<VSK_STORAGE> kept(service_->storage);
    service_->storage = nullptr;
    // A marker that is never followed: any address that is not null will do, as it shows that the
    // request leaves the caller's variable alone instead of writing null into it.
    VSK_STORAGE* untouched = reinterpret_cast<VSK_STORAGE*>(&one);
    EXPECT_EQ(service_->Query(I_GET_STORAGE, &untouched, 0), nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<VSK_STORAGE*>(&one));
    EXPECT_EQ(service_->Query(I_GET_STORAGE, nullptr, 0), nullptr);
    service_->storage = kept.release();
}

TEST_F(StorageServiceTest, TheChooserListsGoesUpAndDownAndAcceptsAClickedName) {
    // Directories and objects are made out of alphabetical order on purpose of the checks below:
    // MAIN goes in before ABOUT, and the chooser lists ABOUT first.
    const std::string file =
        MakeFile("tree.dat", {"~UIW_WINDOW", "~A", "~A~B", "~A~B~C"},
                 {"~UIW_WINDOW~MAIN", "~UIW_WINDOW~ABOUT", "~A~B~C~deep", "~note"});
    Start({file});
    CHOOSER_REQUESTER requester;
    OpenChooser(&requester, 6301);
    ASSERT_EQ(manager_.First(), service_.get()) << "6004 shows the chooser";
    std::uint16_t titleNumber = NUMID_TITLE;
    auto* title =
        static_cast<UI_WINDOW_OBJECT*>(service_->UIW_WINDOW::Query(Q_FIND_NUMBER, &titleNumber, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(static_cast<const char*>(title->Query(Q_GET_TEXT, nullptr, 0)), "Open Object")
        << "message 1: the mode's title";
    // The two list windows stay the same while the chooser moves about; what changes is the items
    // in them. The pointers can therefore be kept, while the items are looked up before each
    // click.
    UIW_WINDOW* directories = service_->DirectoryList();
    UIW_WINDOW* objects = service_->ObjectList();
    EXPECT_EQ(Names(directories), (std::vector<std::string>{"currentDirectory:", "childDirectory:A",
                                                            "childDirectory:UIW_WINDOW"}));
    EXPECT_EQ(Names(objects), (std::vector<std::string>{"object:note"}));

    // Down into the windows: their items show the window picture.
    Click(Item(directories, "UIW_WINDOW"));
    EXPECT_EQ(service_->currentPath, "~UIW_WINDOW");
    EXPECT_STREQ(static_cast<const char*>(
                     Child(DGN_STORAGE_SERVICE::FIELD_PATH)->Query(Q_GET_TEXT, nullptr, 0)),
                 "~UIW_WINDOW");
    EXPECT_EQ(Names(directories),
              (std::vector<std::string>{"parentDirectory:", "currentDirectory:UIW_WINDOW"}));
    EXPECT_EQ(Names(objects), (std::vector<std::string>{"UIW_WINDOW:ABOUT", "UIW_WINDOW:MAIN"}));

    // Up to the root, then down three levels and up to the middle one.
    Click(Item(directories, ""));
    EXPECT_EQ(service_->currentPath, "~");
    Click(Item(directories, "A"));
    Click(Item(directories, "B"));
    Click(Item(directories, "C"));
    EXPECT_EQ(service_->currentPath, "~A~B~C");
    // The list shows the whole way down: the root with its empty text, then A and B as parents,
    // then C as the current directory. A click on "A" thus goes up two levels at once.
    EXPECT_EQ(Names(directories),
              (std::vector<std::string>{"parentDirectory:", "parentDirectory:A",
                                        "parentDirectory:B", "currentDirectory:C"}));
    EXPECT_EQ(Names(objects), (std::vector<std::string>{"object:deep"}));
    Click(Item(directories, "A"));
    EXPECT_EQ(service_->currentPath, "~A");

    // Back to the windows; a click on an object names it, OK sends it and closes.
    Click(Item(directories, ""));
    Click(Item(directories, "UIW_WINDOW"));
    Click(Item(objects, "ABOUT"));
    EXPECT_STREQ(static_cast<const char*>(service_->Query(Q_GET_TEXT, nullptr, 0)), "ABOUT");
    EXPECT_TRUE(requester.sent.empty());
    // The number of the OK button in the chooser's window.
    std::uint16_t ok = 9;
    Click(static_cast<UI_WINDOW_OBJECT*>(service_->UIW_WINDOW::Query(Q_FIND_NUMBER, &ok, 0)));
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"ABOUT", "<end>"}));
    EXPECT_EQ(manager_.IndexOf(service_.get()), -1) << "closed, not destroyed";
    EXPECT_EQ(service_->requester, nullptr);

    // A double click on an object accepts it at once.
    requester.sent.clear();
    OpenChooser(&requester, 6301);
    // No directory is clicked first: the chooser comes up again in "~UIW_WINDOW", where it was
    // left, so MAIN is already in the list.
    Click(Item(service_->ObjectList(), "MAIN"), true);
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"MAIN", "<end>"}));
    EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(StorageServiceTest, TypedNamesAreUpperCasedCheckedAndConfirmed) {
    const std::string file = MakeFile("names.dat", {"~UIW_WINDOW"}, {"~UIW_WINDOW~MAIN"});
    Start({file});
    // The chooser opens in the current directory of the storage, so moving the storage there
    // beforehand saves the clicks.
    service_->storage->ChangeDirectory("~UIW_WINDOW");
    CHOOSER_REQUESTER requester;
    OpenChooser(&requester, 6301);
    ASSERT_EQ(service_->currentPath, "~UIW_WINDOW");

    // Typed into the name field, as a person types.
    UI_WINDOW_OBJECT* field = Child(DGN_STORAGE_SERVICE::FIELD_NAME);
    // The click gives the field the focus; without it the typed keys would go elsewhere.
    Click(field);
    Type("main");
    EXPECT_TRUE(requester.sent.empty());
    Key(host::SC_ENTER); // Enter in the field accepts what it holds
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"MAIN", "<end>"}));

    // Names that cannot name an object are refused with a message; nothing is sent.
    struct Case {
        std::string name;
        const char* report;
    } cases[] = {
        {"", "Type or choose a name first."},
        {".", "\".\" cannot name an object"},
        {"..", "\"..\" cannot name an object"},
        {"a~b", "\"a~b\" cannot name an object"},
        {"missing", "\"MISSING\" cannot be found to open."},
    };
    // After a refusal the chooser is still on screen, so from the second case on it is opened
    // while already open. The reports also show how a name is treated: "a~b" is quoted as typed,
    // but "missing" as MISSING, the form in which it was looked up.
    for (const Case& c : cases) {
        requester.sent.clear();
        errors_.reports.clear();
        OpenChooser(&requester, 6301);
        service_->Query(Q_SET_TEXT, const_cast<char*>(c.name.c_str()), 0);
        service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
        EXPECT_TRUE(requester.sent.empty()) << c.name;
        ASSERT_EQ(errors_.reports.size(), 1u) << c.name;
        EXPECT_NE(errors_.reports[0].find(c.report), std::string::npos) << errors_.reports[0];
        EXPECT_EQ(manager_.First(), service_.get()) << "stays open: " << c.name;
    }
    // 64 characters are the most a name may have (the field itself stops there too).
    EXPECT_FALSE(DGN_STORAGE_SERVICE::IsUsableName(std::string(65, 'N')));
    EXPECT_TRUE(DGN_STORAGE_SERVICE::IsUsableName(std::string(64, 'N')));
    requester.sent.clear();
    const std::string longest(64, 'N');
    // Mode 6303 is for storing, so a name that does not exist yet is accepted; mode 6301 would
    // answer that it cannot be found.
    OpenChooser(&requester, 6303);
    service_->Query(Q_SET_TEXT, const_cast<char*>(longest.c_str()), 0);
    service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
    EXPECT_EQ(requester.sent, (std::vector<std::string>{longest, "<end>"}));

    // The image editor keeps the case it was given.
    requester.sent.clear();
    requester.objectNumber = ID_IMAGE_EDITOR;
    OpenChooser(&requester, 6303);
    service_->Query(Q_SET_TEXT, const_cast<char*>("small"), 0);
    service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"small", "<end>"}));

    // A requester that refuses (-1) keeps the chooser open; cancel ends it without a name.
    requester.sent.clear();
    // With -1 the requester receives the name but the batch does not end: "new" is sent without
    // "<end>", which follows when the chooser is cancelled. The name stays in small letters
    // because the requester still has the image editor's number.
    requester.answer = -1;
    OpenChooser(&requester, 6303);
    service_->Query(Q_SET_TEXT, const_cast<char*>("new"), 0);
    service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
    Pump();
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"new"}));
    EXPECT_EQ(manager_.First(), service_.get());
    requester.answer = 0;
    service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_CANCEL));
    Pump();
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"new", "<end>"}));
    EXPECT_EQ(manager_.IndexOf(service_.get()), -1);
    EXPECT_EQ(service_->mode, 0);
}

TEST_F(StorageServiceTest, ExistingNamesAreConfirmedAndSeveralObjectsGoOneByOne) {
    const std::string file =
        MakeFile("many.dat", {"~UI_ICON"}, {"~UI_ICON~ONE", "~UI_ICON~TWO", "~UI_ICON~THREE"});
    Start({file});
    service_->storage->ChangeDirectory("~UI_ICON");
    CHOOSER_REQUESTER requester;
    // Enters a name and accepts it, as the body of a scripted question. It returns 0 because
    // Answering needs a result to hand back; the value itself means nothing.
    auto accept = [&](const char* name) {
        service_->Query(Q_SET_TEXT, const_cast<char*>(name), 0);
        service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
        Pump();
        return 0;
    };
    // Storing under a name that exists asks first: No keeps the chooser, Yes sends it.
    OpenChooser(&requester, 6303);
    // Tab moves from Yes to No and Space presses it. Enter alone, as in the next call, presses
    // Yes, the button that has the focus when the question appears.
    Answering("key Tab\nkey Space\n", [&] { return accept("ONE"); });
    EXPECT_TRUE(requester.sent.empty());
    EXPECT_EQ(manager_.First(), service_.get());
    Answering("key Enter\n", [&] { return accept("ONE"); });
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"ONE", "<end>"}));

    // Deleting: the selected items are sent one by one, then the end of the batch.
    requester.sent.clear();
    OpenChooser(&requester, 6304);
    UIW_WINDOW* objects = service_->ObjectList();
    EXPECT_EQ(Names(objects),
              (std::vector<std::string>{"UI_ICON:ONE", "UI_ICON:THREE", "UI_ICON:TWO"}));
    Click(Item(objects, "ONE"));
    Click(Item(objects, "TWO"));
    ASSERT_TRUE(Item(objects, "ONE")->state & ST_SELECTED);
    ASSERT_TRUE(Item(objects, "TWO")->state & ST_SELECTED) << "several at once in this mode";
    // Items chosen in the list go out without a question: no script is waiting here to answer one.
    // A typed name is different, as the calls below show.
    service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
    Pump();
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"ONE", "TWO", "<end>"}));
    EXPECT_EQ(manager_.IndexOf(service_.get()), -1);

    // A typed name to delete is confirmed (message 304) before it is sent.
    requester.sent.clear();
    OpenChooser(&requester, 6304);
    // No has another effect here than when storing: the requester is sent the end of the batch
    // without a name, where the storing question sends nothing and leaves the chooser open.
    Answering("key Tab\nkey Space\n", [&] { return accept("THREE"); });
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"<end>"}));
    requester.sent.clear();
    OpenChooser(&requester, 6304);
    Answering("key Enter\n", [&] { return accept("THREE"); });
    EXPECT_EQ(requester.sent, (std::vector<std::string>{"THREE", "<end>"}));

    // The import and export question answers its own event for Yes, 0 otherwise; the save
    // question answers the button.
    UI_EVENT overwrite(-6305, 0, const_cast<char*>("ONE"));
    EXPECT_EQ(Answering("key Enter\n", [&] { return service_->HandleEvent(overwrite); }), -6305);
    EXPECT_EQ(Answering("key Tab\nkey Space\n", [&] { return service_->HandleEvent(overwrite); }),
              0);
    UI_EVENT save(6307, 0, const_cast<char*>("MAIN"));
    EXPECT_EQ(Answering("key Enter\n", [&] { return service_->HandleEvent(save); }), DIALOG_YES);
    EXPECT_TRUE(errors_.reports.empty());
}

// Help as the window objects reach it: the contexts asked for, from the file they were in.
class RECORDED_HELP : public UI_HELP_STUB {
public:
    void DisplayHelp(UI_WINDOW_OBJECT*, int helpContext) override { shown.push_back(helpContext); }
    std::vector<int> shown;
};

TEST_F(StorageServiceTest, HelpShowsTheChoosersContextsFromTheServicesFile) {
    RECORDED_HELP help;
    // The provider is static and shared by all window objects. The old one is put back at the end
    // because `help` is a local variable, and the service is destroyed after it is gone.
    UI_HELP_STUB* saved = UI_WINDOW_OBJECT::helpProvider;
    UI_WINDOW_OBJECT::helpProvider = &help;
    Start();
    CHOOSER_REQUESTER requester;
    OpenChooser(&requester, 6301);
    EXPECT_NE(help.helpStorage, nullptr) << "pointed at \"p_store\" when the chooser is current";
    // Cleared so that the check after the click shows the service setting it again for this very
    // request, not the value left from opening the chooser.
    help.helpStorage = nullptr;
    std::uint16_t helpButton = 11;
    Click(
        static_cast<UI_WINDOW_OBJECT*>(service_->UIW_WINDOW::Query(Q_FIND_NUMBER, &helpButton, 0)));
    EXPECT_EQ(help.shown, (std::vector<int>{1}));
    ASSERT_NE(help.helpStorage, nullptr);
    EXPECT_NE(help.helpStorage->HostFileName().find("p_store"), std::string::npos);
    EXPECT_FALSE(help.ownsStorage) << "the designer keeps its files open itself";
    help.helpStorage = nullptr;
    UI_WINDOW_OBJECT::helpProvider = saved;
}

TEST_F(StorageServiceTest, AFailedSaveKeepsTheChangedFlagAndSaysSo) {
    const std::string file = MakeFile("save.dat", {}, {"~X"});
    Start({file});
    // Set by hand, as if there were changes: the failed save must leave it at 1 and the good save
    // below must bring it to 0.
    _fileModified = 1;
    // A folder that is not there cannot take the file, whoever runs the test.
    const std::string nowhere = dir_ / "missing/saved.dat";
    EXPECT_NE(service_->Save(nowhere.c_str()), 0);
    EXPECT_EQ(_fileModified, 1) << "the changes are still unsaved";
    ASSERT_EQ(errors_.reports.size(), 1u);
    // The message names the file without its folder.
    EXPECT_NE(errors_.reports[0].find("\"saved.dat\" could not be saved"), std::string::npos)
        << errors_.reports[0];
    EXPECT_EQ(service_->storage->error, 0) << "the file stays usable";
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    // A save without a name goes to the file that was opened. That it works right after the
    // failure shows that the failed target has not stuck to the storage.
    PutStrings(*service_->storage, "~Y", {"y"});
    EXPECT_EQ(service_->Save(), 0);
    EXPECT_EQ(_fileModified, 0);
    // Read through a second storage, so the object is looked for in the file on disk and not in
    // what the service holds in memory.
    VSK_STORAGE_READ_ONLY saved(file.c_str());
    EXPECT_FALSE(ObjectBytes(saved, "~Y").empty());
}

// The file the designer has open is its own to change: a `vesk put` at the same time is
// refused, naming the designer's process, and loses nothing of either; reading it still works.
TEST_F(StorageServiceTest, AnotherWriterIsRefusedWhileTheFileIsOpen) {
    const std::string file = MakeFile("held.dat", {}, {"~V"});
    Start({file});
    ASSERT_NE(service_->storage, nullptr);
    // The tool runs as a process of its own, while the service lives in the test's process; that
    // is why the refusal is expected to name the test's own process number.
    const RunResult put = RunProgram({VESK_TOOL, "put", file, "~NEW"}, dir_.path);
    EXPECT_EQ(put.status, 1);
    EXPECT_NE(put.err.find("is being changed by "), std::string::npos) << put.err;
    EXPECT_NE(put.err.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << put.err;
    EXPECT_EQ(RunProgram({VESK_TOOL, "ls", file}, dir_.path).status, 0);
    PutStrings(*service_->storage, "~V", {"mine"});
    ASSERT_EQ(service_->Save(), 0);
    const RunResult after = RunProgram({VESK_TOOL, "put", file, "~NEW"}, dir_.path);
    EXPECT_EQ(after.status, 1) << "the lock outlives a save";
}

TEST_F(StorageServiceTest, SavesKeepAsManyBackupsAsSet) {
    const std::string file = MakeFile("kept.dat", {}, {"~V"});
    Start({file});
    int backups = 3;
    service_->Query(I_SET_BACKUPS, &backups, 0);
    // With three backups the fourth save pushes the oldest out. After version 3 the backups hold
    // version 2, version 1 and the first content; saving version 4 moves them on to version 3,
    // version 2 and version 1, and the first content is gone.
    for (int version = 1; version <= 4; ++version) {
        // Backups rotate once an editing session: each opening of the file starts one.
        service_->HandleEvent(UI_EVENT(OPT_OPEN_RESOURCE_FILE, 0, const_cast<char*>(file.c_str())));
        ASSERT_NE(service_->storage, nullptr);
        const std::string text = "version " + std::to_string(version);
        PutStrings(*service_->storage, "~V", {text.c_str()});
        ASSERT_EQ(service_->Save(), 0);
    }
    // Gives the stored string, or "(none)" if the file or the object cannot be read. Reading at
    // most 31 characters into 32 leaves the last one as the terminating zero.
    auto versionIn = [](const std::string& path) {
        VSK_STORAGE_READ_ONLY saved(path.c_str());
        VSK_STORAGE_OBJECT_READ_ONLY object(&saved, "~V");
        char text[32] = {};
        if (saved.error || object.error || object.ReadString(text, 31) < 0)
            return std::string("(none)");
        return std::string(text);
    };
    EXPECT_EQ(versionIn(file), "version 4");
    EXPECT_EQ(versionIn(dir_ / "kept.bk1"), "version 3");
    EXPECT_EQ(versionIn(dir_ / "kept.bk2"), "version 2");
    EXPECT_EQ(versionIn(dir_ / "kept.bk3"), "version 1");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "kept.bk4")) << "three backups, no more";
}

TEST_F(StorageServiceTest, RemovingATreeTakesEverythingAndReportsWhatStays) {
    const std::string file =
        MakeFile("tree.dat", {"~T", "~T~U", "~T~U~V", "~T~W"},
                 {"~T~one", "~T~two", "~T~U~three", "~T~U~V~four", "~T~W~five", "~keep"});
    Start({file});
    EXPECT_EQ(service_->RemoveTree("~T"), 0);
    // Changing into the removed directory must fail; the error this leaves is cleared before the
    // storage is used again.
    EXPECT_NE(service_->storage->ChangeDirectory("~T"), 0);
    service_->storage->error = 0;
    EXPECT_FALSE(ObjectBytes(*service_->storage, "~keep").empty());
    EXPECT_TRUE(errors_.reports.empty());

    // An object held open cannot go: the rest goes, and the failure is reported.
    service_->storage->MakeDirectory("~S");
    PutStrings(*service_->storage, "~S~held", {"x"});
    PutStrings(*service_->storage, "~S~free", {"x"});
    {
        // The reader keeps "~S~held" open during the removal and lets go at the end of the block.
        // RemoveTree does not stop at the object it cannot remove: "~S~free" is gone afterwards,
        // though the result is -1.
        VSK_STORAGE_OBJECT_READ_ONLY held(service_->storage, "~S~held");
        ASSERT_EQ(held.error, 0);
        EXPECT_EQ(service_->RemoveTree("~S"), -1);
    }
    EXPECT_TRUE(ObjectBytes(*service_->storage, "~S~free").empty());
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_NE(errors_.reports[0].find("~S"), std::string::npos) << errors_.reports[0];
}

TEST_F(StorageServiceTest, RequestsGenerateSourceAndHeaderThatCompile) {
    const std::string file = dir_ / "app.dat";
    {
        // Made in a block of its own so that the storage is closed before the service opens the
        // same file for writing.
        VSK_STORAGE made(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutWindowCode(made, "MAIN", {"Exit"}, {}, {ID_WINDOW, ID_BUTTON});
        PutStrings(made, "~UI_HPP~MAIN", {"const VSK_NUMBERID MAIN_OK = 0x0001;", ""});
        ASSERT_EQ(made.Save(0), 0);
    }
    Start({file});
    EXPECT_NE(service_->Query(I_GENERATE_SOURCE, nullptr, 0), nullptr);
    EXPECT_NE(service_->Query(I_GENERATE_HEADER, nullptr, 0), nullptr);
    EXPECT_TRUE(errors_.reports.empty());

    // The compiler takes both, in one unit with an application that defines the user
    // function and uses the window's section of the header.
    {
        // The block closes the stream, and so writes the text out, before the compiler reads the
        // file.
        std::ofstream use(dir_ / "use.cpp");
        // USE_MAIN selects the section of the window MAIN in the generated header. The
        // static_assert then proves that its constant has arrived: MAIN_OK, stored as 0x0001, must
        // equal 1, or the compile fails.
        use << "#define USE_MAIN\n#include \"app.cpp\"\n"
               "EVENT_TYPE Exit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE c) { return c; }\n"
               "static_assert(MAIN_OK == 1);\nint main() { return 0; }\n";
    }
    std::vector<std::string> compile = GeneratedCompileCommand();
    // A syntax check compiles without producing or linking anything, so the framework's libraries
    // are not needed for it.
    compile.insert(compile.end(), {"-fsyntax-only", dir_ / "use.cpp"});
    const RunResult compiled = RunProgram(compile, dir_.path);
    EXPECT_EQ(compiled.status, 0) << compiled.err;

    // Off: nothing is written, and the answer says so.
    int off = 0;
    service_->Query(I_SET_GENERATE_HEADER, &off, 0);
    // The header from the first run is removed, so that a file found afterwards could come from
    // nothing but the second request.
    std::filesystem::remove(dir_ / "app.hpp");
    EXPECT_EQ(service_->Query(I_GENERATE_HEADER, nullptr, 0), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "app.hpp"));
}

} // namespace
