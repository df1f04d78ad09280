/*
 * Keeps window classes in a plain list, which is searched by name from the front both for lookups
 * and to refuse duplicates.
 */
#include "host/window_class.hpp"

namespace host {

bool ClassRegistry::Register(const WindowClass& windowClass) {
    if (windowClass.name.empty() || windowClass.procedure == nullptr ||
        windowClass.windowWords < 0 || windowClass.windowWords > MAX_WINDOW_WORDS ||
        Find(windowClass.name) != nullptr) {
        return false;
    }
    // A copy is stored, so the caller's object may go away afterwards.
    classes_.push_back(std::make_unique<WindowClass>(windowClass));
    return true;
}

const WindowClass* ClassRegistry::Find(std::string_view name) const {
    for (const auto& windowClass : classes_) {
        if (windowClass->name == name) {
            return windowClass.get();
        }
    }
    return nullptr;
}

} // namespace host
