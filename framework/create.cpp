// CreateFromStorage: a stored object comes back to life through the object table, or a whole
// window through its resource name.
#include "framework/window.hpp"

#include "storage/object.hpp"

#include <memory>

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::CreateFromStorage(const char* name,
                                                      VSK_STORAGE_READ_ONLY* storage,
                                                      VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                                      UI_ITEM* objectTableUsed,
                                                      UI_ITEM* userTableUsed) {
    UI_ITEM* objects = objectTableUsed ? objectTableUsed : objectTable;
    UI_ITEM* users = userTableUsed ? userTableUsed : userTable;
    if (name && !stream) {
        std::unique_ptr<VSK_STORAGE_READ_ONLY> opened;
        if (!storage) {
            opened =
                std::make_unique<VSK_STORAGE_READ_ONLY>(SplitResourceName(name).filePath.c_str());
            if (opened->error)
                return nullptr;
            storage = opened.get();
        }
        auto window = std::make_unique<UIW_WINDOW>(name, storage, nullptr, objects, users);
        if (storage->error)
            return nullptr;
        return window.release();
    }
    if (!stream)
        return nullptr;
    std::int16_t number = 0;
    if (stream->ReadInt16(&number) != 2)
        return nullptr;
    const UI_ITEM* row = FindItemByValue(objects, number);
    // Constraint rows create constraints, whose creation functions answer another type.
    if (!row || !row->data || IsConstraintClass(number))
        return nullptr;
    // The base's own New is this function: called for a stored plain object it would read a
    // class number again (and recurse on a hostile stream), so the object is made here.
    const auto creator = reinterpret_cast<UI_CREATOR>(row->data);
    UI_WINDOW_OBJECT* object = creator == &UI_WINDOW_OBJECT::New || creator == &CreateFromStorage
                                   ? new UI_WINDOW_OBJECT(nullptr, storage, stream, objects, users)
                                   : creator(nullptr, storage, stream, objects, users);
    if (object)
        object->classNumber = static_cast<std::int16_t>(row->value);
    return object;
}
