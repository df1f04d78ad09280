// The image editor as a person drives it in the designer: new images of each kind, strokes of
// the tools under the pointer, undo and redo from the keyboard, the colour bars and the colour
// picker, the size fields, the selection and the stores and exports into files. Checked by the
// cells of the images and by what the files hold afterwards.
#include "designer_session.hpp"
#include "image_grid.hpp"

#include "controls/help_system.hpp"
#include "controls/requests.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/image/image_tools.hpp"
#include "designer/image_editor/color_bar.hpp"
#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "designer/image_editor/image_window.hpp"
#include "image/image.hpp"

#include <fstream>
#include <string>

namespace {

// Drives the image editor inside a running designer session and checks the cells of its images,
// its fields and the records and files it writes. The fixture starts the session, activates the
// editor service and lets the session settle before a test begins. Tests then act in two ways:
// they send commands straight to the editor or a window, or play pointer and key scripts through
// the main loop. Scripts need screen positions, so cells are first mapped from the grid to the
// desktop. Results are read from the buffer that the edit view and the small view share, or from
// storage read again independently.
class ImageEditorSession : public ::testing::Test {
protected:
    ImageEditorSession() {
        session_.Start();
        editor_ = static_cast<DGN_IMAGE_EDITOR*>(session_.Service(ID_IMAGE_EDITOR));
        // A constructor cannot use ASSERT_NE, which returns from its function, so a null service
        // is only skipped here and the first test asserts the pointer.
        if (editor_)
            editor_->Query(I_ACTIVATE_SERVICE, nullptr, 0);
        session_.Settle();
    }
    // A new image window of `kind`, in front.
    DGN_IMAGE_WINDOW* NewImage(EVENT_TYPE command) {
        // The command goes directly to the service, with no menu involved. Settling comes before
        // the lookup so that the new window is in place when the current one is asked for. Callers
        // check the result for null before they use it.
        editor_->HandleEvent(UI_EVENT(command));
        session_.Settle();
        return editor_->CurrentImageWindow();
    }
    // Plays `script` through the designer's main loop until it ends.
    void Run(const std::string& script) {
        session_.Play(script);
        session_.application->RunEventLoop();
        session_.Settle();
    }
    host::WindowSystem& System() { return *session_.application->hostSystem; }
    // The middle of `cell` of `image` on the screen, as a script names it ("X Y").
    std::string At(DGN_IMAGE* image, DGN_CELL cell) {
        // The position is worked out afresh on each call, since it depends on the present cell
        // size and origin. With an origin of 10 and cells 8 wide, cell 3 has its middle at 10 + 3
        // * 8 + 4 = 38. Build the script after any change of size or zoom, or it will point at the
        // wrong cell.
        const DGN_IMAGE_FIT fit = image->Fit();
        const DGN_CELL origin = image->CellOrigin(fit);
        const int x = origin.x + cell.x * fit.cellWidth + fit.cellWidth / 2;
        const int y = origin.y + cell.y * fit.cellHeight + fit.cellHeight / 2;
        const host::Size size = System().QuerySize(image->systemHandle);
        // Rows count down from the top while the host's y runs the other way, so y is turned over
        // inside the window before mapping. In a window 100 high, y 20 becomes 79.
        const host::Point point =
            System().MapPoint(image->systemHandle, host::DESKTOP, {x, size.height - 1 - y});
        // Scripts count y from the top of the screen, so the mapped point is turned over a second
        // time, now against the screen's height.
        return std::to_string(point.x) + " " +
               std::to_string(System().ScreenSize().height - 1 - point.y);
    }
    static int Value(DGN_IMAGE_WINDOW* window, std::uint16_t number) {
        // Stays -1 when the window has no field of that number, so a missing field fails a
        // comparison with a real size instead of crashing the test.
        std::int32_t value = -1;
        auto* field = static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NUMBER, &number, 0));
        if (field)
            field->Query(Q_GET_VALUE, &value, 0);
        return value;
    }
    static void SetValue(DGN_IMAGE_WINDOW* window, std::uint16_t number, std::int32_t value) {
        auto* field = static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NUMBER, &number, 0));
        // ASSERT_NE leaves only this helper: the test that called it is marked as failed but goes
        // on with its next line.
        ASSERT_NE(field, nullptr) << number;
        // Setting the value only fills the field. The image does not follow until the window gets
        // E_APPLY_SIZE.
        field->Query(Q_SET_VALUE, &value, 0);
    }

    DesignerSession session_;
    // Borrowed from the session, so no test deletes it.
    DGN_IMAGE_EDITOR* editor_ = nullptr;
};

