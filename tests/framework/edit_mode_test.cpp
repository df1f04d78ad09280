// Keys in edit mode: a field whose host control is an entry field takes typed text as usual,
// but once it (or its window) is in edit mode no key reaches the control, nor a host window
// inside it: the field hears the keys as library key events and its text stays as designed.
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/entry_field.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int innerKeys = 0;

host::Param Inner(host::WindowSystem& system, const host::Message& message) {
    if (message.message == host::MSG_KEY)
        ++innerKeys;
    return system.DefaultProcedure(message);
}

class FIELD : public UI_WINDOW_OBJECT {
public:
    FIELD() : UI_WINDOW_OBJECT(2, 1, 14, 1, 0, 0) {}
    const char* TypeName() const override { return "TEST_FIELD"; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_KEY)
            keys.push_back(event);
        if (event.type == EV_CREATE_SYSTEM_WINDOW) {
            CreateSystemWindow(this, "TEST_FIELD", host::ENTRY_FIELD_CLASS.data(), nullptr,
                               "design");
            return event.type;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    std::vector<UI_EVENT> keys;
};

class EditModeTest : public ::testing::Test {
protected:
    EditModeTest()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{320, 240}),
          display_(&system_), events_(&display_), manager_(&display_, &events_) {
        host::RegisterEntryFieldClass(system_);
        host::WindowClass inner;
        inner.name = "Inner";
        inner.procedure = Inner;
        system_.RegisterClass(inner);
        window_ = new UIW_WINDOW(2, 2, 30, 6);
        field_ = new FIELD;
        window_->AddObject(field_);
        manager_.AddObject(window_);
        innerKeys = 0;
    }
    // Types into the host window `focus` through a script and the main loop.
    void TypeInto(host::Handle focus, const char* text) {
        system_.SetFocus(focus);
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(std::string("type \"") + text + "\"\nkey Home\n", "t", script,
                                      &error))
            << error;
        system_.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(script)));
        UI_EVENT event;
        while (events_.Get(event, 0) == 0)
            if (manager_.HandleEvent(event) == EV_EXIT)
                break;
    }
    host::Handle InnerWindow() {
        host::WindowDefinition definition;
        definition.className = "Inner";
        definition.parent = field_->systemHandle;
        definition.width = 5;
        definition.height = 5;
        definition.style = host::WS_VISIBLE;
        return system_.CreateWindow(definition);
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
    UIW_WINDOW* window_ = nullptr;
    FIELD* field_ = nullptr;
};

TEST_F(EditModeTest, OutsideEditModeTheControlTakesTheText) {
    TypeInto(field_->systemHandle, "xy");
    EXPECT_NE(system_.QueryText(field_->systemHandle), "design");
    EXPECT_TRUE(field_->keys.empty());
    const host::Handle inner = InnerWindow();
    TypeInto(inner, "z");
    EXPECT_GT(innerKeys, 0);
}

TEST_F(EditModeTest, InEditModeNoKeyReachesTheControl) {
    for (UI_WINDOW_OBJECT* edited :
         {static_cast<UI_WINDOW_OBJECT*>(field_), static_cast<UI_WINDOW_OBJECT*>(window_)}) {
        SCOPED_TRACE(edited == field_ ? "the field in edit mode" : "its window in edit mode");
        field_->state &= static_cast<std::uint16_t>(~ST_EDIT_MODE);
        window_->state &= static_cast<std::uint16_t>(~ST_EDIT_MODE);
        edited->state |= ST_EDIT_MODE;
        field_->keys.clear();
        TypeInto(field_->systemHandle, "xy");
        EXPECT_EQ(system_.QueryText(field_->systemHandle), "design");
        // The field heard the typed keys (press and release of x and y) as library events,
        // with their characters; Home went to the window as EV_TOP and not to the field.
        std::string typed;
        for (const UI_EVENT& key : field_->keys) {
            EXPECT_EQ(key.message, 0u);
            if (key.keyUp == 0 && key.key.value)
                typed.push_back(static_cast<char>(key.key.value));
        }
        EXPECT_EQ(typed, "xy");
        const host::Handle inner = InnerWindow();
        TypeInto(inner, "z");
        EXPECT_EQ(innerKeys, 0);
        system_.DestroyWindow(inner);
    }
}

} // namespace
