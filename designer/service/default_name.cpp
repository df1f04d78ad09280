// The default names of new objects; see default_name.hpp.
#include "designer/service/default_name.hpp"

#include "intl/map_chars.hpp"
#include "storage/storage.hpp"

#include <set>

namespace {

// Folds a name byte by byte, so that names differing only in case become the same key in the set
// of used names. The cast to unsigned char keeps a byte above 127 from reaching ToUpper as a
// negative number where char is signed.
std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(VSK_MAP_CHARS::ToUpper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string DGN_DefaultPrefix(const char* directory) {
    std::string name = directory ? directory : "";
    const std::size_t tilde = name.rfind('~');
    if (tilde != std::string::npos)
        name.erase(0, tilde + 1);
    // At most one class prefix goes, because of the break: "UIW_UI_X" gives "UI_X", not "X".
    for (const char* classPrefix : {"UIW_", "UI_"})
        if (name.rfind(classPrefix, 0) == 0) {
            name.erase(0, std::string(classPrefix).size());
            break;
        }
    return name.empty() ? "OBJECT" : name;
}

std::string DGN_DefaultName(VSK_STORAGE_READ_ONLY& storage, const char* directory,
                            const char* prefix, const std::vector<std::string>& taken) {
    std::set<std::string> used;
    for (const std::string& name : taken)
        used.insert(UpperCase(name));
    // The caller's error is put aside here and handed back at the end, so a directory that cannot
    // be entered leaves no error behind.
    const int savedError = storage.error;
    storage.error = 0;
    char current[1024] = {};
    const bool known = storage.CurrentDirectory(current, sizeof current) == 0;
    storage.error = 0;
    // With a null or missing directory the set holds only the names from `taken`, and the
    // numbering still works.
    if (directory && storage.ChangeDirectory(directory) == 0) {
        for (const char* entry = storage.FirstObjectMatching("*"); entry;
             entry = storage.NextObjectMatching())
            used.insert(UpperCase(entry));
    }
    storage.error = 0;
    storage.ChangeDirectory(known ? current : "~");
    storage.error = savedError;
    // At most every used name stands in the way: the search ends within used.size() + 1.
    const std::string stem = (prefix ? std::string(prefix) : DGN_DefaultPrefix(directory)) + "_";
    // Counting starts at 1 each time, so gaps are filled: with "window_1" and "WINDOW_3" in use,
    // the stem "WINDOW_" gives "WINDOW_2". Only the comparison is in upper case; the name returned
    // keeps the case of its stem.
    for (std::size_t number = 1;; ++number) {
        std::string name = stem + std::to_string(number);
        if (!used.count(UpperCase(name)))
            return name;
    }
}
