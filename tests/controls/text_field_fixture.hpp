// Text fields on the headless screen: a window system with the standard controls, the host
// display and a window manager; a field is shown alone in a window and driven by event scripts
// (clicks, keys, typed text) through the host's input, as a person would.
#pragma once

#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/controls.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TextFieldTest : public ::testing::Test {
protected:
    static constexpr int SCREEN_WIDTH = 640;
    static constexpr int SCREEN_HEIGHT = 480;

    TextFieldTest()
        : system_(std::make_unique<host::HeadlessBackend>(),
                  host::Size{SCREEN_WIDTH, SCREEN_HEIGHT}),
          display_(&system_), manager_(&display_, nullptr) {
        host::RegisterStandardControls(system_);
    }

    // Shows the objects in one window; the first is current.
    void Show(std::initializer_list<UI_WINDOW_OBJECT*> objects, int width = 40, int height = 10) {
        window_ = new UIW_WINDOW(0, 0, width, height);
        for (UI_WINDOW_OBJECT* object : objects)
            window_->AddObject(object);
        manager_.AddObject(window_);
        Pump();
    }
    // Handles messages until the host is idle and the script, if any, has played out. The
    // player acts only when the host is idle, from inside PeekMessage.
    void Pump(const host::ScriptPlayer* playing = nullptr) {
        host::Message message;
        for (int guard = 0; guard < 1000000; ++guard) {
            const bool played = !playing || playing->Finished();
            if (played && system_.IsIdle())
                return;
            if (system_.PeekMessage(message, host::Removal::Remove))
                manager_.HandleEvent(EventFromHostMessage(message, system_));
            else if (played)
                return;
        }
        ADD_FAILURE() << "the host never became idle";
    }
    void Play(const std::string& source) {
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(source, "field.script", script, &error)) << error;
        auto player = std::make_unique<host::ScriptPlayer>(std::move(script));
        host::ScriptPlayer* playing = player.get();
        system_.SetInputSource(std::move(player));
        Pump(playing);
        EXPECT_TRUE(playing->Finished() && !playing->Failed()) << playing->Error();
        system_.SetInputSource(nullptr);
    }
    // A script line clicking the middle of an object's host window.
    std::string ClickOn(const UI_WINDOW_OBJECT* object) const {
        const host::Size size = system_.QuerySize(object->systemHandle);
        const host::Point desktop = system_.MapPoint(object->systemHandle, host::DESKTOP,
                                                     {size.width / 2, size.height / 2});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }
    static std::string TextOf(UI_WINDOW_OBJECT* object) {
        const auto* text = static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0));
        return text ? text : "";
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_WINDOW_MANAGER manager_;
    UIW_WINDOW* window_ = nullptr;
};
