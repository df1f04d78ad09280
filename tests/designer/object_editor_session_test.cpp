// The object editor in the headless designer, on windows made in the test: what OK writes
// back (only what was changed, checked on the window's stored record through the text form),
// the position page's units, the geometry page, the sub-object page's refusals and an editor
// whose object goes away.
#include "designer_session.hpp"

#include "designer/objects/constraint_list.hpp"
#include "designer/objects/editor_fields.hpp"
#include "designer/objects/geometry_page.hpp"
#include "designer/objects/object_editor.hpp"
#include "designer/window/designer_tables.hpp"

#include "controls/controls.hpp"
#include "framework/window_manager.hpp"
#include "tests/controls/record_checks.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr std::uint16_t BUTTON_NUMBER = 1;
constexpr std::uint16_t FIELD_NUMBER = 2;

// The fixture builds one small window and keeps it out of the window manager: the test owns it,
// and the editors opened on it are separate windows that the manager holds. Tests change a control
// on an editor's page, call WriteBack, and then look at the object or at the window's stored form.
class ObjectEditorSession : public testing::Test {
protected:
    void SetUp() override {
        session.Start();
        window = std::make_unique<UIW_WINDOW>(0, 0, 50, 12);
        // The border and the title go to the window's support list, not among its clients. The
        // button and the field are therefore the two clients that First, Last and Count report in
        // the sub-object tests.
        window->AddObject(new UIW_BORDER);
        window->AddObject(new UIW_TITLE("Edited"));
        // The no-toggle flag and the value 7 are chosen to be seen again on the class page, as
        // option 29 and field 4.
        button = new UIW_BUTTON(2, 1, 10, "Button", BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, 7);
        button->objectNumber = BUTTON_NUMBER;
        button->StringID("BUTTON");
        field = new UIW_STRING(2, 3, 20, "Text", 20);
        field->objectNumber = FIELD_NUMBER;
        field->StringID("FIELD");
        window->AddObject(button);
        window->AddObject(field);
        // The window's number differs from those of the button and the field, so a number finds
        // one object.
        window->objectNumber = 3;
    }
    void TearDown() override {
        // The hook is static and would otherwise carry over from the test that sets it into the
        // tests that follow.
        DGN_OBJECT_EDITOR::defaultChildOf = nullptr;
        // The editors are the window manager's; they go before the edited window.
        for (DGN_OBJECT_EDITOR* editor : std::vector(DGN_OBJECT_EDITOR::OpenEditors())) {
            // The loop runs over a copy of the list of open editors, because that list may change
            // as editors go. Each editor is taken out of the manager before it is deleted, so that
            // the manager is not left holding a pointer to it.
            session.Windows().SubtractObject(editor);
            delete editor;
        }
    }

    // The window's record as the text form reads it.
    nlohmann::json Form() {
        // The window is stored to bytes and decoded to JSON, so two forms can be compared whole. A
        // change anywhere in the record then fails a test, not just one in the property the test
        // is about.
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        Bytes bytes;
        // The decoder is given these four 32-bit values first and the window's record after them.
        bytes.I32(1).I32(10).I32(1).I32(10);
        const std::vector<std::uint8_t> record = RecordBytes(window.get(), table.data());
        bytes.data.insert(bytes.data.end(), record.begin(), record.end());
        nlohmann::json form;
        EXPECT_TRUE(vesk::textform::DecodeWindow(bytes.data, &form));
        return form;
    }
    // The form of the client numbered `number`.
    static nlohmann::json& Client(nlohmann::json& form, std::uint16_t number) {
        // The result is a reference into the caller's form, so a test can alter the expected form
        // through it as well as read it. An object stored without a number counts as 0.
        for (nlohmann::json& object : form["window"]["objects"])
            if (object.value("objectNumber", 0) == number)
                return object;
        // When no client has the number, the reference still has to point at something that
        // outlives the call. This null value does, and a comparison with a real property then
        // fails.
        static nlohmann::json none;
        return none;
    }

    // The editor is not returned as an owner: it stays among the open editors until OK closes it,
    // the test deletes it, or TearDown does. The row gives the class offered for new sub-objects
    // and, where it is not null, the name of the class page.
    DGN_OBJECT_EDITOR* Open(UI_WINDOW_OBJECT* object, const DGN_EDITOR_CLASS_ROW& row = {}) {
        auto* editor = new DGN_OBJECT_EDITOR(object, object->TypeName(), row);
        session.Settle();
        return editor;
    }
    // Control numbers belong to a page, so page and number are needed together: 17 is the cell
    // option on the position page but the restricted-entry box on the advanced page.
    static UI_WINDOW_OBJECT* Field(DGN_OBJECT_EDITOR* editor, DGN_OBJECT_EDITOR::PAGE page,
                                   int number) {
        UI_WINDOW_OBJECT* control = PageField(editor->PageWindow(page), number);
        EXPECT_NE(control, nullptr) << number;
        return control;
    }

    // Members are destroyed in reverse order, so the edited window goes first while the session is
    // still there.
    DesignerSession session;
    std::unique_ptr<UIW_WINDOW> window;
    // Both point at children of the window and are good only while the window keeps them.
    UIW_BUTTON* button = nullptr;
    UIW_STRING* field = nullptr;
};

using PAGE = DGN_OBJECT_EDITOR::PAGE;

// A point of the host window of `object` (top left origin) as a script names it.
std::string At(host::WindowSystem& system, UI_WINDOW_OBJECT* object, int x, int y) {
    // The host counts y from the bottom and scripts count from the top, so y is turned over twice,
    // once in the object and once on the screen. In an object 20 pixels high, y = 10 becomes 9; if
    // that maps to 409 on a screen 600 high, the script gets 190.
    const host::Size size = system.QuerySize(object->systemHandle);
    const host::Point point =
        system.MapPoint(object->systemHandle, host::DESKTOP, {x, size.height - 1 - y});
    return std::to_string(point.x) + " " + std::to_string(system.ScreenSize().height - 1 - point.y);
}

// The point is fixed when the script text is put together, so the control must already have its
// host window and stand where it will be clicked.
std::string Middle(host::WindowSystem& system, UI_WINDOW_OBJECT* object) {
    const host::Size size = system.QuerySize(object->systemHandle);
    return At(system, object, size.width / 2, size.height / 2);
}

