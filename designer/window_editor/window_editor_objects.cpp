// DGN_WINDOW_EDITOR: the objects it makes for the edit windows (the tool's, a class's by name,
// the clipboard's copy) and the names it shows for classes. See window_editor.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "designer/window/designer_tables.hpp"
#include "designer/window/object_copy.hpp"
#include "designer/window/object_numbering.hpp"
#include "framework/geometry.hpp"
#include "storage/storage.hpp"

#include <memory>

UI_ITEM* DGN_WINDOW_EDITOR::DesignerObjectTable() {
    return DGN_DesignerObjectTable();
}

UI_ITEM* DGN_WINDOW_EDITOR::DesignerUserTable() {
    return DGN_DesignerUserTable();
}

namespace {

// The storage the library's creation functions take images from, for the scope.
class DEFAULT_STORAGE {
public:
    explicit DEFAULT_STORAGE(VSK_STORAGE_READ_ONLY* storage)
        : saved_(UI_WINDOW_OBJECT::defaultStorage) {
        UI_WINDOW_OBJECT::defaultStorage = storage;
    }
    ~DEFAULT_STORAGE() { UI_WINDOW_OBJECT::defaultStorage = saved_; }
    DEFAULT_STORAGE(const DEFAULT_STORAGE&) = delete;
    DEFAULT_STORAGE& operator=(const DEFAULT_STORAGE&) = delete;

private:
    VSK_STORAGE_READ_ONLY* saved_;
};

// Moves `object`'s stored region to (0, 0), keeping its size.
void MoveToOrigin(UI_WINDOW_OBJECT& object) {
    UI_REGION& region = object.storedRegion;
    region.right -= region.left;
    region.bottom -= region.top;
    region.left = region.top = 0;
}

} // namespace

UI_WINDOW_OBJECT* DGN_WINDOW_EDITOR::NewObjectOfClass(const char* className) {
    const DGN_CLASS_ENTRY* row = className ? DGN_FindClass(className) : nullptr;
    if (!row)
        return nullptr;
    // The derived object's creation function is set in the object table, not the class table.
    UI_CREATOR creator = row->New;
    if (!creator)
        if (const UI_ITEM* item = FindItemByValue(DesignerObjectTable(), row->classID))
            creator = reinterpret_cast<UI_CREATOR>(item->data);
    if (!creator)
        return nullptr;
    DEFAULT_STORAGE images(serviceFile);
    UI_WINDOW_OBJECT* object = creator(nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!object)
        return nullptr;
    MoveToOrigin(*object);
    // An edited window's own number is its next free one: the new object takes it.
    if (UIW_WINDOW* window = CurrentEditWindow()) {
        const DGN_NUMBER_GRANT grant =
            DGN_GrantNumber(window->objectNumber, DGN_NumbersInside(window));
        if (grant.number) {
            object->objectNumber = grant.number;
            object->StringID(DGN_FieldName(grant.number).c_str());
            window->objectNumber = grant.rootNext;
        }
    }
    return object;
}

UI_WINDOW_OBJECT* DGN_WINDOW_EDITOR::CopyOfClipboard() {
    if (!clipboard)
        return nullptr;
    // Images the copy names are the open file's.
    DEFAULT_STORAGE images(CurrentFile());
    UI_WINDOW_OBJECT* copy = DGN_CopyObject(*clipboard);
    if (!copy)
        return nullptr;
    // Its constraints point at the copy's own objects again.
    std::uint16_t geometry = UI_GEOMETRY_MANAGER::NUMID_GEOMETRY;
    if (auto* manager = static_cast<UI_WINDOW_OBJECT*>(copy->Query(Q_FIND_NUMBER, &geometry, 0)))
        manager->HandleEvent(UI_EVENT(EV_INITIALIZE));
    DGN_RenumberCopy(copy);
    return copy;
}

// ---- names of classes

std::string DGN_WINDOW_EDITOR::ClassDisplayName(int classID) const {
    const UI_ITEM* row = FindItemByValue(DesignerObjectTable(), classID);
    if (!row)
        row = FindItemByValue(DesignerObjectTable(), ID_WINDOW);
    const char* rowName = row && row->text ? row->text : "";
    if (classID >= ID_FIRST_DERIVED_ROW)
        return rowName;
    return ObjectName(classID, rowName);
}

std::string DGN_WINDOW_EDITOR::ToolDisplayName(const char* className) const {
    const UI_ITEM* row = FindItemByName(DesignerObjectTable(), className);
    if (!row)
        return className ? className : "";
    return ObjectName(row->value, className);
}
