// The object editor's page windows in the window editor's resource file, as built: every class
// page, and the shared position and advanced pages for every class, agree with the field
// tables; the geometry page holds the controls its code finds by number.
#include "designer/objects/geometry_page.hpp"
#include "designer/objects/group_alignment_page.hpp"
#include "designer/objects/page_check.hpp"

#include "controls/controls.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The resource file is opened anew for each test. A fatal failure in SetUp keeps the test body
// from running, so no page is read from a file that did not open.
class ObjectEditorPages : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = std::string(VESK_DESIGNER_RESOURCES) + "/p_window.vsk";
        file = std::make_unique<VSK_STORAGE_READ_ONLY>(path.c_str());
        ASSERT_EQ(file->error, 0) << path;
    }

    // A read error is a non-fatal failure here: the page is returned all the same, so a test goes
    // on to check the pages after it.
    std::unique_ptr<UIW_WINDOW> Page(const char* name) {
        auto page = std::make_unique<UIW_WINDOW>(name, file.get(), nullptr,
                                                 VSK_LibraryObjectTable(), nullptr);
        EXPECT_EQ(page->state & ST_READ_ERROR, 0) << name << ": " << page->ReadErrorText();
        return page;
    }

    // The problems are joined into one string, so that comparing it with "" prints them in full
    // when a page disagrees with its table.
    static std::string Problems(const std::vector<PAGE_PROBLEM>& problems) {
        std::string text;
        for (const PAGE_PROBLEM& problem : problems)
            text += " field " + std::to_string(problem.number) + ": " + problem.problem + ";";
        return text;
    }

    // The windows get this as a plain pointer. They are locals of the test bodies, so they are
    // gone before the fixture releases the file.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> file;
};

TEST_F(ObjectEditorPages, EveryClassPageAgreesWithItsTable) {
    std::vector<const EDITOR_CLASS*> classes;
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses())
        classes.push_back(&editorClass);
    // The group alignment class has a function of its own, so it is added by hand to the classes
    // of the table.
    classes.push_back(&GroupAlignmentClass());
    for (const EDITOR_CLASS* editorClass : classes) {
        SCOPED_TRACE(editorClass->className);
        std::unique_ptr<UIW_WINDOW> page = Page(editorClass->className);
        EXPECT_EQ(Problems(CheckPageWindow(*editorClass, EDITOR_PAGE::CLASS, page.get())), "");
    }
}

TEST_F(ObjectEditorPages, TheSharedPagesHoldEveryClassesFields) {
    std::unique_ptr<UIW_WINDOW> position = Page("OBJ_POSITION");
    std::unique_ptr<UIW_WINDOW> advanced = Page("OBJ_ADVANCED");
    // Each shared window is read once and checked against one class after another, so it has to
    // hold the fields of them all together.
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses()) {
        SCOPED_TRACE(editorClass.className);
        EXPECT_EQ(Problems(CheckPageWindow(editorClass, EDITOR_PAGE::POSITION, position.get())),
                  "");
        EXPECT_EQ(Problems(CheckPageWindow(editorClass, EDITOR_PAGE::ADVANCED, advanced.get())),
                  "");
    }
}

TEST_F(ObjectEditorPages, TheGeometryPageHoldsItsControls) {
    DGN_GEOMETRY_MANAGER page(file.get(), nullptr);
    ASSERT_EQ(page.state & ST_READ_ERROR, 0);
    using PAGE = DGN_GEOMETRY_MANAGER;
    // The side buttons are numbered in a row from SIDE_FIRST; the first and the fourth stand for
    // that row.
    const struct {
        int number;
        std::int16_t classNumber;
    } controls[] = {{PAGE::SIDE_FIRST, ID_BUTTON},      {PAGE::SIDE_FIRST + 3, ID_BUTTON},
                    {PAGE::KIND_NONE, ID_BUTTON},       {PAGE::KIND_RELATIVE, ID_BUTTON},
                    {PAGE::REFERENCE, ID_COMBO_BOX},    {PAGE::VALUE, ID_INTEGER},
                    {PAGE::STRETCH, ID_BUTTON},         {PAGE::CENTRE_Y, ID_BUTTON},
                    {PAGE::WIDTH_LIMIT, ID_BUTTON},     {PAGE::HEIGHT_LIMIT, ID_BUTTON},
                    {PAGE::WIDTH_MINIMUM, ID_INTEGER},  {PAGE::WIDTH_MAXIMUM, ID_INTEGER},
                    {PAGE::HEIGHT_MINIMUM, ID_INTEGER}, {PAGE::HEIGHT_MAXIMUM, ID_INTEGER}};
    for (const auto& control : controls) {
        // The query takes the address of the number, so the number is first narrowed into a 16-bit
        // variable of its own.
        auto number = static_cast<std::uint16_t>(control.number);
        auto* found = static_cast<UI_WINDOW_OBJECT*>(page.Query(Q_FIND_NUMBER, &number, 0));
        ASSERT_NE(found, nullptr) << control.number;
        EXPECT_EQ(found->classNumber, control.classNumber) << control.number;
    }
}

} // namespace