TEST_F(ObjectEditorSession, OpensWithTheObjectsPagesFilled) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    EXPECT_EQ(editor->classNumber, ID_OBJECT_EDITOR);
    // The edited object can also be had through the general query, without knowing the editor's
    // type.
    EXPECT_EQ(editor->Query(I_GET_EDITED_OBJECT, nullptr, 0), button);
    for (PAGE page : {PAGE::CLASS, PAGE::POSITION, PAGE::GEOMETRY, PAGE::ADVANCED})
        EXPECT_NE(editor->PageWindow(page), nullptr);
    // A button holds no other objects, so its editor has no sub-object page.
    EXPECT_EQ(editor->PageWindow(PAGE::SUBOBJECT), nullptr);
    EXPECT_EQ(ControlText(Field(editor, PAGE::CLASS, 2)), "Button");
    EXPECT_EQ(ControlNumber(Field(editor, PAGE::CLASS, 4)), 7);
    EXPECT_EQ(ControlText(Field(editor, PAGE::CLASS, 9)), "BUTTON");
    // No toggle: 29 (the flag's check) is selected and 30 (none of it) is not.
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::CLASS, 29)));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::CLASS, 30)));
    EXPECT_EQ(ControlNumber(Field(editor, PAGE::ADVANCED, 2)), BUTTON_NUMBER);
    // The button is stored in cells: the cell option is chosen, with its place.
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::POSITION, 17)));
    // Fields 18 and 20 are the column and the width in cells, the 2 and 10 the button was made
    // with.
    EXPECT_EQ(ControlNumber(Field(editor, PAGE::POSITION, 18)), 2);
    EXPECT_EQ(ControlNumber(Field(editor, PAGE::POSITION, 20)), 10);
}

TEST_F(ObjectEditorSession, OkOnAnUntouchedEditorChangesNothing) {
    const nlohmann::json before = Form();
    DGN_OBJECT_EDITOR* editor = Open(button);
    // False alone does not tell an untouched editor from a refused one, as both write nothing. The
    // empty list of refusals makes the difference.
    EXPECT_FALSE(editor->WriteBack());
    EXPECT_TRUE(editor->Refusals().empty());
    EXPECT_EQ(Form(), before);
}

TEST_F(ObjectEditorSession, ChangingTheTextChangesOnlyTheText) {
    // The expected form is taken before the edit and changed in one property, so comparing it
    // whole also proves that the rest of the record stayed as it was.
    nlohmann::json expected = Form();
    // The text as a button keeps it (its hot-key mark as the library writes it).
    const UIW_BUTTON reference(0, 0, 10, "&OK");
    Client(expected, BUTTON_NUMBER)["text"] = reference.Text();
    DGN_OBJECT_EDITOR* editor = Open(button);
    SetControlText(Field(editor, PAGE::CLASS, 2), "&OK");
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_EQ(Form(), expected);
    // A write that changes something also marks the open file as modified.
    EXPECT_EQ(_fileModified, 1);
}

TEST_F(ObjectEditorSession, SwitchingToPixelsConvertsTheRegion) {
    DGN_OBJECT_EDITOR* editor = Open(field);
    // Fields 8 to 11 already show the region in pixels while the cell option is still chosen. They
    // are read before the switch and then serve as the expected region.
    const long left = *ControlNumber(Field(editor, PAGE::POSITION, 8));
    const long top = *ControlNumber(Field(editor, PAGE::POSITION, 9));
    const long width = *ControlNumber(Field(editor, PAGE::POSITION, 10));
    const long height = *ControlNumber(Field(editor, PAGE::POSITION, 11));
    const UI_DISPLAY_METRICS& metrics = *UI_WINDOW_OBJECT::screenDisplay;
    // Cell 2, 3 of a 20-cell field, the field spacing given back.
    EXPECT_EQ(left, 2 * metrics.cellWidth);
    EXPECT_EQ(top, 3 * metrics.cellHeight);
    EXPECT_EQ(width, 20 * metrics.cellWidth);
    EXPECT_EQ(height, metrics.cellHeight);
    // The two options are set by hand, the old one off and the new one on, since exactly one unit
    // may be chosen when the page is written back.
    SetControlSelected(Field(editor, PAGE::POSITION, 17), false);
    SetControlSelected(Field(editor, PAGE::POSITION, 7), true);
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_TRUE(field->flags & OF_PIXEL);
    nlohmann::json form = Form();
    // The editor shows a width and a height, but the record stores the last pixel, hence the - 1.
    // With cells of 8 x 20 the field would be stored as {16, 60, 175, 79}.
    EXPECT_EQ(Client(form, FIELD_NUMBER)["region"],
              nlohmann::json({left, top, left + width - 1, top + height - 1}));
}

// Chooses a page's option as a click does: the button's selection runs its user function.
void Click(UI_WINDOW_OBJECT* option) {
    // The cast is unchecked, so this may be used only on options that are buttons.
    static_cast<UIW_BUTTON*>(option)->Select(UI_EVENT(EV_SELECT));
}

TEST_F(ObjectEditorSession, ChoosingAUnitMakesOnlyItsNumbersEditable) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    Click(Field(editor, PAGE::POSITION, 7));
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::POSITION, 7)));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::POSITION, 17)));
    // Fields 8 to 11 go with option 7 and must be editable; 13 to 16 and 18 to 21 must not be. 12
    // and 17 are passed over: 17, for one, is itself a unit option and not a number.
    for (int number = 8; number <= 21; ++number) {
        if (number == 12 || number == 17)
            continue;
        const bool editable = !(Field(editor, PAGE::POSITION, number)->flags & OF_NON_SELECTABLE);
        EXPECT_EQ(editable, number <= 11) << number;
    }
}

TEST_F(ObjectEditorSession, ChoosingOneOfARowOfOptionsClearsTheOthers) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    // Option 23 has to be chosen at the start, or finding it cleared after the click would prove
    // nothing.
    ASSERT_TRUE(ControlSelected(Field(editor, PAGE::POSITION, 23)));
    Click(Field(editor, PAGE::POSITION, 24));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::POSITION, 23)));
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::POSITION, 24)));
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_TRUE(button->flags & OF_FRAMED);
}

TEST_F(ObjectEditorSession, ASideButtonShowsItsSide) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    auto* page = static_cast<DGN_GEOMETRY_MANAGER*>(editor->PageWindow(PAGE::GEOMETRY));
    // The page opens on the left side, so the click on the bottom one below is a real change.
    EXPECT_EQ(page->ShownSide(), SLOT_LEFT);
    // The button of a side is numbered SIDE_FIRST plus that side's slot.
    Click(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::SIDE_FIRST + SLOT_BOTTOM));
    EXPECT_EQ(page->ShownSide(), SLOT_BOTTOM);
    EXPECT_TRUE(ControlSelected(
        Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::SIDE_FIRST + SLOT_BOTTOM)));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::SIDE_FIRST)));
}

