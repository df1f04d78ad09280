// DGN_OBJECT_EDITOR: construction, the pages, the events and requests, writing back.
#include "designer/objects/object_editor.hpp"

#include "designer/objects/common_fields.hpp"
#include "designer/objects/constraint_list.hpp"
#include "designer/objects/editor_fields.hpp"
#include "designer/objects/editor_help.hpp"
#include "designer/objects/editor_user_table.hpp"
#include "designer/objects/geometry_page.hpp"
#include "designer/objects/group_alignment_page.hpp"
#include "designer/objects/position_units.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/controls.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <algorithm>
#include <memory>

// Edits one object through a notebook of pages and writes the user's changes back. The constructor
// picks the field table of the object's class, builds the pages and fills them; filling also keeps
// what was shown, as the baseline for later. OK runs WriteBack, which reads the pages, stores what
// differs from the baseline, gathers reasons for refused values, rebuilds the window and fills the
// pages again. Closing goes through the event queue. The editors share the list openEditors,
// through which changes and deletions are announced; once its object is going, an editor has
// editedObject null and no pages.
const char DGN_OBJECT_EDITOR::_className[] = "DGN_OBJECT_EDITOR";

namespace {

// "p_window", opened on first use and kept for the life of the program.
VSK_STORAGE_READ_ONLY* windowFile = nullptr;

// Not owned here: the constructor appends each editor and the destructor takes it out.
std::vector<DGN_OBJECT_EDITOR*> openEditors;

// The editor window's notebook, by number.
constexpr int FIELD_NOTEBOOK = 100;
// The advanced page's field of the derived class.
constexpr int FIELD_DERIVED_CLASS = 233;
// Where a geometry manager's page shows its constraints, in cells.
constexpr UI_REGION CONSTRAINT_LIST_REGION = {1, 3, 40, 13};

// The position page: the unit options and the first of each unit's four fields.
struct UNIT_FIELDS {
    int option;
    int first;
    POSITION_UNIT unit;
    std::uint16_t offeredBy; // the editable flag that offers the unit
};
// The four fields follow first in the order left, top, width, height: pixels use 8 to 11,
// minicells 13 to 16, cells 18 to 21. An offeredBy of 0 means the unit needs no flag.
constexpr UNIT_FIELDS UNITS[] = {{7, 8, POSITION_UNIT::PIXEL, OF_PIXEL},
                                 {12, 13, POSITION_UNIT::MINICELL, OF_MINICELL},
                                 {17, 18, POSITION_UNIT::CELL, 0}};

std::unique_ptr<VSK_LANGUAGE> editorMessages;

std::string Formatted(int number, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    return VSK_FormatString(DGN_OBJECT_EDITOR::MessageOf(number),
                            VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));
}

bool IsRegionField(const EDITOR_FIELD& field) {
    // The range runs from 8, the pixel left, to 21, the cell height, and so takes in the options
    // 12 and 17 as well. FillPosition and StorePosition handle these numbers instead of the field
    // table.
    return field.page == EDITOR_PAGE::POSITION && field.number >= 8 && field.number <= 21;
}

// Names that reach generated source must be identifiers; empty means none.
bool NamesSource(const EDITOR_FIELD& field) {
    if (field.kind != FIELD_KIND::TEXT || !field.member)
        return false;
    // Made a std::string so that == compares characters and not pointers.
    const std::string member = field.member;
    return member == "objectName" || member == "callbackName" || member == "appDataName";
}

UIW_WINDOW* ParentWindow(UI_WINDOW_OBJECT* object) {
    // Null both for an object without a parent and for a parent that is no window.
    return dynamic_cast<UIW_WINDOW*>(object->parentObject);
}

} // namespace

VSK_STORAGE_READ_ONLY* DGN_ObjectEditorFile() {
    return OpenDesignerFile(windowFile, DGN_OBJECT_EDITOR_FILE);
}

void (*DGN_OBJECT_EDITOR::constraintCleanup)(UIW_WINDOW*, UI_WINDOW_OBJECT*) = nullptr;
std::int16_t (*DGN_OBJECT_EDITOR::defaultChildOf)(std::int16_t) = nullptr;
DGN_OBJECT_EDITOR::DERIVED_CLASS_FIELD DGN_OBJECT_EDITOR::derivedClassField;

const char* DGN_OBJECT_EDITOR::MessageOf(int number) {
    // The table is loaded with the first message asked for and then kept.
    if (!editorMessages) {
        editorMessages = std::make_unique<VSK_LANGUAGE>();
        const std::string table = std::string(DGN_OBJECT_EDITOR_FILE) + "~OBJEDIT_MESSAGES";
        editorMessages->LoadTable(table.c_str(), DGN_ObjectEditorFile(), nullptr);
    }
    const char* text = editorMessages->MessageText(static_cast<VSK_NUMBERID>(number));
    // Callers build a std::string from the result, which must not be done from a null pointer.
    return text ? text : "";
}

