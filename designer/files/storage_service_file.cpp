// DGN_STORAGE_SERVICE: the open file. Opening by name, the new untitled file, completing a file
// handed over with the standard icons, generating code, saving, and removing a directory tree.
//
// Invariants: `storage` is the one open file or null; a failed open never replaces it; a failed
// save leaves _fileModified set, so that leaving still asks about the unsaved changes.
//
// A save with code (SaveWithCode) runs in this order:
//   1. the source and header texts are built for the name the file is saved under; building the
//      source writes "DERIVE_TABLE" and "~UI_HPP~DERIVED_OBJECTS" into the working copy, so this
//      comes first, or the saved file would lack them;
//   2. the file is saved (under the new name for a save-as);
//   3. only then are the source and header written beside it, so that a failed save leaves no
//      code beside a file that is not there;
//   4. what the generator left out is listed once, in one message window.
#include "designer/files/code_generator.hpp"
#include "designer/files/directory_service.hpp"
#include "designer/files/progress_pace.hpp"
#include "designer/files/storage_service.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"
#include "storage/output_file.hpp"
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

// The generated files' path without extension for a resource file saved as `fileName`.
std::string OutputBaseFor(const std::string& fileName) {
    std::string base = fileName;
    ChangeExtension(base, nullptr);
    return base;
}

// How much of the message window's text the list of refusals may take; the rest is counted.
constexpr std::size_t REFUSAL_LIST_LENGTH = DGN_MESSAGE_WINDOW::TEXT_LENGTH * 3 / 4;

// Progress of code generation in the service manager's status window. Each step repaints the
// window at once, so steps are shown at the pace of DGN_PROGRESS_PACE on the host clock and the
// rest are passed over; without a host every step is shown.
class STATUS_PROGRESS : public DGN_CODE_PROGRESS {
public:
    explicit STATUS_PROGRESS(const DGN_STORAGE_SERVICE& owner) : service(owner) {}
    void Open(int titleMessage) override {
        title = service.Message(titleMessage);
        pace.Restart();
        if (_serviceManager)
            _serviceManager->StatusMessage(title.c_str(), "");
    }
    void Show(int formatMessage, const char* name) override {
        const host::WindowSystem* system = ScreenHost();
        if (system && !pace.Due(system->Now()))
            return;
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
    DGN_PROGRESS_PACE pace;
};

} // namespace

EVENT_TYPE DGN_STORAGE_SERVICE::OpenFile(const char* given) {
    const std::string name =
        DGN_DIRECTORY_SERVICE::WithExtension(given ? given : "", defaultExtension);
    // The file open now holds its writer's lock, so opening the same file again lets it go
    // first.
    const bool reopening = storage && !name.empty() && VSK_SameFile(name, storage->HostPath());
    if (reopening) {
        delete storage;
        storage = nullptr;
    }
    auto opened = std::make_unique<VSK_STORAGE>(name.c_str(), STORAGE_WRITE);
    if (name.empty() || opened->error) {
        if (!askingForName)
            Report(MSG_OPEN_FAILED, {name.c_str()});
        // The file given up to open it again is gone: an untitled file takes its place.
        if (reopening)
            if (std::unique_ptr<VSK_STORAGE> untitled = MakeUntitledFile())
                SwitchTo(std::move(untitled), true);
        return -1;
    }
    // The file-switch path asked about the old file's changes: what it held unsaved is given
    // up here. A file opened by name is not completed.
    SwitchTo(std::move(opened), false);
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

std::unique_ptr<VSK_STORAGE> DGN_STORAGE_SERVICE::MakeUntitledFile() {
    const char* name =
        _serviceManager ? _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_UNTITLED) : nullptr;
    if (!name || !*name)
        name = Message(MSG_UNTITLED);
    auto made = std::make_unique<VSK_STORAGE>(name, STORAGE_WRITE | STORAGE_CREATE);
    if (made->error)
        return nullptr;
    return made;
}

bool DGN_STORAGE_SERVICE::NewUntitledFile() {
    // Forgotten, not destroyed: the editor that asked for a new file looks after the old one.
    storage = nullptr;
    std::unique_ptr<VSK_STORAGE> made = MakeUntitledFile();
    if (!made)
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
    // What the file written leaves out waits for the next save to be shown.
    if (written)
        refusals.insert(refusals.end(), generator.Refusals().begin(), generator.Refusals().end());
    if (!generator.ErrorText().empty())
        Report(MSG_CODE_FAILED, {(header ? generator.HeaderPath() : generator.SourcePath()).c_str(),
                                 generator.ErrorText().c_str()});
    storage->ChangeDirectory("~");
    storage->error = 0;
    return written ? this : nullptr;
}

