// DGN_IMAGE_EDITOR: the image editor service (3205). Its control window "DGN_IMAGE_EDITOR" of
// "p_image" holds the menus and the tool buttons; the service adds the three colour bars. It
// opens one DGN_IMAGE_WINDOW per image being edited (bitmaps, icons, pointers of the open
// file), keeps what all of them share (the colours of the two mouse buttons and of the screen,
// the current tool, the brush width, the selection and its clipboard), opens, stores and
// deletes images of the open file through the storage service's chooser, and imports and
// exports images from and to image files and other resource files.
//
// It stands on the shared save and file-switch paths: its file commands go to the storage
// service, it answers 6008 by storing every image window and 6009 by closing them.
//
// Not here: the cells and the tools (designer/image/), the surfaces (image.hpp), the window of
// one image (image_window.hpp), the formats (image/).
#pragma once

#include "designer/image/image_selection.hpp"
#include "designer/image/image_tools.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window.hpp"
#include "image/image.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <initializer_list>
#include <memory>
#include <string>

class DGN_IMAGE;
class DGN_IMAGE_WINDOW;
class UIW_COLOR_BAR;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

// Shows `text` in the title of `window` (its title object, found by number before the window is
// shown); nothing without a title.
void DGN_SetTitleText(UIW_WINDOW& window, const char* text);

class DGN_IMAGE_EDITOR : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_IMAGE_EDITOR"

    // ---- requests (Query)
    static constexpr int I_GET_LEFT_COLOR = 6501;
    static constexpr int I_GET_RIGHT_COLOR = 6502;
    static constexpr int I_GET_SCREEN_COLOR = 6503;
    static constexpr int I_SET_LEFT_COLOR = 6504;
    static constexpr int I_SET_RIGHT_COLOR = 6505;
    static constexpr int I_SET_SCREEN_COLOR = 6506;
    static constexpr int I_GET_TOOL = 6507;
    static constexpr int I_GET_PEN_WIDTH = 6508;

    // ---- events
    static constexpr EVENT_TYPE E_HELP = 6002;
    static constexpr EVENT_TYPE E_IMPORT = 6107;
    static constexpr EVENT_TYPE E_EXPORT = OPT_FILE_EXPORT;
    static constexpr EVENT_TYPE E_OPEN = 6301;
    static constexpr EVENT_TYPE E_STORE = 6302;
    static constexpr EVENT_TYPE E_STORE_AS = OPT_OBJECT_STORE_AS;
    static constexpr EVENT_TYPE E_DELETE = OPT_OBJECT_DELETE;
    static constexpr EVENT_TYPE E_CLOSE = OPT_OBJECT_CLOSE;
    static constexpr EVENT_TYPE E_CLOSE_ALL = OPT_OBJECT_CLOSE_ALL;
    static constexpr EVENT_TYPE E_NEW_BITMAP = 6320;
    static constexpr EVENT_TYPE E_NEW_ICON = 6321;
    static constexpr EVENT_TYPE E_NEW_POINTER = 6322;
    static constexpr EVENT_TYPE E_FIRST_TOOL = DGN_TOOL_PENCIL;
    static constexpr EVENT_TYPE E_LAST_TOOL = DGN_TOOL_FILL;
    static constexpr EVENT_TYPE E_GRID = 6509;
    static constexpr EVENT_TYPE E_GRID_ON_NEW_IMAGES = 6514; // the option, on or off
    static constexpr EVENT_TYPE E_PEN_WIDTH = 6550;          // + the width, 0 to 9

    // ---- children of the control window, by object number (their check marks follow the
    // editor's state: the grid option, the tools, the brush widths)
    static constexpr std::uint16_t GRID_OPTION = 34;

    // ---- messages of "MSG_TABLE" of "p_image"
    static constexpr int MSG_NAME = 0;
    static constexpr int MSG_LEFT = 202;
    static constexpr int MSG_RIGHT = 203;
    static constexpr int MSG_SCREEN = 204;
    static constexpr int MSG_NO_IMAGE_WINDOW = 205;
    static constexpr int MSG_EXPORT_FAILED = 206; // "%s": why
    static constexpr int MSG_IMPORT_FAILED = 207; // "%s" the file, "%s" why
    static constexpr int MSG_STORE_FAILED = 208;  // "%s" the image, "%d" the error
    static constexpr int MSG_NO_FILE = 209;
    static constexpr int MSG_OPEN_FAILED = 210;   // "%s" the image, "%d" the error
    static constexpr int MSG_DELETE_FAILED = 211; // "%s" the image, "%d" the error
    static constexpr int MSG_FILE_FAILED = 212;   // "%s" a resource file, "%d" the error

    DGN_IMAGE_EDITOR();
    ~DGN_IMAGE_EDITOR() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // "p_image", opened on first use and kept for the life of the program.
    static VSK_STORAGE_READ_ONLY* ImageFile();
    // The classes the editor's windows are made of, each with the library's creation function.
    static UI_ITEM* ObjectTable();

    // ---- what the images ask
    int LeftColor() const { return leftColor; }
    int RightColor() const { return rightColor; }
    int ScreenColor() const { return screenColor; }
    int CurrentTool() const { return currentTool; }
    int PenWidth() const { return penWidth; }
    // The colour picker: `color` becomes the colour of the left or the right button (its bar
    // shows it when it is one of the 16).
    void TakeColor(int color, bool leftButton);
    DGN_IMAGE_SELECTION& Selection() { return selection; }
    // The image on which the selection is shown, or null.
    DGN_IMAGE* SelectionImage() const { return selectionImage; }
    void SetSelectionImage(DGN_IMAGE* image);
    // An image that goes: when it showed the selection, the selection ends with it (the
    // clipboard stays).
    void ForgetImage(DGN_IMAGE* image);
    // The control window's items as the current image window (with `none`: no window) asks.
    void RefreshItems(bool none);

    // ---- the image windows
    // The front-most image window, or null.
    DGN_IMAGE_WINDOW* CurrentImageWindow() const;
    // Every image window on the screen, front first.
    std::vector<DGN_IMAGE_WINDOW*> ImageWindows() const;
    // A new image window of `imageKind` with the next default name, shown.
    DGN_IMAGE_WINDOW* NewImage(std::uint16_t imageKind);
    // Exports the current image window's image to the image file `fileName` (the format by
    // its name). 0, or -1 after a report.
    int ExportImage(const std::string& fileName);
    // Imports the image file `fileName` into the open file and opens it. 0, or -1 after a
    // report.
    int ImportImage(const std::string& fileName);
    // Whether `windows` may close (the front one of them named in the question, `all` asking
    // for every window): yes at once when none holds an unstored change; else the storage
    // service asks whether to store them first, and Cancel, or a store that fails, keeps them.
    bool MayClose(const std::vector<DGN_IMAGE_WINDOW*>& windows, bool all);
    UIW_COLOR_BAR* LeftColorBar() const { return leftColorBar; }
    UIW_COLOR_BAR* RightColorBar() const { return rightColorBar; }
    UIW_COLOR_BAR* ScreenColorBar() const { return screenColorBar; }