// ---- construction

DGN_OBJECT_EDITOR::DGN_OBJECT_EDITOR(UI_WINDOW_OBJECT* object, const char* className,
                                     const DGN_EDITOR_CLASS_ROW& row)
    : UIW_WINDOW(_className, DGN_ObjectEditorFile(), nullptr, VSK_LibraryObjectTable(),
                 DGN_ObjectEditorUserTable()),
      editedObject(object), currentContainer(object), defaultChildClassID(row.defaultChildClassID),
      className_(row.className ? row.className : (className ? className : "")) {
    classNumber = ID_OBJECT_EDITOR;
    // Each editor opens a cell below the ones already open.
    const std::int32_t drop = static_cast<std::int32_t>(openEditors.size()) *
                              UI_WINDOW_OBJECT::DefaultDisplay()->cellHeight;
    // Top and bottom move together, so the height stays. With two editors already open, the third
    // opens two cell heights lower.
    storedRegion.top += drop;
    storedRegion.bottom += drop;
    actualRegion = storedRegion;
    // Added only after the drop is computed, so an editor does not count itself.
    openEditors.push_back(this);

    // A derived object is edited as its built-in class, which the caller names.
    editorClass_ = VSK_EditorClassOf(object);
    // The name decides only when VSK_EditorClassOf finds no class; without a className the
    // object's own type name is looked up.
    const std::string baseName = className ? className : object->TypeName();
    if (!editorClass_)
        for (const EDITOR_CLASS& candidate : VSK_EditorClasses())
            if (baseName == candidate.className)
                editorClass_ = &candidate;
    // The group's own table replaces whatever class was found above.
    if (IsEditGroup())
        editorClass_ = &GroupAlignmentClass();
    if (editorClass_) {
        // Two 16-bit sets share the mask: page options below, editable flags above. Options 0x0002
        // with flags 0x0010 give 0x00100002; BuildPages tests the lower half and FillPosition
        // shifts the upper half down again.
        optionMask = editorClass_->pageOptions |
                     (static_cast<std::uint32_t>(editorClass_->editableFlags) << 16);
        advancedMask = editorClass_->advancedMask;
    }
    SetTitleText(className_ + " - " + object->objectName);
    // The notebook takes its pages before it is on the screen.
    BuildPages();
    // Needs the pages in place, since it writes into their controls.
    FillFields();
    // Without a window manager the editor is built and filled but not shown.
    if (rootManager)
        ShowOnScreen();
}

namespace {

// Every combo box of `window` and of the windows inside it (a combo box's own list aside).
void CollectCombos(UIW_WINDOW* window, std::vector<UIW_COMBO_BOX*>& combos) {
    // A window keeps its support objects in supportList and its clients in itself as a list, so
    // both are walked.
    for (UI_LIST* list : {&window->supportList, static_cast<UI_LIST*>(window)})
        for (UI_ELEMENT* e = list->First(); e; e = e->Next()) {
            auto* object = static_cast<UI_WINDOW_OBJECT*>(e);
            // Tested before the window cast, so that the search does not go down into a combo box.
            if (object->IsA(ID_COMBO_BOX))
                combos.push_back(static_cast<UIW_COMBO_BOX*>(object));
            else if (auto* inner = dynamic_cast<UIW_WINDOW*>(object))
                CollectCombos(inner, combos);
        }
}

} // namespace

void DGN_OBJECT_EDITOR::ShowOnScreen() {
    // A combo box's host control is made with an empty entry and given its text once it
    // exists, as a person's choice would be.
    std::vector<UIW_COMBO_BOX*> combos;
    CollectCombos(this, combos);
    std::vector<std::string> texts;
    for (UIW_COMBO_BOX* combo : combos) {
        // Saved before the entry is emptied and at the same index as its combo box, so texts[k]
        // returns to combos[k] after AddObject.
        texts.push_back(ControlText(combo));
        combo->SetEntryText("");
    }
    rootManager->AddObject(this);
    for (std::size_t k = 0; k < combos.size(); ++k)
        SetControlText(combos[k], texts[k]);
}

DGN_OBJECT_EDITOR::~DGN_OBJECT_EDITOR() {
    // Once out of the list, the editor is skipped by a TellOpenEditors loop that still has its
    // pointer in the copy.
    openEditors.erase(std::remove(openEditors.begin(), openEditors.end(), this), openEditors.end());
}

