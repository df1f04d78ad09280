// UIW_NOTEBOOK: a notebook whose pages are windows, one shown at a time under a row of tabs.
// This module keeps the notebook's members, class chain, constructors and stored record (the
// common record, window flags, compare name, then the pages; support objects are not stored),
// adding and removing pages, turning pages (EV_TURN_PAGE - n) by the program, the mouse and the
// keyboard, and its requests, which it passes to the page named by requestPage.
//
// On screen it is the host's notebook control: the host draws the tabs and turns pages by
// mouse and keyboard; the notebook follows the host's current page. What a page shows is the
// page's.
#pragma once

#include "framework/window.hpp"
#include "host/controls/frame.hpp"
#include "host/window_class.hpp"

constexpr int Q_SET_REQUEST_PAGE = 1600;
// The number a notebook gives the root window it is in (outside edit mode). The root's number
// counts the automatic numbers of its objects, so those numbered after it start here.
constexpr std::uint16_t NOTEBOOK_ROOT_NUMBER = 4096;
// The frame flag a framed parent loses to its notebook: the thin border its frame draws.
constexpr std::uint32_t NOTEBOOK_PARENT_BORDER = host::FF_DIALOG_BORDER;

// Record: see above. The page count is 16-bit signed; a negative count, a page that is not a
// window, or more than MAX_PAGES pages is a read error.
class UIW_NOTEBOOK : public UIW_WINDOW {
public:
    static const char _className[];
    // Pages a notebook can turn to by event (EV_TURN_PAGE - n stays above EV_SHOW_RECORD).
    static constexpr int MAX_PAGES = 100;

    // ---- construction
    UIW_NOTEBOOK();
    UIW_NOTEBOOK(const char* name, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_NOTEBOOK(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void PlaceChild(UI_WINDOW_OBJECT* child) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    // A window becomes the last page; support objects are the window's; anything else goes to
    // the page requestPage names (nowhere when it names none).
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    // Removes a page; an object that is not a page stays where it is (answers null).
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;

    // The page of index `n`, or null.
    UIW_WINDOW* Page(int n) const;
    // The index of `page`, or -1.
    int PageIndex(const UI_WINDOW_OBJECT* page) const;

    // ---- members, in declared order
    void* reserved = nullptr;
    std::int32_t tabHeight = 0;
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
    std::int32_t requestPage = -1;

private:
    // At initialization: outside edit mode the root window's number counter goes up to
    // NOTEBOOK_ROOT_NUMBER; a parent with OF_FRAMED loses that flag and its frame's border.
    void JoinParent();
    // Makes page n the shown one on the host notebook.
    void TurnHostTo(int n);
    // After the host had a message: follows a page the person turned to.
    void FollowHostPage();
    void InsertHostPages();
    host::WindowProcedure platformProcedure = nullptr;
};