TEST_F(ObjectEditorSession, AWidthOfNoCellsIsRefusedAndChangesNothing) {
    const nlohmann::json before = Form();
    DGN_OBJECT_EDITOR* editor = Open(field);
    // Field 20 is the width in cells. A refused value leaves the whole form as it was, and the
    // refusal is listed for the person.
    SetControlNumber(Field(editor, PAGE::POSITION, 20), 0);
    EXPECT_FALSE(editor->WriteBack());
    EXPECT_FALSE(editor->Refusals().empty());
    EXPECT_EQ(Form(), before);
}

TEST_F(ObjectEditorSession, APositionBeyondWhatARegionHoldsIsCutToIt) {
    DGN_OBJECT_EDITOR* editor = Open(field);
    // Column 32760 with a width of 20 would end at 32760 + 20 - 1 = 32779, past the largest signed
    // 16-bit value. This is cut and not refused, so WriteBack reports a change.
    SetControlNumber(Field(editor, PAGE::POSITION, 18), 32760);
    SetControlNumber(Field(editor, PAGE::POSITION, 20), 20);
    EXPECT_TRUE(editor->WriteBack());
    nlohmann::json form = Form();
    // A stored coordinate is 16 bits: the field ends at 32767 instead of wrapping round.
    EXPECT_EQ(Client(form, FIELD_NUMBER)["region"], nlohmann::json({32760, 3, 32767, 3}));
}

TEST_F(ObjectEditorSession, ObjectNumbersInUseOrFixedAreRefused) {
    // The first number is the field's, already taken in this window; the other two are refused
    // although no object here has them. Each round opens one more editor on the button, and
    // TearDown removes them together.
    for (long number : {long{FIELD_NUMBER}, 0xFF00L, 0xFFF7L}) {
        SCOPED_TRACE(number);
        DGN_OBJECT_EDITOR* editor = Open(button);
        SetControlNumber(Field(editor, PAGE::ADVANCED, 2), number);
        // The result is not checked here: what counts is that the refusal is listed and the button
        // keeps its number.
        editor->WriteBack();
        EXPECT_FALSE(editor->Refusals().empty());
        EXPECT_EQ(button->objectNumber, BUTTON_NUMBER);
    }
}

TEST_F(ObjectEditorSession, TheHelpContextIsChosenByName) {
    // The open file holds two help contexts.
    std::uint16_t storageID = ID_STORAGE_SERVICE;
    auto* storageService =
        static_cast<UI_WINDOW_OBJECT*>(session.manager->Query(I_GET_SERVICE_BY_ID, &storageID, 0));
    auto* file = static_cast<VSK_STORAGE*>(storageService->Query(I_GET_STORAGE, nullptr, 0));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->MakeDirectory("~UI_HELP"), 0);
    for (const auto& [name, number] : {std::pair{"MAIN_HELP", 5}, std::pair{"OTHER_HELP", 6}}) {
        const std::string path = std::string("~UI_HELP~") + name;
        // The number given to the stored object is what an object keeps as its help topic; the
        // name is what the editor shows. The handle closes at the end of each round, before the
        // editor looks the names up.
        VSK_STORAGE_OBJECT help(file, path.c_str(), static_cast<std::uint16_t>(number),
                                STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(help.error, 0);
    }
    // The topic is set before the editor opens, because the field is filled when the page is made.
    button->helpTopic = 5;
    DGN_OBJECT_EDITOR* editor = Open(button);
    UI_WINDOW_OBJECT* help = Field(editor, PAGE::CLASS, 11);
    EXPECT_EQ(ControlText(help), "MAIN_HELP");
    SetControlText(help, "OTHER_HELP");
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_EQ(button->helpTopic, 6);
    // A name the file has no context of is refused; the number stays.
    SetControlText(help, "NO_SUCH_HELP");
    // The earlier write in this same editor has already put 6 in the button. The refusal must keep
    // that 6, not go back to the 5 the editor opened with.
    EXPECT_FALSE(editor->WriteBack());
    EXPECT_FALSE(editor->Refusals().empty());
    EXPECT_EQ(button->helpTopic, 6);
    // No help context.
    SetControlText(help, DGN_OBJECT_EDITOR::MessageOf(DGN_OBJECT_EDITOR::MSG_NO_HELP_CONTEXT));
    EXPECT_TRUE(editor->WriteBack());
    // The text for no help context is compared as the editor words it, and it is stored as topic
    // 0.
    EXPECT_EQ(button->helpTopic, 0);
}

// A window editor's derived classes as the editor sees them: an object numbered 3500 is
// MY_BUTTON; "BAD NAME" is refused; any other name makes the object 3501.
struct DERIVED_CLASSES_IN_TEST {
    // The hooks are static, so they are set for the life of this object and cleared by its
    // destructor, even when a failed assertion leaves the test early.
    DERIVED_CLASSES_IN_TEST() {
        DGN_OBJECT_EDITOR::derivedClassField.text = [](const UI_WINDOW_OBJECT& object,
                                                       const std::string& none) {
            return object.classNumber == 3500 ? std::string("MY_BUTTON") : none;
        };
        // An empty string means the name is accepted; anything else is the reason for refusing it.
        DGN_OBJECT_EDITOR::derivedClassField.refusal =
            [](const UI_WINDOW_OBJECT&, const std::string& text, const std::string&) {
                return text == "BAD NAME" ? std::string("not a class name") : std::string();
            };
        // The result says whether the object changed, which is what WriteBack reports. The text
        // for no derived class brings back the plain button number.
        DGN_OBJECT_EDITOR::derivedClassField.assign =
            [](UI_WINDOW_OBJECT& object, const std::string& text, const std::string& none) {
                const std::int16_t before = object.classNumber;
                object.classNumber = text == none ? ID_BUTTON : 3501;
                return object.classNumber != before;
            };
    }
    ~DERIVED_CLASSES_IN_TEST() { DGN_OBJECT_EDITOR::derivedClassField = {}; }
};

TEST_F(ObjectEditorSession, TheDerivedClassFieldGoesToTheWindowEditorsClasses) {
    {
        DGN_OBJECT_EDITOR* editor = Open(button);
        // With no hooks set, the field cannot be selected and so offers nothing to edit.
        EXPECT_TRUE(Field(editor, PAGE::ADVANCED, 233)->flags & OF_NON_SELECTABLE);
    }
    DERIVED_CLASSES_IN_TEST derived;
    // The class number is changed before the second editor opens, so that its page is filled with
    // the derived name.
    button->classNumber = 3500;
    DGN_OBJECT_EDITOR* editor = Open(button);
    UI_WINDOW_OBJECT* derivedField = Field(editor, PAGE::ADVANCED, 233);
    EXPECT_FALSE(derivedField->flags & OF_NON_SELECTABLE);
    EXPECT_EQ(ControlText(derivedField), "MY_BUTTON");
    // Untouched, nothing is assigned.
    EXPECT_FALSE(editor->WriteBack());
    // Had the untouched name been assigned, the button would now be 3501, because the test's hook
    // gives that number to any name but the one for no class.
    EXPECT_EQ(button->classNumber, 3500);
    SetControlText(derivedField, "BAD NAME");
    EXPECT_FALSE(editor->WriteBack());
    EXPECT_FALSE(editor->Refusals().empty());
    // A refused name never reaches the assign hook, so the number is still the old one.
    EXPECT_EQ(button->classNumber, 3500);
    SetControlText(derivedField, "OTHER_BUTTON");
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_EQ(button->classNumber, 3501);
}

