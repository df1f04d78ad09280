// Message tables and help contexts between resource files and text layouts (text_storage.hpp).
//
// A help context is the object "~UI_HELP"/name whose object ID is its number, holding the
// title and the text as two strings (16-bit length, then the characters). A message table is
// the object "~UI_MESSAGE"/name that VSK_LANGUAGE loads and stores.
#include "designer/text/text_storage.hpp"

#include "designer/files/code_names.hpp"
#include "designer/text/kept_directory.hpp"
#include "designer/text/message_text.hpp"
#include "intl/language.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace vesk::textfile {

namespace {

// A table's count is stored in 16 bits.
constexpr std::size_t MOST_MESSAGES = 65535;

// Why `name` cannot name a table or context object, or nothing. Separators would lead a
// hostile file's name out of the directory (a table reference splits at "~", "/", "\" and ":").
std::optional<std::string> NameFault(const std::string& name, const char* kind) {
    // The NUL test is needed because the names are handed on as c_str(): "AB" followed by a NUL
    // and "C" would reach the storage as "AB", the name of another object. "." and ".." are
    // refused since they name directories and not an object in them.
    if (name.empty() || name == "." || name == ".." ||
        name.size() > static_cast<std::size_t>(vesk::format::MAX_NAME_LENGTH) ||
        name.find_first_of("~/\\:") != std::string::npos || name.find('\0') != std::string::npos)
        return "the " + std::string(kind) + " name \"" + name +
               "\" cannot name an object (1 to 64 characters without ~ / \\ : or NUL)";
    return std::nullopt;
}

// Gives the first reason why `text` cannot be stored whole, or nothing. The imports write texts as
// C strings, so one with a NUL inside would be cut there without any error; `owner` only goes into
// the message.
std::optional<std::string> TextFault(const std::string& text, const std::string& owner) {
    if (text.size() > static_cast<std::size_t>(vesk::format::MAX_STRING_LENGTH))
        return "a text of " + owner + " is longer than 32767 characters";
    if (text.find('\0') != std::string::npos)
        return "a text of " + owner + " holds a NUL character, which no stored text can";
    return std::nullopt;
}

// The object ID of every object of the current directory, by name.
struct HelpDirectory {
    // In the order of the listing; NumberOf searches it from the front and compares names exactly,
    // case included.
    std::vector<std::pair<std::string, std::uint16_t>> objects;
    // Stays 0 for an empty directory, so the first context an import numbers by itself gets 1.
    std::uint16_t largest = 0;

    std::optional<std::uint16_t> NumberOf(const std::string& name) const {
        for (const auto& [objectName, id] : objects)
            if (objectName == name)
                return id;
        return std::nullopt;
    }
};

// Lists whatever directory is current, so the caller must have entered "~UI_HELP" before. A
// directory that cannot be listed gives the same result as an empty one.
HelpDirectory ListHelpDirectory(VSK_STORAGE_READ_ONLY& storage) {
    HelpDirectory listed;
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage.OpenDirectoryListing("."));
    storage.error = 0;
    if (!listing)
        return listed;
    while (listing->ReadEntry()) {
        const std::string name = listing->name;
        // Skipped before `largest` is updated: the object IDs of these two entries are no context
        // numbers and must not shift the numbers given to new contexts.
        if (name == "." || name == "..")
            continue;
        listed.objects.emplace_back(name, listing->objectID);
        listed.largest = std::max(listed.largest, listing->objectID);
    }
    return listed;
}

} // namespace

// ---- message tables in memory

std::vector<MessageEntry> TableEntries(const VSK_LANGUAGE& table) {
    // The strings are copied, so the entries stay good after `table` is gone; the import relies on
    // this, as its loaded table lives only until the entries are taken.
    std::vector<MessageEntry> entries;
    for (int i = 0; i < table.messageCount; ++i) {
        const VSK_MESSAGE_ENTRY& entry = table.messages[i];
        entries.push_back({entry.number, entry.constantName, entry.text ? entry.text : ""});
    }
    return entries;
}

