// UIW_MESSAGE_WINDOW: see message_window.hpp.
#include "designer/messages/message_window.hpp"

#include "controls/lists.hpp"
#include "controls/object_table.hpp"
#include "designer/messages/find_dialog.hpp"
#include "designer/messages/message_information.hpp"
#include "designer/messages/message_item.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/text/text_storage.hpp"
#include "framework/display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"
#include "intl/language.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

// Shows one message table as a list of rows and turns command events into edits of the table it
// holds. An edit goes to table_ first; once it has succeeded, the window is marked as changed and
// the rows are made anew by Rebuild, or just redrawn when a single entry got new contents. Rows
// know their entry by index, so a change of order or count needs a rebuild. Store and close
// requests go on to the editor as events that carry this window.
const char UIW_MESSAGE_WINDOW::_className[] = "UIW_MESSAGE_WINDOW";

namespace {

// At least 1, so that a list whose region is still empty gives its rows a usable width.
int RowWidth(const UIW_WINDOW* list) {
    return std::max(1, static_cast<int>(list->storedRegion.right - list->storedRegion.left));
}

} // namespace

// ---- construction

UIW_MESSAGE_WINDOW::UIW_MESSAGE_WINDOW(const char* windowName, VSK_STORAGE_READ_ONLY* designerFile,
                                       UI_WINDOW_OBJECT* editor, std::string tableName,
                                       DGN_MESSAGE_TABLE table, std::string newEntryText)
    : UIW_WINDOW(windowName, designerFile, nullptr, VSK_LibraryObjectTable(), nullptr),
      designerFile_(designerFile), editor_(editor), table_(std::move(table)),
      newEntryText_(std::move(newEntryText)) {
    // Clears an error that loading the window may have left, so that later users of the same file
    // do not take it for their own.
    if (designerFile_)
        designerFile_->error = 0;
    classNumber = ID_MESSAGE_WINDOW;
    std::uint16_t number = LIST_ENTRIES;
    list_ = static_cast<UIW_VT_LIST*>(Query(Q_FIND_NUMBER, &number, 0));
    // A stored child of this number but of another kind counts as no list. The window then works
    // without rows, which is why the row methods test list_ or the row they got.
    if (list_ && !list_->IsA(ID_VT_LIST))
        list_ = nullptr;
    SetTableName(tableName);
    Rebuild(table_.Count() ? std::optional<std::size_t>(0) : std::nullopt);
    if (list_)
        SetCurrent(list_);
}

UIW_MESSAGE_WINDOW::~UIW_MESSAGE_WINDOW() = default;

// ---- the table

void UIW_MESSAGE_WINDOW::SetTableName(const std::string& name) {
    tableName_ = name;
    // objectName is a fixed buffer and cuts a longer name; tableName_ keeps it whole.
    // DGN_TEXT_EDITOR looks its windows up by objectName, so both have to change together.
    std::snprintf(objectName, sizeof objectName, "%s", name.c_str());
    Query(Q_SET_TEXT, const_cast<char*>(tableName_.c_str()), 0);
}

void UIW_MESSAGE_WINDOW::SetTable(DGN_MESSAGE_TABLE table) {
    table_ = std::move(table);
    Rebuild(table_.Count() ? std::optional<std::size_t>(0) : std::nullopt);
}

// Leaves the window's changed mark alone: whoever stores the result calls MarkStored once that has
// succeeded.
void UIW_MESSAGE_WINDOW::ToLanguage(VSK_LANGUAGE& language) const {
    vesk::textfile::SetTableEntries(language, table_.Entries());
    std::snprintf(language.name, sizeof language.name, "%s", tableName_.c_str());
}

// ---- rows

