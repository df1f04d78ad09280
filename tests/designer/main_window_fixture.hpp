// The window the window-text tests store and export: MAIN titled "Title", a button BUTTON_OK
// "~OK" and a window GROUP_1 holding a prompt FIELD_NAME "Name:", with a border and a title
// as every window has; and the block its texts export as.
#pragma once

#include "controls/controls.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <string>

inline void StoreMainWindow(VSK_STORAGE& storage, UI_ITEM* objects) {
    UIW_WINDOW window(0, 0, 40, 10);
    window.AddObject(new UIW_BORDER());
    window.AddObject(new UIW_TITLE("Title"));
    auto* ok = new UIW_BUTTON(1, 1, 10, "~OK");
    ok->StringID("BUTTON_OK");
    ok->NumberID(1);
    auto* group = new UIW_WINDOW(1, 3, 20, 4);
    group->StringID("GROUP_1");
    group->NumberID(2);
    auto* prompt = new UIW_PROMPT(1, 1, "Name:");
    prompt->StringID("FIELD_NAME");
    prompt->NumberID(3);
    group->AddObject(prompt);
    window.AddObject(ok);
    window.AddObject(group);
    ASSERT_EQ(window.StoreRecord("MAIN", &storage, nullptr, objects, nullptr), 0);
}

inline const std::string MAIN_WINDOW_TEXTS = "MAIN = \"Title\"\r\n"
                                             "{\r\n"
                                             "    BUTTON_OK = \"~OK\"\r\n"
                                             "    GROUP_1\r\n"
                                             "    {\r\n"
                                             "        FIELD_NAME = \"Name:\"\r\n"
                                             "    }\r\n"
                                             "}\r\n"
                                             "\r\n";
