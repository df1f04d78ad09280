// Source as the code generator writes it must compile against ui_win.hpp and install its
// tables in place of the library's empty ones. The lines below are the generator's output for
// a resource file "demo" with one window of UIW_WINDOW objects and one user function, Done. (The
// generator's own example names its function Exit; its name array _Exit would clash with the C
// library's _Exit.)
// clang-format off
#include <ui_win.hpp>
#define USE_DERIVED_OBJECTS
#define USE_DEMO
#include "demo.hpp"
void v_jump_dummy(void) { }   // Bug fix for broken linkers.

extern EVENT_TYPE Done(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);

static VSK_ICHAR _Done[] = { 'D','o','n','e',0 };

static UI_ITEM _userTable[] =
{
	{ 0, (EVENT_TYPE*)VSK_VOIDF(Done), _Done, 0 },
	{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }
};
UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;

static UI_ITEM _objectTable[] =
{
	{ ID_WINDOW, (UI_WINDOW_OBJECT*)VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0 },
	{ ID_GEOMETRY_MANAGER, (UI_WINDOW_OBJECT*)VSK_VOIDF(UI_GEOMETRY_MANAGER::New), UI_GEOMETRY_MANAGER::_className, 0 },
	{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }
};
UI_ITEM *UI_WINDOW_OBJECT::objectTable = _objectTable;
// clang-format on

// ---- the application's side
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

EVENT_TYPE Done(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) {
    return EV_EXIT;
}

namespace {

TEST(GeneratedSource, InstallsItsTablesAndConstants) {
    EXPECT_EQ(NAME, 2);
    EXPECT_EQ(UI_WINDOW_OBJECT::objectTable, _objectTable);
    // Loads and stores without tables use the generated ones.
    FrameworkTempDir dir;
    UIW_WINDOW window(0, 0, 20, 5);
    auto* inner = new UIW_WINDOW(0, 0, 5, 2);
    inner->SetCallbackName("DONE");
    window.AddObject(inner);
    ASSERT_EQ(window.StoreRecord((dir / "demo").c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(_objectTable[0].flags, static_cast<std::uint32_t>(ID_WINDOW));
    EXPECT_EQ(_objectTable[1].flags, 0u);
    UIW_WINDOW loaded((dir / "demo").c_str());
    ASSERT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
    ASSERT_NE(loaded.First(), nullptr);
    UI_EVENT event(EV_SELECT);
    EXPECT_EQ(loaded.First()->CallUser(event, EV_SELECT), EV_EXIT);
}

} // namespace
