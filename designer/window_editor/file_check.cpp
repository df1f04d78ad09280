// The whole-file check on save: see file_check.hpp.
#include "designer/window_editor/file_check.hpp"

#include "designer/files/code_names.hpp"
#include "designer/text/text_storage.hpp"
#include "designer/window/object_numbering.hpp"
#include "framework/geometry.hpp"
#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <map>
#include <memory>

namespace {

// The longest header line read from a "~UI_HPP" object.
constexpr int LONGEST_LINE = 1024;
constexpr const char* HEADER_DIRECTORY = "~UI_HPP";

// The constraints of every geometry manager in `window`'s support list.
template <typename VISIT> void ForEachConstraint(UI_WINDOW_OBJECT& window, VISIT visit) {
    // The query takes the number by address, hence the local variable. A window without a geometry
    // manager gives null, and then no constraint is visited.
    std::uint16_t number = UI_GEOMETRY_MANAGER::NUMID_GEOMETRY;
    auto* manager = dynamic_cast<UI_GEOMETRY_MANAGER*>(
        static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0)));
    if (!manager)
        return;
    for (UI_LAYOUT_CONSTRAINT* constraint = manager->First(); constraint;
         constraint = constraint->Next())
        visit(*constraint);
}

} // namespace

std::vector<DGN_FINDING> DGN_CheckWindow(const std::string& windowName, UI_WINDOW_OBJECT& window,
                                         const std::set<std::string>& tableConstants) {
    std::vector<DGN_FINDING> findings;
    std::map<std::string, int> names;
    std::map<std::uint16_t, int> numbers;
    std::vector<std::string> order;
    DGN_ForEachNumberedObject(&window, [&](UI_WINDOW_OBJECT& object) {
        const std::string name = object.objectName;
        // The window's own number is left out, so an object that shares it is no duplicate, and 0
        // counts as not numbered. The window's name does take part below.
        if (&object != &window && object.objectNumber != 0)
            ++numbers[object.objectNumber];
        if (name.empty())
            return;
        // Each use raises the count, but only the first puts the name in the list. Findings thus
        // follow the order of the objects, not the map's alphabetical one, and a name used three
        // times is reported once.
        if (names[name]++ == 0)
            order.push_back(name);
    });
    for (const std::string& name : order) {
        if (names[name] > 1)
            findings.push_back({DGN_FINDING_KIND::DUPLICATE_NAME, windowName, name, 0});
        // A name can be reported as a duplicate and again here. The table is searched only for
        // valid identifiers.
        if (!IsIdentifier(name.c_str()))
            findings.push_back({DGN_FINDING_KIND::NOT_IDENTIFIER, windowName, name, 0});
        else if (tableConstants.count(name))
            findings.push_back({DGN_FINDING_KIND::SHARED_WITH_TABLE, windowName, name, 0});
    }
    for (const auto& [number, count] : numbers)
        if (count > 1)
            findings.push_back({DGN_FINDING_KIND::DUPLICATE_NUMBER, windowName, "", number});
    // 0 names the window itself; every other number must be one of its objects'.
    ForEachConstraint(window, [&](const UI_LAYOUT_CONSTRAINT& constraint) {
        // An attachment names a second object besides its target, so both numbers are checked.
        // This must come after the walk above, when the numbers are complete. Findings are not
        // merged: two constraints naming the missing object 12 give two.
        std::vector<std::uint16_t> named = {constraint.targetNumber};
        if (const auto* attachment = dynamic_cast<const UI_ATTACHMENT*>(&constraint))
            named.push_back(attachment->referenceNumber);
        for (std::uint16_t number : named)
            if (number != 0 && !numbers.count(number))
                findings.push_back({DGN_FINDING_KIND::MISSING_TARGET, windowName, "", number});
    });
    return findings;
}

std::set<std::string> DGN_TableConstants(VSK_STORAGE_READ_ONLY& file,
                                         const std::vector<std::string>& windowNames) {
    std::set<std::string> constants;
    const std::set<std::string> windows(windowNames.begin(), windowNames.end());
    for (const std::string& name : vesk::textfile::ObjectNames(file, HEADER_DIRECTORY)) {
        // A header object with a window's name holds that window's constants. Taking them in would
        // report the window's own object names as shared with a table.
        if (windows.count(name))
            continue;
        VSK_STORAGE_OBJECT_READ_ONLY stream(&file,
                                            (std::string(HEADER_DIRECTORY) + "~" + name).c_str());
        if (stream.error) {
            // Cleared so that one object that cannot be opened does not affect the reading of the
            // next.
            file.error = 0;
            continue;
        }
        // Strings up to the empty one that ends the list, or the end of the object.
        char line[LONGEST_LINE + 1];
        while (stream.position < stream.Size() && stream.ReadString(line, LONGEST_LINE) > 0) {
            vesk::codegen::HeaderConstant constant;
            // An empty answer means the line was accepted and the constant filled in; other lines
            // are passed over.
            if (vesk::codegen::CheckHeaderLine(line, &constant).empty())
                constants.insert(constant.name);
        }
        file.error = 0;
    }
    return constants;
}

std::vector<DGN_FINDING> DGN_CheckFile(VSK_STORAGE_READ_ONLY& file, UI_ITEM* objects,
                                       UI_ITEM* users) {
    char saved[256] = "~";
    file.CurrentDirectory(saved, sizeof saved);
    // Kept before the clearing below, since the checks reset the file's error as they go.
    const int savedError = file.error;
    file.error = 0;
    const std::vector<std::string> windows = vesk::textfile::ObjectNames(file, UI_WINDOW_DIRECTORY);
    const std::set<std::string> constants = DGN_TableConstants(file, windows);
    std::vector<DGN_FINDING> findings;
    for (const std::string& name : windows) {
        // Each load starts from the root, wherever the steps before it left the current directory.
        file.ChangeDirectory("~");
        auto window = std::make_unique<UIW_WINDOW>(name.c_str(), &file, nullptr, objects, users);
        file.error = 0;
        // The load is judged by the window's own state, as the file's error is already cleared. A
        // window that failed gets this one finding, and its partial contents are not checked.
        if (window->state & ST_READ_ERROR) {
            findings.push_back({DGN_FINDING_KIND::UNREADABLE, name, "", 0});
            continue;
        }
        for (DGN_FINDING& finding : DGN_CheckWindow(name, *window, constants))
            findings.push_back(std::move(finding));
    }
    // The directory goes back first, so that an error from changing it cannot replace the restored
    // one.
    file.ChangeDirectory(saved);
    file.error = savedError;
    return findings;
}