bool DGN_OBJECT_EDITOR::IsEditGroup() const {
    // Either the name given or the object's type is enough. editedObject is tested because it
    // becomes null when the object goes.
    return className_ == GROUP_ALIGNMENT_CLASS ||
           (editedObject && std::string(editedObject->TypeName()) == GROUP_ALIGNMENT_CLASS);
}

void DGN_OBJECT_EDITOR::SetTitleText(const std::string& title) {
    // The title is a support object; a window without one is left as it is.
    for (UI_ELEMENT* e = supportList.First(); e; e = e->Next()) {
        auto* support = static_cast<UI_WINDOW_OBJECT*>(e);
        if (support->classNumber == ID_TITLE)
            support->Query(Q_SET_TEXT, const_cast<char*>(title.c_str()), 0);
    }
}

UIW_WINDOW* DGN_OBJECT_EDITOR::LoadPage(const char* name) {
    auto* page = new UIW_WINDOW(name, DGN_ObjectEditorFile(), nullptr, VSK_LibraryObjectTable(),
                                DGN_ObjectEditorUserTable());
    // A page that cannot be read is dropped here. AddPage ignores the null, so the editor works on
    // without that page and PageWindow returns null for it.
    if (page->state & ST_READ_ERROR) {
        delete page;
        return nullptr;
    }
    return page;
}

void DGN_OBJECT_EDITOR::AddPage(PAGE page, UIW_WINDOW* window, bool selectable) {
    if (!window)
        return;
    // Such a page is still recorded and filled; it only cannot be chosen.
    if (!selectable)
        window->flags |= OF_NON_SELECTABLE;
    // A page's rows of options keep themselves exclusive through their user functions; the
    // window must not take the selection of every other control whenever one is chosen.
    window->windowFlags |= WF_MULTIPLE_SELECT;
    // The map is for lookup and does not own the windows: clearing it deletes none of them.
    pages_[page] = window;
    if (notebook_)
        notebook_->AddObject(window);
}

void DGN_OBJECT_EDITOR::BuildPages() {
    std::uint16_t number = FIELD_NOTEBOOK;
    // The cast gives null when field 100 is missing or is no notebook; AddPage and ShowPage test
    // for that.
    notebook_ = dynamic_cast<UIW_NOTEBOOK*>(
        static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0)));
    UI_WINDOW_OBJECT* object = editedObject;
    if (editorClass_)
        AddPage(PAGE::CLASS, LoadPage(editorClass_->className), true);
    // A geometry manager's page lists its constraints in the order they are applied.
    if (UIW_WINDOW* page = PageWindow(PAGE::CLASS); page && object->IsA(ID_GEOMETRY_MANAGER)) {
        // The cast to UI_GEOMETRY_MANAGER rests on the IsA test above. For other objects
        // constraintList_ stays null, and the up and down events then go to the sub-objects.
        constraintList_ = new DGN_CONSTRAINT_LIST(CONSTRAINT_LIST_REGION,
                                                  static_cast<UI_GEOMETRY_MANAGER*>(object));
        page->AddObject(constraintList_);
    }
    // An edit group has its class page and no other.
    if (IsEditGroup())
        return;
    if (defaultChildClassID != 0) {
        AddPage(PAGE::SUBOBJECT, LoadPage("OBJ_SUBOBJECT"), true);
        AcceptPaletteDrops();
    }
    const bool menuItem = object->IsA(ID_MENU_ITEM);
    // Geometry managers and menu items get the position page too, but not selectable, and
    // StorePosition writes nothing from such a page.
    AddPage(PAGE::POSITION, LoadPage("OBJ_POSITION"),
            !object->IsA(ID_GEOMETRY_MANAGER) && !menuItem);
    if (object->parentObject) {
        auto* geometry =
            new DGN_GEOMETRY_MANAGER(DGN_ObjectEditorFile(), DGN_ObjectEditorUserTable());
        if (geometry->state & ST_READ_ERROR) {
            delete geometry;
        } else {
            // An object that fails these tests still gets the page, not selectable, so PageWindow
            // and I_GET_GEOMETRY_PAGE find it. Only an object without a parent, or a page that
            // cannot be read, leaves it out.
            const bool offered = (optionMask & 0x0002) && !(object->flags & OF_FRAME_AREA) &&
                                 !object->IsA(ID_GEOMETRY_MANAGER) && !object->IsA(ID_MENU) &&
                                 !menuItem && !object->IsA(ID_LIST_ITEM);
            AddPage(PAGE::GEOMETRY, geometry, offered);
        }
    }
    AddPage(PAGE::ADVANCED, LoadPage("OBJ_ADVANCED"), true);
}

UIW_WINDOW* DGN_OBJECT_EDITOR::PageWindow(PAGE page) const {
    const auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : found->second;
}

