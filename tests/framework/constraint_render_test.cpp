// A stored window laid out by its geometry manager, shown by `vesk render` at two screen sizes:
// the window spans the screen less a cell on each side, so its client area differs, and every
// kind of constraint (attachments to each side, from the opposite side and to another object,
// stretching; width and height limits; fractions and centres) puts its button where the rules
// say. The places are computed here from the rules, then checked twice on the picture: the
// edges of each button against the client's background, and the whole screen against the
// same buttons stored at those places in pixels, without constraints; and the live back end
// under Xvfb gives the same picture.
#include "framework_test_support.hpp"

#include "framework/host_display.hpp"

#include "host/backend/headless.hpp"
#include "host/raster/color.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/png.hpp"
#include "host/window_system.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using host::testing::Child;
using host::testing::FindProgram;
using host::testing::RunProgram;
using host::testing::XvfbServer;
using nlohmann::json;

constexpr int WAIT = 20000;
// A frame without decorations draws one thin line around its client.
constexpr int FRAME_LINE = 1;

struct RECT {
    int left, top, right, bottom;
};

// The cell metrics `vesk render` works with: those of the host display, on any screen.
struct CELLS {
    int width, height, above, below;
};

CELLS HostCells() {
    host::WindowSystem system(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480});
    UI_HOST_DISPLAY display(&system);
    return {display.cellWidth, display.cellHeight, display.spaceAbove, display.spaceBelow};
}

// Where the constraints of fixtures/render/constraints.json put each button in a client area
// of `cw` x `ch` pixels, by the button's object number. A one-line region of cells (l, t, r, t)
// is l * cell wide from the left, t * cell + spacing from the top, one field high.
std::map<int, RECT> ExpectedPlaces(const CELLS& c, int cw, int ch) {
    const int line = c.height - c.above - c.below;
    const auto row = [&](int left, int width, int r) {
        return RECT{left, r * c.height + c.above, left + width - 1,
                    r * c.height + c.above + line - 1};
    };
    std::map<int, RECT> at;
    // AT_TOP | AT_RIGHT, 1: a cell from the top and from the right.
    at[1] = {cw - 1 - c.width - 10 * c.width + 1, c.height, cw - 1 - c.width, c.height + line - 1};
    // AT_LEFT | AT_BOTTOM, 1.
    at[2] = {c.width, ch - 1 - c.height - line + 1, 11 * c.width - 1, ch - 1 - c.height};
    // AT_LEFT | AT_RIGHT | AT_STRETCH, 20: both edges 20 cells in, the stored row kept.
    at[3] = {20 * c.width, 4 * c.height + c.above, cw - 1 - 20 * c.width,
             4 * c.height + c.above + line - 1};
    // Beside 2 (AT_LEFT | AT_OPPOSITE, 1 and AT_TOP, 0 with 2 as reference).
    at[4] = {at[2].right + c.width, at[2].top, at[2].right + c.width + 8 * c.width - 1,
             at[2].bottom};
    // Above 2 (AT_LEFT, 0 and AT_BOTTOM | AT_OPPOSITE, 1 with 2 as reference).
    at[5] = {at[2].left, at[2].top - c.height - line + 1, at[2].left + 10 * c.width - 1,
             at[2].top - c.height};
    // AT_LEFT | AT_OPPOSITE, 30 without reference: the left edge 30 cells from the right.
    at[6] = row(cw - 1 - 30 * c.width, 10 * c.width, 6);
    // DM_WIDTH 12 to 20 on 4 cells, 5 to 15 on 40 cells; DM_HEIGHT at least 2 on one line.
    at[7] = row(c.width, 12 * c.width, 8);
    at[8] = row(c.width, 15 * c.width, 10);
    at[9] = row(20 * c.width, 10 * c.width, 8);
    at[9].bottom = at[9].top + 2 * c.height - 1;
    // RC_CENTER_X | RC_CENTER_Y at 50/100.
    const int wide = 12 * c.width;
    at[10] = {cw * 50 / 100 - wide / 2, ch * 50 / 100 - line / 2,
              cw * 50 / 100 - wide / 2 + wide - 1, ch * 50 / 100 - line / 2 + line - 1};
    // AT_LEFT at 3/4 plus a cell; AT_TOP | AT_OPPOSITE at 1/4.
    const int left = cw * 3 / 4 + c.width;
    at[11] = {left, ch - ch / 4, left + 10 * c.width - 1, ch - ch / 4 + line - 1};
    // AT_RIGHT | AT_STRETCH at 40/100: the left edge stays.
    at[12] = row(c.width, cw * 40 / 100 - c.width + 1, 12);
    return at;
}