TEST_F(ObjectEditorSession, TheAdvancedPageShowsWhetherEntryIsRestricted) {
    // 17: read only (flags 0x0010), non-selectable or never current (advanced flag 0x0002).
    const struct {
        const char* label;
        std::uint16_t flags, advancedFlags;
        bool restricted;
    } cases[] = {
        {"free", 0, 0, false},
        {"read only", 0x0010, 0, true},
        {"non-selectable", OF_NON_SELECTABLE, 0, true},
        {"never current", 0, 0x0002, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The flags are replaced outright, so nothing from SetUp or from the case before can
        // restrict the button.
        button->flags = c.flags;
        button->advancedFlags = c.advancedFlags;
        DGN_OBJECT_EDITOR* editor = Open(button);
        UI_WINDOW_OBJECT* restricted = Field(editor, PAGE::ADVANCED, 17);
        // A button's advanced flags hold 0x0002: the field is offered.
        EXPECT_FALSE(restricted->flags & OF_NON_SELECTABLE);
        EXPECT_EQ(ControlSelected(restricted), c.restricted);
        // It only shows: chosen or not, nothing is written back.
        SetControlSelected(restricted, !c.restricted);
        // The control is marked changed as if a person had clicked it. Without the mark, a write
        // that passes over unchanged controls would say nothing about this one.
        restricted->state |= ST_CHANGED;
        EXPECT_FALSE(editor->WriteBack());
        EXPECT_EQ(button->flags, c.flags);
        EXPECT_EQ(button->advancedFlags, c.advancedFlags);
        // The editor is removed within the round, so the next case opens a fresh one on the button
        // with its new flags.
        session.Windows().SubtractObject(editor);
        delete editor;
    }
    // A prompt's class offers neither 0x0010 nor advanced flag 0x0002.
    auto* prompt = new UIW_PROMPT(2, 8, "Prompt:");
    window->AddObject(prompt);
    EXPECT_TRUE(Field(Open(prompt), PAGE::ADVANCED, 17)->flags & OF_NON_SELECTABLE);
}

TEST_F(ObjectEditorSession, ANameThatIsNoIdentifierIsRefused) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    SetControlText(Field(editor, PAGE::CLASS, 9), "not a name");
    // The refusal is what is checked here, along with the button keeping the name it had.
    editor->WriteBack();
    EXPECT_FALSE(editor->Refusals().empty());
    EXPECT_STREQ(button->objectName, "BUTTON");
}

TEST_F(ObjectEditorSession, TheGeometryPageAttachesTheRightSide) {
    DGN_OBJECT_EDITOR* editor = Open(field);
    auto* page = static_cast<DGN_GEOMETRY_MANAGER*>(editor->PageWindow(PAGE::GEOMETRY));
    // The kind and value controls serve whichever side is shown, so the side has to be chosen
    // before they are set.
    page->ShowSide(SLOT_RIGHT);
    SetControlSelected(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::KIND_NONE), false);
    SetControlSelected(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::KIND_ATTACHMENT), true);
    SetControlNumber(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::VALUE), 1);
    EXPECT_TRUE(editor->WriteBack());
    // SetUp adds no geometry manager: the one found here was made by the write, together with its
    // first constraint.
    UI_GEOMETRY_MANAGER* manager = GeometryManagerOf(window.get());
    ASSERT_NE(manager, nullptr);
    auto* attachment = dynamic_cast<UI_ATTACHMENT*>(manager->First());
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->attachFlags, AT_RIGHT);
    EXPECT_EQ(attachment->offset, 1);
    EXPECT_EQ(attachment->targetNumber, FIELD_NUMBER);
    // Accepting the page again, untouched, keeps the constraint's bytes.
    const nlohmann::json attached = Form();
    // A second editor reads the constraint back from the window. That it finds nothing to write
    // shows that the page displays the constraint as it was stored.
    DGN_OBJECT_EDITOR* again = Open(field);
    EXPECT_FALSE(again->WriteBack());
    EXPECT_EQ(Form(), attached);
}

// The sub-object page's list of objects.
UIW_WINDOW* ObjectList(DGN_OBJECT_EDITOR* editor) {
    // The query gives an untyped pointer, so it is first cast to the common base; only from there
    // can the dynamic cast check that the object really is a window. An editor without a
    // sub-object page gives null.
    UIW_WINDOW* page = editor->PageWindow(PAGE::SUBOBJECT);
    return page ? dynamic_cast<UIW_WINDOW*>(static_cast<UI_WINDOW_OBJECT*>(
                      page->Query(Q_FIND_NAME, const_cast<char*>("LIST_OBJECTS"), 0)))
                : nullptr;
}

// Makes the entry showing `text` the list's current one.
bool ChooseEntry(UIW_WINDOW* list, const char* text) {
    // The first entry with this text is taken, and the list stays as it was if there is none. Its
    // entries must be buttons, as the cast to read the text is unchecked.
    for (UI_WINDOW_OBJECT* entry = list->First(); entry;
         entry = static_cast<UI_WINDOW_OBJECT*>(entry->Next()))
        if (std::string(static_cast<UIW_BUTTON*>(entry)->Text()) == text) {
            list->SetCurrent(entry);
            return true;
        }
    return false;
}

