// The help window: its controls, its two views and the events of its buttons and index.
//
// Invariants:
//   1. Every control is the help system's for its whole life: the window holds those of the
//      view shown, the others wait outside it, and the destructor deletes the ones outside.
//   2. The window has AF_NO_DESTROY: the window manager takes it off the screen (its Close,
//      the close button) but never deletes it.
//   3. An index item named by a queued event is used only while it is still in the index:
//      a new help file deletes the items, and the events may still be on their way.
#include "controls/help_system.hpp"

#include "controls/decoration_buttons.hpp"
#include "controls/icon.hpp"
#include "controls/lists.hpp"
#include "controls/prompt.hpp"
#include "controls/scroll_bar.hpp"
#include "controls/string.hpp"
#include "controls/text.hpp"

#include "framework/event_manager.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/message.hpp"

#include "intl/international.hpp"
#include "intl/message_tables.hpp"
#include "storage/storage.hpp"

#include <cstring>
#include <initializer_list>

const char UI_HELP_SYSTEM::_className[] = "UI_HELP_SYSTEM";

namespace {

// Numbers of the texts in the "UI_HELP_SYSTEM" table.
constexpr VSK_NUMBERID MSG_ICON_NAME = 3;
constexpr VSK_NUMBERID MSG_CLOSE = 5;
constexpr VSK_NUMBERID MSG_SELECT_TOPIC = 6;
constexpr VSK_NUMBERID MSG_ICON_CAPTION = 7;
constexpr VSK_NUMBERID MSG_TYPE_WORD = 8;
constexpr VSK_NUMBERID MSG_TOPIC_TITLE = 9;
constexpr VSK_NUMBERID MSG_INDEX_TITLE = 10;
constexpr VSK_NUMBERID MSG_SHOW_TOPIC = 11;
constexpr VSK_NUMBERID MSG_SHOW_INDEX = 12;

// The entry string of the index view: what the person types moves the index along with it.
class HELP_ENTRY_STRING : public UIW_STRING {
public:
    HELP_ENTRY_STRING(UI_HELP_SYSTEM& help, int left, int top, int width, int length)
        : UIW_STRING(left, top, width, "", length, STRING_NO_FLAGS,
                     OF_FRAMED | OF_SELECT_ALL_ON_ENTRY),
          help_(help) {}

    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        const EVENT_TYPE answer = UIW_STRING::HandleEvent(event);
        if (event.type != EV_SYSTEM || event.message != host::MSG_KEY || !systemHandle)
            return answer;
        const std::string before = Text();
        ReadBack();
        if (before != Text())
            help_.FollowEntry();
        return answer;
    }

private:
    UI_HELP_SYSTEM& help_;
};

UI_WINDOW_MANAGER* ManagerOf(UI_WINDOW_OBJECT* windowManager) {
    if (windowManager && windowManager->IsA(ID_WINDOW_MANAGER))
        return static_cast<UI_WINDOW_MANAGER*>(windowManager);
    return UI_WINDOW_OBJECT::rootManager;
}

} // namespace

// ---- construction

UI_HELP_SYSTEM::UI_HELP_SYSTEM(const char* helpFileName)
    : UIW_WINDOW(4, 2, WIDTH, HEIGHT), helpMessages(VSK_AcquireMessages(_className)) {
    advancedFlags |= AF_NO_DESTROY;
    if (helpFileName) {
        auto* storage = new VSK_STORAGE_READ_ONLY(helpFileName);
        if (storage->error)
            delete storage;
        else
            UI_HELP_STUB::SetHelpStorage(storage, true);
    }
    AddObject(new UIW_BORDER);
    AddObject(new UIW_MAXIMIZE_BUTTON);
    AddObject(new UIW_MINIMIZE_BUTTON);
    AddObject(new UIW_SYSTEM_BUTTON);
    title = new UIW_TITLE(Text(MSG_TOPIC_TITLE));
    AddObject(title);
    minimizeIcon =
        new UIW_ICON(0, 0, Text(MSG_ICON_NAME), Text(MSG_ICON_CAPTION), IF_MINIMIZE_ICON);
    AddObject(minimizeIcon);

    leftButton =
        new UIW_BUTTON(2, 9, 14, Text(MSG_SHOW_INDEX), BF_NO_TOGGLE | BF_SEND_MESSAGE | BF_DEFAULT,
                       OF_NO_FLAGS, nullptr, EV_HELP_SHOW_INDEX);
    closeButton = new UIW_BUTTON(48, 9, 14, Text(MSG_CLOSE), BF_NO_TOGGLE | BF_SEND_MESSAGE,
                                 OF_NO_FLAGS, nullptr, EV_HELP_CLOSE);
    topicTitle = new UIW_PROMPT(2, 0, 60, "");
    topicField = new UIW_TEXT(2, 2, 60, 6, "", -1, WF_NO_FLAGS, OF_FRAMED | OF_READ_ONLY);
    topicField->StringID("TOPIC_CONTEXT");
    selectPrompt = new UIW_PROMPT(2, 0, Text(MSG_SELECT_TOPIC));
    typePrompt = new UIW_PROMPT(2, 1, Text(MSG_TYPE_WORD));
    entryString = new HELP_ENTRY_STRING(*this, 2, 2, 60, ENTRY_LENGTH);
    indexList = new UIW_VT_LIST(2, 3, 60, 5);
    indexList->AddObject(new UIW_SCROLL_BAR(0, 0, 2, 5, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA));
    ShowIndex();
}