// The old data is freed first, so the table never mixes old and new entries; with no entries it is
// left as FreeData leaves it. `entries` must not refer to memory that the table owns.
void SetTableEntries(VSK_LANGUAGE& table, const std::vector<MessageEntry>& entries) {
    table.FreeData();
    if (entries.empty())
        return;
    // Held here until the entries are filled, then released to the table, which frees it from then
    // on.
    auto made = std::make_unique<VSK_MESSAGE_ENTRY[]>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        made[i].number = entries[i].number;
        // The cut keeps the copy below within bounds: it takes size() + 1 bytes, so a name of 40
        // characters is copied as its first 32 and the ending NUL, 33 bytes.
        const std::string name = entries[i].constantName.substr(0, CONSTANT_NAME_LENGTH);
        std::memcpy(made[i].constantName, name.c_str(), name.size() + 1);
        // Each text gets an array of its own with room for the NUL. An empty text becomes an array
        // of one NUL, so no entry made here has a null text.
        char* text = new char[entries[i].text.size() + 1];
        std::memcpy(text, entries[i].text.c_str(), entries[i].text.size() + 1);
        made[i].text = text;
    }
    table.messages = made.release();
    // The import has checked the number of entries against MOST_MESSAGES before it comes here, so
    // the count also fits the 16 bits it is stored in.
    table.messageCount = static_cast<std::int32_t>(entries.size());
    table.ownsData = true;
}

// ---- header constants

int WriteHeaderObject(VSK_STORAGE& storage, const std::string& name, std::uint16_t objectID,
                      const std::vector<std::string>& lines) {
    // Brings the storage back to the caller's directory on every return. ImportMessageTables needs
    // that: it calls this between two tables and stores the next one in the directory it had
    // entered.
    KeptDirectory kept(storage);
    storage.error = 0;
    storage.MakeDirectory(HEADER_DIRECTORY); // an existing directory stays
    // Entering decides whether the directory can be used, so the result of making it need not be
    // looked at: it may have been there before.
    if (!EnterDirectory(storage, HEADER_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    VSK_STORAGE_OBJECT object(&storage, name.c_str(), objectID, STORAGE_WRITE | STORAGE_CREATE);
    // After the first error the remaining lines are skipped, so the error returned is that of the
    // write that failed first.
    for (const std::string& line : lines)
        if (!object.error)
            object.WriteString(line.c_str());
    // The empty string marks the end of the lines, so an empty line among `lines` would look the
    // same as the end.
    if (!object.error)
        object.WriteString("");
    return object.error;
}

namespace {

constexpr const char* WINDOW_DIRECTORY = "~UIW_WINDOW";
constexpr const char* DERIVED_OBJECTS = "DERIVED_OBJECTS";

// Whether `directory` of `storage` holds an entry `name`.
bool Holds(VSK_STORAGE_READ_ONLY& storage, const char* directory, const std::string& name) {
    // The caller's directory comes back after each call, which lets TableNameConflict ask about
    // several directories in a row.
    KeptDirectory kept(storage);
    if (!EnterDirectory(storage, directory))
        return false;
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, name.c_str());
    // Being there is tested by opening the object for reading. Not finding it is an ordinary
    // answer here, so the storage's error is cleared afterwards and does not look like a failure
    // to the caller.
    const bool found = !object.error && object.IsOpen();
    storage.error = 0;
    return found;
}

} // namespace

std::optional<std::string> TableNameConflict(VSK_STORAGE_READ_ONLY& storage,
                                             const std::string& name) {
    // An empty refusal means that the name can be a section. The tests that need only the name
    // come first, those that open objects in the storage after them.
    if (auto refusal = vesk::codegen::CheckSectionName(name); !refusal.empty())
        return refusal;
    if (name == DERIVED_OBJECTS)
        return "the name " + name + " is the code generator's own header section";
    if (Holds(storage, WINDOW_DIRECTORY, name))
        return "the name " + name + " is a window's, whose constants the header holds";
    // Header constants beside a table of the same name are that table's own. A table "ERRORS"
    // stored by an earlier import has both objects and passes; with the "~UI_HPP" object alone the
    // name is refused.
    if (Holds(storage, HEADER_DIRECTORY, name) && !Holds(storage, VSK_MESSAGE_DIRECTORY, name))
        return "the header constants " + name + " are another resource's";
    return std::nullopt;
}

// ---- export

std::vector<std::string> ObjectNames(VSK_STORAGE_READ_ONLY& storage, const char* directory) {
    // The directory is entered only for the listing; the names are copied, so they outlive it.
    KeptDirectory kept(storage);
    std::vector<std::string> names;
    if (!EnterDirectory(storage, directory))
        return names;
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage.OpenDirectoryListing("."));
    storage.error = 0;
    if (!listing)
        return names;
    while (listing->ReadEntry())
        if (std::strcmp(listing->name, ".") != 0 && std::strcmp(listing->name, "..") != 0)
            names.emplace_back(listing->name);
    return names;
}