void DGN_OBJECT_EDITOR::ShowPage(PAGE page) {
    UIW_WINDOW* window = PageWindow(page);
    if (!notebook_ || !window)
        return;
    const int index = notebook_->PageIndex(window);
    // The page index travels in the event type itself: index 2 is sent as EV_TURN_PAGE - 2.
    if (index >= 0)
        notebook_->HandleEvent(UI_EVENT(EV_TURN_PAGE - index));
}

// The sub-object and geometry pages have no case here, because they are not filled through the
// field table but by FillSubobjects and FillGeometryPage.
UIW_WINDOW* DGN_OBJECT_EDITOR::PageOf(EDITOR_PAGE page) const {
    switch (page) {
    case EDITOR_PAGE::CLASS:
        return PageWindow(PAGE::CLASS);
    case EDITOR_PAGE::POSITION:
        return PageWindow(PAGE::POSITION);
    case EDITOR_PAGE::ADVANCED:
        return PageWindow(PAGE::ADVANCED);
    }
    return nullptr;
}

// ---- filling

std::vector<std::pair<const EDITOR_FIELD*, UI_WINDOW_OBJECT*>>
DGN_OBJECT_EDITOR::OfferedControls() const {
    // The position page's numbers are the page's own (FillPosition, StorePosition).
    std::vector<std::pair<const EDITOR_FIELD*, UI_WINDOW_OBJECT*>> controls;
    // Dereferences editorClass_, so FillFields and WriteBack test it first. A field without a
    // control on its page is left out, and so is neither filled nor read.
    for (const EDITOR_FIELD* field : OfferedFields(*editorClass_, editedObject))
        if (!IsRegionField(*field))
            if (UI_WINDOW_OBJECT* control = PageField(PageOf(field->page), field->number))
                controls.emplace_back(field, control);
    return controls;
}

void DGN_OBJECT_EDITOR::FillFields() {
    // An edit group's options edit no member, so there is nothing to load for it.
    if (!editorClass_ || !editedObject || IsEditGroup())
        return;
    // The loaded values are what the pages show and also the baseline that WriteBack hands to
    // StoreEditorFields, so each filling must load them anew.
    loaded_ = LoadEditorFields(editedObject, *editorClass_);
    // Rows the object is not offered are shown but cannot be chosen.
    for (const EDITOR_FIELD& field : editorClass_->fields)
        if (!IsRegionField(field))
            if (UI_WINDOW_OBJECT* control = PageField(PageOf(field.page), field.number))
                SetControlOffered(control, loaded_.count({field.page, field.number}) != 0);
    for (const auto& [field, control] : OfferedControls()) {
        // at() throws for a missing entry, so LoadEditorFields has to supply a value for each
        // offered field that has a control.
        const FIELD_VALUE& value = loaded_.at({field->page, field->number});
        // A help topic is a number in the object but a context name on the page, so it needs its
        // own way of filling.
        if (field->kind == FIELD_KIND::HELP)
            FillHelpChoices(control, static_cast<std::int16_t>(std::get<long>(value)));
        else
            ShowFieldValue(control, *field, value);
    }
    FillPosition();
    FillDerivedClass();
    if (UI_WINDOW_OBJECT* restricted =
            PageField(PageWindow(PAGE::ADVANCED), FIELD_ENTRY_RESTRICTED)) {
        SetControlOffered(restricted, EntryRestrictedOffered(*editorClass_));
        SetControlSelected(restricted, EntryRestricted(editedObject));
    }
    // The cast holds because BuildPages puts nothing but a DGN_GEOMETRY_MANAGER under this page.
    if (auto* geometry = static_cast<DGN_GEOMETRY_MANAGER*>(PageWindow(PAGE::GEOMETRY)))
        geometry->FillGeometryPage(editedObject);
    if (PageWindow(PAGE::SUBOBJECT))
        FillSubobjects();
}

void DGN_OBJECT_EDITOR::FillPosition() {
    UIW_WINDOW* page = PageWindow(PAGE::POSITION);
    if (!page)
        return;
    // The upper half of the mask holds the editable flags, as packed in the constructor.
    const std::uint16_t editable = static_cast<std::uint16_t>(optionMask >> 16);
    shownUnit_ = static_cast<int>(UnitOf(editedObject));
    shownPosition_.clear();
    for (const UNIT_FIELDS& unit : UNITS) {
        // The unit the object already uses is offered even when its flag is off; otherwise the
        // page could not show the present state as a choice.
        const bool offered =
            unit.offeredBy == 0 || (editable & unit.offeredBy) || UnitOf(editedObject) == unit.unit;
        if (UI_WINDOW_OBJECT* option = PageField(page, unit.option)) {
            SetControlOffered(option, offered);
            SetControlSelected(option, static_cast<int>(unit.unit) == shownUnit_);
        }
        // The same place is converted to each unit, so the three rows of numbers agree when the
        // page is filled.
        const POSITION position = PositionInUnit(editedObject, unit.unit);
        const std::int32_t values[] = {position.left, position.top, position.width,
                                       position.height};
        for (int k = 0; k < 4; ++k) {
            // Recorded even when the page lacks the field, because StorePosition starts from these
            // numbers.
            shownPosition_[unit.first + k] = values[k];
            if (UI_WINDOW_OBJECT* field = PageField(page, unit.first + k)) {
                SetControlNumber(field, values[k]);
                // Only the chosen unit's numbers can be edited (CheckCoordinates keeps it so).
                SetControlOffered(field, static_cast<int>(unit.unit) == shownUnit_);
            }
        }
    }
}

