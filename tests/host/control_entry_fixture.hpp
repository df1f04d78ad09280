// A window system with the text controls registered and one owner window (the test class, which
// logs every message), playing event scripts as a person would. Shared by the tests of the entry
// field, the multi-line editor, the combo box, the menus and the notebook.
#pragma once

#include "host/controls/clipboard.hpp"
#include "host/controls/control_paint.hpp"
#include "host/script_player.hpp"
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::testing {

class ControlTest : public WindowTest {
protected:
    ControlTest() {
        Clipboard::Clear();
        // The owner fills the screen: screen row r is window row SCREEN_HEIGHT - 1 - r.
        owner = Make(DESKTOP, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0xC0C0C0);
    }
    ~ControlTest() override { Clipboard::Clear(); }

    Handle MakeControl(std::string_view className, int x, int y, int width, int height,
                       std::uint32_t style, std::string_view text = {}, std::uint32_t id = 7) {
        WindowDefinition definition;
        definition.className = className;
        definition.parent = owner;
        definition.x = x;
        definition.y = y;
        definition.width = width;
        definition.height = height;
        definition.style = style | WS_VISIBLE;
        definition.id = id;
        definition.text = text;
        return system_.CreateWindow(definition);
    }

    // Plays a script through the ordinary message loop until it has been played completely.
    void Play(const std::string& source) {
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript(source, "control.script", script, &error)) << error;
        auto player = std::make_unique<ScriptPlayer>(std::move(script));
        ScriptPlayer* raw = player.get();
        system_.SetInputSource(std::move(player));
        Message message;
        int guard = 0;
        while (system_.GetMessage(message) && ++guard < 200000) {
            system_.DispatchMessage(message);
        }
        ASSERT_LT(guard, 200000) << "the loop did not end";
        EXPECT_FALSE(raw->Failed()) << raw->Error();
        system_.SetInputSource(nullptr);
    }

    // The notification codes the owner heard from a control, in order.
    std::vector<std::uint16_t> Notifications(Handle control) const {
        std::vector<std::uint16_t> codes;
        for (const Logged& logged : messages_) {
            if (logged.message == MSG_CONTROL && logged.window == owner &&
                logged.param2 == control) {
                codes.push_back(ParamHigh(logged.param1));
            }
        }
        return codes;
    }
    int Count(Handle control, std::uint16_t code) const {
        int count = 0;
        for (std::uint16_t c : Notifications(control)) {
            count += c == code ? 1 : 0;
        }
        return count;
    }

    // The screen's pixels in a device rectangle, row by row.
    std::vector<Color> Pixels(const Rect& rect) const {
        std::vector<Color> pixels;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                pixels.push_back(system_.Screen().Pixel(x, y));
            }
        }
        return pixels;
    }
    // The device rectangle of a control on the screen.
    Rect ScreenRect(Handle control) const {
        const Size size = system_.QuerySize(control);
        const Point bottomLeft = system_.MapPoint(control, DESKTOP, {0, 0});
        return {bottomLeft.x, SCREEN_HEIGHT - bottomLeft.y - size.height, bottomLeft.x + size.width,
                SCREEN_HEIGHT - bottomLeft.y};
    }

    Handle owner = NO_WINDOW;
};

} // namespace host::testing
