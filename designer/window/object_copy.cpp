// Copies of edited objects through a scratch storage; see object_copy.hpp.
#include "designer/window/object_copy.hpp"

#include "designer/window/designer_tables.hpp"

#include "framework/geometry.hpp"
#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/scratch_file.hpp"
#include "storage/storage.hpp"

// Gives the caller either a fully read copy, which it then owns, or null. The scratch storage and
// its stream are locals and end with the call.
UI_WINDOW_OBJECT* DGN_CopyObject(UI_WINDOW_OBJECT& object) {
    UI_CREATOR creator = object.CreatorFunction();
    if (!creator)
        return nullptr;
    VSK_STORAGE storage(VSK_ScratchStorageName("vesk-paste").c_str(),
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    if (storage.error)
        return nullptr;
    VSK_STORAGE_OBJECT stream(&storage, "paste", UI_WINDOW_OBJECT_ID,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (stream.error || object.StoreRecord(nullptr, &storage, &stream, DGN_DesignerObjectTable(),
                                           DGN_DesignerUserTable()) != 0)
        return nullptr;
    // The stream that was just written is also the one read, so it has to go back to the start of
    // the record.
    stream.position = 0;
    UI_WINDOW_OBJECT* copy =
        creator(nullptr, &storage, &stream, DGN_DesignerObjectTable(), DGN_DesignerUserTable());
    if (!copy)
        return nullptr;
    // A creator can return an object whose read failed part way; it is deleted here so that a
    // half-read copy does not get out.
    if (copy->state & ST_READ_ERROR) {
        delete copy;
        return nullptr;
    }
    copy->classNumber = object.classNumber;
    // Width and height must be worked out before left and top are cleared: left 10 and right 50
    // become left 0 and right 40.
    copy->storedRegion.right -= copy->storedRegion.left;
    copy->storedRegion.bottom -= copy->storedRegion.top;
    copy->storedRegion.left = copy->storedRegion.top = 0;
    // A geometry manager links its constraints to the copy's objects again.
    if (copy->IsA(ID_WINDOW))
        for (UI_ELEMENT* element = static_cast<UIW_WINDOW*>(copy)->supportList.First(); element;
             element = element->Next())
            if (static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_GEOMETRY_MANAGER))
                static_cast<UI_WINDOW_OBJECT*>(element)->HandleEvent(UI_EVENT(-9));
    return copy;
}