void DGN_OBJECT_EDITOR::FillHelpChoices(UI_WINDOW_OBJECT* control, std::int16_t shownTopic) {
    helpNumbers_.clear();
    // Both an emptied entry and the "no help" text stand for topic 0.
    helpNumbers_[""] = 0;
    const std::string none = NoHelpText();
    helpNumbers_[none] = 0;
    // Starts as the bare number and is replaced by a context's name if one matches. Topic 7 named
    // "Intro" shows "Intro"; unnamed, it shows "7", and "7" is entered in helpNumbers_ so that
    // ReadFields gets 7 back.
    std::string shown = shownTopic ? std::to_string(shownTopic) : none;
    auto* combo = control->IsA(ID_COMBO_BOX) ? static_cast<UIW_COMBO_BOX*>(control) : nullptr;
    if (combo) {
        // WriteBack fills the fields again, so the choices of the previous filling must go first.
        combo->comboList.DestroyClients();
        combo->AddObject(new UIW_BUTTON(0, 0, 30, none.c_str(), BF_NO_TOGGLE));
    }
    for (const auto& [name, number] : HelpContextsOfOpenFile()) {
        helpNumbers_[name] = number;
        if (combo)
            combo->AddObject(new UIW_BUTTON(0, 0, 30, name.c_str(), BF_NO_TOGGLE));
        if (number == shownTopic)
            shown = name;
    }
    // A number the file names no context for stays shown as the number, and is kept.
    if (!helpNumbers_.count(shown))
        helpNumbers_[shown] = shownTopic;
    SetControlText(control, shown);
}

void DGN_OBJECT_EDITOR::FillDerivedClass() {
    UI_WINDOW_OBJECT* field = PageField(PageWindow(PAGE::ADVANCED), FIELD_DERIVED_CLASS);
    if (!field)
        return;
    // Needs an object with a parent and both functions installed, one to show the class and one to
    // set it.
    const bool offered =
        editedObject->parentObject && derivedClassField.text && derivedClassField.assign;
    SetControlOffered(field, offered);
    // Kept so that StoreDerivedClass can tell whether the user changed the text.
    shownDerivedClass_ =
        offered ? derivedClassField.text(*editedObject, MessageOf(MSG_NOT_DERIVED)) : "";
    SetControlText(field, shownDerivedClass_);
}

bool DGN_OBJECT_EDITOR::StoreDerivedClass() {
    UI_WINDOW_OBJECT* field = PageField(PageWindow(PAGE::ADVANCED), FIELD_DERIVED_CLASS);
    if (!field || (field->flags & OF_NON_SELECTABLE) || !derivedClassField.assign)
        return false;
    const std::string text = ControlText(field);
    // An untouched text ends here, so neither refusal nor assign is called for it.
    if (text == shownDerivedClass_)
        return false;
    const std::string none = MessageOf(MSG_NOT_DERIVED);
    // The refusal function is optional. It is asked before assign, so a refused text leaves the
    // object's class alone.
    if (derivedClassField.refusal) {
        const std::string reason = derivedClassField.refusal(*editedObject, text, none);
        if (!reason.empty()) {
            refusals_.push_back(reason);
            return false;
        }
    }
    return derivedClassField.assign(*editedObject, text, none);
}

// ---- writing back

