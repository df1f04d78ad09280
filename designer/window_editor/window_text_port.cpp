/*
 * Carries window texts between stored windows and text files, and copies whole windows into
 * another resource file. Both text directions load a window and build a tree of nodes pointing at
 * its live objects; export writes that tree as a block, while import merges a block into it, sets
 * the differing texts and stores the window back. An export session runs Begin, then ExportWindow
 * per window, then End, which alone writes or saves the target. The helpers move a storage's
 * current directory and reset its error field, so code that needs an error number must copy it
 * first.
 */
#include "designer/window_editor/window_text_port.hpp"

#include "designer/text/text_encoding.hpp"

#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/output_file.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

using vesk::textfile::WindowTextNode;

namespace {

UI_WINDOW_OBJECT* FirstOf(UI_WINDOW_OBJECT& object, int request) {
    return static_cast<UI_WINDOW_OBJECT*>(object.Query(request, nullptr, 0));
}

// Loaded windows nest at most UIW_WINDOW::MAX_LOAD_DEPTH deep, so the recursion is bounded.
WindowTextNode TreeOf(UI_WINDOW_OBJECT& object) {
    // The node keeps a raw pointer to its object, so a tree must be used while the window it came
    // from is still alive.
    WindowTextNode node;
    node.objectName = object.objectName;
    node.objectNumber = object.objectNumber;
    node.object = &object;
    // A null answer leaves the node without a text, which stays distinct from an object whose text
    // is empty.
    if (const auto* text = static_cast<const char*>(object.Query(Q_GET_TEXT, nullptr, 0)))
        node.text = text;
    // Such an object still gets a node with its own text, but its children are not walked.
    if (object.objectNumber >= vesk::textfile::FIRST_DECORATION_NUMBER)
        return node;
    // Support objects come before ordinary children, which fixes the order of the nodes.
    for (int request : {Q_FIRST_SUPPORT, Q_FIRST})
        for (UI_WINDOW_OBJECT* child = FirstOf(object, request); child;
             child = static_cast<UI_WINDOW_OBJECT*>(child->Next()))
            node.children.push_back(TreeOf(*child));
    return node;
}

std::unique_ptr<UIW_WINDOW> LoadWindow(VSK_STORAGE_READ_ONLY& file, const std::string& name,
                                       UI_ITEM* objects, UI_ITEM* users) {
    // "~" separates directory from name in the path built below, so a name holding one would reach
    // outside the window directory.
    if (name.empty() || name.find('~') != std::string::npos)
        return nullptr;
    auto window = std::make_unique<UIW_WINDOW>(
        (std::string(UI_WINDOW_DIRECTORY) + "~" + name).c_str(), &file, nullptr, objects, users);
    // Success is judged by the window's own state; the storage's error is cleared so that a failed
    // load does not stay behind for later calls on the same file.
    file.error = 0;
    if (window->state & ST_READ_ERROR)
        return nullptr;
    return window;
}

// Besides answering, this leaves the window directory as the storage's current one when it is
// found.
bool HasWindowDirectory(VSK_STORAGE_READ_ONLY& file) {
    const bool found = file.ChangeDirectory(UI_WINDOW_DIRECTORY) == 0;
    file.error = 0;
    return found;
}

} // namespace

bool DGN_IsTextFileName(const std::string& name) {
    std::string lower = name;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be in a plain char. The match may be anywhere, so "A.TXT" and "a.txt.bak" both
    // count.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".txt") != std::string::npos;
}

WindowTextNode DGN_WindowTextTree(UI_WINDOW_OBJECT& window) {
    return TreeOf(window);
}

int DGN_ApplyWindowTexts(const WindowTextNode& tree) {
    int given = 0;
    if (tree.changed && tree.object && tree.text) {
        // A text given again unchanged is left alone: setting it may refit the object.
        auto* object = static_cast<UI_WINDOW_OBJECT*>(tree.object);
        const auto* now = static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0));
        // An object that reports no text counts as different, so it is given even an empty one.
        if (!now || *tree.text != now) {
            object->Query(Q_SET_TEXT, const_cast<char*>(tree.text->c_str()), 0);
            ++given;
        }
    }
    for (const WindowTextNode& child : tree.children)
        given += DGN_ApplyWindowTexts(child);
    return given;
}