UI_HELP_SYSTEM::~UI_HELP_SYSTEM() {
    if (rootManager && rootManager->IndexOf(this) >= 0)
        rootManager->SubtractObject(this);
    if (UI_WINDOW_OBJECT::helpProvider == this)
        UI_WINDOW_OBJECT::helpProvider = nullptr;
    for (UI_WINDOW_OBJECT* control : Controls())
        if (IndexOf(control) < 0)
            delete control;
    if (helpMessages)
        VSK_INTERNATIONAL::languageManager.Release(helpMessages);
}

const char* UI_HELP_SYSTEM::Text(int number) const {
    if (helpMessages)
        if (const char* text = helpMessages->MessageText(static_cast<VSK_NUMBERID>(number)))
            return text;
    for (const VSK_MESSAGE_ENTRY* entry = UI_HELP_SYSTEM_MESSAGES; entry->text; ++entry)
        if (entry->number == number)
            return entry->text;
    return "";
}

// ---- the views

std::array<UI_WINDOW_OBJECT*, 8> UI_HELP_SYSTEM::Controls() const {
    return {leftButton,   closeButton, topicTitle,  topicField,
            selectPrompt, typePrompt,  entryString, indexList};
}

void UI_HELP_SYSTEM::ShowControls(std::initializer_list<UI_WINDOW_OBJECT*> shown) {
    // All out first, then those shown in, in the order Tab walks them.
    for (UI_WINDOW_OBJECT* control : Controls())
        SubtractObject(control);
    for (UI_WINDOW_OBJECT* control : shown)
        AddObject(control);
}

void UI_HELP_SYSTEM::ShowTopic(CONTEXT context) {
    shownTitle = std::move(context.title);
    topicText = std::move(context.text);
    topicTitle->SetText(shownTitle.c_str());
    // The field's largest length follows the topic (a field made empty would hold nothing).
    topicField->SetText(TopicText(), static_cast<std::int32_t>(std::strlen(TopicText())));
    title->Query(Q_SET_TEXT, const_cast<char*>(Text(MSG_TOPIC_TITLE)), 0);
    leftButton->SetText(Text(MSG_SHOW_INDEX));
    leftButton->value = EV_HELP_SHOW_INDEX;
    ShowControls({topicTitle, topicField, leftButton, closeButton});
    topicView = true;
}

void UI_HELP_SYSTEM::ShowIndex() {
    title->Query(Q_SET_TEXT, const_cast<char*>(Text(MSG_INDEX_TITLE)), 0);
    leftButton->SetText(Text(MSG_SHOW_TOPIC));
    leftButton->value = EV_HELP_SHOW_ENTRY;
    ShowControls({selectPrompt, typePrompt, entryString, indexList, leftButton, closeButton});
    topicView = false;
}

void UI_HELP_SYSTEM::Show(UI_WINDOW_OBJECT* windowManager) {
    UI_WINDOW_MANAGER* manager = ManagerOf(windowManager);
    if (!manager || !screenDisplay)
        return;
    const bool shown = manager->IndexOf(this) >= 0;
    // Made again with the controls of the view now shown (their host windows go with it).
    if (shown)
        manager->SubtractObject(this);
    else if (!(state & ST_PIXELS))
        manager->Center(this);
    LayOut();
    manager->AddObject(this);
}

// ---- help