TEST_F(ImageEditorSession, TheServiceKeepsItsNumberWhenItsWindowsAreShown) {
    ASSERT_NE(editor_, nullptr);
    // Children made without a number would count on from the service's number.
    NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    EXPECT_EQ(editor_->objectNumber, ID_IMAGE_EDITOR);
    EXPECT_EQ(session_.Service(ID_IMAGE_EDITOR), editor_);
    ASSERT_NE(editor_->LeftColorBar(), nullptr);
    // The second argument of Pick names the mouse button: true is the left one, false the right
    // one.
    editor_->LeftColorBar()->Pick(12, true);
    EXPECT_EQ(editor_->LeftColor(), 12);
}

TEST_F(ImageEditorSession, NewImagesAreWhiteOfTheirKindsSizeWithTheNextDefaultName) {
    struct Case {
        EVENT_TYPE command;
        int size;
        const char* name;
        std::uint16_t kind;
    } cases[] = {
        {DGN_IMAGE_EDITOR::E_NEW_ICON, 32, "ICON_1", IMAGE_ICON},
        {DGN_IMAGE_EDITOR::E_NEW_BITMAP, 16, "BITMAP_1", IMAGE_BITMAP},
        {DGN_IMAGE_EDITOR::E_NEW_POINTER, 16, "MOUSE_1", IMAGE_POINTER},
        {DGN_IMAGE_EDITOR::E_NEW_ICON, 32, "ICON_2", IMAGE_ICON},
    };
    // The windows stay open from case to case and nothing is stored, so the second icon has to
    // become ICON_2 on account of the first window alone. The bitmap and the pointer made in
    // between do not move the icon count on.
    for (const Case& c : cases) {
        DGN_IMAGE_WINDOW* window = NewImage(c.command);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_STREQ(window->ImageName(), c.name);
        EXPECT_EQ(window->Kind(), c.kind);
        // Buffer() hands out a pointer, so the comparison with the view's buffer further down
        // checks that both are one object, not merely equal cells. The comparison with NewImage
        // dereferences it and does compare contents.
        const DGN_IMAGE_BUFFER* image = window->EditImage()->Buffer();
        EXPECT_EQ(*image, DGN_IMAGE_BUFFER::NewImage(c.kind)) << c.name;
        EXPECT_EQ(image->Width(), c.size);
        // The view shows the same buffer.
        EXPECT_EQ(window->ViewImage()->Buffer(), image);
        EXPECT_EQ(Value(window, DGN_IMAGE_WINDOW::FIELD_WIDTH), c.size);
    }
}

TEST_F(ImageEditorSession, TheGridHasTheFocusWhenItsWindowOpensAndTabMovesIt) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    Run("wait-idle\n");
    // The grid shows its focus frame while it is current.
    EXPECT_EQ(window->Current(), window->EditImage());
    EXPECT_TRUE(window->EditImage()->state & ST_CURRENT);
    Run("key Tab\nwait-idle\n");
    EXPECT_NE(window->Current(), window->EditImage());
    EXPECT_FALSE(window->EditImage()->state & ST_CURRENT);
}

TEST_F(ImageEditorSession, HelpInAnImageWindowAndInTheControlWindowShowsTheEditorsContexts) {
    NewImage(DGN_IMAGE_EDITOR::E_NEW_BITMAP);
    // The key goes to whatever has the focus, which is the grid of the new window, and so brings
    // up the topic of the image window. The E_HELP command below goes to the editor itself and
    // brings up the editor's own topic.
    Run("key F1\nwait-idle\n");
    UI_HELP_SYSTEM* help = session_.manager->HelpSystem();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->ShowingTopic());
    EXPECT_EQ(help->TopicTitle(), "Image");
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_HELP));
    EXPECT_EQ(help->TopicTitle(), "Image Editor");
}