TEST_F(ObjectEditorSession, SubObjectsAreAddedMovedAndDeleted) {
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    UIW_WINDOW* list = ObjectList(editor);
    ASSERT_NE(list, nullptr);
    // The count starts from 0 here, so the 1 expected below comes from the add alone.
    _fileModified = 0;
    // Added by the window editor, of the class the page offers: a button, last of the clients.
    ASSERT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_ADD)), OPT_SUBOBJECT_ADD);
    // The new object goes after the field. If nothing had been added, the last client would still
    // be the field and the next assertion would stop the test.
    auto* added = static_cast<UI_WINDOW_OBJECT*>(window->Last());
    ASSERT_NE(added, field);
    EXPECT_EQ(added->classNumber, ID_BUTTON);
    EXPECT_EQ(_fileModified, 1);
    // Moved up, before the field; the last cannot move down. (Without an edit window the
    // new object has no name: its entry is the last.)
    list->SetCurrent(list->Last());
    // The commands act on the list's current entry, and the last one has nothing below it to
    // change places with.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN)), -1);
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_UP)), OPT_SUBOBJECT_UP);
    // The order is now button, new object, field. The move is made in the window at once, with no
    // WriteBack.
    EXPECT_EQ(field->Previous(), added);
    // Deleted: the window holds the button and the field again. The moved entry stays chosen.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DELETE)), OPT_SUBOBJECT_DELETE);
    // Delete needs no new choice of entry: had the current entry passed to another object in the
    // move, the button or the field would be missing here.
    EXPECT_EQ(window->First(), button);
    EXPECT_EQ(window->Last(), field);
    EXPECT_EQ(window->Count(), 2);
}

TEST_F(ObjectEditorSession, ThePathGoesDownIntoAGroupAndBackUp) {
    auto* group = new UIW_GROUP(2, 5, 20, 4, "Group");
    group->objectNumber = 4;
    group->StringID("GROUP");
    // The inner button has a name but no number, as the list entries are found by their text.
    auto* inside = new UIW_BUTTON(1, 1, 8, "Inside");
    inside->StringID("INSIDE");
    group->AddObject(inside);
    window->AddObject(group);
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    UIW_WINDOW* page = editor->PageWindow(PAGE::SUBOBJECT);
    // The path is a list of its own on the page, beside the list of objects, and runs from the
    // edited window down to the groups inside.
    auto* path = dynamic_cast<UIW_WINDOW*>(static_cast<UI_WINDOW_OBJECT*>(
        page->Query(Q_FIND_NAME, const_cast<char*>("LIST_DIRECTORIES"), 0)));
    ASSERT_NE(path, nullptr);
    // The window, then its group.
    ASSERT_EQ(path->Count(), 2);
    UI_WINDOW_OBJECT* down = path->Last();
    // The event carries the path entry itself, not the group the entry stands for; the editor
    // finds the container from it.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN_TO, 0, down)), OPT_SUBOBJECT_DOWN_TO);
    EXPECT_EQ(editor->currentContainer, group);
    EXPECT_TRUE(ChooseEntry(ObjectList(editor), "INSIDE"));
    // The window's entry, first of the path, goes back up.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_UP_TO, 0, path->First())),
              OPT_SUBOBJECT_DOWN_TO);
    EXPECT_EQ(editor->currentContainer, window.get());
    EXPECT_TRUE(ChooseEntry(ObjectList(editor), "GROUP"));
    // Something that is no entry of the path chooses nothing.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN_TO, 0, button)), -1);
}

TEST_F(ObjectEditorSession, TheAddChoiceFollowsTheContainerShown) {
    // A window adds strings by default, a group inside it buttons (the designer class table).
    DGN_OBJECT_EDITOR::defaultChildOf = [](std::int16_t classNumber) -> std::int16_t {
        // A class with no row in the table gives 0, that is, no default class.
        const DGN_CLASS_ENTRY* row = DGN_FindClass(classNumber);
        return row ? row->defaultChildClassID : 0;
    };
    auto* group = new UIW_GROUP(2, 5, 20, 4, "Group");
    group->objectNumber = 4;
    group->StringID("GROUP");
    window->AddObject(group);
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_STRING, nullptr});
    UIW_WINDOW* page = editor->PageWindow(PAGE::SUBOBJECT);
    const auto named = [&](const char* name) {
        return static_cast<UI_WINDOW_OBJECT*>(page->Query(Q_FIND_NAME, const_cast<char*>(name), 0));
    };
    UI_WINDOW_OBJECT* chooser = named("FIELD_ADD_OBJECT");
    auto* path = dynamic_cast<UIW_WINDOW*>(named("LIST_DIRECTORIES"));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(path, nullptr);
    // The first choice comes from the row given to the editor; after a step into the group, the
    // hook's answer for the group's class takes its place.
    EXPECT_EQ(ControlText(chooser), "UIW_STRING");
    editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN_TO, 0, path->Last()));
    ASSERT_EQ(editor->currentContainer, group);
    EXPECT_EQ(ControlText(chooser), "UIW_BUTTON");
    // What the group's editor, opened from the list, offers to add: the group's default too.
    editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_UP_TO, 0, path->First()));
    EXPECT_EQ(ControlText(chooser), "UIW_STRING");
    ASSERT_TRUE(ChooseEntry(ObjectList(editor), "GROUP"));
    editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_EDIT));
    session.Settle();
    // The newest editor is the last in the list, so this is the one the edit command has just
    // opened.
    DGN_OBJECT_EDITOR* groupEditor = DGN_OBJECT_EDITOR::OpenEditors().back();
    ASSERT_EQ(groupEditor->EditedObject(), group);
    // The group's editor was opened by the command and not by the test's own Open, so its default
    // class must have come from the hook.
    EXPECT_EQ(groupEditor->defaultChildClassID, ID_BUTTON);
}

TEST_F(ObjectEditorSession, APaletteClassDroppedOnTheEditorIsAddedAsASubObject) {
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    DGN_OBJECT_EDITOR* buttonEditor = Open(button);
    // Palette buttons are named after their classes.
    UIW_BUTTON stringTool(0, 0, 4, "");
    stringTool.StringID("UIW_STRING");
    UIW_BUTTON noClass(0, 0, 4, "");
    noClass.StringID("NO_SUCH_CLASS");
    for (const EVENT_TYPE drop : {EV_DROP_MOVE, EV_DROP_COPY, EV_DROP_DEFAULT}) {
        SCOPED_TRACE(drop);
        // Strings pile up from one round to the next, so the count is taken anew before each drop.
        const int before = window->Count();
        EXPECT_EQ(editor->HandleEvent(UI_EVENT(drop, 0, &stringTool)), OPT_SUBOBJECT_ADD);
        ASSERT_EQ(window->Count(), before + 1);
        EXPECT_EQ(static_cast<UI_WINDOW_OBJECT*>(window->Last())->classNumber, ID_STRING);
        // A name that is not a class is refused, and the count below shows that nothing was added
        // for it.
        EXPECT_EQ(editor->HandleEvent(UI_EVENT(drop, 0, &noClass)), -1);
        // A button holds no sub-objects: its editor adds nothing.
        buttonEditor->HandleEvent(UI_EVENT(drop, 0, &stringTool));
        // One drop out of three in this round has added an object: the known class on the window's
        // editor.
        EXPECT_EQ(window->Count(), before + 1);
        EXPECT_EQ(button->parentObject, window.get());
    }
}

