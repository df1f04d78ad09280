#include "tools/textform/text_form.hpp"

#include "base/hex_digit.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "tools/textform/code_objects.hpp"
#include "tools/textform/error_text.hpp"
#include "tools/textform/image_form.hpp"
#include "tools/textform/intl_form.hpp"
#include "tools/textform/window_record.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vesk::textform {

using nlohmann::json;

namespace {

constexpr const char* FORMAT_NAME = "vesk-resource-file";
constexpr int FORMAT_VERSION = 1;
constexpr std::uint16_t WINDOW_ID = 1007;
constexpr std::uint16_t MESSAGE_TABLE_ID = 4100;
// The deepest a text form nests lists and objects: a window's objects nest two levels for each
// level of containment, and no window comes near a hundred of those.
constexpr int MAX_NESTING = 200;

// Two lower-case digits a byte, high half first: 0x1F gives "1f". No bytes give an empty text.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<std::uint8_t>* bytes) {
    if (text.size() % 2)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes->push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

// One string as objects store it: a 16-bit length (below 0x8000), then its bytes.
bool ReadString(const std::vector<std::uint8_t>& bytes, std::size_t* at, std::string* text) {
    // The sizes are unsigned, so this subtraction needs `*at` to be no larger than the size. That
    // holds because `*at` moves only after the checks have shown that the whole string fits.
    if (bytes.size() - *at < 2)
        return false;
    // Low byte first: the bytes 05 01 give 0x0105 = 261.
    const std::size_t length = bytes[*at] | (bytes[*at + 1] << 8);
    if ((length & 0x8000) || bytes.size() - *at - 2 < length)
        return false;
    const auto begin = bytes.begin() + static_cast<long>(*at + 2);
    *text = std::string(begin, begin + static_cast<long>(length));
    *at += 2 + length;
    return true;
}

// The text must be at most 0x7FFF bytes, which the callers check with StringField; a longer one
// would set the high bit that ReadString refuses. A length of 300 = 0x012C is written as 2C 01.
void AppendString(std::vector<std::uint8_t>* bytes, const std::string& text) {
    bytes->push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    bytes->push_back(static_cast<std::uint8_t>(text.size() >> 8));
    bytes->insert(bytes->end(), text.begin(), text.end());
}

// A form text as Latin-1 for a string field; false when it is not one.
bool StringField(const json& item, std::string* text) {
    // The limit applies after the conversion, so an accented letter that takes two bytes in UTF-8
    // counts as one. Callers pass a null value for a missing key, which fails the first test.
    return item.is_string() && Utf8ToLatin1(item.get<std::string>(), text) &&
           text->size() <= 0x7FFF;
}

// Strings, the last one empty, and nothing after it.
bool DecodeStrings(const std::vector<std::uint8_t>& bytes, json* form) {
    json list = json::array();
    std::size_t at = 0;
    std::string text;
    // The bytes 02 00 41 42 00 00 give "AB", then the empty string that ends the list with `at` =
    // 6, the full size.
    while (ReadString(bytes, &at, &text)) {
        if (text.empty()) {
            if (at != bytes.size())
                return false;
            *form = std::move(list);
            return true;
        }
        list.push_back(Latin1ToUtf8(text));
    }
    // Reached when a read fails before the closing empty string, which includes an object of no
    // bytes.
    return false;
}

bool EncodeStrings(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    if (!form.is_array()) {
        *error = "\"strings\" must be a list of texts";
        return false;
    }
    for (const json& item : form) {
        std::string text;
        // An empty text would be read back as the end of the list, so it cannot be an item.
        if (!StringField(item, &text) || text.empty()) {
            *error = "\"strings\" holds something that is not a non-empty Latin-1 text";
            return false;
        }
        AppendString(bytes, text);
    }
    // The closing empty string, the bytes 00 00. An empty list is stored as this alone.
    AppendString(bytes, "");
    return true;
}

// A help context ("~UI_HELP", its number the object ID): the title and the text, two strings.
bool DecodeHelp(const std::vector<std::uint8_t>& bytes, json* form) {
    std::size_t at = 0;
    std::string title, text;
    if (!ReadString(bytes, &at, &title) || !ReadString(bytes, &at, &text) || at != bytes.size())
        return false;
    *form = {{"title", Latin1ToUtf8(title)}, {"text", Latin1ToUtf8(text)}};
    return true;
}

bool EncodeHelp(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    std::string title, text;
    // The test for an object comes first because value() throws on any other kind of JSON value.
    if (!form.is_object() || !StringField(form.value("title", json()), &title) ||
        !StringField(form.value("text", json()), &text)) {
        *error = "\"help\" must hold \"title\" and \"text\", Latin-1 texts of at most 32767 "
                 "characters";
        return false;
    }
    AppendString(bytes, title);
    AppendString(bytes, text);
    return true;
}

// A named message table ("~UI_MESSAGE", object ID 4100): a 16-bit count, then for each entry
// its number (16-bit signed), its constant name and its text (strings).
bool DecodeMessages(const std::vector<std::uint8_t>& bytes, json* form) {
    std::size_t at = 0;
    const auto word = [&](std::uint32_t* value) {
        if (bytes.size() - at < 2)
            return false;
        *value = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        return true;
    };
    // The count is read unsigned, up to 65535, but a wrong one cannot run far: the loop stops at
    // the first read that finds too few bytes. A count above 0x7FFF is refused by EncodeMessages,
    // so such a table stays raw.
    std::uint32_t count = 0;
    if (!word(&count))
        return false;
    json list = json::array();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t number = 0;
        std::string name, message;
        if (!word(&number) || !ReadString(bytes, &at, &name) || !ReadString(bytes, &at, &message))
            return false;
        // The cast restores the sign: FF FF is read as 65535 and becomes -1.
        list.push_back({{"number", static_cast<std::int16_t>(number)},
                        {"constantName", Latin1ToUtf8(name)},
                        {"text", Latin1ToUtf8(message)}});
    }
    if (at != bytes.size())
        return false;
    *form = std::move(list);
    return true;
}