TEST_F(ImageEditorSession, TheSizeFieldsTakeOneTo128AndShowWhatTheImageTook) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_BITMAP);
    ASSERT_NE(window, nullptr);
    struct Case {
        int typedWidth, typedHeight, width, height;
    } cases[] = {{200, 20, 128, 20}, {0, 0, 1, 1}, {-5, 129, 1, 128}, {20, 20, 20, 20}};
    // Each case resizes the image the case before it left behind. The third goes from 1 x 1 to 1 x
    // 128, the last from there to 20 x 20, so growing and shrinking are both covered.
    for (const Case& c : cases) {
        SetValue(window, DGN_IMAGE_WINDOW::FIELD_WIDTH, c.typedWidth);
        SetValue(window, DGN_IMAGE_WINDOW::FIELD_HEIGHT, c.typedHeight);
        window->HandleEvent(UI_EVENT(DGN_IMAGE_WINDOW::E_APPLY_SIZE));
        // Fetched again after every apply, so the checks do not lean on a pointer taken before the
        // resize.
        const DGN_IMAGE_BUFFER* image = window->EditImage()->Buffer();
        EXPECT_EQ(image->Width(), c.width) << c.typedWidth;
        EXPECT_EQ(image->Height(), c.height) << c.typedHeight;
        EXPECT_EQ(Value(window, DGN_IMAGE_WINDOW::FIELD_WIDTH), c.width) << c.typedWidth;
        EXPECT_EQ(Value(window, DGN_IMAGE_WINDOW::FIELD_HEIGHT), c.height) << c.typedHeight;
        EXPECT_EQ(window->ViewImage()->Buffer(), image);
    }
}

TEST_F(ImageEditorSession, AStrokeUnderThePointerIsUndoneAndRedoneFromTheKeyboard) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_BITMAP);
    ASSERT_NE(window, nullptr);
    DGN_IMAGE* image = window->EditImage();
    // A tool is chosen by sending its number as a command to the editor, not to the window.
    editor_->HandleEvent(UI_EVENT(DGN_TOOL_LINE));
    Run("drag " + At(image, {0, 0}) + " " + At(image, {3, 1}) + "\nwait-idle\n");
    DGN_IMAGE_BUFFER drawn = DGN_IMAGE_BUFFER::NewImage(IMAGE_BITMAP);
    // The expected picture comes from the same drawing function the tool library offers, in colour
    // 0, the left button's colour at the start. The test therefore checks the way from pointer to
    // cells, not the shape of the line.
    DGN_Line(drawn, {0, 0}, {3, 1}, 0);
    EXPECT_EQ(GridOf(*image->Buffer()), GridOf(drawn));
    // One undo has to bring back the blank image, so the whole drag counts as a single step
    // however many moves it was made of.
    Run("key Z ctrl\nwait-idle\n");
    EXPECT_EQ(*image->Buffer(), DGN_IMAGE_BUFFER::NewImage(IMAGE_BITMAP));
    Run("key Y ctrl\nwait-idle\n");
    EXPECT_EQ(*image->Buffer(), drawn);
}

TEST_F(ImageEditorSession, AHundredStrokesAreUndoneInTurn) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    DGN_IMAGE* image = window->EditImage();
    std::vector<DGN_IMAGE_BUFFER> states{*image->Buffer()};
    // One stroke more than the history holds, which pushes the oldest step out. With the blank
    // image in front, states ends up with DGN_UNDO_STEPS + 2 entries.
    for (int stroke = 0; stroke < DGN_UNDO_STEPS + 1; ++stroke) {
        image->Change([stroke](DGN_IMAGE_BUFFER& cells) {
            // Each stroke takes a cell of its own, row by row: stroke 33 paints column 1 of row 1
            // in colour 3. The remainder by 15 keeps to colours 0 to 14 and so avoids white, which
            // is 15. Every stroke thus really changes the image, and neighbouring states differ.
            DGN_Pencil(cells, {stroke % 32, stroke / 32}, stroke % 15);
        });
        states.push_back(*image->Buffer());
    }
    // The newest DGN_UNDO_STEPS strokes come off one by one; the first stays.
    for (int step = 0; step < DGN_UNDO_STEPS; ++step) {
        ASSERT_TRUE(image->Undo()) << step;
        // The last entry is the present image, so step 0 must give the one before it, at size - 2.
        // The final step arrives at index 1, the image after the first stroke, because the step
        // that led there from the blank image has been dropped.
        ASSERT_EQ(*image->Buffer(), states[states.size() - 2 - static_cast<std::size_t>(step)])
            << step;
    }
    EXPECT_FALSE(image->Undo());
    EXPECT_EQ(*image->Buffer(), states[1]);
    EXPECT_TRUE(image->Redo());
    EXPECT_EQ(*image->Buffer(), states[2]);
}

