// The check of an editor page window against its class's field table, on page windows built
// here as the designer's resource file would hold them.
#include "designer/objects/page_check.hpp"

#include "controls/controls.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The same pointer comes back, so a field can be created, numbered and passed to AddObject in one
// expression. The number is what ties an object to an entry of the field table, so it is set
// before the object joins a page.
UI_WINDOW_OBJECT* Numbered(UI_WINDOW_OBJECT* object, std::uint16_t number) {
    object->objectNumber = number;
    return object;
}

UI_WINDOW_OBJECT* Text(std::uint16_t number) {
    return Numbered(new UIW_STRING(0, 0, 10, ""), number);
}

UI_WINDOW_OBJECT* Check(std::uint16_t number) {
    return Numbered(new UIW_BUTTON(0, 0, 10, "", BF_CHECK_BOX), number);
}

// The rvalue parameter lets a test name a class by a throwaway object. That object dies at the end
// of the calling statement while the tests go on using the result, so the EDITOR_CLASS found must
// not live inside the object.
const EDITOR_CLASS& ClassOf(UI_WINDOW_OBJECT&& object) {
    return *VSK_EditorClassOf(&object);
}

struct PAGE_CASE {
    const char* label;
    // Adds the fields of the prompt's class page (2 text, 4 name) to the page, with faults.
    std::function<void(UIW_WINDOW&)> fill;
    // Compared as a whole list, so the count and the order of the reported numbers matter as well
    // as the numbers themselves.
    std::vector<int> problemFields;
};

TEST(PageCheck, APromptsClassPageMustHoldItsFieldsOfTheirKinds) {
    const EDITOR_CLASS& prompt = ClassOf(UIW_PROMPT(0, 0, "Prompt"));
    const std::vector<PAGE_CASE> cases = {
        {"the fields as the table lists them",
         [](UIW_WINDOW& page) {
             page.AddObject(Text(2));
             page.AddObject(new UIW_PROMPT(0, 1, "Name:"));
             page.AddObject(Text(4));
         },
         {}},
        {"a field inside a group counts",
         [](UIW_WINDOW& page) {
             page.AddObject(Text(2));
             auto* group = new UIW_GROUP(0, 1, 20, 3, "Identity");
             // The text sits one level below the page, so the check has to look into groups. If it
             // read the page's direct children alone, field 4 would be reported as missing here.
             group->AddObject(Text(4));
             page.AddObject(group);
         },
         {}},
        {"a field missing", [](UIW_WINDOW& page) { page.AddObject(Text(2)); }, {4}},
        {"a check box where a text belongs",
         [](UIW_WINDOW& page) {
             // Number 2 is present but of the wrong kind. The expected list is {2} and not {2, 2}:
             // a field of the wrong kind is not reported a second time as missing.
             page.AddObject(Check(2));
             page.AddObject(Text(4));
         },
         {2}},
        {"a numbered field the table does not know",
         [](UIW_WINDOW& page) {
             page.AddObject(Text(2));
             page.AddObject(Text(4));
             page.AddObject(Text(9));
         },
         {9}},
        {"two objects with one number",
         [](UIW_WINDOW& page) {
             page.AddObject(Text(2));
             page.AddObject(Text(4));
             // The second object numbered 4 yields one problem for the pair, not one for each
             // object, hence {4}.
             page.AddObject(Text(4));
         },
         {4}},
    };
    for (const PAGE_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // A new page for each case, so that no field of an earlier case can supply a missing
        // number or double one.
        UIW_WINDOW page(0, 0, 40, 10);
        c.fill(page);
        std::vector<int> fields;
        for (const PAGE_PROBLEM& problem : CheckPageWindow(prompt, EDITOR_PAGE::CLASS, &page)) {
            EXPECT_FALSE(problem.problem.empty());
            fields.push_back(problem.number);
        }
        EXPECT_EQ(fields, c.problemFields);
    }
}