void UI_HELP_SYSTEM::DisplayHelp(UI_WINDOW_OBJECT* windowManager, int helpContext) {
    if (helpContext != 0) {
        CONTEXT context = ReadContext(helpContext);
        if (!context.found) {
            ScreenBeep();
            return;
        }
        ShowTopic(std::move(context));
    } else {
        if (!indexBuilt)
            BuildIndex();
        ShowIndex();
    }
    Show(windowManager);
}

void UI_HELP_SYSTEM::DisplayHelpForText(UI_WINDOW_OBJECT* windowManager, const char* text) {
    if (!text || !*text) {
        DisplayHelp(windowManager, 0);
        return;
    }
    if (!indexBuilt)
        BuildIndex();
    const INDEX_ENTRY* match = MatchOf(text);
    CONTEXT context = match ? ReadContext(match->item->helpTopic) : CONTEXT{};
    if (!context.found) {
        ScreenBeep();
        return;
    }
    MarkInIndex(*match);
    indexList->SetCurrent(match->item);
    entryString->SetText(match->title.c_str());
    ShowTopic(std::move(context));
    Show(windowManager);
}

void UI_HELP_SYSTEM::SetHelpStorage(VSK_STORAGE_READ_ONLY* storage, bool owned) {
    const bool different = storage != helpStorage;
    UI_HELP_STUB::SetHelpStorage(storage, owned);
    if (different)
        EmptyIndex();
}

const UI_HELP_SYSTEM::INDEX_ENTRY* UI_HELP_SYSTEM::MatchOf(const char* text) const {
    // The index lists the contexts in directory order: the last match is the one to show.
    const INDEX_ENTRY* match = nullptr;
    for (const INDEX_ENTRY& entry : index)
        if (TitleBegins(entry.title.c_str(), text))
            match = &entry;
    return match;
}

void UI_HELP_SYSTEM::MarkInIndex(const INDEX_ENTRY& match) {
    for (const INDEX_ENTRY& entry : index)
        entry.item->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    match.item->state |= ST_SELECTED;
}

void UI_HELP_SYSTEM::FollowEntry() {
    const char* typed = entryString->Text();
    const INDEX_ENTRY* match = *typed ? MatchOf(typed) : nullptr;
    if (topicView || !match)
        return; // a word that begins no title leaves the index where it is
    MarkInIndex(*match);
    // Made current as a person's arrow keys would: the list shows it.
    indexList->AddObject(match->item);
    RedisplayObject(indexList);
}

const UI_HELP_SYSTEM::INDEX_ENTRY* UI_HELP_SYSTEM::EntryOf(const UI_WINDOW_OBJECT* item) const {
    for (const INDEX_ENTRY& entry : index)
        if (entry.item == item)
            return &entry;
    return nullptr;
}

// ---- events

EVENT_TYPE UI_HELP_SYSTEM::IndexItemFunction(UI_WINDOW_OBJECT* item, UI_EVENT&, EVENT_TYPE ccode) {
    if (!eventQueue || (ccode != EV_SELECT && ccode != EV_DOUBLE_CLICK))
        return ccode;
    eventQueue->Put(UI_EVENT(EV_HELP_COPY_ITEM, 0, item), Q_END);
    if (ccode == EV_DOUBLE_CLICK)
        eventQueue->Put(UI_EVENT(EV_HELP_SHOW_ITEM, 0, item), Q_END);
    return ccode;
}

EVENT_TYPE UI_HELP_SYSTEM::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_HELP_SHOW_ENTRY:
        // What was typed may still be only in the host's entry field.
        entryString->ReadBack();
        DisplayHelpForText(rootManager, entryString->Text());
        return event.type;
    case EV_HELP_SHOW_INDEX:
        DisplayHelp(rootManager, 0);
        return event.type;
    case EV_CANCEL: // Escape, anywhere in the window: as the close button
    case EV_HELP_CLOSE:
        if (rootManager && rootManager->IndexOf(this) >= 0)
            rootManager->SubtractObject(this);
        return event.type;
    case EV_HELP_COPY_ITEM:
        if (const INDEX_ENTRY* entry = EntryOf(static_cast<UI_WINDOW_OBJECT*>(event.data)))
            entryString->SetText(entry->title.c_str());
        return event.type;
    case EV_HELP_SHOW_ITEM:
        if (const INDEX_ENTRY* entry = EntryOf(static_cast<UI_WINDOW_OBJECT*>(event.data)))
            DisplayHelp(rootManager, static_cast<std::uint16_t>(entry->item->helpTopic));
        return event.type;
    case EV_SIZE:
    case EV_MINIMUM_SIZE:
    case EV_CREATE:
        LayOut();
        return UIW_WINDOW::HandleEvent(event);
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