// ---- export

bool DGN_ExportWindowText(VSK_STORAGE_READ_ONLY& file, const char* name, UI_ITEM* objects,
                          UI_ITEM* users, std::string& out) {
    // The null test must come first, because LoadWindow takes a std::string, which cannot be made
    // from null.
    if (!name || !HasWindowDirectory(file))
        return false;
    std::unique_ptr<UIW_WINDOW> window = LoadWindow(file, name, objects, users);
    if (!window)
        return false;
    vesk::textfile::WriteWindowBlock(out, TreeOf(*window));
    return true;
}

// ---- import

DGN_WINDOW_TEXT_IMPORT DGN_ImportWindowTexts(VSK_STORAGE& file, std::string_view text,
                                             UI_ITEM* objects, UI_ITEM* users) {
    DGN_WINDOW_TEXT_IMPORT result;
    if (!HasWindowDirectory(file)) {
        result.error = "the resource file has no windows";
        return result;
    }
    for (const vesk::textfile::WindowTextBlock& block : vesk::textfile::ReadWindowBlocks(text)) {
        // Each block loads its window afresh from the file, so a second block for the same window
        // builds on what the first one stored.
        std::unique_ptr<UIW_WINDOW> window = LoadWindow(file, block.windowName, objects, users);
        if (!window) {
            result.missing.push_back(block.windowName);
            continue;
        }
        WindowTextNode tree = TreeOf(*window);
        vesk::textfile::MergeWindowBlock(tree, block);
        result.texts += DGN_ApplyWindowTexts(tree);
        const std::string path = std::string(UI_WINDOW_DIRECTORY) + "~" + block.windowName;
        // The first store failure ends the import; windows stored by earlier blocks stay changed
        // and are listed in the result.
        if (const int error = window->StoreRecord(path.c_str(), &file, nullptr, objects, users);
            error != 0) {
            file.error = 0;
            result.error = "the window " + block.windowName + " cannot be stored (error " +
                           std::to_string(error) + ")";
            return result;
        }
        result.windows.push_back(block.windowName);
    }
    return result;
}

