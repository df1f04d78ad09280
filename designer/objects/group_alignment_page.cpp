// The edit group's alignment page.
#include "designer/objects/group_alignment_page.hpp"

#include "designer/objects/alignment.hpp"
#include "designer/objects/editor_fields.hpp"

#include "controls/controls.hpp"

namespace {

// Reads the five options of a group's alignment page and rearranges the group's members to match.
// AlignGroupMembers collects the chosen options and the members' regions, lets AlignGroup compute
// new regions and an order from them, and then applies the result to the objects.
// GroupAlignmentClass describes the same options as an editor class, with fields that read as 0
// and drop what is written to them.
constexpr int OPTION_SORT = 20;
constexpr int OPTION_LEFT = 15;
constexpr int OPTION_CENTRE = 16;
constexpr int OPTION_RIGHT = 17;
constexpr int OPTION_ALWAYS = 111;

// The options are the page's own: they edit no member of the group.
FIELD_ACCESS NoMember() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT*) -> long { return 0; };
    access.setNumber = [](UI_WINDOW_OBJECT*, long) {};
    return access;
}

EDITOR_FIELD Option(int number) {
    EDITOR_FIELD field;
    field.number = number;
    field.kind = FIELD_KIND::FLAG;
    field.access = NoMember();
    field.mask = 1;
    return field;
}

bool Chosen(UIW_WINDOW* page, int number) {
    UI_WINDOW_OBJECT* control = PageField(page, number);
    // A page without the control counts as the option not being chosen.
    return control && ControlSelected(control);
}

} // namespace

const EDITOR_CLASS& GroupAlignmentClass() {
    // Built on the first call and kept, so a caller may hold its address, as the object editor
    // does.
    static const EDITOR_CLASS group = {0,
                                       GROUP_ALIGNMENT_CLASS,
                                       0x0001,
                                       0x1240,
                                       0,
                                       {Option(OPTION_SORT), Option(OPTION_LEFT),
                                        Option(OPTION_CENTRE), Option(OPTION_RIGHT),
                                        Option(OPTION_ALWAYS)}};
    return group;
}

bool AlignGroupMembers(UIW_WINDOW* page, UIW_WINDOW* group) {
    GROUP_ALIGNMENT_OPTIONS options;
    options.sort = Chosen(page, OPTION_SORT);
    options.left = Chosen(page, OPTION_LEFT);
    options.centre = Chosen(page, OPTION_CENTRE);
    options.right = Chosen(page, OPTION_RIGHT);
    // Index k means the same object in members, regions and aligned.regions; aligned.order holds
    // such indexes too.
    std::vector<UI_WINDOW_OBJECT*> members;
    std::vector<UI_REGION> regions;
    for (UI_WINDOW_OBJECT* member = group->First(); member;
         member = static_cast<UI_WINDOW_OBJECT*>(member->Next())) {
        members.push_back(member);
        regions.push_back(member->storedRegion);
    }
    const GROUP_ALIGNMENT aligned = AlignGroup(group->storedRegion, regions, options);
    if (!aligned.changed)
        return false;
    for (std::size_t k = 0; k < members.size(); ++k) {
        UI_WINDOW_OBJECT* member = members[k];
        if (member->storedRegion == aligned.regions[k])
            continue;
        // Both regions are set before the size event, so the member handles it with its new place
        // already stored.
        member->storedRegion = member->actualRegion = aligned.regions[k];
        UI_EVENT size(EV_SIZE);
        size.region = {aligned.regions[k].left, aligned.regions[k].top, aligned.regions[k].right,
                       aligned.regions[k].bottom};
        member->HandleEvent(size);
    }
    // The members are all taken out before the first goes back, so the list ends up in the
    // computed order: with order {2, 0, 1}, members A, B, C return as C, A, B. The UI_LIST:: calls
    // go to the list itself, past an override in the window.
    if (options.sort) {
        for (UI_WINDOW_OBJECT* member : members)
            group->UI_LIST::Remove(member);
        for (std::size_t index : aligned.order)
            group->UI_LIST::InsertBefore(nullptr, members[index]);
    }
    return true;
}