bool ExportMessageTable(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out) {
    KeptDirectory kept(storage);
    // Only whether there is a fault matters here; its sentence is dropped and the caller just gets
    // false.
    if (NameFault(name, "table") || !EnterDirectory(storage, VSK_MESSAGE_DIRECTORY))
        return false;
    VSK_LANGUAGE table;
    // Loads from the directory entered above. `out` is not touched before this has succeeded,
    // which keeps a failed export from leaving half a block.
    if (table.LoadTable(name.c_str(), &storage, nullptr) != 0)
        return false;
    WriteMessageBlock(out, name, TableEntries(table));
    return true;
}

std::optional<HelpContextText> ReadHelpContext(VSK_STORAGE_READ_ONLY& storage,
                                               const std::string& name, std::uint16_t* number) {
    KeptDirectory kept(storage);
    if (NameFault(name, "help context") || !EnterDirectory(storage, HELP_DIRECTORY))
        return std::nullopt;
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, name.c_str());
    // A name can also belong to a subdirectory, which has no title or text to read.
    if (object.error || !object.IsOpen() || object.IsDirectory())
        return std::nullopt;
    char* title = nullptr;
    char* text = nullptr;
    object.ReadNewString(&title);
    // Taken over before the error is looked at, so that whatever was allocated is freed on every
    // way out.
    std::unique_ptr<char[]> ownedTitle(title);
    if (object.error)
        return std::nullopt;
    // A context that ends after its title has an empty text.
    if (object.position < object.Size()) {
        object.ReadNewString(&text);
        if (object.error) {
            // Not yet held by a unique_ptr at this point, so it is freed by hand; deleting a null
            // pointer does nothing.
            delete[] text;
            return std::nullopt;
        }
    }
    std::unique_ptr<char[]> ownedText(text);
    // Set only once everything has been read; after a failure the caller's variable keeps its old
    // value.
    if (number)
        *number = object.objectID;
    return HelpContextText{name, title ? title : "", text ? text : ""};
}

bool ExportHelpContext(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out) {
    const std::optional<HelpContextText> context = ReadHelpContext(storage, name);
    if (!context)
        return false;
    WriteHelpBlock(out, *context);
    return true;
}

// ---- import