bool EncodeMessages(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    const auto word = [&](std::uint32_t value) {
        bytes->push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes->push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    };
    if (!form.is_array() || form.size() > 0x7FFF) {
        *error = "\"messages\" must be a list";
        return false;
    }
    word(static_cast<std::uint32_t>(form.size()));
    for (const json& entry : form) {
        std::string name, text;
        // The order of the tests matters: the key must exist before a const object is indexed, and
        // the value must be an integer before it is fetched as one. A stored name of more than 32
        // characters decodes but is refused here, which makes ObjectEntry keep that table raw.
        if (!entry.is_object() || !entry.contains("number") ||
            !entry["number"].is_number_integer() || entry["number"].get<long>() < -32768 ||
            entry["number"].get<long>() > 32767 ||
            !StringField(entry.value("constantName", json()), &name) || name.size() > 32 ||
            !StringField(entry.value("text", json()), &text)) {
            *error = "a message needs \"number\" (16-bit), \"constantName\" (at most 32 "
                     "characters) and \"text\", in Latin-1";
            return false;
        }
        // A negative number is stored in two's complement: -1 becomes 0xFFFF.
        word(static_cast<std::uint32_t>(entry["number"].get<long>()) & 0xFFFF);
        AppendString(bytes, name);
        AppendString(bytes, text);
    }
    return true;
}

// Dump leaves these names out, since following them would lead the walk back to the directory
// itself or to its parent.
bool IsDot(const char* name) {
    return std::string(name) == "." || std::string(name) == "..";
}

// The root is "~" alone and must not give a doubled separator: "~" and "A" make "~A", "~A" and "B"
// make "~A~B".
std::string Child(const std::string& directory, const std::string& name) {
    return directory == "~" ? "~" + name : directory + "~" + name;
}

// The modelled kinds of object, each with the paths and object IDs it is tried on and the key
// its fields go under. Images need their directory (it says whether a hot spot is stored);
// the other kinds ignore the path.
using DECODER = bool (*)(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         json* form);
using ENCODER = bool (*)(const std::string& path, const json& form,
                         std::vector<std::uint8_t>* bytes, std::string* error);