TEST_F(ObjectEditorSession, ThePaletteDragsOverAndDropsOnTheSubObjectList) {
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    UIW_WINDOW* list = ObjectList(editor);
    ASSERT_NE(list, nullptr);
    // A palette button, named after its class, dragged as the window manager drags it.
    UIW_BUTTON tool(0, 0, 4, "");
    tool.StringID("UIW_STRING");
    // The tool is marked as one that can be dragged before its drag information is made.
    tool.advancedFlags |= AF_DRAG_MOVE;
    host::DragInfo drag;
    ASSERT_TRUE(MakeDragInformation(&tool, &drag));
    UI_WINDOW_MANAGER& manager = session.Windows();
    // No real drag is running, so the manager's dragged object is set by hand for the calls that
    // follow. It is cleared again after the drop, because the tool is a local of this test.
    manager.dragObject = &tool;
    EXPECT_TRUE(host::IsAccepted(DragOverObject(list, drag)));
    DropOnObject(list, drag, {4, 4});
    manager.dragObject = nullptr;
    EXPECT_EQ(static_cast<UI_WINDOW_OBJECT*>(window->Last())->classNumber, ID_STRING);
    // What names no class is refused while it is dragged over.
    UIW_BUTTON stranger(0, 0, 4, "");
    stranger.StringID("NO_SUCH_CLASS");
    stranger.advancedFlags |= AF_DRAG_MOVE;
    manager.dragObject = &stranger;
    // The drag information is still that of the first tool; only the manager's dragged object has
    // changed. The refusal therefore depends on that object's name.
    EXPECT_FALSE(host::IsAccepted(DragOverObject(list, drag)));
    manager.dragObject = nullptr;
}

TEST_F(ObjectEditorSession, TheAddChoicesCurrentEntryIsChosenAndAdded) {
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    // The chooser is cast to a combo box because the test needs the list inside it.
    auto* chooser = dynamic_cast<UIW_COMBO_BOX*>(static_cast<UI_WINDOW_OBJECT*>(
        editor->PageWindow(PAGE::SUBOBJECT)
            ->Query(Q_FIND_NAME, const_cast<char*>("FIELD_ADD_OBJECT"), 0)));
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(ControlText(chooser), "UIW_BUTTON");
    // The person moves through the list to the prompt; the choice is made by 6010.
    ASSERT_TRUE(ChooseEntry(&chooser->comboList, "UIW_PROMPT"));
    // Moving through the list changes its current entry and nothing more. This event turns that
    // entry into the choice the field shows, and the add then takes the class from it.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_CHOOSE_CLASS)),
              OPT_SUBOBJECT_CHOOSE_CLASS);
    EXPECT_EQ(ControlText(chooser), "UIW_PROMPT");
    ASSERT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_ADD)), OPT_SUBOBJECT_ADD);
    EXPECT_EQ(static_cast<UI_WINDOW_OBJECT*>(window->Last())->classNumber, ID_PROMPT);
}

TEST_F(ObjectEditorSession, AnObjectOpenInAnotherEditorIsNotDeleted) {
    // This editor stays open for the whole test. Deleting the field now would leave it working on
    // an object that no longer exists.
    Open(field);
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    UIW_WINDOW* list = ObjectList(editor);
    ASSERT_TRUE(ChooseEntry(list, "FIELD"));
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DELETE)), -1);
    EXPECT_EQ(window->Last(), field);
}

TEST_F(ObjectEditorSession, DeletingABorderIsRefused) {
    DGN_OBJECT_EDITOR* editor = Open(window.get(), {ID_BUTTON, nullptr});
    UIW_WINDOW* page = editor->PageWindow(PAGE::SUBOBJECT);
    ASSERT_NE(page, nullptr);
    auto* objects = dynamic_cast<UIW_WINDOW*>(static_cast<UI_WINDOW_OBJECT*>(
        page->Query(Q_FIND_NAME, const_cast<char*>("LIST_OBJECTS"), 0)));
    ASSERT_NE(objects, nullptr);
    // The first entry after the heading is the border.
    auto* border = static_cast<UI_WINDOW_OBJECT*>(window->supportList.First());
    ASSERT_EQ(border->classNumber, ID_BORDER);
    UI_WINDOW_OBJECT* entry = static_cast<UI_WINDOW_OBJECT*>(objects->First()->Next());
    // The entry's text is checked against the border's name first, so that the refusal below is
    // certain to be about the border and not about some other entry.
    ASSERT_STREQ(static_cast<UIW_BUTTON*>(entry)->Text(), border->objectName);
    objects->SetCurrent(entry);
    const int supportBefore = window->supportList.Count();
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DELETE)), -1);
    EXPECT_EQ(window->supportList.Count(), supportBefore);
}

TEST_F(ObjectEditorSession, AnEditorWhoseObjectIsGoneLetsGoOfIt) {
    DGN_OBJECT_EDITOR* buttonEditor = Open(button);
    DGN_OBJECT_EDITOR* fieldEditor = Open(field);
    // The button is not really destroyed: the test sends the notice that comes with it, and the
    // editor must drop its pointer on the notice alone.
    DGN_OBJECT_EDITOR::TellOpenEditors(I_OBJECT_GONE, button);
    EXPECT_EQ(buttonEditor->editedObject, nullptr);
    // An editor without an object can still be asked to write. It must change nothing and say so.
    EXPECT_FALSE(buttonEditor->WriteBack());
    EXPECT_EQ(fieldEditor->editedObject, field);
    // The window going takes every editor of its objects with it.
    DGN_OBJECT_EDITOR::TellOpenEditors(I_OBJECT_GONE, window.get());
    // The notice names the window and not the field, so the editor has to recognise that its
    // object lies inside what is going.
    EXPECT_EQ(fieldEditor->editedObject, nullptr);
}

TEST_F(ObjectEditorSession, ASecondEditorOpensBelowTheFirst) {
    DGN_OBJECT_EDITOR* first = Open(button);
    DGN_OBJECT_EDITOR* second = Open(field);
    // Both editors are made the same way, so the difference in position comes from the editor that
    // is already open.
    EXPECT_GT(second->actualRegion.top, first->actualRegion.top);
}

