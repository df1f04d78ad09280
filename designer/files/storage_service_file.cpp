// DGN_STORAGE_SERVICE: the open file. Opening by name, the new untitled file, completing a file
// handed over with the standard icons, generating code, saving, and removing a directory tree.
//
// Invariants: `storage` is the one open file or null; a failed open never replaces it; a failed
// save leaves _resourceChanged set, so that leaving still asks about the unsaved changes.
#include "designer/files/code_generator.hpp"
#include "designer/files/storage_service.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "storage/object.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <memory>
#include <vector>

namespace {

// The five icons every resource file gets, copied from "p_store".
constexpr const char* STANDARD_ICONS[] = {"APPLICATION", "ASTERISK", "EXCLAMATION", "HAND",
                                          "QUESTION"};
constexpr int COPY_CHUNK = 1024;

// Copies object `name` of the current directory of `from` into the current directory of `to`,
// byte for byte, keeping its object ID. False when either side fails (the copy is removed).
bool CopyObject(VSK_STORAGE_READ_ONLY& from, VSK_STORAGE& to, const char* name) {
    VSK_STORAGE_OBJECT_READ_ONLY source(&from, name);
    if (source.error) {
        from.error = 0;
        return false;
    }
    bool copied = true;
    {
        VSK_STORAGE_OBJECT target(&to, name, source.objectID,
                                  STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        std::uint8_t buffer[COPY_CHUNK];
        for (std::uint32_t left = source.Size(); copied && left > 0;) {
            const int chunk = static_cast<int>(std::min<std::uint32_t>(left, COPY_CHUNK));
            copied = !target.error && source.ReadBytes(buffer, 1, chunk) == chunk &&
                     target.WriteBytes(buffer, 1, chunk) == chunk;
            left -= static_cast<std::uint32_t>(chunk);
        }
        copied = copied && !target.error;
    }
    if (!copied) {
        to.error = 0;
        to.RemoveObject(name);
        to.error = 0;
    }
    return copied;
}

// Progress of code generation in the service manager's status window.
class STATUS_PROGRESS : public DGN_CODE_PROGRESS {
public:
    explicit STATUS_PROGRESS(const DGN_STORAGE_SERVICE& owner) : service(owner) {}
    void Open(int titleMessage) override {
        title = service.Message(titleMessage);
        if (_serviceManager)
            _serviceManager->StatusMessage(title.c_str(), "");
    }
    void Show(int formatMessage, const char* name) override {
        if (_serviceManager)
            _serviceManager->StatusMessage(title.c_str(), service.Message(formatMessage), {name});
    }
    void Close() override {
        if (_serviceManager)
            _serviceManager->StatusMessage(nullptr, nullptr);
    }

private:
    const DGN_STORAGE_SERVICE& service;
    std::string title;
};

} // namespace

EVENT_TYPE DGN_STORAGE_SERVICE::OpenFile(const char* given) {
    std::string name = given ? given : "";
    if (name.find('.') == std::string::npos)
        name += defaultExtension;
    auto opened = std::make_unique<VSK_STORAGE>(name.c_str(), STORAGE_WRITE);
    if (name.empty() || opened->error) {
        Report(MSG_OPEN_FAILED, {name.c_str()});
        return -1;
    }
    // The editors save before they open: what the old file held unsaved is given up here.
    delete storage;
    storage = opened.release();
    currentPath = "~";
    storage->ChangeDirectory("~");
    // What is open now has no changes of its own yet.
    _resourceChanged = 0;
    return 0;
}

void* DGN_STORAGE_SERVICE::SetStorage(VSK_STORAGE* given) {
    if (given) {
        storage = given;
        char path[1024] = {};
        currentPath = storage->CurrentDirectory(path, sizeof path) == 0 ? path : "~";
        storage->error = 0;
        SetPathText();
        Refresh();
    } else if (!NewUntitledFile()) {
        return nullptr;
    }
    CompleteFile();
    return storage;
}

bool DGN_STORAGE_SERVICE::NewUntitledFile() {
    // Forgotten, not destroyed: the editor that asked for a new file looks after the old one.
    storage = nullptr;
    const char* name =
        _serviceManager ? _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_UNTITLED) : nullptr;
    if (!name || !*name)
        name = Message(MSG_UNTITLED);
    auto made = std::make_unique<VSK_STORAGE>(name, STORAGE_WRITE | STORAGE_CREATE);
    if (made->error)
        return false;
    storage = made.release();
    currentPath = "~";
    return true;
}