// One row of KINDS. `key` is both the JSON key that ObjectEntry writes and the one EntryBytes
// looks for, so it must differ between rows and from "path", "objectID", "directory" and "bytes".
struct KIND {
    const char* key;
    bool (*appliesTo)(const std::string& path, std::uint16_t objectID);
    DECODER decode;
    ENCODER encode;
};

// Gives a decoder that needs no path the DECODER signature. The function is a template argument,
// so each use is a plain function pointer that fits the table.
template <bool (*DECODE)(const std::vector<std::uint8_t>&, json*)>
bool IgnoringPath(const std::string&, const std::vector<std::uint8_t>& bytes, json* form) {
    return DECODE(bytes, form);
}
// The same for encoders; the type of the template argument decides which of the two overloads is
// meant.
template <bool (*ENCODE)(const json&, std::vector<std::uint8_t>*, std::string*)>
bool IgnoringPath(const std::string&, const json& form, std::vector<std::uint8_t>* bytes,
                  std::string* error) {
    return ENCODE(form, bytes, error);
}

// "~UI_ICON~A" gives "~UI_ICON"; "~A", whose one separator is at position 0, gives the root "~".
std::string DirectoryOf(const std::string& path) {
    const std::size_t last = path.rfind('~');
    return last == 0 || last == std::string::npos ? "~" : path.substr(0, last);
}

// Only objects directly in one of the three directories match: "~UI_ICON~A~B" lies in "~UI_ICON~A"
// and does not.
bool InImageDirectory(const std::string& path, std::uint16_t) {
    for (const char* directory : {"~UI_BITMAP", "~UI_ICON", "~UI_MOUSE"})
        if (DirectoryOf(path) == directory)
            return true;
    return false;
}

// The order of the rows decides when several apply, as the first that gives back the bytes wins.
// An object of ID 1007 below "~UI_HELP~" is tried as a window first and then as a help context.
const KIND KINDS[] = {
    {"window", [](const std::string&, std::uint16_t id) { return id == WINDOW_ID; },
     IgnoringPath<DecodeWindow>, IgnoringPath<EncodeWindow>},
    {"messages",
     [](const std::string& path, std::uint16_t id) {
         return (id == MESSAGE_TABLE_ID && path.rfind("~UI_MESSAGE~", 0) == 0) ||
                IsLanguagePath(path);
     },
     IgnoringPath<DecodeMessages>, IgnoringPath<EncodeMessages>},
    {"locale", [](const std::string& path, std::uint16_t) { return IsLocalePath(path); },
     IgnoringPath<DecodeLocale>, IgnoringPath<EncodeLocale>},
    {"help", [](const std::string& path, std::uint16_t) { return path.rfind("~UI_HELP~", 0) == 0; },
     IgnoringPath<DecodeHelp>, IgnoringPath<EncodeHelp>},
    {"image", InImageDirectory,
     [](const std::string& path, const std::vector<std::uint8_t>& bytes, json* form) {
         return DecodeImage(bytes, DirectoryOf(path), form);
     },
     [](const std::string& path, const json& form, std::vector<std::uint8_t>* bytes,
        std::string* error) { return EncodeImage(form, DirectoryOf(path), bytes, error); }},
    {"strings", [](const std::string& path, std::uint16_t) { return InCodeDirectory(path); },
     IgnoringPath<DecodeStrings>, IgnoringPath<EncodeStrings>},
};

// The entry of one object: modelled when its model gives back exactly its bytes, else raw.
json ObjectEntry(const std::string& path, std::uint16_t objectID,
                 const std::vector<std::uint8_t>& bytes) {
    json entry{{"path", path}, {"objectID", objectID}};
    // Each kind starts with a fresh model and buffer, so nothing of a failed attempt gets into the
    // next. The encoder's sentence is dropped, because a failure here just means that the next
    // kind is tried.
    for (const KIND& kind : KINDS) {
        json model;
        std::vector<std::uint8_t> again;
        std::string ignored;
        if (kind.appliesTo(path, objectID) && kind.decode(path, bytes, &model) &&
            kind.encode(path, model, &again, &ignored) && again == bytes) {
            entry[kind.key] = std::move(model);
            return entry;
        }
    }
    entry["bytes"] = Hex(bytes);
    return entry;
}

