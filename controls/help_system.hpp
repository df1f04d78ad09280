// UI_HELP_SYSTEM: the help window. It reads the help contexts of a resource file (objects of
// "~UI_HELP", each a title and a text, the object ID being the context's number) and shows
// one in its topic view, or all their titles in its index view, where a word typed or an
// item chosen leads to a topic. It is one window, made once and only added to and taken from
// the window manager; its controls move in and out of it as the view changes.
//
// This module keeps the window, its controls, the views and the events of its buttons and
// index; help_system_view.cpp reads the contexts and lays the controls out. Not here: when
// help is asked for (the window objects, through UI_WINDOW_OBJECT::helpProvider).
#pragma once

#include "controls/button.hpp"
#include "framework/help_stub.hpp"
#include "framework/window.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class UIW_PROMPT;
class UIW_STRING;
class UIW_TEXT;
class UIW_TITLE;
class UIW_VT_LIST;
class VSK_LANGUAGE;

// The help window's own events.
constexpr EVENT_TYPE EV_HELP_SHOW_ITEM = -3000;  // data: an index item; show its topic
constexpr EVENT_TYPE EV_HELP_COPY_ITEM = -3001;  // data: an index item; its title to the entry
constexpr EVENT_TYPE EV_HELP_CLOSE = -3002;      // take the window off the screen
constexpr EVENT_TYPE EV_HELP_SHOW_INDEX = -3003; // the index view
constexpr EVENT_TYPE EV_HELP_SHOW_ENTRY = -3004; // the topic whose title begins with the entry

// Where the controls go, in cells of the window, for a window of `width` x `height` cells:
// the places of a 66 x 12 window, stretched with a window of at least 50 x 8 cells (the
// buttons on the bottom line, the close button at the right).
struct UI_HELP_LAYOUT {
    UI_REGION leftButton, closeButton, topicTitle, topicText, selectPrompt, typePrompt, entry,
        index;
};
UI_HELP_LAYOUT HelpLayout(int width, int height);

// Whether `title` begins with `text`, letters compared without regard to case (ISO 8859-1).
bool TitleBegins(const char* title, const char* text);

class UI_HELP_SYSTEM : public UIW_WINDOW, public UI_HELP_STUB {
public:
    static const char _className[];
    static constexpr int WIDTH = 66;
    static constexpr int HEIGHT = 12;
    // The longest title shown; a longer one is cut there.
    static constexpr int TITLE_LENGTH = 256;
    static constexpr int ENTRY_LENGTH = 100;

    // Opens `helpFileName` read-only as the owned help storage; without a name there is no
    // storage until SetHelpStorage. A file that cannot be opened leaves none (help then
    // shows an empty index).
    explicit UI_HELP_SYSTEM(const char* helpFileName = nullptr);
    ~UI_HELP_SYSTEM() override;

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- help
    // Number 0: the index view (the index built first when empty). Another number: the topic
    // of the context with that number, or only the alarm when there is none. Then the window
    // is put on the screen of `windowManager` (the library's window manager when null), or
    // shown again when it is there.
    void DisplayHelp(UI_WINDOW_OBJECT* windowManager, int helpContext) override;
    // The topic whose title begins with `text`: of several, the last in directory order; its
    // index item becomes selected and current and the entry string takes its title. An empty
    // text shows the index; a text that begins no title only sounds the alarm.
    void DisplayHelpForText(UI_WINDOW_OBJECT* windowManager, const char* text);
    // Replaces the help file; a different file empties the index, which is built anew.
    void SetHelpStorage(VSK_STORAGE_READ_ONLY* storage, bool owned) override;
    // The index view follows the entry string as it is typed: the item Show Topic would show
    // becomes selected and current. A word that begins no title leaves the index alone.
    void FollowEntry();

    // ---- what a caller may read
    bool ShowingTopic() const { return topicView; }
    const std::string& TopicTitle() const { return shownTitle; }
    const char* TopicText() const { return topicText.get() ? topicText.get() : ""; }
    UIW_VT_LIST* IndexList() const { return indexList; }
    UIW_STRING* EntryString() const { return entryString; }
    UIW_BUTTON* LeftButton() const { return leftButton; }
    UIW_BUTTON* CloseButton() const { return closeButton; }

    // The "UI_HELP_SYSTEM" message table; null when the language manager gave none.
    VSK_LANGUAGE* helpMessages = nullptr;

private:
    struct CONTEXT {
        bool found = false;
        std::string title;
        std::unique_ptr<char[]> text;
    };
    // One index item and the title it shows (kept apart: a button's text takes '&' as its
    // hot-key mark, a title keeps it as written).
    struct INDEX_ENTRY {
        UIW_BUTTON* item = nullptr;
        std::string title;
    };

    // ---- help_system_view.cpp
    // The context `number` of "~UI_HELP" (found false when there is none or it cannot be
    // read). The storage's directory and error are left as they were.
    CONTEXT ReadContext(int number);
    // One item per context of "~UI_HELP", in directory order.
    void BuildIndex();
    void EmptyIndex();
    // Places the controls for the window's present size.
    void LayOut();

    // ---- the views
    void ShowTopic(CONTEXT context);
    void ShowIndex();
    // The client controls, in and out of the window.
    std::array<UI_WINDOW_OBJECT*, 8> Controls() const;
    // Takes every client control out of the window (they stay the help system's) and puts
    // `shown` in.
    void ShowControls(std::initializer_list<UI_WINDOW_OBJECT*> shown);
    // Puts the window on the screen, or makes it again there with its present controls.
    void Show(UI_WINDOW_OBJECT* windowManager);
    const char* Text(int number) const;
    // The index entry of `item`, or null when it is no item of the index (any more).
    const INDEX_ENTRY* EntryOf(const UI_WINDOW_OBJECT* item) const;
    // The entry whose title begins with `text`: of several, the last in directory order.
    const INDEX_ENTRY* MatchOf(const char* text) const;
    // `match` alone of the index is selected.
    void MarkInIndex(const INDEX_ENTRY& match);

    static EVENT_TYPE IndexItemFunction(UI_WINDOW_OBJECT* item, UI_EVENT& event, EVENT_TYPE ccode);

    std::vector<INDEX_ENTRY> index;
    bool topicView = false;
    bool indexBuilt = false;
    std::string shownTitle;
    std::unique_ptr<char[]> topicText;
    // The controls; the window deletes those it holds, the destructor the others.
    UIW_TITLE* title = nullptr;
    UI_WINDOW_OBJECT* minimizeIcon = nullptr;
    UIW_BUTTON* leftButton = nullptr;
    UIW_BUTTON* closeButton = nullptr;
    UIW_PROMPT* selectPrompt = nullptr;
    UIW_PROMPT* typePrompt = nullptr;
    UIW_STRING* entryString = nullptr;
    UIW_VT_LIST* indexList = nullptr;
    UIW_PROMPT* topicTitle = nullptr;
    UIW_TEXT* topicField = nullptr;
};
