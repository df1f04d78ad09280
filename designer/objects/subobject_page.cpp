// The object editor's sub-object page: the path to the container shown, its support and
// client objects, and adding, deleting and reordering them.
#include "designer/objects/object_editor.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/controls.hpp"
#include "framework/window_manager.hpp"

#include <algorithm>
#include <cstring>

namespace {

// The names by which the page's objects are looked up. A page may lack any of them; the methods
// below test each lookup for null.
constexpr const char* LIST_DIRECTORIES = "LIST_DIRECTORIES";
constexpr const char* LIST_OBJECTS = "LIST_OBJECTS";
constexpr const char* FIELD_ADD_OBJECT = "FIELD_ADD_OBJECT";
// The window editor's request for a new object of a class (data: the class name).
constexpr int I_NEW_OBJECT_OF_CLASS = 786;
// Decorations and the fixed objects of a window are numbered from here on.
constexpr std::uint16_t FIRST_DECORATION_NUMBER = 0xFFF0;
// The value of a heading entry of the object list.
constexpr std::int32_t HEADING = -1;

// The page's window called `name`, or null when there is no page, no such object, or the object is
// no window. The query's result is cast to UI_WINDOW_OBJECT first because a dynamic_cast cannot
// start from an untyped pointer.
UIW_WINDOW* Named(UIW_WINDOW* page, const char* name) {
    if (!page)
        return nullptr;
    return dynamic_cast<UIW_WINDOW*>(
        static_cast<UI_WINDOW_OBJECT*>(page->Query(Q_FIND_NAME, const_cast<char*>(name), 0)));
}

// An object without a name is shown by the name of its type.
std::string ShownName(const UI_WINDOW_OBJECT* object) {
    return object->objectName[0] ? object->objectName : object->TypeName();
}

void Beep() {
    ScreenBeep();
}

// The list of `container` that holds `object`: its support list or its client list.
UI_LIST* ListHolding(UIW_WINDOW* container, UI_WINDOW_OBJECT* object) {
    if (container->supportList.Contains(object))
        return &container->supportList;
    // A window is itself the list of its client objects, so it can be returned as a UI_LIST.
    if (container->Contains(object))
        return container;
    return nullptr;
}

// The user function of the sub-object list: what is dragged over or dropped on it goes to its
// editor (the list's own handling would take the palette button in as an entry); every other
// code passes unchanged.
EVENT_TYPE DragsToEditor(UI_WINDOW_OBJECT* list, UI_EVENT& event, EVENT_TYPE ccode) {
    switch (ccode) {
    case EV_DRAG_MOVE:
    case EV_DRAG_COPY:
    case EV_DRAG_DEFAULT:
    case EV_DROP_MOVE:
    case EV_DROP_COPY:
    case EV_DROP_DEFAULT:
        if (UI_WINDOW_OBJECT* editor = list->Root())
            return editor->HandleEvent(event);
        return -1;
    default:
        return ccode;
    }
}

// The number of the editable class `name`, 0 for none.
std::int16_t ClassNamed(const char* name) {
    // Names are compared exactly, case included; a null name matches nothing and gives 0.
    for (const EDITOR_CLASS& candidate : VSK_EditorClasses())
        if (name && std::strcmp(name, candidate.className) == 0)
            return candidate.classNumber;
    return 0;
}

} // namespace