// The bytes of an object entry from whichever form it holds.
bool EntryBytes(const std::string& path, const json& entry, std::vector<std::uint8_t>* bytes,
                std::string* error) {
    // The key alone picks the encoder; the object ID is not consulted. When a modelled key is
    // present, "bytes" beside it is ignored.
    for (const KIND& kind : KINDS)
        if (entry.contains(kind.key))
            return kind.encode(path, entry[kind.key], bytes, error);
    if (entry.contains("bytes") && entry["bytes"].is_string()) {
        if (FromHex(entry["bytes"].get<std::string>(), bytes))
            return true;
        *error = "\"bytes\" must be hexadecimal digits in pairs";
        return false;
    }
    *error = "the entry holds none of \"window\", \"messages\", \"locale\", \"help\", "
             "\"image\", \"strings\" and \"bytes\"";
    return false;
}

// Copies of a listing's name and ID, which stay usable after the listing is closed.
struct LISTED {
    std::string name;
    std::uint16_t objectID;
};

// The value of "codeObjects" that keeps a window's code objects as the text lists them.
constexpr const char* AS_LISTED = "as listed";

// A window entry whose code objects a build makes from the window.
bool MakesCodeObjects(const json& entry) {
    return entry.contains("window") && !InCodeDirectory(entry["path"].get<std::string>()) &&
           !entry.contains("codeObjects");
}

using STORED = std::map<std::string, std::pair<std::uint16_t, std::vector<std::uint8_t>>>;

// A window whose file holds code objects other than those its store writes (edited by hand,
// or stored through another object table) keeps them as listed, so that it rebuilds the same.
// Answers the paths of the code objects that the other windows make, in the order a build
// makes them (a later window's object of the same path replaces an earlier one's).
std::vector<std::string> MarkWindowsKeepingTheirCodeObjects(json& entries, const STORED& stored) {
    std::vector<std::string> madePaths;
    for (json& entry : entries) {
        if (!MakesCodeObjects(entry))
            continue;
        const std::string path = entry["path"];
        std::vector<CODE_OBJECT> made;
        if (!MakeCodeObjects(path, stored.at(path).second, &made))
            continue;
        for (const CODE_OBJECT& object : made) {
            const auto found = stored.find(object.path);
            if (found == stored.end() ||
                found->second != std::make_pair(object.objectID, object.bytes)) {
                entry["codeObjects"] = AS_LISTED;
                break;
            }
        }
        if (!entry.contains("codeObjects"))
            for (const CODE_OBJECT& object : made) {
                std::erase(madePaths, object.path);
                madePaths.push_back(object.path);
            }
    }
    return madePaths;
}

// `entries` without the code objects a build makes, and without the directories that then
// hold nothing (a directory's entries follow it, so a backward pass sees them first).
json WithoutMadeCodeObjects(const json& entries, const std::set<std::string>& madePaths) {
    std::vector<bool> left(entries.size(), false);
    for (std::size_t i = entries.size(); i-- > 0;) {
        const std::string path = entries[i]["path"];
        if (madePaths.count(path)) {
            left[i] = true;
            continue;
        }
        if (!entries[i].value("directory", false))
            continue;
        bool holdsAny = false, holdsKept = false;
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j]["path"].get<std::string>().rfind(path + "~", 0) == 0) {
                holdsAny = true;
                holdsKept = holdsKept || !left[j];
            }
        left[i] = holdsAny && !holdsKept;
    }
    json kept = json::array();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!left[i])
            kept.push_back(entries[i]);
    return kept;
}