EDITOR_VALUES DGN_OBJECT_EDITOR::ReadFields() {
    EDITOR_VALUES edited;
    // A value that cannot be taken is left out of edited, and the loop goes on, so one OK can
    // collect the reasons for several fields.
    for (const auto& [field, control] : OfferedControls()) {
        const FIELD_ID id{field->page, field->number};
        if (field->kind == FIELD_KIND::HELP) {
            const std::string name = ControlText(control);
            // The name must be one FillHelpChoices entered: a context, the "no help" text, the
            // empty text or the number of an unnamed topic.
            const auto found = helpNumbers_.find(name);
            if (found == helpNumbers_.end())
                refusals_.push_back(Formatted(MSG_NO_HELP_CONTEXT_NAMED, {name.c_str()}));
            else
                edited[id] = found->second;
            continue;
        }
        std::optional<FIELD_VALUE> value = ShownFieldValue(control, *field);
        if (!value) {
            refusals_.push_back(Formatted(MSG_NO_NUMBER, {field->number}));
            continue;
        }
        if (NamesSource(*field)) {
            const std::string& text = std::get<std::string>(*value);
            if (!text.empty() && !IsIdentifier(text.c_str())) {
                // A name that was already no identifier when loaded is skipped without a message,
                // so it does not hold up OK. An object loaded as "my field" passes untouched,
                // while typing "my field" over another name is refused.
                if (*value != loaded_[id])
                    refusals_.push_back(Formatted(MSG_NOT_AN_IDENTIFIER, {text.c_str()}));
                continue;
            }
        }
        edited[id] = *value;
    }
    return edited;
}

bool DGN_OBJECT_EDITOR::StorePosition() {
    UIW_WINDOW* page = PageWindow(PAGE::POSITION);
    if (!page || (page->flags & OF_NON_SELECTABLE))
        return false;
    const int storedUnit = static_cast<int>(UnitOf(editedObject));
    for (const UNIT_FIELDS& unit : UNITS) {
        UI_WINDOW_OBJECT* option = PageField(page, unit.option);
        // Only the fields of the chosen unit are read; the loop returns at the first option found
        // selected.
        if (!option || !ControlSelected(option))
            continue;
        // Each value starts as the number shown at filling and gives way to the control's number
        // if it has one, so a missing or unreadable field keeps its old value.
        POSITION position;
        std::int32_t* values[] = {&position.left, &position.top, &position.width, &position.height};
        bool typed = false;
        for (int k = 0; k < 4; ++k) {
            *values[k] = static_cast<std::int32_t>(shownPosition_[unit.first + k]);
            if (UI_WINDOW_OBJECT* field = PageField(page, unit.first + k))
                if (const auto number = ControlNumber(field)) {
                    typed |= *number != shownPosition_[unit.first + k];
                    *values[k] = static_cast<std::int32_t>(*number);
                }
        }
        // Choosing another unit is a change even with no number typed. For an object stored in
        // cells, picking minicells passes the minicell numbers shown to PlaceInUnit; leaving cells
        // chosen with the numbers untouched returns here.
        if (!typed && static_cast<int>(unit.unit) == storedUnit)
            return false;
        if (!PlaceInUnit(editedObject, unit.unit, position)) {
            refusals_.push_back(MessageOf(MSG_INVALID_POSITION));
            return false;
        }
        return true;
    }
    return false;
}

bool DGN_OBJECT_EDITOR::WriteBack() {
    // Reasons from an earlier attempt are dropped, otherwise a corrected page could never be
    // closed with OK.
    refusals_.clear();
    if (!editorClass_ || !editedObject)
        return false;
    if (IsEditGroup())
        return ApplyGroupAlignment();
    // Both flag values are taken before anything is stored, because storing may change them and
    // the later steps need the old state.
    const bool hadSupportOrFrame = editedObject->flags & (OF_SUPPORT | OF_FRAME_AREA);
    const std::uint16_t supportBefore = editedObject->flags & OF_SUPPORT;
    const EDITOR_VALUES edited = ReadFields();
    const STORE_RESULT stored = StoreEditorFields(editedObject, *editorClass_, loaded_, edited);
    for (const FIELD_REFUSAL& refusal : stored.refused)
        refusals_.push_back(
            Formatted(MSG_FIELD_REFUSED, {refusal.field.number, refusal.reason.c_str()}));
    bool changed = stored.changed;
    // |= does not short-circuit, so the position and the derived class are stored even when a
    // field has already changed.
    changed |= StorePosition();
    changed |= StoreDerivedClass();
    bool geometryChanged = false;
    if (auto* geometry = static_cast<DGN_GEOMETRY_MANAGER*>(PageWindow(PAGE::GEOMETRY))) {
        std::string refused;
        // The page may give a reason for refusal as well as report a change, so the two are looked
        // at separately.
        geometryChanged = geometry->StoreGeometryPage(&refused);
        if (!refused.empty())
            refusals_.push_back(refused);
    }
    if (constraintList_ && constraintList_->StoreOrder())
        geometryChanged = true;
    changed |= geometryChanged;
    // A change of OF_SUPPORT moves the object between its parent's two lists.
    if ((editedObject->flags & OF_SUPPORT) != supportBefore)
        if (UIW_WINDOW* parent = ParentWindow(editedObject)) {
            // The object is added again with ST_EDIT_MODE off. The bit then returns only if it was
            // set before.
            const std::uint16_t wasEditMode = editedObject->state & ST_EDIT_MODE;
            parent->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, editedObject));
            editedObject->state &= static_cast<std::uint16_t>(~ST_EDIT_MODE);
            parent->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, editedObject));
            editedObject->state |= wasEditMode;
        }
    if (changed) {
        state |= ST_CHANGED;
        Rebuild(geometryChanged, hadSupportOrFrame);
        // Comes after the rebuild and reaches this editor too, so its own sub-object list is also
        // brought up to date.
        TellOpenEditors(I_OBJECT_CHANGED, editedObject);
        _fileModified = 1;
        if (UI_WINDOW_OBJECT* root = editedObject->Root())
            root->Query(I_RECORD_EDIT, nullptr, 0);
    }
    // What is written is what the pages start from now.
    FillFields();
    // True can go together with refusals: some fields may have been stored while others were
    // refused.
    return changed;
}