// Rebuilds both lists of the page together with the two tables that lead from an entry back to its
// object: directoryEntries_ for the path, listed_ for the members. It must run after each change
// of the container or its members, or the tables would lead to the wrong objects. `gone` is an
// object to leave out although it may still be in the container.
void DGN_OBJECT_EDITOR::FillSubobjects(const UI_WINDOW_OBJECT* gone) {
    UIW_WINDOW* page = PageWindow(PAGE::SUBOBJECT);
    // Null when nothing is shown or the object is no window: the path is still built, but the
    // object list stays empty.
    auto* container = currentContainer ? dynamic_cast<UIW_WINDOW*>(currentContainer) : nullptr;
    listed_.clear();
    // The path: every ancestor (choosing one shows its objects), the container shown, then
    // each child of it that holds objects of its own (choosing one goes down into it).
    directoryEntries_.clear();
    if (UIW_WINDOW* directories = Named(page, LIST_DIRECTORIES)) {
        directories->DestroyClients();
        std::vector<UI_WINDOW_OBJECT*> path;
        // The walk goes from the shown object outwards, so inserting at the front puts the
        // outermost ancestor first: group, then window, becomes window, group.
        for (UI_WINDOW_OBJECT* object = currentContainer; object; object = object->parentObject)
            path.insert(path.begin(), object);
        std::string indent;
        // Adds one line of the path. The indent grows by a space per ancestor: for a group in a
        // window, the window has none, the group one, and the group's children two.
        const auto entry = [&](UI_WINDOW_OBJECT* object, EVENT_TYPE value) {
            const std::string text = indent + ShownName(object);
            auto* button = new UIW_BUTTON(0, 0, 50, text.c_str(), BF_NO_TOGGLE | BF_SEND_MESSAGE,
                                          OF_NO_FLAGS, nullptr, value);
            directories->AddObject(button);
            // The button is the key by which ChooseContainer finds the object again.
            directoryEntries_[button] = object;
        };
        for (UI_WINDOW_OBJECT* object : path) {
            entry(object, object == currentContainer ? OPT_SUBOBJECT_SHOWN : OPT_SUBOBJECT_UP_TO);
            indent += ' ';
        }
        // Only client objects are offered for going down; those of the support list are not walked
        // here.
        if (container)
            for (UI_WINDOW_OBJECT* child = container->First(); child;
                 child = static_cast<UI_WINDOW_OBJECT*>(child->Next()))
                if (HoldsObjects(child) && child != gone)
                    entry(child, OPT_SUBOBJECT_DOWN_TO);
    }
    UIW_WINDOW* objects = Named(page, LIST_OBJECTS);
    if (objects)
        objects->DestroyClients();
    // The member list has been emptied by now, and the class chooser keeps what it shows.
    if (!container)
        return;
    // Appends a heading and then the members of one list. The heading is marked OF_NON_SELECTABLE,
    // and ListedObject relies on that mark to leave it out of its count.
    const auto list = [&](const UI_LIST& members, const char* heading) {
        if (objects)
            objects->AddObject(new UIW_BUTTON(0, 0, 50, heading, BF_NO_TOGGLE, OF_NON_SELECTABLE,
                                              nullptr, HEADING));
        for (UI_ELEMENT* e = members.First(); e; e = e->Next()) {
            auto* member = static_cast<UI_WINDOW_OBJECT*>(e);
            if (member == gone)
                continue;
            // Pushed in the same order as the entries are added; ListedObject matches the two by
            // position.
            listed_.push_back(member);
            // A double click on an entry opens the editor of its object.
            if (objects)
                objects->AddObject(new UIW_BUTTON(0, 0, 50, ShownName(member).c_str(),
                                                  BF_NO_TOGGLE | BF_SEND_MESSAGE | BF_DOUBLE_CLICK,
                                                  OF_NO_FLAGS, nullptr, OPT_SUBOBJECT_EDIT));
        }
    };
    // Support objects come first, then clients, in listed_ as on the page.
    list(container->supportList, MessageOf(MSG_SUPPORT_HEADING));
    list(*container, MessageOf(MSG_CLIENT_HEADING));
    if (UIW_WINDOW* chooser = Named(page, FIELD_ADD_OBJECT);
        chooser && chooser->IsA(ID_COMBO_BOX)) {
        auto* combo = static_cast<UIW_COMBO_BOX*>(chooser);
        // The classes are put in only once; later calls find the list filled and just set the
        // text.
        if (!combo->comboList.First())
            for (const EDITOR_CLASS& candidate : VSK_EditorClasses())
                combo->AddObject(new UIW_BUTTON(0, 0, 30, candidate.className, BF_NO_TOGGLE,
                                                OF_NO_FLAGS, nullptr, candidate.classNumber));
        // The default of the container shown, none when it has none.
        const std::int16_t offered = DefaultChildOf(container);
        const char* text = "";
        for (const EDITOR_CLASS& candidate : VSK_EditorClasses())
            if (offered != 0 && candidate.classNumber == offered)
                text = candidate.className;
        // Runs on each refill, so a class picked by the user gives way to the container's default
        // again, for instance after an object was added.
        combo->Query(Q_SET_TEXT, const_cast<char*>(text), 0);
    }
}