TEST(PageCheck, HelpContextsAreComboBoxesAndChecksAreButtons) {
    const EDITOR_CLASS& button = ClassOf(UIW_BUTTON(0, 0, 10, "Button"));
    UIW_WINDOW page(0, 0, 60, 20);
    // The page is built from the table under test, one object per class-page field, so it follows
    // the table when fields are added. A field that is neither HELP, NUMBER nor TEXT gets a radio
    // button, which the check must accept as a button.
    for (const EDITOR_FIELD& field : button.fields) {
        if (field.page != EDITOR_PAGE::CLASS)
            continue;
        if (field.kind == FIELD_KIND::HELP)
            page.AddObject(Numbered(new UIW_COMBO_BOX(0, 0, 10, 4), field.number));
        else if (field.kind == FIELD_KIND::NUMBER)
            page.AddObject(Numbered(new UIW_INTEGER(0, 0, 10, nullptr), field.number));
        else if (field.kind == FIELD_KIND::TEXT)
            page.AddObject(Text(field.number));
        else
            page.AddObject(Numbered(new UIW_BUTTON(0, 0, 10, "", BF_RADIO_BUTTON), field.number));
    }
    EXPECT_TRUE(CheckPageWindow(button, EDITOR_PAGE::CLASS, &page).empty());
    // The help context as a plain string cannot list the file's help objects.
    std::uint16_t helpNumber = 11;
    // The number is passed by address and the match comes back as an untyped pointer, hence the
    // cast. This is the combo box the loop added for number 11.
    auto* help = static_cast<UI_WINDOW_OBJECT*>(page.Query(Q_FIND_NUMBER, &helpNumber, 0));
    ASSERT_NE(help, nullptr);
    // The order matters: the combo box is taken off the page before it is deleted, so the page
    // keeps no dangling pointer. It is also gone before the text with the same number arrives,
    // otherwise 11 would be a duplicate and the test would no longer show a wrong kind.
    page.SubtractObject(help);
    delete help;
    page.AddObject(Text(11));
    const std::vector<PAGE_PROBLEM> problems = CheckPageWindow(button, EDITOR_PAGE::CLASS, &page);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].number, 11);
}

TEST(PageCheck, TheSharedPagesMayHoldFieldsOfOtherClasses) {
    const EDITOR_CLASS& prompt = ClassOf(UIW_PROMPT(0, 0, "Prompt"));
    UIW_WINDOW page(0, 0, 60, 20);
    for (const EDITOR_FIELD& field : prompt.fields)
        if (field.page == EDITOR_PAGE::ADVANCED)
            page.AddObject(field.kind == FIELD_KIND::TEXT ? Text(field.number)
                           : field.kind == FIELD_KIND::NUMBER
                               ? Numbered(new UIW_INTEGER(0, 0, 10, nullptr), field.number)
                               : Check(field.number));
    // The prompt's class page reports an unknown number, as with 9 in the first test. On the
    // advanced page the unknown 999 must pass without a problem, because other classes share that
    // page.
    page.AddObject(Check(999));
    EXPECT_TRUE(CheckPageWindow(prompt, EDITOR_PAGE::ADVANCED, &page).empty());
}

// An option of a row: it runs the row's user function.
UI_WINDOW_OBJECT* Option(std::uint16_t number) {
    UI_WINDOW_OBJECT* option = Numbered(new UIW_BUTTON(0, 0, 10, "", BF_RADIO_BUTTON), number);
    option->SetCallbackName("CheckFlagSelection");
    return option;
}

TEST(PageCheck, NoObjectOfARowsClassStandsBesideTheRow) {
    const struct {
        const char* label;
        // Functions rather than ready objects: each case creates its neighbours at the moment they
        // are added to the group, so nothing is allocated for a case that is not running.
        std::function<UI_WINDOW_OBJECT*()> before, after;
        std::vector<int> problemFields;
    } cases[] = {
        {"prompts around the row",
         [] { return new UIW_PROMPT(0, 0, "Kind"); },
         [] { return new UIW_PROMPT(0, 0, "Next"); },
         {}},
        {"a check box after the row",
         [] { return new UIW_PROMPT(0, 0, "Kind"); },
         [] { return Check(30); },
         {30}},
        {"a button before the row",
         [] { return Numbered(new UIW_BUTTON(0, 0, 10, "Go"), 31); },
         [] { return new UIW_PROMPT(0, 0, "Next"); },
         {31}},
        {"a string after the row",
         [] { return new UIW_PROMPT(0, 0, "Kind"); },
         [] { return Text(32); },
         {}},
    };
    const EDITOR_CLASS& prompt = ClassOf(UIW_PROMPT(0, 0, "Prompt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_WINDOW page(0, 0, 40, 10);
        // Inside a group, as a page may hold its rows.
        auto* group = new UIW_GROUP(0, 0, 30, 6, "Options");
        group->AddObject(c.before());
        // Options 20 and 21 stand next to each other and form the row, with one neighbour on each
        // side. Check box 30 and push button 31 are UIW_BUTTON objects like the options and are
        // reported; a prompt or string 32 is of another class and is not.
        group->AddObject(Option(20));
        group->AddObject(Option(21));
        group->AddObject(c.after());
        page.AddObject(group);
        // The page holds none of the advanced fields: only the problems of the row count.
        std::vector<int> fields;
        // The filter goes by the wording of the message, so a change to the phrase "row of
        // options" in the check must be made here too. Otherwise the cases expecting 30 and 31
        // would find an empty list.
        for (const PAGE_PROBLEM& problem : CheckPageWindow(prompt, EDITOR_PAGE::ADVANCED, &page))
            if (problem.problem.find("row of options") != std::string::npos)
                fields.push_back(problem.number);
        EXPECT_EQ(fields, c.problemFields);
    }
}

} // namespace
