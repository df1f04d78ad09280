// A designer resource file opened read-only for a test of what it holds, with its windows
// loaded through the library's own tables and their objects found by number or name.
#pragma once

#include "controls/object_table.hpp"
#include "framework/window.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ResourceFileTest : public ::testing::Test {
protected:
    explicit ResourceFileTest(const std::string& path) : storage_(path.c_str()) {}

    std::unique_ptr<UIW_WINDOW> Load(const char* name) {
        auto window = std::make_unique<UIW_WINDOW>(name, &storage_, nullptr,
                                                   VSK_LibraryObjectTable(), nullptr);
        EXPECT_FALSE(window->state & ST_READ_ERROR) << name << ": " << window->ReadErrorText();
        return window;
    }
    static UI_WINDOW_OBJECT* Child(UIW_WINDOW& window, std::uint16_t number) {
        return static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
    }
    static UI_WINDOW_OBJECT* Named(UIW_WINDOW& window, const char* name) {
        return static_cast<UI_WINDOW_OBJECT*>(
            window.Query(Q_FIND_NAME, const_cast<char*>(name), 0));
    }

    VSK_STORAGE_READ_ONLY storage_;
};