// One entry of a build, checked and encoded before anything is written.
struct PLANNED {
    std::string path;
    bool directory = false;
    std::uint16_t objectID = 0;
    std::vector<std::uint8_t> bytes;
    bool makesCodeObjects = false;
};

// `number` counts the entries from 1, to name an entry whose path is not usable.
bool Plan(const json& entry, std::size_t number, PLANNED* planned, std::string* error) {
    const std::string which = "entry " + std::to_string(number);
    if (!entry.is_object()) {
        *error = which + ": an entry must be an object with \"path\"";
        return false;
    }
    const auto named = entry.find("path");
    // Names in the file are Latin-1, as its texts are.
    std::string path;
    if (named != entry.end() && named->is_string() &&
        !Utf8ToLatin1(named->get<std::string>(), &path)) {
        *error = which + ": \"path\" holds a character that is not Latin-1";
        return false;
    }
    if (path.size() < 2 || path[0] != '~') {
        *error = which + ": \"path\" must be a text naming an entry inside the file (\"~A~B\")";
        return false;
    }
    planned->path = path;
    const auto directory = entry.find("directory");
    if (directory != entry.end() && !directory->is_boolean()) {
        *error = path + ": \"directory\" must be true or false";
        return false;
    }
    if (directory != entry.end() && directory->get<bool>()) {
        planned->directory = true;
        return true;
    }
    const auto id = entry.find("objectID");
    if (id == entry.end() || !id->is_number_integer() || id->get<long>() < 0 ||
        id->get<long>() > 65535) {
        *error = path + ": \"objectID\" must be an integer from 0 to 65535";
        return false;
    }
    planned->objectID = static_cast<std::uint16_t>(id->get<long>());
    const auto code = entry.find("codeObjects");
    if (code != entry.end() && (!entry.contains("window") || *code != AS_LISTED)) {
        *error = path + ": \"codeObjects\" may only be \"" + AS_LISTED + "\", in a window entry";
        return false;
    }
    planned->makesCodeObjects = MakesCodeObjects(entry);
    std::string why;
    if (!EntryBytes(path, entry, &planned->bytes, &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}

bool IsDirectory(VSK_STORAGE& storage, const std::string& path) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    storage.error = 0;
    return !stream.error && stream.IsDirectory();
}

bool Write(VSK_STORAGE& storage, const PLANNED& planned, std::string* error) {
    if (planned.directory) {
        if (storage.MakeDirectory(planned.path.c_str()) != 0) {
            *error = planned.path + ": the directory cannot be made: " + ErrorText(storage.error);
            return false;
        }
        return true;
    }
    VSK_STORAGE_OBJECT object(&storage, planned.path.c_str(), planned.objectID,
                              STORAGE_WRITE | STORAGE_CREATE);
    const int size = static_cast<int>(planned.bytes.size());
    if (object.error || (size > 0 && object.WriteBytes(planned.bytes.data(), 1, size) != size)) {
        *error = planned.path + ": the object cannot be written: " +
                 ErrorText(object.error ? object.error : storage.error);
        return false;
    }
    return true;
}

} // namespace

