// What the designer's service tests share: the headless host with its standard controls, the
// host display, event manager and window manager; the built designer resource files on the
// search path; an error system that keeps its reports instead of showing them; and an editor
// that keeps what a service sends it. Each is put back as it was when the fixture ends.
#pragma once

#include "designer_test_support.hpp"

#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/window_manager.hpp"
#include "host/backend/headless.hpp"
#include "host/controls/controls.hpp"
#include "host/window_system.hpp"
#include "storage/path.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The error system's reports, kept instead of shown.
class RECORDED_ERRORS : public UI_ERROR_SYSTEM {
public:
    int ReportError(UI_WINDOW_OBJECT*, int, const char* message, const char*) override {
        reports.push_back(message ? message : "");
        return 0;
    }
    std::vector<std::string> reports;
};

// An editor that asks a service for names: it keeps the data of every reply between `lowest`
// and `highest` ("<end>" for a reply without a name) and answers `answer`.
class REQUESTER : public UIW_WINDOW {
public:
    REQUESTER(EVENT_TYPE lowest, EVENT_TYPE highest)
        : UIW_WINDOW(0, 0, 10, 5), lowest_(lowest), highest_(highest) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type >= lowest_ && event.type <= highest_) {
            sent.push_back(event.data ? static_cast<const char*>(event.data) : "<end>");
            return answer;
        }
        return UIW_WINDOW::HandleEvent(event);
    }
    std::vector<std::string> sent;
    EVENT_TYPE answer = 0;

private:
    EVENT_TYPE lowest_;
    EVENT_TYPE highest_;
};

class ServiceScreenTest : public ::testing::Test {
protected:
    ServiceScreenTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{800, 600}),
          display_(&system_), events_(&display_), manager_(&display_, &events_),
          path_(nullptr, false) {
        host::RegisterStandardControls(system_);
        path_.Add(new UI_PATH_ELEMENT(VESK_DESIGNER_RESOURCES));
        savedPath_ = UI_PATH::searchPath;
        UI_PATH::searchPath = &path_;
        savedErrors_ = UI_WINDOW_OBJECT::errorReporter;
        UI_WINDOW_OBJECT::errorReporter = &errors_;
    }
    ~ServiceScreenTest() override {
        UI_WINDOW_OBJECT::errorReporter = savedErrors_;
        UI_PATH::searchPath = savedPath_;
    }

    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
    UI_PATH path_;
    UI_PATH* savedPath_ = nullptr;
    RECORDED_ERRORS errors_;
    UI_ERROR_SYSTEM* savedErrors_ = nullptr;
    DesignerTempDir dir_;
};