// The edited object's default was given to this editor; for another container, the defaultChildOf
// function is asked by class number. Without that function, the answer is 0.
std::int16_t DGN_OBJECT_EDITOR::DefaultChildOf(const UI_WINDOW_OBJECT* container) const {
    if (container == editedObject)
        return defaultChildClassID;
    return container && defaultChildOf ? defaultChildOf(container->classNumber) : 0;
}

// A page without the chooser falls back to the container's default. With one, its text counts, and
// a text that names no editable class gives 0.
std::int16_t DGN_OBJECT_EDITOR::ChosenAddClass() const {
    UIW_WINDOW* chooser = Named(PageWindow(PAGE::SUBOBJECT), FIELD_ADD_OBJECT);
    if (!chooser)
        return DefaultChildOf(currentContainer);
    return ClassNamed(static_cast<const char*>(chooser->Query(Q_GET_TEXT, nullptr, 0)));
}

// Hands EV_SELECT to the class chooser; without one on the page it beeps and answers -1.
EVENT_TYPE DGN_OBJECT_EDITOR::ChooseAddClass() {
    UIW_WINDOW* chooser = Named(PageWindow(PAGE::SUBOBJECT), FIELD_ADD_OBJECT);
    if (!chooser) {
        Beep();
        return -1;
    }
    chooser->HandleEvent(UI_EVENT(EV_SELECT));
    return OPT_SUBOBJECT_CHOOSE_CLASS;
}

// The list needs both: the flag makes it a drop target, and the callback passes the drag and drop
// events on to the editor.
void DGN_OBJECT_EDITOR::AcceptPaletteDrops() {
    if (UIW_WINDOW* objects = Named(PageWindow(PAGE::SUBOBJECT), LIST_OBJECTS)) {
        objects->advancedFlags |= AF_DROP_TARGET;
        objects->callback = DragsToEditor;
    }
}

// The class of what was dropped, found by the dropped object's name, which must equal a class
// name. The manager's drag object goes before the event's data; 0 when there is neither or the
// name is no class.
std::int16_t DGN_OBJECT_EDITOR::DroppedClass(const UI_EVENT& event) {
    const UI_WINDOW_OBJECT* dropped = rootManager ? rootManager->dragObject : nullptr;
    if (!dropped)
        dropped = static_cast<const UI_WINDOW_OBJECT*>(event.data);
    return dropped ? ClassNamed(dropped->objectName) : 0;
}

// Finds the object behind an entry by counting entries. With S as support object and A and B as
// clients, the list reads heading, S, heading, A, B while listed_ is S, A, B; entry B is counted
// as 2 and gives listed_[2]. A heading, a null entry or one not in the list gives null.
UI_WINDOW_OBJECT* DGN_OBJECT_EDITOR::ListedObject(const UI_WINDOW_OBJECT* entry) const {
    UIW_WINDOW* objects = Named(PageWindow(PAGE::SUBOBJECT), LIST_OBJECTS);
    if (!objects || !entry)
        return nullptr;
    // The entries of objects follow each other as listed_ does, the headings apart.
    std::size_t index = 0;
    for (UI_WINDOW_OBJECT* shown = objects->First(); shown;
         shown = static_cast<UI_WINDOW_OBJECT*>(shown->Next())) {
        if (shown->flags & OF_NON_SELECTABLE)
            continue;
        if (shown == entry)
            return index < listed_.size() ? listed_[index] : nullptr;
        ++index;
    }
    return nullptr;
}

// Null when nothing is chosen or the current entry is a heading.
UI_WINDOW_OBJECT* DGN_OBJECT_EDITOR::ChosenSubobject() const {
    UIW_WINDOW* objects = Named(PageWindow(PAGE::SUBOBJECT), LIST_OBJECTS);
    return objects ? ListedObject(objects->Current()) : nullptr;
}