namespace {

// Every directory and object of `storage` as entries, and the objects' bytes by path.
bool ListEntries(VSK_STORAGE_READ_ONLY& storage, json* found, STORED* stored, std::string* error) {
    json entries = json::array();
    std::vector<std::string> pending{"~"};
    // A damaged file may link a directory into itself or name it twice: each directory is
    // walked once, and one reached again is reported as the damage it is.
    std::set<std::uint32_t> walked{0};
    while (!pending.empty()) {
        const std::string directory = pending.front();
        pending.erase(pending.begin());
        std::vector<LISTED> names;
        {
            std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
                storage.OpenDirectoryListing(directory == "~" ? "~." : directory.c_str()));
            if (!listing) {
                *error = directory + ": cannot be listed";
                return false;
            }
            while (listing->ReadEntry())
                if (!IsDot(listing->name))
                    names.push_back({listing->name, listing->objectID});
            if (listing->error) {
                *error = directory + ": the directory is damaged";
                return false;
            }
        }
        std::set<std::string> seenNames;
        for (const LISTED& listed : names) {
            // A path would reach another entry, or none, in place of this one.
            if (listed.name.empty() || listed.name.find('~') != std::string::npos) {
                *error = directory + ": the directory is damaged: it holds an entry with a \"~\" "
                                     "or a zero byte in its name (vesk check lists the damage)";
                return false;
            }
            if (!seenNames.insert(listed.name).second) {
                *error = directory + ": the directory is damaged: it holds two entries named \"" +
                         listed.name + "\" (vesk check lists the damage)";
                return false;
            }
        }
        std::vector<std::string> subdirectories;
        for (const LISTED& listed : names) {
            const std::string path = Child(directory, listed.name);
            VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
            storage.error = 0;
            if (stream.error) {
                *error = path + ": cannot be opened";
                return false;
            }
            if (stream.IsDirectory()) {
                if (!walked.insert(stream.InodeNumber()).second) {
                    *error = path + ": the directory is damaged: it is reachable twice (a "
                                    "directory loop; vesk check lists the damage)";
                    return false;
                }
                entries.push_back({{"path", path}, {"directory", true}});
                subdirectories.push_back(path);
                continue;
            }
            std::vector<std::uint8_t> bytes(stream.Size());
            if (!bytes.empty() &&
                stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                    static_cast<int>(bytes.size())) {
                *error = path + ": cannot be read";
                return false;
            }
            entries.push_back(ObjectEntry(path, listed.objectID, bytes));
            (*stored)[path] = {listed.objectID, std::move(bytes)};
        }
        // Depth first, so that each directory's entries follow it.
        pending.insert(pending.begin(), subdirectories.begin(), subdirectories.end());
    }
    *found = std::move(entries);
    return true;
}

json Document(const json& entries) {
    return {{"format", FORMAT_NAME}, {"version", FORMAT_VERSION}, {"entries", entries}};
}

// Whether building `shorter` lists every directory's entries in the order `original` does.
// A build makes the objects of `madeOrder` after the listed entries, each with the directories
// above it that are not there yet, in that order.
bool KeepsTheOrder(const json& shorter, const json& original,
                   const std::vector<std::string>& madeOrder) {
    const auto order = [](const std::vector<std::string>& paths) {
        std::map<std::string, std::vector<std::string>> children;
        for (const std::string& path : paths)
            children[DirectoryOf(path)].push_back(path);
        return children;
    };
    std::vector<std::string> built, listed;
    std::set<std::string> made;
    for (const json& entry : shorter)
        built.push_back(entry["path"]);
    made.insert(built.begin(), built.end());
    for (const std::string& path : madeOrder) {
        for (std::size_t tilde = path.find('~', 1); tilde != std::string::npos;
             tilde = path.find('~', tilde + 1))
            if (made.insert(path.substr(0, tilde)).second)
                built.push_back(path.substr(0, tilde));
        if (made.insert(path).second)
            built.push_back(path);
    }
    for (const json& entry : original)
        listed.push_back(entry["path"]);
    return order(built) == order(listed);
}

} // namespace

bool Dump(VSK_STORAGE_READ_ONLY& storage, json* form, std::string* error) {
    json entries;
    STORED stored;
    if (!ListEntries(storage, &entries, &stored, error))
        return false;
    const std::vector<std::string> madeOrder = MarkWindowsKeepingTheirCodeObjects(entries, stored);
    // The code objects a build makes are left out, unless that would move them.
    if (!madeOrder.empty()) {
        json shorter = WithoutMadeCodeObjects(
            entries, std::set<std::string>(madeOrder.begin(), madeOrder.end()));
        if (KeepsTheOrder(shorter, entries, madeOrder))
            entries = std::move(shorter);
    }
    // Names in the file are Latin-1 and the text is UTF-8: the walk above works with the
    // stored names, the form holds them as text.
    for (json& entry : entries)
        entry["path"] = Latin1ToUtf8(entry["path"].get<std::string>());
    *form = Document(entries);
    return true;
}