class ConstraintRender : public ::testing::Test {
protected:
    int Tool(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        arguments.insert(arguments.begin(), VESK_TOOL);
        Child::Options options;
        options.environment = std::move(environment);
        options.mergeErrors = true;
        std::string output;
        const int status = RunProgram(arguments, options, WAIT, &output);
        if (status != 0)
            ADD_FAILURE() << output;
        return status;
    }
    // Builds `document` and renders its window "main" on a `width` x `height` screen; given an
    // X display, on the live back end there.
    host::Framebuffer Render(const json& document, const std::string& name, int width, int height,
                             const std::string& display = {}) {
        const std::string text = directory_ / (name + ".json");
        const std::string file = directory_ / (name + ".dat");
        const std::string png = directory_ / (name + ".png");
        std::ofstream(text) << document.dump(2);
        host::Framebuffer picture;
        std::vector<std::string> render{"render",
                                        file,
                                        "main",
                                        "-o",
                                        png,
                                        "--screen",
                                        std::to_string(width) + "x" + std::to_string(height)};
        std::vector<std::string> environment;
        if (!display.empty()) {
            render.push_back("--sdl");
            environment = XvfbServer::ProgramEnvironment(display);
        }
        if (Tool({"build", text, "-o", file}) != 0 || Tool(render, environment) != 0)
            return picture;
        std::string error;
        EXPECT_TRUE(host::ReadPng(png, &picture, &error)) << error;
        return picture;
    }

    FrameworkTempDir directory_;
};

json Fixture() {
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/render/constraints.json");
    return json::parse(in);
}

// The same window with its buttons stored at `places` in pixels, and no geometry manager.
json PlacedByPixels(json document, const std::map<int, RECT>& places) {
    json& objects = document["entries"][1]["window"]["window"]["objects"];
    json kept = json::array();
    for (json& object : objects) {
        if (object["class"] == "UI_GEOMETRY_MANAGER")
            continue;
        const RECT& r = places.at(object["objectNumber"].get<int>());
        object["flags"] = json::array({"OF_PIXEL"});
        object["region"] = json::array({r.left, r.top, r.right, r.bottom});
        kept.push_back(object);
    }
    objects = kept;
    return document;
}

TEST_F(ConstraintRender, EveryConstraintKindPlacesItsObjectAtBothScreenSizes) {
    const CELLS cells = HostCells();
    const host::Color client = host::Theme::Get(host::SystemColor::Window);
    const host::Color desktop = host::Theme::Get(host::SystemColor::Desktop);
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const host::Framebuffer seen = Render(Fixture(), "constraints", width, height);
        ASSERT_EQ(seen.Width(), width);

        // The window's region (1, 1, -2, -2) in cells: a cell in from every edge of the screen,
        // its frame line there and the client inside it.
        const RECT frame{cells.width, cells.height, width - cells.width - 1,
                         height - cells.height - 1};
        EXPECT_EQ(seen.Pixel(frame.left - 1, height / 2), desktop);
        EXPECT_NE(seen.Pixel(frame.left, height / 2), desktop);
        EXPECT_EQ(seen.Pixel(frame.left + FRAME_LINE, height / 2), client);
        EXPECT_EQ(seen.Pixel(width / 2, frame.bottom + 1), desktop);
        EXPECT_EQ(seen.Pixel(width / 2, frame.bottom - FRAME_LINE), client);
        const int originX = frame.left + FRAME_LINE;
        const int originY = frame.top + FRAME_LINE;
        const int clientWidth = frame.right - frame.left + 1 - 2 * FRAME_LINE;
        const int clientHeight = frame.bottom - frame.top + 1 - 2 * FRAME_LINE;

        const std::map<int, RECT> places = ExpectedPlaces(cells, clientWidth, clientHeight);
        for (const auto& [number, place] : places) {
            SCOPED_TRACE("object " + std::to_string(number));
            const RECT r{originX + place.left, originY + place.top, originX + place.right,
                         originY + place.bottom};
            ASSERT_GT(r.right, r.left);
            ASSERT_LT(r.bottom, originY + clientHeight);
            const int x = (r.left + r.right) / 2;
            const int y = (r.top + r.bottom) / 2;
            // The shaded right and bottom edges are the button's last pixels; around it the
            // client shows.
            EXPECT_NE(seen.Pixel(r.right, y), client);
            EXPECT_EQ(seen.Pixel(r.right + 1, y), client);
            EXPECT_NE(seen.Pixel(x, r.bottom), client);
            EXPECT_EQ(seen.Pixel(x, r.bottom + 1), client);
            EXPECT_EQ(seen.Pixel(r.left - 1, y), client);
            EXPECT_EQ(seen.Pixel(x, r.top - 1), client);
        }

        const host::Framebuffer placed =
            Render(PlacedByPixels(Fixture(), places), "placed", width, height);
        EXPECT_TRUE(seen == placed) << "the constrained buttons stand elsewhere than computed";
    }
}

// The live back end under a real X server lays the window out as the headless one does, at
// both screen sizes (skipped when Xvfb is missing).
TEST_F(ConstraintRender, TheLiveBackEndUnderXvfbPlacesThemAlike) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the SDL back end is not "
                        "tested";
    const XvfbServer server(xvfb, "1280x1024x24", WAIT);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const host::Framebuffer live = Render(Fixture(), "live", width, height, server.display);
        ASSERT_EQ(live.Width(), width);
        EXPECT_TRUE(live == Render(Fixture(), "still", width, height))
            << "the live back end placed the constrained buttons elsewhere";
    }
}

} // namespace