TEST_F(ImageEditorSession, ThePencilPaintsWithTheButtonsColoursAndShiftPicksOne) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_BITMAP);
    ASSERT_NE(window, nullptr);
    DGN_IMAGE* image = window->EditImage();
    editor_->LeftColorBar()->Pick(4, true);
    editor_->RightColorBar()->Pick(9, false);
    // No tool is chosen, so the clicks use the one the editor starts with. The order matters: cell
    // 2, 2 must hold the right button's 9 before the shift click reads it, and the plain click on
    // 3, 3 then shows that the left button paints with 9 instead of 4.
    Run("click " + At(image, {1, 1}) + "\nclick " + At(image, {2, 2}) +
        " right\nwait-idle\nclick " + At(image, {2, 2}) + " shift\nwait-idle\nclick " +
        At(image, {3, 3}) + "\nwait-idle\n");
    EXPECT_EQ(image->Buffer()->Pixel(1, 1), 4);
    EXPECT_EQ(image->Buffer()->Pixel(2, 2), 9);
    // Shift with the left button took the colour of cell 2, 2 for the left button.
    EXPECT_EQ(editor_->LeftColor(), 9);
    EXPECT_EQ(image->Buffer()->Pixel(3, 3), 9);
}

TEST_F(ImageEditorSession, TheScreenBarMakesOneButtonPaintTransparentCells) {
    ASSERT_NE(editor_->ScreenColorBar(), nullptr);
    // One pick does two things: the screen colour becomes 10, and the button used, here the left
    // one, paints transparent cells from now on. The right button keeps its white.
    editor_->ScreenColorBar()->Pick(10, true);
    EXPECT_EQ(editor_->LeftColor(), IMAGE_TRANSPARENT);
    EXPECT_EQ(editor_->RightColor(), DGN_WHITE);
    EXPECT_EQ(editor_->ScreenColor(), 10);
    // Picking a left colour gives the right button back its bar's colour.
    editor_->ScreenColorBar()->Pick(3, false);
    EXPECT_EQ(editor_->RightColor(), IMAGE_TRANSPARENT);
    editor_->LeftColorBar()->Pick(2, true);
    EXPECT_EQ(editor_->LeftColor(), 2);
    EXPECT_EQ(editor_->RightColor(), DGN_WHITE);
}

TEST_F(ImageEditorSession, TheSelectionEndsWithItsWindowAndTheClipboardStays) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE::E_SELECT_ALL));
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE::E_COPY));
    ASSERT_EQ(editor_->SelectionImage(), window->EditImage());
    // The window is taken out of the session's list before it is deleted, so the list is not left
    // holding a dead pointer. From here on the test asks only the editor, which must have let go
    // of the window by itself.
    session_.Windows().SubtractObject(window);
    delete window;
    EXPECT_EQ(editor_->SelectionImage(), nullptr);
    EXPECT_FALSE(editor_->Selection().HasSelection());
    ASSERT_TRUE(editor_->Selection().HasClipboard());
    // The width of the whole 32 x 32 icon: the clipboard holds cells of its own and does not need
    // the image they were copied from.
    EXPECT_EQ(editor_->Selection().Clipboard()->Width(), 32);
}

TEST_F(ImageEditorSession, AProgramThatEndsWhileAToolTracksLeavesTheImageAsItWas) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_BITMAP);
    ASSERT_NE(window, nullptr);
    DGN_IMAGE* image = window->EditImage();
    editor_->HandleEvent(UI_EVENT(DGN_TOOL_FILLED_RECTANGLE));
    // The script ends with the button held: the loop sees the end of input in the stroke.
    Run("press " + At(image, {1, 1}) + "\nmove " + At(image, {6, 6}) + "\nwait-idle\n");
    // The rectangle was never released, so it must leave neither cells nor an undo step. A step
    // without visible cells would make the next undo appear to do nothing.
    EXPECT_EQ(*image->Buffer(), DGN_IMAGE_BUFFER::NewImage(IMAGE_BITMAP));
    EXPECT_FALSE(image->History().CanUndo());
}