namespace {

// Build once the text is known to be a JSON document; may meet a value of a kind it does not
// check for, which Build turns into an error.
bool BuildChecked(const json& form, VSK_STORAGE& storage, std::string* error);

} // namespace

bool ParseForm(const std::string& text, json* form, std::string* error) {
    bool tooDeep = false;
    const json::parser_callback_t bound = [&](int depth, json::parse_event_t, json&) {
        // Past the bound nothing more is kept, so a deep text costs no memory or stack.
        if (depth > MAX_NESTING)
            tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text, bound, false);
    if (tooDeep) {
        *error =
            "the text nests lists and objects more than " + std::to_string(MAX_NESTING) + " deep";
        return false;
    }
    if (parsed.is_discarded()) {
        *error = "is not JSON";
        return false;
    }
    *form = std::move(parsed);
    return true;
}

bool Build(const json& form, VSK_STORAGE& storage, std::string* error) {
    try {
        return BuildChecked(form, storage, error);
    } catch (const json::exception& failure) {
        // Every field is checked before use; this is the net under a check that was missed.
        *error = std::string("a field has a value of the wrong kind (") + failure.what() + ")";
        return false;
    }
}

namespace {

bool BuildChecked(const json& form, VSK_STORAGE& storage, std::string* error) {
    const auto isString = [&](const char* key, const char* value) {
        const auto found = form.find(key);
        return found != form.end() && found->is_string() && found->get<std::string>() == value;
    };
    const auto version = form.is_object() ? form.find("version") : form.end();
    if (!form.is_object() || !isString("format", FORMAT_NAME) || version == form.end() ||
        !version->is_number_integer() || version->get<long long>() != FORMAT_VERSION) {
        *error = std::string("not a text form of a resource file (\"format\" must be \"") +
                 FORMAT_NAME + "\", \"version\" 1)";
        return false;
    }
    const auto entries = form.find("entries");
    if (entries == form.end() || !entries->is_array()) {
        *error = "\"entries\" must be a list";
        return false;
    }
    std::vector<PLANNED> planned(entries->size());
    for (std::size_t i = 0; i < planned.size(); ++i)
        try {
            if (!Plan((*entries)[i], i + 1, &planned[i], error))
                return false;
        } catch (const json::exception& failure) {
            *error = "entry " + std::to_string(i + 1) +
                     ": a field has a value of the wrong kind (" + failure.what() + ")";
            return false;
        }
    // The code objects of every window, made by its own store; a later window of the same name
    // replaces an earlier one's, as a later save would.
    std::vector<CODE_OBJECT> made;
    for (const PLANNED& window : planned) {
        std::vector<CODE_OBJECT> objects;
        if (!window.makesCodeObjects || !MakeCodeObjects(window.path, window.bytes, &objects))
            continue;
        for (CODE_OBJECT& object : objects) {
            std::erase_if(made, [&](const CODE_OBJECT& old) { return old.path == object.path; });
            made.push_back(std::move(object));
        }
    }
    // Listed entries in their places, a made object in place of the listed one of its path,
    // then the made objects the text does not list, with their directories.
    for (PLANNED& entry : planned) {
        const auto own = std::find_if(made.begin(), made.end(), [&](const CODE_OBJECT& object) {
            return !entry.directory && object.path == entry.path;
        });
        if (own != made.end()) {
            entry.objectID = own->objectID;
            entry.bytes = std::move(own->bytes);
            made.erase(own);
        }
        if (!Write(storage, entry, error))
            return false;
    }
    for (const CODE_OBJECT& object : made) {
        for (std::size_t tilde = object.path.find('~', 1); tilde != std::string::npos;
             tilde = object.path.find('~', tilde + 1)) {
            const PLANNED directory{object.path.substr(0, tilde), true, 0, {}, false};
            if (!IsDirectory(storage, directory.path) && !Write(storage, directory, error))
                return false;
        }
        if (!Write(storage, {object.path, false, object.objectID, object.bytes, false}, error))
            return false;
    }
    return true;
}

} // namespace

} // namespace vesk::textform