private:
    VSK_STORAGE* OpenFile() const;
    UI_WINDOW_OBJECT* Service(std::uint16_t id) const;
    const char* Message(int number) const;
    void Report(int messageNumber, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments = {});
    void Show();
    void MakeColorBars();
    void SetTool(int tool);
    void RefreshTitle();
    // Asks the directory service for a host file name in `mode`; the answer comes as -mode.
    void AskForFileName(EVENT_TYPE mode);
    // Stores `window` into the open file; 0, or the error after a report.
    int StoreWindow(DGN_IMAGE_WINDOW* window);
    int StorePending(VSK_STORAGE* storage, std::string* failed);
    // 6307 and 6308: the windows go once MayClose agrees.
    void CloseWindows(bool all);
    // ---- the image lists of the open file (image_editor_lists.cpp)
    // 6301, 6303, 6304: the storage service's chooser lists the images of the kind the event's
    // item names (its name holds "UI_BITMAP", "UI_ICON" or "UI_MOUSE"), else the current
    // window's, else the last list's; the chosen name comes back as the negated command.
    EVENT_TYPE ShowImageList(const UI_EVENT& event);
    EVENT_TYPE OpenImage(const char* name);
    EVENT_TYPE StoreImageAs(const char* name);
    EVENT_TYPE DeleteImage(const char* name);
    // Lists `directory` of `file` in the chooser in `mode`, with `source` lent to it (null: the
    // open file). False after a report when the chooser cannot show it.
    bool ShowChooser(VSK_STORAGE_READ_ONLY& file, EVENT_TYPE mode, VSK_STORAGE_READ_ONLY* source);
    // ---- images from and to other resource files (image_editor_transfer.cpp)
    // 6107 and 6108 remember the kind to list, then ask for a host file name.
    EVENT_TYPE AskForTransfer(const UI_EVENT& event);
    // -6107: an image file is imported; any other name is opened as a resource file whose
    // images of the kind the chooser lists (6305).
    EVENT_TYPE ImportFrom(const char* fileName);
    // -6305: the named image of the source file joins the open file (asked first when the open
    // file has one of that name); without a name the import ends.
    EVENT_TYPE ImportNamed(const char* name);
    // -6108: the current image goes into an image file; any other name is opened (or made) as
    // a resource file into which the chooser's images of the open file go (6310).
    EVENT_TYPE ExportTo(const char* fileName);
    // -6310: the named image of the open file goes into the target file (asked first when it
    // has one of that name); without a name the target is saved and the export ends.
    EVENT_TYPE ExportNamed(const char* name);
    // The kind a command's menu item names, else the current window's, else the last list's.
    std::uint16_t KindOf(const UI_EVENT& event) const;
    void ShowHelp(const UI_WINDOW_OBJECT* object);

    UI_WINDOW_OBJECT* directoryService = nullptr;
    UI_WINDOW_OBJECT* storageService = nullptr;
    UIW_COLOR_BAR* leftColorBar = nullptr;
    UIW_COLOR_BAR* rightColorBar = nullptr;
    UIW_COLOR_BAR* screenColorBar = nullptr;
    int leftColor = 0;
    int rightColor = 15;
    int screenColor = 7;
    int penWidth = 1;
    int currentTool = E_FIRST_TOOL;
    // The kind the last image list showed.
    std::uint16_t listKind = IMAGE_BITMAP;
    // The resource file an import reads from and an export writes into, while one runs.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> importSource;
    std::unique_ptr<VSK_STORAGE> exportTarget;
    // New images show the grid (the control window's option 34).
    bool gridOnNewImages = true;
    DGN_IMAGE_SELECTION selection;
    DGN_IMAGE* selectionImage = nullptr;
    VSK_LANGUAGE messageTable;
};