void DGN_OBJECT_EDITOR::Rebuild(bool geometryChanged, bool hadSupportOrFrame) {
    UI_WINDOW_OBJECT* parent = editedObject->parentObject;
    // Chooses who is told to rebuild. A plain field in a window is asked itself; if its geometry
    // changed, or it was a support or frame object before the change, its parent is asked. With no
    // parent, or inside a notebook, tool bar or table record, the request goes to the root.
    UI_WINDOW_OBJECT* asked = editedObject;
    if (!parent || parent->IsA(ID_NOTEBOOK) || parent->IsA(ID_TOOL_BAR) ||
        parent->IsA(ID_TABLE_RECORD))
        asked = editedObject->Root();
    else if (hadSupportOrFrame || geometryChanged || parent->IsA(ID_SPIN_CONTROL))
        asked = parent;
    if (asked)
        asked->Query(Q_FLAGS_CHANGED, nullptr, 0);
}

bool DGN_OBJECT_EDITOR::ApplyGroupAlignment() {
    auto* group = dynamic_cast<UIW_WINDOW*>(editedObject);
    UIW_WINDOW* page = PageWindow(PAGE::CLASS);
    // AlignGroupMembers runs last, only with a group and a page at hand. When it returns false
    // nothing is marked as changed.
    if (!group || !page || !AlignGroupMembers(page, group))
        return false;
    state |= ST_CHANGED;
    group->Query(Q_FLAGS_CHANGED, nullptr, 0);
    _fileModified = 1;
    if (UI_WINDOW_OBJECT* root = group->Root())
        root->Query(I_RECORD_EDIT, nullptr, 0);
    return true;
}

void DGN_OBJECT_EDITOR::ReportRefusals() {
    std::string report = MessageOf(MSG_REFUSED_TITLE);
    for (const std::string& refusal : refusals_)
        report += "\n" + refusal;
    // The beep comes even when no error reporter is there to show the text.
    ScreenBeep();
    if (errorReporter)
        errorReporter->ReportError(this, 0, report.c_str());
}

void DGN_OBJECT_EDITOR::Close() {
    // OK, the close button and a deleted object can each ask for the close; only the first request
    // puts an event in the queue.
    if (closing_)
        return;
    closing_ = true;
    if (eventQueue) {
        // Queued instead of handled at once, so that the running method and its callers can finish
        // with the editor still alive.
        UI_EVENT close(EV_CLOSE);
        close.data = this;
        eventQueue->Put(close, Q_END);
    }
}

// ---- events and requests