TEST_F(ObjectEditorSession, TheGeometryManagersPageReordersItsConstraints) {
    auto* manager = new UI_GEOMETRY_MANAGER;
    window->AddObject(manager);
    auto* first = new UI_ATTACHMENT(button, AT_LEFT, 1);
    auto* second = new UI_ATTACHMENT(field, AT_RIGHT, 1);
    // The order of these two calls is the order of the constraints in the manager, which is what
    // the test then turns round.
    manager->AddConstraint(first);
    manager->AddConstraint(second);
    DGN_OBJECT_EDITOR* editor = Open(manager);
    DGN_CONSTRAINT_LIST* list = editor->ConstraintList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Order().size(), 2u);
    // The first cannot move up.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_UP)), -1);
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN)), OPT_SUBOBJECT_DOWN);
    // With two constraints, one move down makes the current entry the last, so a second one is
    // refused.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(OPT_SUBOBJECT_DOWN)), -1);
    // The moves so far have changed only the page's own order. The manager keeps the old one until
    // WriteBack, unlike the sub-object list, whose moves take effect at once.
    EXPECT_EQ(manager->First(), first);
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_EQ(manager->First(), second);
    EXPECT_EQ(manager->First()->Next(), first);
}

TEST_F(ObjectEditorSession, TheConstraintListShowsEachKindsPicture) {
    auto* manager = new UI_GEOMETRY_MANAGER;
    window->AddObject(manager);
    // One constraint of each kind is added, in the order of the two tables below.
    manager->AddConstraint(new UI_ATTACHMENT(button, AT_LEFT, 1));
    manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(field, AT_TOP));
    manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(field, DM_WIDTH, 10, 0));
    DGN_OBJECT_EDITOR* editor = Open(manager);
    DGN_CONSTRAINT_LIST* list = editor->ConstraintList();
    ASSERT_NE(list, nullptr);
    const char* const pictures[] = {"attach_absolute", "attach_relative", "attach_dimension"};
    // An entry carries the name of the object its constraint is for, so the field appears twice.
    const char* const names[] = {"BUTTON", "FIELD", "FIELD"};
    int k = 0;
    for (UI_WINDOW_OBJECT* entry = list->First(); entry;
         entry = static_cast<UI_WINDOW_OBJECT*>(entry->Next()), ++k) {
        // This guards the two tables: a fourth entry stops the test before it reads past their
        // end.
        ASSERT_LT(k, 3);
        auto* item = static_cast<UIW_BUTTON*>(entry);
        EXPECT_STREQ(item->Text(), names[k]);
        EXPECT_STREQ(item->bitmapName, pictures[k]);
        // The picture was found in the editor's file.
        EXPECT_EQ(item->bitmapWidth, 10) << pictures[k];
    }
    // The loop would also pass on a list that is too short, so the number of entries is checked
    // after it.
    EXPECT_EQ(k, 3);
}

TEST_F(ObjectEditorSession, TheGroupPageAlignsTheMembersRightWhenLeftAndRightAreChosen) {
    // A group of two members at pixel regions relative to it.
    auto* group = new UIW_WINDOW(0, 0, 30, 6);
    // The group runs from 100 to 299 across, 200 pixels. Its members are 40 and 60 pixels wide, so
    // a common right edge needs a different left edge for each.
    group->storedRegion = {100, 50, 299, 129};
    auto* one = new UIW_BUTTON(0, 0, 5, "One");
    auto* two = new UIW_BUTTON(0, 0, 5, "Two");
    one->storedRegion = {10, 5, 49, 24};
    two->storedRegion = {30, 40, 89, 59};
    group->AddObject(one);
    group->AddObject(two);
    window->AddObject(group);
    // The row names the page of the group alignment in place of the class's own page.
    DGN_OBJECT_EDITOR* editor = Open(group, {0, "DGN_EDIT_GROUP"});
    EXPECT_EQ(editor->PageWindow(PAGE::POSITION), nullptr);
    // Both options clicked: choosing the second leaves the first chosen.
    host::WindowSystem& system = *session.application->hostSystem;
    // The wait between the clicks lets the first one be handled in full, so the second finds the
    // first option already chosen.
    session.Play("click " + Middle(system, Field(editor, PAGE::CLASS, 15)) + "\nwait-idle\nclick " +
                 Middle(system, Field(editor, PAGE::CLASS, 17)) + "\nwait-idle\n");
    session.application->RunEventLoop();
    session.Settle();
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::CLASS, 15)));
    EXPECT_TRUE(ControlSelected(Field(editor, PAGE::CLASS, 17)));
    EXPECT_TRUE(editor->WriteBack());
    // right = 299 - 100 - 2
    EXPECT_EQ(one->storedRegion, (UI_REGION{158, 5, 197, 24}));
    // Both right edges end at 197 and the widths stay: 197 - 39 = 158 for the first and 197 - 59 =
    // 138 for the second. Tops and bottoms are untouched. Had left decided, the two would share a
    // left edge instead.
    EXPECT_EQ(two->storedRegion, (UI_REGION{138, 40, 197, 59}));
}

// The Debian package's interpreter, which has PIL (python3-pil).
const char DEBIAN_PYTHON[] = "/usr/bin/python3";

// Prints the rightmost column in which the two images (same size) differ, or -1.
const char RIGHTMOST_DIFFERENCE[] = "import sys\n"
                                    "from PIL import Image, ImageChops\n"
                                    "a = Image.open(sys.argv[1]).convert('RGB')\n"
                                    "b = Image.open(sys.argv[2]).convert('RGB')\n"
                                    "box = ImageChops.difference(a, b).getbbox()\n"
                                    "print(box[2] - 1 if box else -1, a.size[0])\n";