TEST_F(ImageEditorSession, StoringWritesTheRecordAndSavingStoresEveryImageWindow) {
    VSK_STORAGE* file = static_cast<VSK_STORAGE*>(
        session_.Service(ID_STORAGE_SERVICE)->Query(I_GET_STORAGE, nullptr, 0));
    ASSERT_NE(file, nullptr);
    DGN_IMAGE_WINDOW* pointer = NewImage(DGN_IMAGE_EDITOR::E_NEW_POINTER);
    ASSERT_NE(pointer, nullptr);
    SetValue(pointer, DGN_IMAGE_WINDOW::FIELD_HOT_SPOT_X, 3);
    SetValue(pointer, DGN_IMAGE_WINDOW::FIELD_HOT_SPOT_Y, 4);
    // Applies the hot spot together with the size. The width and height fields still show 16, so
    // only the hot spot changes, and 3, 4 lies inside the image and is taken as typed.
    pointer->HandleEvent(UI_EVENT(DGN_IMAGE_WINDOW::E_APPLY_SIZE));
    pointer->EditImage()->Change([](DGN_IMAGE_BUFFER& cells) {
        DGN_Pencil(cells, {2, 2}, IMAGE_TRANSPARENT);
    });
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_STORE));
    VSK_IMAGE stored;
    ASSERT_EQ(ReadImageRecord(*file, IMAGE_MOUSE_DIRECTORY, "MOUSE_1", &stored), 0);
    EXPECT_EQ(stored.hotSpotX, 3);
    EXPECT_EQ(stored.hotSpotY, 4);
    EXPECT_EQ(stored.Cell(2, 2), IMAGE_TRANSPARENT);
    // The neighbour is still white, so the transparent cell was stored in its place and did not
    // spill over.
    EXPECT_EQ(stored.Cell(3, 2), DGN_WHITE);

    DGN_IMAGE_WINDOW* icon = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(icon, nullptr);
    icon->EditImage()->Change([](DGN_IMAGE_BUFFER& cells) { DGN_Pencil(cells, {31, 0}, 1); });
    // The request carries the target file in and the error code out. The icon was never stored by
    // a command of its own, so its record can only come from this query.
    DGN_PENDING_STORE store;
    store.storage = file;
    editor_->Query(I_STORE_PENDING, &store, 0);
    EXPECT_EQ(store.error, 0);
    ASSERT_EQ(ReadImageRecord(*file, IMAGE_ICON_DIRECTORY, "ICON_1", &stored), 0);
    EXPECT_EQ(stored.Cell(31, 0), 1);
}

TEST_F(ImageEditorSession, AnExportReplacesALongerFileWholeAndReadsBackTheSame) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    window->EditImage()->Change([](DGN_IMAGE_BUFFER& cells) {
        DGN_Ellipse(cells, {2, 3}, {20, 15}, true, 12);
        DGN_Pencil(cells, {0, 31}, IMAGE_TRANSPARENT);
    });
    const std::string target = session_.scratch / "out.ico";
    {
        // The inner block closes the stream, so all 5000 bytes are on the disk before the export
        // starts. If the export overwrote only the beginning, the remaining x characters would
        // show up in the comparison below.
        std::ofstream old(target, std::ios::binary);
        old << std::string(5000, 'x');
    }
    // The name asked for ends in .wico, yet the file appears as out.ico: the extension selects the
    // Windows icon format and is replaced in the name written.
    ASSERT_EQ(editor_->ExportImage(session_.scratch / "out.wico"), 0);
    const std::string written = ReadWholeFile(target);
    std::vector<std::uint8_t> expected;
    VSK_IMAGE image = window->EditImage()->Buffer()->ToImage();
    image.imageFlags = IMAGE_ICON;
    ASSERT_EQ(WriteImage(IMAGE_FORMAT_WINDOWS_ICON, image, &expected), 0);
    EXPECT_EQ(written, std::string(expected.begin(), expected.end()));
    VSK_IMAGE back;
    ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_ICON,
                        std::vector<std::uint8_t>(written.begin(), written.end()), &back),
              0);
    // Covers the transparent cell at 0, 31 too, which has to survive the way through the icon
    // file.
    EXPECT_EQ(back.cells, image.cells);
}