void UIW_MESSAGE_WINDOW::Rebuild(std::optional<std::size_t> currentRow) {
    if (!list_)
        return;
    // The rows are replaced, not updated, so an item got from Row() before a rebuild must be asked
    // for again afterwards.
    list_->DestroyClients();
    list_->scrollY = 0;
    for (std::size_t i = 0; i < table_.Count(); ++i)
        list_->AddObject(new UIW_MESSAGE_ITEM(this, i, static_cast<int>(i), RowWidth(list_)));
    // An index past the end selects no row.
    if (currentRow && *currentRow < table_.Count())
        SetCurrentIndex(*currentRow);
    // Without a system handle the list is not on the screen and there is nothing to redraw.
    if (list_->systemHandle)
        list_->HandleEvent(UI_EVENT(EV_REDISPLAY));
}

UIW_MESSAGE_ITEM* UIW_MESSAGE_WINDOW::Row(std::size_t index) const {
    if (!list_)
        return nullptr;
    // The cast holds because Rebuild, which the constructor runs too, empties the list and then
    // adds items of this type alone.
    for (UI_ELEMENT* row = list_->First(); row; row = row->Next())
        if (auto* item = static_cast<UIW_MESSAGE_ITEM*>(row); item->EntryIndex() == index)
            return item;
    return nullptr;
}

std::optional<std::size_t> UIW_MESSAGE_WINDOW::CurrentIndex() const {
    auto* row = list_ ? static_cast<UIW_MESSAGE_ITEM*>(list_->Current()) : nullptr;
    // A row whose index lies past the table's end counts as no row, so callers may use the answer
    // as a table index.
    if (!row || row->EntryIndex() >= table_.Count())
        return std::nullopt;
    return row->EntryIndex();
}

void UIW_MESSAGE_WINDOW::SetCurrentIndex(std::size_t index) {
    UIW_MESSAGE_ITEM* row = Row(index);
    if (!row)
        return;
    // On the screen the list has to make the row current itself and be redrawn; before that,
    // setting its current element is enough.
    if (list_->systemHandle) {
        list_->MakeCurrent(row);
        RedisplayObject(list_);
    } else {
        list_->SetCurrent(row);
    }
}

// ---- editing

bool UIW_MESSAGE_WINDOW::AddEntry() {
    const auto added = table_.AddEntry(newEntryText_);
    if (!added)
        return false;
    changed_ = true;
    _fileModified = 1;
    Rebuild(added);
    return true;
}

std::optional<std::string> UIW_MESSAGE_WINDOW::ChangeEntry(std::size_t index,
                                                           const DGN_MESSAGE_TABLE::Entry& entry) {
    // Tested first because At and SetEntry throw on an index out of range.
    if (index >= table_.Count())
        return std::string("the entry is no longer in the table");
    // This must be a copy: At answers a reference to the very entry that SetEntry overwrites.
    const DGN_MESSAGE_TABLE::Entry before = table_.At(index);
    if (auto refusal = table_.SetEntry(index, entry))
        return refusal;
    // Accepting an entry with the same contents does not mark the table, so closing asks no
    // needless question.
    if (before.number != entry.number || before.constantName != entry.constantName ||
        before.text != entry.text) {
        changed_ = true;
        _fileModified = 1;
    }
    // Count and order are unchanged, so a redraw is enough and the current row stays as it is.
    if (UIW_MESSAGE_ITEM* row = Row(index); row && list_->systemHandle)
        RedisplayObject(list_);
    return std::nullopt;
}

void UIW_MESSAGE_WINDOW::DeleteEntry(std::size_t index) {
    if (index >= table_.Count())
        return;
    // Deleting index 2 of 3 entries leaves 2, and min(2, 1) makes row 1 current.
    table_.DeleteEntry(index);
    changed_ = true;
    _fileModified = 1;
    // The row that took its place, or the last one when it was the last.
    Rebuild(table_.Count() ? std::optional<std::size_t>(std::min(index, table_.Count() - 1))
                           : std::nullopt);
}

