// DGN_OBJECT_EDITOR: the property window of one object of an edited window. A notebook of
// pages from the window editor's resource file ("p_window"): the page of the object's class,
// the sub-objects of a container, the position, what holds the object in its window
// (geometry) and the advanced fields. The pages are filled from the object through the class's
// field table; OK writes back exactly the fields the user changed, then tells the object's
// root edit window (I_RECORD_EDIT) so that it records an undo step and marks the file changed.
//
// Several editors may be open at once; each is independent. The party that deletes an object
// tells every open editor first (TellOpenEditors with I_OBJECT_GONE), and an editor whose
// object is gone closes. Not here: opening editors from a selection (the edit window), the
// designer class table (the caller hands in what the editor needs of its row).
#pragma once

#include "designer/objects/field_table.hpp"
#include "designer/objects/geometry_slots.hpp"

#include "framework/window.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DGN_CONSTRAINT_LIST;
class UIW_NOTEBOOK;
class VSK_STORAGE_READ_ONLY;

// The window editor's resource file, which holds the editor's windows (opened on first use;
// a missing file ends the program as every designer file does).
inline constexpr const char* DGN_OBJECT_EDITOR_FILE = "p_window";
VSK_STORAGE_READ_ONLY* DGN_ObjectEditorFile();

// ---- the numbers other windows use with an editor
constexpr std::int16_t ID_OBJECT_EDITOR = 3202;
// Requests (Query) an editor answers.
constexpr int I_GET_GEOMETRY_PAGE = 7010; // the geometry page window of the editor, or null
constexpr int I_GET_EDITED_OBJECT = 7011; // the edited object
constexpr int I_OBJECT_CHANGED = 7013;    // data: an object that changed; its list entries follow
constexpr int I_OBJECT_GONE = 7014;       // data: an object about to be deleted
// Events an editor handles (its buttons send them).
constexpr EVENT_TYPE OPT_EDITOR_OK = 6000;
constexpr EVENT_TYPE OPT_EDITOR_CLOSE = 6001;
constexpr EVENT_TYPE OPT_EDITOR_HELP = 6002;
// The add choice's current entry becomes its choice (as Enter in its list).
constexpr EVENT_TYPE OPT_SUBOBJECT_CHOOSE_CLASS = 6010;
constexpr EVENT_TYPE OPT_SUBOBJECT_ADD = 6011;
constexpr EVENT_TYPE OPT_SUBOBJECT_DELETE = 6012;
constexpr EVENT_TYPE OPT_SUBOBJECT_UP = 6013;
constexpr EVENT_TYPE OPT_SUBOBJECT_DOWN = 6014;
constexpr EVENT_TYPE OPT_SUBOBJECT_EDIT = 7012; // data: the entry of the object, or null
// The sub-object page's path entries (data: the entry): an ancestor, a child that holds
// objects, the container shown.
constexpr EVENT_TYPE OPT_SUBOBJECT_UP_TO = 7000;
constexpr EVENT_TYPE OPT_SUBOBJECT_DOWN_TO = 7001;
constexpr EVENT_TYPE OPT_SUBOBJECT_SHOWN = 7002;

// What the caller knows of the object's row in the designer class table.
struct DGN_EDITOR_CLASS_ROW {
    // The class of the sub-objects a container adds by default; 0: no sub-object page.
    std::int16_t defaultChildClassID = 0;
    // The class name shown for the object (a derived class's own name); null: the class's.
    const char* className = nullptr;
};