DGN_WINDOW_TEXT_IMPORT DGN_ImportWindowTextFile(VSK_STORAGE& file, const std::string& fileName,
                                                UI_ITEM* objects, UI_ITEM* users) {
    DGN_WINDOW_TEXT_IMPORT result;
    std::ifstream in(fileName, std::ios::binary);
    std::string bytes;
    if (in) {
        // One byte over the limit is requested to tell a full file from one too large: with a
        // limit of 16777216, a file of exactly that size reads short and passes, while a larger
        // one yields 16777217 bytes and is refused below.
        bytes.resize(DGN_MAX_TEXT_FILE + 1);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A short read sets both the fail and end-of-file bits and is normal here; failure without end
    // of file means the open or the read itself failed.
    if (!in && !in.eof()) {
        result.error = "the file " + fileName + " cannot be read";
        return result;
    }
    if (bytes.size() > DGN_MAX_TEXT_FILE) {
        result.error = "the file " + fileName + " is too large";
        return result;
    }
    const vesk::textfile::DecodedText decoded = vesk::textfile::DecodeTextFile(bytes);
    if (!decoded.ok) {
        result.error = fileName + ": " + decoded.error;
        return result;
    }
    return DGN_ImportWindowTexts(file, decoded.text, objects, users);
}

// ---- export session

DGN_WINDOW_EXPORT::RESULT DGN_WINDOW_EXPORT::Begin(const std::string& name,
                                                   const VSK_STORAGE_READ_ONLY& currentFile) {
    // State is cleared before any check, and target_ is set only on success, so after a refused
    // Begin ExportWindow reports that no export is open. storage_ is non-null exactly while
    // target_ is RESOURCE.
    storage_.reset();
    text_.clear();
    target_ = TARGET::NONE;
    name_.clear();
    if (name.empty())
        return {false, "no file name was given"};
    if (VSK_SameFile(name, currentFile.HostPath()))
        return {false, "the open file cannot receive its own windows"};
    // Nothing is opened for a text target; an unwritable name only shows up in End.
    if (DGN_IsTextFileName(name)) {
        target_ = TARGET::TEXT;
        name_ = name;
        return {};
    }
    auto storage =
        std::make_unique<VSK_STORAGE>(name.c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
    if (storage->error)
        return {false, "the file " + name + " cannot be opened (error " +
                           std::to_string(storage->error) + ")"};
    storage_ = std::move(storage);
    target_ = TARGET::RESOURCE;
    name_ = name;
    return {};
}

DGN_WINDOW_EXPORT::RESULT DGN_WINDOW_EXPORT::ExportWindow(VSK_STORAGE& currentFile,
                                                          const char* name, UI_ITEM* objects,
                                                          UI_ITEM* users,
                                                          const REPLACE_QUESTION& replace,
                                                          const HELP_COPY& copyHelp) {
    const std::string windowName = name ? name : "";
    if (target_ == TARGET::NONE)
        return {false, "no export is open"};
    if (target_ == TARGET::TEXT) {
        if (!DGN_ExportWindowText(currentFile, name, objects, users, text_))
            return {false, "the window " + windowName + " cannot be read"};
        return {};
    }
    VSK_STORAGE& target = *storage_;
    if (target.ChangeDirectory(UI_WINDOW_DIRECTORY) != 0) {
        target.error = 0;
        if (target.MakeDirectory(UI_WINDOW_DIRECTORY) != 0) {
            const int error = target.error;
            target.error = 0;
            return {false, "the file " + name_ + " cannot hold windows (error " +
                               std::to_string(error) + ")"};
        }
    }
    // Run again after a possible MakeDirectory so that the window directory is current, since the
    // lookup below uses the bare window name.
    if (HasWindowDirectory(target)) {
        VSK_STORAGE_OBJECT_READ_ONLY existing(&target, windowName.c_str(), UI_WINDOW_OBJECT_ID);
        target.error = 0;
        // A declined replacement, or no question function at all, skips the window and still
        // answers ok.
        if (!existing.error && !existing.IsDirectory() && !(replace && replace(name)))
            return {};
    }
    if (!HasWindowDirectory(currentFile))
        return {false, "the open file has no windows"};
    std::unique_ptr<UIW_WINDOW> window = LoadWindow(currentFile, windowName, objects, users);
    if (!window)
        return {false, "the window " + windowName + " cannot be read"};
    // The function gets the loaded window before it is stored, so changes it makes to the window
    // go into the target's record.
    if (copyHelp)
        copyHelp(*window, currentFile, target);
    const std::string path = std::string(UI_WINDOW_DIRECTORY) + "~" + windowName;
    if (const int error = window->StoreRecord(path.c_str(), &target, nullptr, objects, users);
        error != 0) {
        target.error = 0;
        return {false, "the window " + windowName + " cannot be stored in " + name_ + " (error " +
                           std::to_string(error) + ")"};
    }
    return {};
}

DGN_WINDOW_EXPORT::RESULT DGN_WINDOW_EXPORT::End() {
    RESULT result;
    if (target_ == TARGET::TEXT) {
        std::string error;
        // The texts gathered from all exported windows are written in one go.
        if (!VSK_OUTPUT_FILE(name_).Write(
                vesk::textfile::EncodeTextFile(text_, vesk::textfile::Encoding::LATIN1), &error))
            result = {false, error};
    } else if (target_ == TARGET::RESOURCE && storage_->Save(0) != 0) {
        result = {false, "the file " + name_ + " cannot be saved (error " +
                             std::to_string(storage_->error) + ")"};
    }
    // The session closes even when writing failed, so a retry has to start again from Begin. The
    // error text above is built first because it reads storage_.
    storage_.reset();
    text_.clear();
    target_ = TARGET::NONE;
    name_.clear();
    return result;
}