// Called after a change is done: marks the editor and the file as changed and sends I_RECORD_EDIT
// to the root of the edited object.
void DGN_OBJECT_EDITOR::MarkSubobjectsChanged() {
    state |= ST_CHANGED;
    _fileModified = 1;
    if (UI_WINDOW_OBJECT* root = editedObject ? editedObject->Root() : nullptr)
        root->Query(I_RECORD_EDIT, nullptr, 0);
}

// The window editor makes the object from the class name, then the container is asked to take it.
// An unknown class, a container that is no window or an absent window editor ends in a beep and
// -1, with nothing changed.
EVENT_TYPE DGN_OBJECT_EDITOR::AddSubobject(std::int16_t childClass) {
    auto* container = currentContainer ? dynamic_cast<UIW_WINDOW*>(currentContainer) : nullptr;
    const char* className = nullptr;
    for (const EDITOR_CLASS& candidate : VSK_EditorClasses())
        if (candidate.classNumber == childClass)
            className = candidate.className;
    // A variable because the service query takes the number by address.
    std::uint16_t editorID = ID_WINDOW_EDITOR;
    auto* windowEditor = _serviceManager ? static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(
                                               I_GET_SERVICE_BY_ID, &editorID, 0))
                                         : nullptr;
    UI_WINDOW_OBJECT* added = container && className && windowEditor
                                  ? static_cast<UI_WINDOW_OBJECT*>(windowEditor->Query(
                                        I_NEW_OBJECT_OF_CLASS, const_cast<char*>(className), 0))
                                  : nullptr;
    if (!added) {
        Beep();
        return -1;
    }
    // Any other answer means the container refused the object; it then still belongs to this
    // method, which deletes it.
    if (container->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, added)) != EV_ADD_OBJECT) {
        Beep();
        delete added;
        return -1;
    }
    FillSubobjects();
    MarkSubobjectsChanged();
    return OPT_SUBOBJECT_ADD;
}

// All refusals are gathered before the container is touched, so a refused deletion leaves it as it
// was. The steps after that depend on their order: detach, clean up, tell the editors, delete,
// refill.
EVENT_TYPE DGN_OBJECT_EDITOR::DeleteSubobject() {
    auto* container = currentContainer ? dynamic_cast<UIW_WINDOW*>(currentContainer) : nullptr;
    UI_WINDOW_OBJECT* chosen = ChosenSubobject();
    bool refused = !container || !chosen || chosen->objectNumber >= FIRST_DECORATION_NUMBER ||
                   chosen->IsA(ID_TABLE_RECORD) || chosen->IsA(ID_TABLE_HEADER);
    // An object open in an editor, or holding one that is, stays.
    for (DGN_OBJECT_EDITOR* editor : OpenEditors())
        if (!refused && editor != this && editor->editedObject &&
            Holds(chosen, editor->editedObject))
            refused = true;
    // The loop passes over this editor, so its own object is tested here. After going up the path,
    // the chosen object can be the edited one or one around it.
    if (!refused && Holds(chosen, editedObject))
        refused = true;
    // Last of the tests because it is the one that takes the object out of the container.
    if (!refused &&
        container->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, chosen)) != EV_SUBTRACT_OBJECT)
        refused = true;
    if (refused) {
        Beep();
        return -1;
    }
    // The object has left the container but still exists, so the cleanup can look at both.
    if (constraintCleanup)
        constraintCleanup(container, chosen);
    container->Query(Q_FLAGS_CHANGED, nullptr, 0);
    // Must come before the delete, while the pointer the editors receive still leads to an object.
    TellOpenEditors(I_OBJECT_GONE, chosen);
    delete chosen;
    // Needs no `gone` argument: the object is already out of the container's lists.
    FillSubobjects();
    MarkSubobjectsChanged();
    return OPT_SUBOBJECT_DELETE;
}