class DGN_OBJECT_EDITOR : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_OBJECT_EDITOR"
    // The pages in notebook order; a page the object is not offered is absent.
    enum class PAGE { CLASS, SUBOBJECT, POSITION, GEOMETRY, ADVANCED };

    // Opens the editor of `editedObject` (of the class `className`, as the designer class
    // table names it: for a derived object its built-in class) and adds it to the window
    // manager, a cell lower for every editor open.
    DGN_OBJECT_EDITOR(UI_WINDOW_OBJECT* editedObject, const char* className,
                      const DGN_EDITOR_CLASS_ROW& row = {});
    ~DGN_OBJECT_EDITOR() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what other windows ask
    // Every open editor, the first opened first.
    static const std::vector<DGN_OBJECT_EDITOR*>& OpenEditors();
    // Query(request, object) of every open editor: I_OBJECT_CHANGED after a change,
    // I_OBJECT_GONE before `object` is deleted (editors of it or of an object inside it close).
    static void TellOpenEditors(int request, UI_WINDOW_OBJECT* object);
    UI_WINDOW_OBJECT* EditedObject() const { return editedObject; }

    // ---- writing back
    // Writes every page back as OK does, without closing: true when the object changed. A
    // field whose new value is refused keeps its old value; the reasons are kept (Refusals)
    // and reported, and the editor stays open on OK.
    bool WriteBack();
    const std::vector<std::string>& Refusals() const { return refusals_; }

    // ---- pages
    // The window of `page`, or null when the object is not offered it.
    UIW_WINDOW* PageWindow(PAGE page) const;
    // Shows `page` in the notebook.
    void ShowPage(PAGE page);
    UIW_NOTEBOOK* Notebook() const { return notebook_; }
    // A geometry manager's constraint list (on its class page), or null.
    DGN_CONSTRAINT_LIST* ConstraintList() const { return constraintList_; }

    // Called when a sub-object is deleted, before it goes: takes the constraints that place it
    // out of `container`'s geometry manager and measures attachments to it from the window
    // (the window layer installs its cleanup here; without one the constraints stay and find
    // no target).
    static void (*constraintCleanup)(UIW_WINDOW* container, UI_WINDOW_OBJECT* removed);

    // The class of the sub-objects a container of class `classNumber` adds by default, 0 for
    // none: the sub-object page offers it for the container shown, and an editor opened from
    // the page gets it. The window layer installs its designer class table here; without it
    // only the edited object's own default (the caller's row) is known.
    static std::int16_t (*defaultChildOf)(std::int16_t classNumber);

    // Field 233 of the advanced page, the derived class of an object in a window: the window
    // editor, which keeps the derived classes, installs it; without it the field is not
    // offered.
    struct DERIVED_CLASS_FIELD {
        // What the field shows for the object (`none` when its class is not derived).
        std::string (*text)(const UI_WINDOW_OBJECT& object, const std::string& none) = nullptr;
        // Why `text` cannot be taken, or empty; asked before anything changes.
        std::string (*refusal)(const UI_WINDOW_OBJECT& object, const std::string& text,
                               const std::string& none) = nullptr;
        // Gives the object the class `text` names: true when its class number changed.
        bool (*assign)(UI_WINDOW_OBJECT& object, const std::string& text,
                       const std::string& none) = nullptr;
    };
    static DERIVED_CLASS_FIELD derivedClassField;

    // Messages of the editor's table ("OBJEDIT_MESSAGES" of the window editor's file).
    static constexpr int MSG_SUPPORT_HEADING = 1;
    static constexpr int MSG_CLIENT_HEADING = 2;
    static constexpr int MSG_REFUSED_TITLE = 3;
    static constexpr int MSG_NO_HELP_CONTEXT_NAMED = 4;
    static constexpr int MSG_NO_NUMBER = 5;
    static constexpr int MSG_NOT_AN_IDENTIFIER = 6;
    static constexpr int MSG_FIELD_REFUSED = 7;
    static constexpr int MSG_INVALID_POSITION = 8;
    static constexpr int MSG_NO_HELP_CONTEXT = 9;
    static constexpr int MSG_NOT_DERIVED = 10;
    // The text of message `number` ("" when the table has none).
    static const char* MessageOf(int number);

    // ---- members
    UI_WINDOW_OBJECT* editedObject = nullptr;
    UI_WINDOW_OBJECT* currentContainer = nullptr;
    std::int16_t defaultChildClassID = 0;
    std::uint32_t optionMask = 0;
    std::uint16_t advancedMask = 0;