ImportResult ImportMessageTables(VSK_STORAGE& storage, std::string_view text) {
    ImportResult result;
    // Works in three passes: check every block, merge all tables in memory, store them. Keep any
    // new check in the first two, as the third begins to write.
    const std::vector<MessageBlock> blocks = ReadMessageBlocks(text);
    for (const MessageBlock& block : blocks) {
        // Must come before TableNameConflict, which opens objects by this name.
        if (auto fault = NameFault(block.tableName, "table")) {
            result.error = *fault;
            return result;
        }
        if (auto conflict = TableNameConflict(storage, block.tableName)) {
            result.error = *conflict;
            return result;
        }
        for (const MessageLine& line : block.lines) {
            if (auto fault = TextFault(line.text, "the table \"" + block.tableName + "\"")) {
                result.error = *fault;
                return result;
            }
            // A stored name ends at a NUL: the entry would lose its name, and its line the
            // export writes would import as nothing.
            if (line.constantName.find('\0') != std::string::npos) {
                result.error = "a constant name of the table \"" + block.tableName +
                               "\" holds a NUL character, which no stored name can";
                return result;
            }
        }
    }
    KeptDirectory kept(storage);
    if (!EnterDirectory(storage, VSK_MESSAGE_DIRECTORY)) {
        result.error = "the file has no message tables (no \"~UI_MESSAGE\" directory)";
        return result;
    }
    // Every table is merged in memory first (a table named twice takes both blocks), so that
    // a table grown past what its count can say stops the import before anything is stored.
    std::vector<std::pair<std::string, std::vector<MessageEntry>>> merged;
    // `merged` keeps the order in which the tables are first named, and that becomes the order of
    // storing and of `result.names`.
    for (const MessageBlock& block : blocks) {
        auto table = std::find_if(merged.begin(), merged.end(),
                                  [&](const auto& made) { return made.first == block.tableName; });
        if (table == merged.end()) {
            VSK_LANGUAGE stored;
            std::vector<MessageEntry> entries;
            // A table that cannot be loaded counts as new: its entries start empty, and the error
            // of the attempt is cleared.
            if (stored.LoadTable(block.tableName.c_str(), &storage, nullptr) == 0)
                entries = TableEntries(stored);
            storage.error = 0;
            table = merged.insert(merged.end(), {block.tableName, std::move(entries)});
        }
        MergeMessageLines(table->second, block.lines);
        // Tested after every block because blocks add up: 40000 new entries and then 30000 more
        // for the same table make 70000, though either block alone would fit.
        if (table->second.size() > MOST_MESSAGES) {
            result.error =
                "the table \"" + block.tableName + "\" would hold more than 65535 entries";
            return result;
        }
    }
    for (const auto& [name, entries] : merged) {
        VSK_LANGUAGE table;
        SetTableEntries(table, entries);
        if (table.StoreTable(name.c_str(), &storage, nullptr) != 0) {
            result.error = "the table \"" + name + "\" could not be stored (error " +
                           std::to_string(table.error) + ")";
            return result;
        }
        // The constants of the new entries reach the generated header too.
        if (const int error =
                WriteHeaderObject(storage, name, HEADER_OBJECT_ID, MessageHeaderLines(entries));
            error != 0) {
            result.error = "the header constants of \"" + name + "\" could not be stored (error " +
                           std::to_string(error) + ")";
            return result;
        }
        // Reached only when both the table and its header constants are stored.
        result.names.push_back(name);
    }
    return result;
}

ImportResult ImportHelpContexts(VSK_STORAGE& storage, std::string_view text,
                                const HelpNumberSource& newNumber) {
    ImportResult result;
    const std::vector<HelpContextText> contexts = ReadHelpBlocks(text);
    // All contexts are checked before the directory is made or any object is opened for writing.
    for (const HelpContextText& context : contexts) {
        if (auto fault = NameFault(context.name, "help context")) {
            result.error = *fault;
            return result;
        }
        const std::string owner = "the help context \"" + context.name + "\"";
        if (auto fault = TextFault(context.title, owner)) {
            result.error = *fault;
            return result;
        }
        if (auto fault = TextFault(context.text, owner)) {
            result.error = *fault;
            return result;
        }
    }
    KeptDirectory kept(storage);
    storage.error = 0;
    storage.MakeDirectory(HELP_DIRECTORY); // an existing directory stays
    if (!EnterDirectory(storage, HELP_DIRECTORY)) {
        result.error = "the directory \"~UI_HELP\" could not be made";
        return result;
    }
    // Read before the loop writes anything, so it holds the numbers of the contexts as the file
    // had them.
    const HelpDirectory existing = ListHelpDirectory(storage);
    std::uint16_t lastNumber = existing.largest;
    for (const HelpContextText& context : contexts) {
        std::uint16_t number = 0;
        // With "A" stored as 7 and 12 as the largest number, a text naming "A", "B" and "C" gives
        // 7, 13 and 14 when there is no number source; "A" does not use up a number.
        if (const auto existingNumber = existing.NumberOf(context.name))
            number = *existingNumber;
        else
            number = newNumber ? newNumber() : ++lastNumber;
        // The object is replaced, so its number has to be given again even when the context
        // existed.
        VSK_STORAGE_OBJECT object(&storage, context.name.c_str(), number,
                                  STORAGE_WRITE | STORAGE_CREATE);
        // Title first, then text, each only while no error has occurred: ReadHelpContext reads
        // them back in this order. An empty text is written as well.
        if (!object.error)
            object.WriteString(context.title.c_str());
        if (!object.error)
            object.WriteString(context.text.c_str());
        if (object.error) {
            result.error = "the help context \"" + context.name + "\" could not be stored (error " +
                           std::to_string(object.error) + ")";
            return result;
        }
        result.names.push_back(context.name);
    }
    return result;
}

} // namespace vesk::textfile