EVENT_TYPE DGN_OBJECT_EDITOR::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_EDITOR_OK:
        WriteBack();
        // Accepted values are already stored at this point. Only the closing is held back, so the
        // user can correct the rest.
        if (!refusals_.empty()) {
            ReportRefusals();
            return event.type;
        }
        Close();
        return event.type;
    case OPT_EDITOR_CLOSE:
        Close();
        return event.type;
    case OPT_EDITOR_HELP: {
        // The help of the object that asked (a button's help context), else the editor's.
        const auto* asking = static_cast<const UI_WINDOW_OBJECT*>(event.data);
        const int topic = asking && asking->helpTopic ? asking->helpTopic : helpTopic;
        // The storage is set before the topic is shown, as the topic number belongs to the
        // editor's own file.
        if (helpProvider && topic) {
            helpProvider->SetHelpStorage(DGN_ObjectEditorFile(), false);
            helpProvider->DisplayHelp(rootManager, topic);
        }
        return event.type;
    }
    case EV_CURRENT: {
        // The editor's help is in the window editor's file.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpProvider)
            helpProvider->SetHelpStorage(DGN_ObjectEditorFile(), false);
        return answer;
    }
    case OPT_SUBOBJECT_CHOOSE_CLASS:
        return ChooseAddClass();
    case OPT_SUBOBJECT_ADD:
        return AddSubobject(ChosenAddClass());
    // While dragging, the answer is 0 when DroppedClass finds a class and -1 when it finds none.
    // Without a sub-object page the window's usual handling applies.
    case EV_DRAG_MOVE:
    case EV_DRAG_COPY:
    case EV_DRAG_DEFAULT:
        // The sub-object list's drags come here: a palette class is welcome.
        if (PageWindow(PAGE::SUBOBJECT))
            return DroppedClass(event) != 0 ? 0 : -1;
        return UIW_WINDOW::HandleEvent(event);
    case EV_DROP_MOVE:
    case EV_DROP_COPY:
    case EV_DROP_DEFAULT:
        // A palette class dropped on the editor of a container joins the container shown.
        if (PageWindow(PAGE::SUBOBJECT))
            return AddSubobject(DroppedClass(event));
        return UIW_WINDOW::HandleEvent(event);
    case OPT_SUBOBJECT_DELETE:
        return DeleteSubobject();
    case OPT_SUBOBJECT_UP:
    case OPT_SUBOBJECT_DOWN:
        // The same up and down events serve two lists: a geometry manager's constraints if there
        // is such a list, else the sub-objects.
        if (constraintList_)
            return constraintList_->HandleEvent(event);
        return MoveSubobject(event.type == OPT_SUBOBJECT_UP);
    case OPT_SUBOBJECT_EDIT:
        return EditSubobject(static_cast<const UI_WINDOW_OBJECT*>(event.data));
    case OPT_SUBOBJECT_UP_TO:
    case OPT_SUBOBJECT_DOWN_TO:
        return ChooseContainer(static_cast<const UI_WINDOW_OBJECT*>(event.data));
    // The entry stands for the container already shown, so there is nothing to do.
    case OPT_SUBOBJECT_SHOWN:
        return event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

void* DGN_OBJECT_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_GET_GEOMETRY_PAGE:
        return PageWindow(PAGE::GEOMETRY);
    case I_GET_EDITED_OBJECT:
        return editedObject;
    // The object in data is not looked at: the list is filled again whichever object changed.
    case I_OBJECT_CHANGED:
        if (PageWindow(PAGE::SUBOBJECT))
            FillSubobjects();
        return this;
    case I_OBJECT_GONE: {
        auto* gone = static_cast<UI_WINDOW_OBJECT*>(data);
        // Also true when gone is a container around the edited object, so deleting a window closes
        // the editors of objects inside it. A repeated notice finds editedObject null and no
        // pages, and does nothing.
        if (gone && Holds(gone, editedObject)) {
            // The object is going: nothing may touch it any more. The editor stays empty until
            // its close comes round (it comes to the front, as the close takes the front
            // window).
            editedObject = currentContainer = nullptr;
            // From here PageWindow returns null, so events that arrive before the close find no
            // page to work on.
            pages_.clear();
            constraintList_ = nullptr;
            if (rootManager && rootManager->IndexOf(this) >= 0)
                rootManager->AddObject(this);
            Close();
        } else if (gone && PageWindow(PAGE::SUBOBJECT)) {
            // If the container shown is going, or lies in what is going, the page returns to the
            // edited object. This must come before FillSubobjects, which lists currentContainer.
            if (Holds(gone, currentContainer))
                currentContainer = editedObject;
            // The object is not yet deleted, so it is passed along to be left out of the list.
            FillSubobjects(gone);
        }
        return this;
    }
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

const std::vector<DGN_OBJECT_EDITOR*>& DGN_OBJECT_EDITOR::OpenEditors() {
    return openEditors;
}

void DGN_OBJECT_EDITOR::TellOpenEditors(int request, UI_WINDOW_OBJECT* object) {
    // An editor may close while told: tell a copy of the list.
    const std::vector<DGN_OBJECT_EDITOR*> told = openEditors;
    // The pointer is only compared with the live list before it is used, because the editor behind
    // it may have been deleted by an earlier Query in this loop.
    for (DGN_OBJECT_EDITOR* editor : told)
        if (std::find(openEditors.begin(), openEditors.end(), editor) != openEditors.end())
            editor->Query(request, object, 0);
}

bool DGN_OBJECT_EDITOR::Holds(const UI_WINDOW_OBJECT* outer, const UI_WINDOW_OBJECT* inner) {
    // Climbs from inner through its parents. For a button in a window, Holds(window, button) is
    // true and Holds(button, window) is false; an object holds itself, and a null inner gives
    // false.
    for (const UI_WINDOW_OBJECT* object = inner; object; object = object->parentObject)
        if (object == outer)
            return true;
    return false;
}