private:
    // ---- pages (object_editor.cpp)
    bool IsEditGroup() const;
    void SetTitleText(const std::string& title);
    // Adds the editor to the window manager.
    void ShowOnScreen();
    UIW_WINDOW* LoadPage(const char* name);
    void AddPage(PAGE page, UIW_WINDOW* window, bool selectable);
    void BuildPages();
    UIW_WINDOW* PageOf(EDITOR_PAGE page) const;
    // The offered fields of the class, with their controls on the pages.
    std::vector<std::pair<const EDITOR_FIELD*, UI_WINDOW_OBJECT*>> OfferedControls() const;
    void FillFields();
    void FillPosition();
    void FillHelpChoices(UI_WINDOW_OBJECT* control, std::int16_t shownTopic);
    // ---- writing back (object_editor.cpp)
    EDITOR_VALUES ReadFields();
    bool StorePosition();
    void FillDerivedClass();
    bool StoreDerivedClass();
    void Rebuild(bool geometryChanged, bool hadSupportOrFrame);
    bool ApplyGroupAlignment();
    void ReportRefusals();
    void Close();
    // True when `inner` is `outer` or lies inside it.
    static bool Holds(const UI_WINDOW_OBJECT* outer, const UI_WINDOW_OBJECT* inner);
    // ---- the sub-object page (subobject_page.cpp)
    // Lists the path to currentContainer and its objects, leaving out `gone` (being deleted).
    void FillSubobjects(const UI_WINDOW_OBJECT* gone = nullptr);
    std::int16_t ChosenAddClass() const;
    EVENT_TYPE ChooseAddClass();
    // The class of the palette button a drop brings (the window manager's drag object, else
    // the event's object: palette buttons are named after their classes), 0 for none.
    static std::int16_t DroppedClass(const UI_EVENT& event);
    // Makes the sub-object list a drop target; what is dragged over or dropped on it comes up
    // to the editor.
    void AcceptPaletteDrops();
    // What `container` adds by default: the caller's row for the edited object, else what
    // defaultChildOf knows.
    std::int16_t DefaultChildOf(const UI_WINDOW_OBJECT* container) const;
    UI_WINDOW_OBJECT* ChosenSubobject() const;
    EVENT_TYPE AddSubobject(std::int16_t childClass);
    EVENT_TYPE DeleteSubobject();
    EVENT_TYPE MoveSubobject(bool up);
    // Opens an editor of the object of `entry` (null: the chosen one).
    EVENT_TYPE EditSubobject(const UI_WINDOW_OBJECT* entry);
    // Shows the objects of the path entry's object.
    EVENT_TYPE ChooseContainer(const UI_WINDOW_OBJECT* entry);
    // The object a list entry stands for, or null.
    UI_WINDOW_OBJECT* ListedObject(const UI_WINDOW_OBJECT* entry) const;
    static bool HoldsObjects(const UI_WINDOW_OBJECT* object);
    void MarkSubobjectsChanged();

    const EDITOR_CLASS* editorClass_ = nullptr;
    std::string className_;
    UIW_NOTEBOOK* notebook_ = nullptr;
    DGN_CONSTRAINT_LIST* constraintList_ = nullptr;
    std::map<PAGE, UIW_WINDOW*> pages_;
    EDITOR_VALUES loaded_;
    // The position page's numbers as shown, by field, and the unit chosen when filled.
    std::map<int, long> shownPosition_;
    int shownUnit_ = 0;
    // What field 233 showed when filled.
    std::string shownDerivedClass_;
    // The help contexts of the open file: name to number.
    std::map<std::string, long> helpNumbers_;
    // The objects the sub-object list shows, in the order of their entries, and the objects
    // of the path's entries.
    std::vector<UI_WINDOW_OBJECT*> listed_;
    std::map<const UI_WINDOW_OBJECT*, UI_WINDOW_OBJECT*> directoryEntries_;
    std::vector<std::string> refusals_;
    bool closing_ = false;
};