bool UIW_MESSAGE_WINDOW::MoveEntry(std::size_t index, int step) {
    if (!table_.MoveEntry(index, step))
        return false;
    changed_ = true;
    _fileModified = 1;
    // MoveEntry has accepted the step, so the sum is a valid index. The moved entry stays current,
    // and repeating the command carries it further.
    Rebuild(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + step));
    return true;
}

void UIW_MESSAGE_WINDOW::SortEntries(DGN_MESSAGE_TABLE::SortKey key) {
    const std::vector<DGN_MESSAGE_TABLE::Entry> before = table_.Entries();
    table_.Sort(key);
    const auto& after = table_.Entries();
    // The text need not be compared: entries alike in number and name tie under either key, and
    // the stable sort keeps their order.
    const bool moved = !std::equal(
        before.begin(), before.end(), after.begin(), after.end(), [](const auto& a, const auto& b) {
            return a.number == b.number && a.constantName == b.constantName;
        });
    if (moved) {
        changed_ = true;
        _fileModified = 1;
    }
    Rebuild(table_.Count() ? std::optional<std::size_t>(0) : std::nullopt);
}

bool UIW_MESSAGE_WINDOW::Find(const std::string& wanted) {
    // Kept even when nothing is found, so that OPT_FIND_NEXT can try the same text again, for
    // instance after an edit.
    lastFind_ = wanted;
    // Without a current row the search starts at the first entry.
    const auto found = table_.Find(wanted, CurrentIndex().value_or(SIZE_MAX));
    if (!found) {
        ScreenBeep();
        return false;
    }
    SetCurrentIndex(*found);
    return true;
}

void UIW_MESSAGE_WINDOW::EditEntry(std::size_t index) {
    if (index >= table_.Count())
        return;
    DGN_MESSAGE_INFORMATION dialog(this, index);
    dialog.Run();
}

// ---- events

void UIW_MESSAGE_WINDOW::AskEditor(EVENT_TYPE request) {
    // Without an editor the request is dropped.
    if (editor_)
        editor_->HandleEvent(UI_EVENT(request, 0, this));
}

void UIW_MESSAGE_WINDOW::AskFind() {
    if (const auto wanted = DGN_AskFindText(designerFile_, lastFind_))
        Find(*wanted);
}

EVENT_TYPE UIW_MESSAGE_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_STORE:
    case OPT_STORE_AS:
    case OPT_CLOSE:
        // The editor may delete this window while it handles a close, as
        // DGN_TEXT_EDITOR::CloseObject does, so no member may be used after this call.
        AskEditor(event.type);
        return event.type;
    case EV_ASK_CLOSE:
        // The window manager closes it: the editor asks about unstored entries first.
        return editor_ ? editor_->HandleEvent(UI_EVENT(event.type, 0, this)) : event.type;
    case OPT_EDIT_ENTRY:
        if (const auto index = CurrentIndex())
            EditEntry(*index);
        return event.type;
    case OPT_ADD_ENTRY:
        if (!AddEntry())
            ScreenBeep();
        return event.type;
    case OPT_DELETE_ENTRY:
        if (const auto index = CurrentIndex())
            DeleteEntry(*index);
        return event.type;
    case OPT_MOVE_UP:
    case OPT_MOVE_DOWN:
        // Beeps when no row is current and when the row is at the end it should move past.
        if (const auto index = CurrentIndex();
            !index || !MoveEntry(*index, event.type == OPT_MOVE_UP ? -1 : 1))
            ScreenBeep();
        return event.type;
    case OPT_SORT_BY_NUMBER:
        SortEntries(DGN_MESSAGE_TABLE::SortKey::NUMBER);
        return event.type;
    case OPT_SORT_BY_NAME:
        SortEntries(DGN_MESSAGE_TABLE::SortKey::NAME);
        return event.type;
    case OPT_FIND:
        AskFind();
        return event.type;
    case OPT_FIND_NEXT:
        // With no text asked for yet, this acts as OPT_FIND.
        if (lastFind_.empty())
            AskFind();
        else
            Find(lastFind_);
        return event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