TEST_F(ObjectEditorSession, AButtonAttachedToTheRightStaysOneCellFromTheEdgeOnAnyScreen) {
    // A window as wide as the screen, stored once as it is and once with the button's right
    // side attached at one cell through the geometry page.
    window->storedRegion.right = window->actualRegion.right = -1;
    const std::string file = session.scratch / "attached.dat";
    {
        // The storage has a block of its own, so that it is saved and closed before another
        // program reads the file.
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        // The plain record has to be stored before the editor writes, as both records come from
        // this one window.
        ASSERT_EQ(
            window->StoreRecord("PLAIN", &storage, nullptr, VSK_LibraryObjectTable(), nullptr), 0);
        DGN_OBJECT_EDITOR* editor = Open(button);
        auto* page = static_cast<DGN_GEOMETRY_MANAGER*>(editor->PageWindow(PAGE::GEOMETRY));
        page->ShowSide(SLOT_RIGHT);
        SetControlSelected(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::KIND_NONE), false);
        SetControlSelected(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::KIND_ATTACHMENT),
                           true);
        SetControlNumber(Field(editor, PAGE::GEOMETRY, DGN_GEOMETRY_MANAGER::VALUE), 1);
        ASSERT_TRUE(editor->WriteBack());
        ASSERT_EQ(
            window->StoreRecord("ATTACHED", &storage, nullptr, VSK_LibraryObjectTable(), nullptr),
            0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before it is run.
    std::ofstream(session.scratch / "rightmost.py") << RIGHTMOST_DIFFERENCE;
    std::vector<int> distances;
    for (const char* screen : {"800x600", "1024x768"}) {
        SCOPED_TRACE(screen);
        for (const char* name : {"PLAIN", "ATTACHED"}) {
            // The second screen writes over the pictures of the first. That does no harm, because
            // they are compared before the loop goes on.
            const RunResult rendered =
                RunProgram({VESK_TOOL, "render", file, name, "-o",
                            session.scratch / (std::string(name) + ".png"), "--screen", screen},
                           session.scratch.path);
            ASSERT_EQ(rendered.status, 0) << rendered.err;
        }
        const RunResult compared =
            RunProgram({DEBIAN_PYTHON, session.scratch / "rightmost.py",
                        session.scratch / "PLAIN.png", session.scratch / "ATTACHED.png"},
                       session.scratch.path);
        ASSERT_EQ(compared.status, 0) << compared.err;
        int rightmost = -1;
        int width = 0;
        std::istringstream(compared.out) >> rightmost >> width;
        // -1 would mean that the two pictures are the same, so that the attachment had no effect
        // on what is drawn.
        ASSERT_GT(rightmost, 0);
        // The plain button stands near the left, so the last column that differs is where the
        // attached one ends. In a picture 800 pixels wide, a last difference in column 788 gives
        // 800 - 1 - 788 = 11 columns beyond it.
        distances.push_back(width - 1 - rightmost);
    }
    // The same distance from the screen's right edge on both screens: the window's frame and
    // one cell.
    EXPECT_EQ(distances[0], distances[1]);
    // The bounds allow for the frame without fixing its width: at least the one cell of the
    // attachment, and less than a second cell on top of it.
    EXPECT_GE(distances[0], UI_WINDOW_OBJECT::screenDisplay->cellWidth);
    EXPECT_LT(distances[0], 2 * UI_WINDOW_OBJECT::screenDisplay->cellWidth);
}

// ---- as a person uses it

TEST_F(ObjectEditorSession, TypingATextAndClickingOkWritesItAndCloses) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    UI_WINDOW_OBJECT* text = Field(editor, PAGE::CLASS, 2);
    UI_WINDOW_OBJECT* ok = nullptr;
    // The OK button is found by the command it sends and not by its text or number.
    for (UI_WINDOW_OBJECT* child = editor->First(); child;
         child = static_cast<UI_WINDOW_OBJECT*>(child->Next()))
        if (child->IsA(ID_BUTTON) && static_cast<UIW_BUTTON*>(child)->value == OPT_EDITOR_OK)
            ok = child;
    ASSERT_NE(ok, nullptr);
    // The click is aimed through the control's host window, so the control must have one by now.
    ASSERT_NE(text->systemHandle, 0u);
    host::WindowSystem& system = *session.application->hostSystem;
    // The End key puts the cursor after the existing text, whatever the click did to it, so that "
    // too" is added and does not replace or split "Button".
    const std::string script = "click " + Middle(system, text) +
                               "\nwait-idle\nkey End\ntype \" too\"\nwait-idle\nclick " +
                               Middle(system, ok) + "\nwait-idle\n";
    host::Script parsed;
    std::string error;
    ASSERT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
    system.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(parsed)));
    session.application->RunEventLoop();
    session.Settle();
    // OK has closed the editor, so its controls may no longer be touched. Only the button, which
    // belongs to the window, is looked at from here on.
    EXPECT_STREQ(button->Text(), "Button too");
    EXPECT_TRUE(DGN_OBJECT_EDITOR::OpenEditors().empty());
}

TEST_F(ObjectEditorSession, ACheckBoxBesideRowsOfOptionsIsIndependentOfThem) {
    DGN_OBJECT_EDITOR* editor = Open(button);
    // 29 is "No toggle"; 19, "Sends its value", is a check box right after the row of 32 to 35
    // ("Click" to "Auto repeat").
    UI_WINDOW_OBJECT* noToggle = Field(editor, PAGE::CLASS, 29);
    UI_WINDOW_OBJECT* sendsValue = Field(editor, PAGE::CLASS, 19);
    UI_WINDOW_OBJECT* autoRepeat = Field(editor, PAGE::CLASS, 35);
    ASSERT_TRUE(ControlSelected(noToggle));
    host::WindowSystem& system = *session.application->hostSystem;
    session.Play("click " + Middle(system, sendsValue) + "\nwait-idle\nclick " +
                 Middle(system, autoRepeat) + "\nwait-idle\n");
    session.application->RunEventLoop();
    session.Settle();
    EXPECT_TRUE(ControlSelected(sendsValue));
    EXPECT_TRUE(ControlSelected(autoRepeat));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::CLASS, 32))); // "Click", of autoRepeat's row
    // Neither click was in this option's row, so it must still be chosen, and the write below must
    // leave its flag set.
    EXPECT_TRUE(ControlSelected(noToggle));
    EXPECT_TRUE(editor->WriteBack());
    EXPECT_TRUE(button->buttonFlags & BF_NO_TOGGLE);
    EXPECT_TRUE(button->buttonFlags & BF_SEND_MESSAGE) << button->buttonFlags;
}

TEST_F(ObjectEditorSession, ClickedSidesAndHoldsOfTheGeometryPageAreOneOfTheirRow) {
    DGN_OBJECT_EDITOR* editor = Open(field);
    constexpr int SIDES = DGN_GEOMETRY_MANAGER::SIDE_FIRST;
    // 10 is held by nothing, 11 by an attachment; the right side is chosen twice.
    UI_WINDOW_OBJECT* right = Field(editor, PAGE::GEOMETRY, SIDES + SLOT_RIGHT);
    UI_WINDOW_OBJECT* attachment = Field(editor, PAGE::GEOMETRY, 11);
    host::WindowSystem& system = *session.application->hostSystem;
    // Clicks go to a place on the screen, so the page must be in view and settled before the
    // places of its controls are worked out.
    editor->ShowPage(PAGE::GEOMETRY);
    session.Settle();
    // The right side is clicked, then the attachment, then the right side again. The second click
    // on the side must leave it chosen and not switch it off, and must keep the attachment just
    // chosen for it.
    session.Play("click " + Middle(system, right) + "\nwait-idle\nclick " +
                 Middle(system, attachment) + "\nwait-idle\nclick " + Middle(system, right) +
                 "\nwait-idle\n");
    session.application->RunEventLoop();
    session.Settle();
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::GEOMETRY, SIDES + SLOT_LEFT)));
    EXPECT_TRUE(ControlSelected(right));
    EXPECT_FALSE(ControlSelected(Field(editor, PAGE::GEOMETRY, 10)));
    EXPECT_TRUE(ControlSelected(attachment));
}

} // namespace