// Swaps the chosen object with its neighbour in the same list, so a support object never becomes a
// client or the reverse. At the end of the list there is no neighbour, and the move is refused
// with a beep.
EVENT_TYPE DGN_OBJECT_EDITOR::MoveSubobject(bool up) {
    auto* container = currentContainer ? dynamic_cast<UIW_WINDOW*>(currentContainer) : nullptr;
    UI_WINDOW_OBJECT* chosen = ChosenSubobject();
    UI_LIST* list = container && chosen ? ListHolding(container, chosen) : nullptr;
    auto* neighbour =
        list ? static_cast<UI_WINDOW_OBJECT*>(up ? chosen->Previous() : chosen->Next()) : nullptr;
    // Decorations neither move nor are passed by another object.
    if (!neighbour || chosen->objectNumber >= FIRST_DECORATION_NUMBER ||
        neighbour->objectNumber >= FIRST_DECORATION_NUMBER) {
        Beep();
        return -1;
    }
    // In A B C, moving B up leaves A C and inserts before A: B A C. Moving it down inserts before
    // what follows C, which is null at the end of the list. The neighbour was read above, before
    // the removal changes the links.
    list->Remove(chosen);
    list->InsertBefore(up ? neighbour : neighbour->Next(), chosen);
    container->HandleEvent(UI_EVENT(EV_REDISPLAY));
    // This destroys the old entries, and the list's choice with them, so the new entry has to be
    // looked up by its object.
    FillSubobjects();
    // The moved object stays the chosen one.
    if (UIW_WINDOW* objects = Named(PageWindow(PAGE::SUBOBJECT), LIST_OBJECTS))
        for (UI_WINDOW_OBJECT* entry = objects->First(); entry;
             entry = static_cast<UI_WINDOW_OBJECT*>(entry->Next()))
            if (ListedObject(entry) == chosen)
                objects->SetCurrent(entry);
    MarkSubobjectsChanged();
    return up ? OPT_SUBOBJECT_UP : OPT_SUBOBJECT_DOWN;
}

EVENT_TYPE DGN_OBJECT_EDITOR::EditSubobject(const UI_WINDOW_OBJECT* entry) {
    // Resolved before the refill below, which destroys the entries; `entry` must not be used after
    // it.
    UI_WINDOW_OBJECT* chosen = entry ? ListedObject(entry) : ChosenSubobject();
    if (!chosen) {
        Beep();
        return -1;
    }
    // What the class page holds goes to the object first: the list then shows it.
    ShowPage(PAGE::CLASS);
    // The list is refilled only when WriteBack reports true.
    if (WriteBack())
        FillSubobjects();
    // The new editor gets the default child class of the chosen object's own class, or 0 when no
    // defaultChildOf function is set.
    new DGN_OBJECT_EDITOR(
        chosen, chosen->TypeName(),
        {defaultChildOf ? defaultChildOf(chosen->classNumber) : std::int16_t{0}, nullptr});
    return OPT_SUBOBJECT_EDIT;
}

// Serves going up as well as down: the entry's object becomes the container shown. An entry that
// is not in directoryEntries_ is refused with a beep.
EVENT_TYPE DGN_OBJECT_EDITOR::ChooseContainer(const UI_WINDOW_OBJECT* entry) {
    const auto found = directoryEntries_.find(entry);
    if (found == directoryEntries_.end()) {
        Beep();
        return -1;
    }
    ShowPage(PAGE::SUBOBJECT);
    // Set before FillSubobjects, which builds the page from currentContainer and clears the map
    // that `found` points into.
    currentContainer = found->second;
    FillSubobjects();
    return OPT_SUBOBJECT_DOWN_TO;
}

bool DGN_OBJECT_EDITOR::HoldsObjects(const UI_WINDOW_OBJECT* object) {
    // A window that keeps objects of its own (not a decoration, not a combo box's list).
    const auto* window = dynamic_cast<const UIW_WINDOW*>(object);
    // Scroll bars and texts are ruled out too, even where they are windows by type.
    return window && object->objectNumber < FIRST_DECORATION_NUMBER && !object->IsA(ID_COMBO_BOX) &&
           !object->IsA(ID_SCROLL_BAR) && !object->IsA(ID_TEXT);
}