TEST_F(ImageEditorSession, AnImportedImageFileJoinsTheFileAndOpens) {
    VSK_IMAGE image = MakeImage(4, 3, 7);
    // Cells are stored row by row, so index 5 in an image 4 wide is column 1 of row 1. One odd
    // cell off the edges reveals a picture that is shifted or turned over.
    image.cells[5] = 1;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(WriteImage(IMAGE_FORMAT_XPM, image, &bytes), 0);
    const std::string name = session_.scratch / "logo.xpm";
    {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_EQ(editor_->ImportImage(name), 0);
    DGN_IMAGE_WINDOW* window = editor_->CurrentImageWindow();
    ASSERT_NE(window, nullptr);
    // The image is named after the file, without its directory and extension.
    EXPECT_STREQ(window->ImageName(), "logo");
    EXPECT_EQ(window->EditImage()->Buffer()->Pixels(), image.cells);
    // A name with no image file's extension is refused, and nothing is opened.
    EXPECT_EQ(editor_->ImportImage(session_.scratch / "logo.txt"), -1);
    EXPECT_EQ(editor_->CurrentImageWindow(), window);
}

TEST_F(ImageEditorSession, AZoomedGridShowsThePartTheArrowsMoveTo) {
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    DGN_IMAGE* image = window->EditImage();
    // Kept from before the zoom as the measure for both later checks: four times this after two
    // steps in, as each step doubles the cells, and exactly this again after E_ZOOM_FIT.
    const int fitted = image->Fit().cellWidth;
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE::E_ZOOM_IN));
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE::E_ZOOM_IN));
    ASSERT_TRUE(image->Zoomed());
    const int cell = 4 * fitted;
    EXPECT_EQ(image->Fit().cellWidth, cell);
    // Three to the right and two down, then a click just inside the grid's frame paints the
    // first cell shown.
    Run("key Right\nkey Right\nkey Right\nkey Down\nkey Down\nwait-idle\n");
    EXPECT_EQ(image->FirstCell(), (DGN_CELL{3, 2}));
    const host::Size size = System().QuerySize(image->systemHandle);
    // Aims by distance from the corner, not by cell number, so the click tests which cell is
    // really shown there. One pixel skips the frame and half a cell reaches the middle. With cells
    // of 36 in a window 200 high, that is x 19 and y 200 - 2 - 18 = 180, counted from the bottom.
    const host::Point inside = System().MapPoint(image->systemHandle, host::DESKTOP,
                                                 {1 + cell / 2, size.height - 2 - cell / 2});
    Run("click " + std::to_string(inside.x) + " " +
        std::to_string(System().ScreenSize().height - 1 - inside.y) + "\nwait-idle\n");
    EXPECT_EQ(image->Buffer()->Pixel(3, 2), 0);
    EXPECT_EQ(image->Buffer()->Pixel(0, 0), DGN_WHITE);
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE::E_ZOOM_FIT));
    EXPECT_FALSE(image->Zoomed());
    EXPECT_EQ(image->Fit().cellWidth, fitted);
    EXPECT_EQ(image->FirstCell(), (DGN_CELL{0, 0}));
}

TEST_F(ImageEditorSession, StoreAsOpenAndDeleteGoThroughTheListOfTheKind) {
    VSK_STORAGE* file = static_cast<VSK_STORAGE*>(
        session_.Service(ID_STORAGE_SERVICE)->Query(I_GET_STORAGE, nullptr, 0));
    ASSERT_NE(file, nullptr);
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    window->EditImage()->Change([](DGN_IMAGE_BUFFER& cells) { DGN_Pencil(cells, {7, 8}, 2); });
    // Store as shows the chooser; its answer names the image.
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_STORE_AS)),
              DGN_IMAGE_EDITOR::E_STORE_AS);
    // An array and not a literal, because the event takes a pointer to data that may be written.
    // The negated command is the chooser's answer, and the event's data carries the chosen name.
    char logo[] = "LOGO";
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_STORE_AS, 0, logo)),
              -DGN_IMAGE_EDITOR::E_STORE_AS);
    EXPECT_STREQ(window->ImageName(), "LOGO");
    VSK_IMAGE stored;
    ASSERT_EQ(ReadImageRecord(*file, IMAGE_ICON_DIRECTORY, "LOGO", &stored), 0);
    EXPECT_EQ(stored.Cell(7, 8), 2);
    // Copied by value, since the window and its buffer are deleted just below and the reopened
    // image is compared with this.
    const DGN_IMAGE_BUFFER painted = *window->EditImage()->Buffer();
    session_.Windows().SubtractObject(window);
    delete window;

    // Open takes the chosen image of the kind listed last; a second open brings it to the front.
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_OPEN, 0, logo)),
              -DGN_IMAGE_EDITOR::E_OPEN);
    DGN_IMAGE_WINDOW* opened = editor_->CurrentImageWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->ImageName(), "LOGO");
    EXPECT_EQ(opened->Kind(), IMAGE_ICON);
    EXPECT_EQ(*opened->EditImage()->Buffer(), painted);
    editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_OPEN, 0, logo));
    EXPECT_EQ(editor_->ImageWindows().size(), 1u);
    // An image that is not there is reported, and no window opens.
    char missing[] = "MISSING";
    // A handled command comes back as the event's return value, so -1 stands apart as the failure.
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_OPEN, 0, missing)), -1);
    EXPECT_EQ(editor_->ImageWindows().size(), 1u);

    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_DELETE, 0, logo)),
              -DGN_IMAGE_EDITOR::E_DELETE);
    EXPECT_NE(ReadImageRecord(*file, IMAGE_ICON_DIRECTORY, "LOGO", &stored), 0);
}

