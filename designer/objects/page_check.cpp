// Checking a page window's fields against a field table.
#include "designer/objects/page_check.hpp"

#include "controls/controls.hpp"

#include <map>
#include <set>
#include <string_view>

namespace {

constexpr std::uint16_t FIRST_FIXED_NUMBER = 0xFF00;
// The common base of the integer, real and big-number fields.
constexpr int NUMBER_FIELD_BASE = 9;

// The page's numbered objects, through groups and other windows; a combo box's or a list's
// items are its choices, not fields of the page.
void CollectFields(UI_WINDOW_OBJECT* object, std::map<int, UI_WINDOW_OBJECT*>& fields,
                   std::set<int>& repeated) {
    if (object->objectNumber != 0 && object->objectNumber < FIRST_FIXED_NUMBER)
        if (!fields.emplace(object->objectNumber, object).second)
            repeated.insert(object->objectNumber);
    auto* window = dynamic_cast<UIW_WINDOW*>(object);
    if (!window || object->IsA(ID_COMBO_BOX) || object->IsA(1001))
        return;
    for (UI_LIST* list : {&window->supportList, static_cast<UI_LIST*>(window)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next())
            CollectFields(static_cast<UI_WINDOW_OBJECT*>(element), fields, repeated);
}

// Whether an object of the page can show and give back a field of `kind`.
bool Shows(FIELD_KIND kind, const UI_WINDOW_OBJECT* object) {
    switch (kind) {
    case FIELD_KIND::TEXT:
        return object->IsA(ID_STRING) || object->IsA(ID_COMBO_BOX);
    case FIELD_KIND::NUMBER:
        return object->IsA(NUMBER_FIELD_BASE) || object->IsA(ID_STRING);
    case FIELD_KIND::HELP:
        return object->IsA(ID_COMBO_BOX);
    case FIELD_KIND::FLAG:
    case FIELD_KIND::NONE_OF:
    case FIELD_KIND::CHOICE:
        return object->IsA(ID_BUTTON);
    }
    return false;
}

const char* KindName(FIELD_KIND kind) {
    switch (kind) {
    case FIELD_KIND::TEXT:
        return "a text";
    case FIELD_KIND::NUMBER:
        return "a number";
    case FIELD_KIND::HELP:
        return "a help context";
    default:
        return "a check";
    }
}

constexpr std::string_view ROW_OPTION = "CheckFlagSelection";

bool RowOption(const UI_WINDOW_OBJECT* object) {
    return object->CallbackName() && object->CallbackName() == ROW_OPTION;
}

// Objects beside a row of options that an option would clear, being of the row's class.
void CheckRows(UI_WINDOW_OBJECT* object, std::vector<PAGE_PROBLEM>& problems) {
    auto* window = dynamic_cast<UIW_WINDOW*>(object);
    if (!window || object->IsA(ID_COMBO_BOX) || object->IsA(1001))
        return;
    const UI_WINDOW_OBJECT* before = nullptr;
    for (UI_ELEMENT* element = window->First(); element; element = element->Next()) {
        auto* child = static_cast<UI_WINDOW_OBJECT*>(element);
        if (before && before->classNumber == child->classNumber &&
            RowOption(before) != RowOption(child)) {
            const UI_WINDOW_OBJECT* stranger = RowOption(before) ? child : before;
            problems.push_back({stranger->objectNumber,
                                "it stands beside a row of options of its class, which would "
                                "clear it"});
        }
        CheckRows(child, problems);
        before = child;
    }
}

} // namespace

std::vector<PAGE_PROBLEM> CheckPageWindow(const EDITOR_CLASS& editorClass, EDITOR_PAGE which,
                                          UI_WINDOW_OBJECT* page) {
    std::map<int, UI_WINDOW_OBJECT*> fields;
    std::set<int> repeated;
    CollectFields(page, fields, repeated);
    std::vector<PAGE_PROBLEM> problems;
    for (int number : repeated)
        problems.push_back({number, "two objects of the page have this number"});
    std::set<int> listed;
    for (const EDITOR_FIELD& field : editorClass.fields) {
        if (field.page != which)
            continue;
        listed.insert(field.number);
        const auto found = fields.find(field.number);
        if (found == fields.end())
            problems.push_back({field.number, "the page has no object with this number"});
        else if (!Shows(field.kind, found->second))
            problems.push_back({field.number, std::string("a ") + found->second->TypeName() +
                                                  " cannot show " + KindName(field.kind)});
    }
    CheckRows(page, problems);
    // The shared pages hold fields for every class; a class page holds only its own.
    if (which == EDITOR_PAGE::CLASS)
        for (const auto& [number, object] : fields)
            if (!listed.count(number))
                problems.push_back({number, "the field is not in the class's table"});
    return problems;
}
