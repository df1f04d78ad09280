// Objects without a number take one when their window is prepared for display: the root
// window's number is the counter, and an object without a name is named after its number, so
// that constraints on such objects survive a store and a load.
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AutomaticNumbers, UnnumberedObjectsTakeTheRootWindowsNextNumber) {
    MetricsScope scope;
    struct Case {
        const char* label;
        std::uint16_t rootNumber;
        std::uint16_t first;
    } cases[] = {
        {"a root without a number counts from 1", 0, 1},
        {"a root's number is the next one to give", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_WINDOW window(0, 0, 40, 10);
        window.NumberID(c.rootNumber);
        auto* unnamed = new TEST_STRING(1, 1, 10, 1);
        auto* named = new TEST_STRING(1, 2, 10, 1);
        named->StringID("NAME");
        auto* numbered = new TEST_STRING(1, 3, 10, 1);
        numbered->NumberID(300);
        auto* inner = new UIW_WINDOW(1, 4, 20, 4);
        auto* deep = new TEST_STRING(0, 0, 5, 1);
        inner->AddObject(deep);
        for (UI_WINDOW_OBJECT* object :
             {static_cast<UI_WINDOW_OBJECT*>(unnamed), static_cast<UI_WINDOW_OBJECT*>(named),
              static_cast<UI_WINDOW_OBJECT*>(numbered), static_cast<UI_WINDOW_OBJECT*>(inner)})
            window.AddObject(object);

        window.HandleEvent(UI_EVENT(EV_INITIALIZE));
        // In the order of initialization: the window's objects, each before what it holds.
        EXPECT_EQ(unnamed->objectNumber, c.first);
        EXPECT_STREQ(unnamed->objectName, ("FIELD_" + std::to_string(c.first)).c_str());
        EXPECT_EQ(named->objectNumber, c.first + 1);
        EXPECT_STREQ(named->objectName, "NAME");
        EXPECT_EQ(numbered->objectNumber, 300);
        EXPECT_STREQ(numbered->objectName, "");
        EXPECT_EQ(inner->objectNumber, c.first + 2);
        EXPECT_EQ(deep->objectNumber, c.first + 3) << "numbers come from the root window";
        EXPECT_EQ(inner->Query(Q_FIND_NUMBER, &deep->objectNumber, 0), deep);
        EXPECT_EQ(window.objectNumber, c.first + 4);

        // Prepared again (a rebuild), the objects keep their numbers.
        window.HandleEvent(UI_EVENT(EV_INITIALIZE));
        EXPECT_EQ(unnamed->objectNumber, c.first);
        EXPECT_EQ(window.objectNumber, c.first + 4);
    }
}

TEST(AutomaticNumbers, AConstraintOnAnUnnumberedObjectSurvivesAStoreAndALoad) {
    MetricsScope scope; // cells of 8 x 20: the window is 400 pixels wide
    auto table = TestObjectTable();
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    {
        UIW_WINDOW built(0, 0, 50, 15);
        auto* manager = new UI_GEOMETRY_MANAGER;
        built.AddObject(manager);
        auto* decoy = new TEST_STRING(0, 2, 10, 1);
        auto* target = new TEST_STRING(0, 0, 10, 1);
        built.AddObject(decoy);
        built.AddObject(target);
        manager->AddConstraint(new UI_ATTACHMENT(target, AT_RIGHT, 1));
        built.HandleEvent(UI_EVENT(EV_INITIALIZE));
        ASSERT_NE(target->objectNumber, 0);
        ASSERT_EQ(built.StoreRecord("main", &storage, nullptr, table.data(), nullptr), 0);
    }
    UIW_WINDOW loaded("main", &storage, nullptr, table.data(), nullptr);
    ASSERT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
    loaded.HandleEvent(UI_EVENT(EV_INITIALIZE));
    loaded.clipRegion = loaded.actualRegion = loaded.storedRegion;
    loaded.HandleEvent(UI_EVENT(EV_CREATE));
    auto* decoy = loaded.First();
    auto* target = static_cast<UI_WINDOW_OBJECT*>(decoy->Next());
    // The right edge a cell in from the window's: 400 - 8 - 1; ten cells wide.
    EXPECT_EQ(target->actualRegion.right, 391);
    EXPECT_EQ(target->actualRegion.left, 312);
    EXPECT_EQ(decoy->actualRegion.left, 0) << "the constraint holds on to its own object";
}

} // namespace