TEST_F(ImageEditorSession, ImagesComeFromAndGoToOtherResourceFilesThroughTheChooser) {
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session_.Service(ID_STORAGE_SERVICE));
    VSK_STORAGE* file = storage->storage;
    ASSERT_NE(file, nullptr);
    std::string other = session_.scratch / "other.dat";
    VSK_IMAGE theirs = MakeImage(8, 8, 3);
    theirs.imageFlags = IMAGE_ICON;
    {
        // The block ends the source's life before the designer is asked to open the same file, and
        // Save has by then put the record on the disk.
        VSK_STORAGE source(other.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(WriteImageRecord(source, IMAGE_ICON_DIRECTORY, "THEIRS", theirs), 0);
        ASSERT_EQ(source.Save(0), 0);
    }
    // Icons, as the current window is one; the file dialog the import asks (and that no input
    // answers here) names the file.
    DGN_IMAGE_WINDOW* window = NewImage(DGN_IMAGE_EDITOR::E_NEW_ICON);
    ASSERT_NE(window, nullptr);
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_IMPORT));
    // The test plays the file dialog's part and sends its answer directly, with the path as data.
    // That is why the path is a changeable string and passed by data().
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_IMPORT, 0, other.data())),
              -DGN_IMAGE_EDITOR::E_IMPORT);
    // The chooser lists the other file until the import ends.
    EXPECT_NE(storage->chooserSource, nullptr);
    EXPECT_EQ(storage->requester, editor_);
    char name[] = "THEIRS";
    // Two levels of answers: the first named the file, this one names an object within it. It can
    // be sent once per object, and a null name closes the round.
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, name)), -OPT_OBJECT_IMPORT);
    // The end of the import gives the chooser back to the open file before the source goes.
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, nullptr));
    EXPECT_EQ(storage->chooserSource, nullptr);
    VSK_IMAGE imported;
    ASSERT_EQ(ReadImageRecord(*file, IMAGE_ICON_DIRECTORY, "THEIRS", &imported), 0);
    EXPECT_EQ(imported, theirs);

    // The window's icon stored, then exported into a new resource file.
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_STORE));
    std::string target = session_.scratch / "target.dat";
    editor_->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_EXPORT));
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-DGN_IMAGE_EDITOR::E_EXPORT, 0, target.data())),
              -DGN_IMAGE_EDITOR::E_EXPORT);
    char icon[] = "ICON_1";
    EXPECT_EQ(editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_EXPORT, 0, icon)), -OPT_OBJECT_EXPORT);
    // The null name ends the export, and only then does the test open the target for itself,
    // read-only, to look at what was written.
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_EXPORT, 0, nullptr));
    VSK_STORAGE_READ_ONLY written(target.c_str());
    ASSERT_EQ(written.error, 0);
    VSK_IMAGE exported;
    ASSERT_EQ(ReadImageRecord(written, IMAGE_ICON_DIRECTORY, "ICON_1", &exported), 0);
    EXPECT_EQ(exported.cells, window->EditImage()->Buffer()->Pixels());
}

} // namespace
