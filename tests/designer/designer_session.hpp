// What the designer's session tests share: the designer started in this process on the
// headless host (its own resource files found beside a program path in the build's resource
// folder), in a scratch working directory, with an event script that drives it as a person
// would; and the designer program run as a child process in a chosen working directory.
#pragma once

#include "designer_test_support.hpp"

#include "designer/app/application.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Makes `directory` the working directory for the scope.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& directory) {
        char buffer[4096];
        saved_ = getcwd(buffer, sizeof buffer) ? buffer : "/";
        EXPECT_EQ(chdir(directory.c_str()), 0) << directory;
    }
    ~WorkingDirectory() {
        if (chdir(saved_.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << saved_;
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string saved_;
};

// The designer in this process: the application object started with `arguments` (after the
// host's), and the services once Start is called. The program's path lies in the build's
// resource folder, or, with `programInScratch`, in the folder "bin" of the scratch folder (the
// resource files are then found through "VESK_PATH"). The destructor ends everything and puts
// the process-wide state back.
class DesignerSession {
public:
    explicit DesignerSession(const std::vector<std::string>& arguments = {},
                             bool programInScratch = false)
        : cwd_(scratch.path) {
        std::string program = std::string(VESK_DESIGNER_RESOURCES) + "/vesk-designer";
        if (programInScratch) {
            std::filesystem::create_directory(scratch / "bin");
            program = scratch / "bin/vesk-designer";
            const char* saved = std::getenv("VESK_PATH");
            savedVeskPath_ = saved ? std::make_unique<std::string>(saved) : nullptr;
            setenv("VESK_PATH", VESK_DESIGNER_RESOURCES, 1);
            restoreVeskPath_ = true;
        }
        words_ = {program, "--headless", "--screen", "800x600"};
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        _exitState = 0;
        _fileModified = 0;
        application =
            std::make_unique<UI_APPLICATION>(static_cast<int>(words_.size()), pointers_.data());
    }
    ~DesignerSession() {
        if (manager)
            application->StopServices(manager);
        application.reset();
        _exitState = 0;
        _fileModified = 0;
        if (restoreVeskPath_) {
            if (savedVeskPath_)
                setenv("VESK_PATH", savedVeskPath_->c_str(), 1);
            else
                unsetenv("VESK_PATH");
        }
    }
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    DGN_SERVICE_MANAGER* Start() {
        manager = application->StartServices();
        Settle();
        return manager;
    }
    // The script is played whenever the designer waits for input; once it is done the
    // headless host answers every wait with its quit.
    void Play(const std::string& text) {
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(text, "session", script, &error)) << error;
        application->hostSystem->SetInputSource(std::make_unique<host::ScriptPlayer>(script));
    }
    // Handles what the host has queued, without playing the script on.
    void Settle() {
        host::Message message;
        host::WindowSystem& system = *application->hostSystem;
        while (!system.IsIdle() && system.PeekMessage(message, host::Removal::Remove))
            application->windowManager->HandleEvent(EventFromHostMessage(message, system));
    }
    UI_WINDOW_OBJECT* Service(std::uint16_t id) const {
        return static_cast<UI_WINDOW_OBJECT*>(manager->Query(I_GET_SERVICE_BY_ID, &id, 0));
    }
    UI_WINDOW_MANAGER& Windows() const { return *application->windowManager; }

    DesignerTempDir scratch;
    std::unique_ptr<UI_APPLICATION> application;
    DGN_SERVICE_MANAGER* manager = nullptr;

private:
    WorkingDirectory cwd_;
    bool restoreVeskPath_ = false;
    std::unique_ptr<std::string> savedVeskPath_;
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};