void DGN_STORAGE_SERVICE::ShowRefusals() {
    std::vector<std::string> shown;
    shown.swap(refusals);
    if (shown.empty() || !storage)
        return;
    std::string list;
    std::size_t listed = 0;
    for (; listed < shown.size(); ++listed) {
        if (list.size() + shown[listed].size() + 1 > REFUSAL_LIST_LENGTH && listed > 0)
            break;
        list += (listed ? "\n" : "") + shown[listed];
    }
    if (listed < shown.size()) {
        const VSK_FORMAT_ARGUMENT left[] = {static_cast<int>(shown.size() - listed)};
        list += "\n" + VSK_FormatString(Message(MSG_REFUSALS_MORE), left);
    }
    const std::string file = BareFileName(storage->HostPath());
    DGN_MESSAGE_WINDOW window(Message(MSG_REFUSALS_TITLE), "EXCLAMATION",
                              DGN_MESSAGE_WINDOW::BUTTON_OK, DGN_MESSAGE_WINDOW::BUTTON_OK,
                              Message(MSG_REFUSALS), {file.c_str(), list.c_str()});
    window.Run();
}

int DGN_STORAGE_SERVICE::Save(const char* newName, SAVE_FAILURE failure) {
    if (!storage) {
        refusals.clear();
        Report(MSG_NO_FILE, {});
        return VSK_ERROR_NOT_OPEN;
    }
    const int result = newName ? storage->SaveAs(newName, backups) : storage->Save(backups);
    if (result == 0 && !storage->error) {
        _fileModified = 0;
        ShowRefusals();
        return 0;
    }
    refusals.clear();
    const int error = storage->error ? storage->error : result;
    storage->error = 0;
    if (failure == SAVE_FAILURE::REPORT) {
        const std::string shown = BareFileName(newName ? newName : storage->HostPath());
        Report(MSG_SAVE_FAILED, {shown.c_str(), error});
    }
    return error;
}

int DGN_STORAGE_SERVICE::SaveWithCode(const char* newName, SAVE_FAILURE failure) {
    if (!storage)
        return Save(newName, failure);
    STATUS_PROGRESS progress(*this);
    DGN_CODE_GENERATOR generator(storage, codeObjectTable,
                                 OutputBaseFor(newName ? newName : storage->HostPath()), &progress);
    // One file's text, what kept it from being made, and what it leaves out.
    struct CODE {
        bool wanted;
        std::string path, text, error;
        std::vector<std::string> refusals;
    };
    // The source is built even when it is not written: it refreshes the derived objects the
    // header's first section is made from.
    CODE source{generateSource != 0, generator.SourcePath(), "", "", {}};
    CODE header{generateHeader != 0, generator.HeaderPath(), "", "", {}};
    progress.Open(DGN_CODE_PROGRESS::MSG_SOURCE_TITLE);
    if (!generator.BuildSource(&source.text))
        source.error = generator.ErrorText();
    source.refusals = generator.Refusals();
    if (header.wanted) {
        progress.Open(DGN_CODE_PROGRESS::MSG_HEADER_TITLE);
        if (!generator.BuildHeader(&header.text))
            header.error = generator.ErrorText();
        header.refusals = generator.Refusals();
    }
    progress.Close();
    storage->ChangeDirectory("~");
    storage->error = 0;
    // What the requests generated before is shown with the rest, once the code is written.
    std::vector<std::string> earlier;
    earlier.swap(refusals);
    // The resource file first and the code after it, as `vesk gen` does: a save cut short in
    // between leaves a header whose stamp names the older state of the file.
    if (const int saved = Save(newName, failure); saved != 0)
        return saved;
    if (header.error.empty())
        header.text = DGN_CODE_GENERATOR::StateStamp(storage->HostPath()) + header.text;
    refusals.swap(earlier);
    for (CODE* code : {&source, &header}) {
        if (!code->wanted)
            continue;
        if (code->error.empty() && VSK_OUTPUT_FILE(code->path).Write(code->text, &code->error))
            refusals.insert(refusals.end(), code->refusals.begin(), code->refusals.end());
        else
            Report(MSG_CODE_FAILED, {code->path.c_str(), code->error.c_str()});
    }
    ShowRefusals();
    return 0;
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