void DGN_STORAGE_SERVICE::CompleteFile() {
    storage->ChangeDirectory("~");
    storage->error = 0;
    if (storage->ChangeDirectory("~UI_ICON") != 0) {
        storage->error = 0;
        storage->MakeDirectory("~UI_ICON");
        if (storage->ChangeDirectory("~UI_ICON") == 0 && serviceFile &&
            serviceFile->ChangeDirectory("~UI_ICON") == 0) {
            for (const char* icon : STANDARD_ICONS)
                CopyObject(*serviceFile, *storage, icon);
        }
        serviceFile->error = 0;
    }
    storage->error = 0;
    storage->ChangeDirectory("~");
    if (storage->ChangeDirectory("~UI_BITMAP") != 0) {
        storage->error = 0;
        storage->MakeDirectory("~UI_BITMAP");
    }
    storage->error = 0;
    storage->ChangeDirectory("~");
    currentPath = "~";
}

void* DGN_STORAGE_SERVICE::Generate(bool header) {
    if (!storage)
        return nullptr;
    STATUS_PROGRESS progress(*this);
    DGN_CODE_GENERATOR generator(storage, codeObjectTable,
                                 DGN_CODE_GENERATOR::OutputBaseOf(*storage), &progress);
    const int written = header ? generator.GenerateHeader(generateHeader)
                               : generator.GenerateSource(generateSource);
    if (!generator.ErrorText().empty())
        Report(MSG_CODE_FAILED, {(header ? generator.HeaderPath() : generator.SourcePath()).c_str(),
                                 generator.ErrorText().c_str()});
    storage->ChangeDirectory("~");
    storage->error = 0;
    return written ? this : nullptr;
}

int DGN_STORAGE_SERVICE::Save(const char* newName) {
    if (!storage)
        return VSK_ERROR_NOT_OPEN;
    const int result = newName ? storage->SaveAs(newName, backups) : storage->Save(backups);
    if (result == 0 && !storage->error) {
        _resourceChanged = 0;
        return 0;
    }
    const int failure = storage->error ? storage->error : result;
    storage->error = 0;
    const std::string shown = BareFileName(newName ? newName : storage->HostPath());
    Report(MSG_SAVE_FAILED, {shown.c_str(), failure});
    return failure;
}

int DGN_STORAGE_SERVICE::RemoveTree(const char* path) {
    if (!storage || !path)
        return -1;
    std::vector<std::string> failed;
    // Depth first, names taken before anything is removed: removing entries while a scan is
    // walking the same directory would skip some of them.
    struct WALK {
        static void Remove(VSK_STORAGE& file, const std::string& directory,
                           std::vector<std::string>& failed) {
            std::vector<std::string> names;
            if (file.ChangeDirectory(directory.c_str()) != 0) {
                file.error = 0;
                failed.push_back(directory);
                return;
            }
            for (const char* entry = file.FirstObjectMatching("*"); entry;
                 entry = file.NextObjectMatching())
                if (std::string(entry) != "." && std::string(entry) != "..")
                    names.push_back(entry);
            file.error = 0;
            for (const std::string& name : names) {
                const std::string full = directory == "~" ? "~" + name : directory + "~" + name;
                file.ChangeDirectory("~");
                file.error = 0;
                if (file.ChangeDirectory(full.c_str()) == 0) {
                    file.ChangeDirectory("~");
                    Remove(file, full, failed);
                    continue;
                }
                file.error = 0;
                if (file.RemoveObject(full.c_str()) != 0 || file.error) {
                    file.error = 0;
                    failed.push_back(full);
                }
            }
            file.ChangeDirectory("~");
            file.error = 0;
            if (file.RemoveDirectory(directory.c_str()) != 0 || file.error) {
                file.error = 0;
                failed.push_back(directory);
            }
        }
    };
    WALK::Remove(*storage, path, failed);
    storage->ChangeDirectory("~");
    storage->error = 0;
    if (failed.empty())
        return 0;
    Report(MSG_REMOVE_FAILED, {failed.front().c_str(), static_cast<int>(failed.size())});
    return -1;
}
