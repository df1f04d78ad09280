// The check of an editor page window against its class's field table: every field the table
// lists for the page must be an object of the page with that number and of a class that can
// show the field's kind, and every numbered field of a class page must be in the table. An
// option of a row ("CheckFlagSelection") clears the objects of its class on either side of
// it, so no other object of that class may stand beside a row. The
// designer runs it on the pages of its own resource file, so that a page and the code that
// fills it cannot drift apart.
#pragma once

#include "designer/objects/field_table.hpp"

#include <string>
#include <vector>

struct PAGE_PROBLEM {
    int number; // the field number
    std::string problem;
};

// The problems of `page` (a page window, loaded or built) as the `page` page of
// `editorClass`; empty when the page and the table agree. Objects numbered 0 or from 0xFF00 on
// (decorations, unnumbered texts) are no fields.
std::vector<PAGE_PROBLEM> CheckPageWindow(const EDITOR_CLASS& editorClass, EDITOR_PAGE which,
                                          UI_WINDOW_OBJECT* page);
