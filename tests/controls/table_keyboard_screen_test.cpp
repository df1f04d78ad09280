// A table among other objects on the headless screen, as a person meets it with the keyboard:
// Tab goes through its cells and on to the next object after the last one (Shift-Tab back out
// before the first), and what is typed into a cell is in the record once the cell is left.
#include "controls/controls.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int CELL_BYTES = 4;

// Each record is the text of one cell (at most three characters); the user function shows it
// in the record window's one field and copies the field back when the record is confirmed.
EVENT_TYPE CellText(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    auto* record = static_cast<UIW_TABLE_RECORD*>(object);
    auto* bytes = static_cast<char*>(event.data);
    UI_WINDOW_OBJECT* field = record->First();
    if (!bytes || !field)
        return ccode;
    if (ccode == EV_SHOW_RECORD) {
        const std::string text(bytes, strnlen(bytes, CELL_BYTES));
        field->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
    } else if (ccode == EV_SELECT) {
        const auto* text = static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0));
        std::memset(bytes, 0, CELL_BYTES);
        std::strncpy(bytes, text ? text : "", CELL_BYTES - 1);
    }
    return ccode;
}

class TableKeyboard : public TextFieldTest {
protected:
    // A string, a table of two rows of three cells, and a button after it, in that order.
    TableKeyboard() {
        const char* cells[] = {"a0", "a1", "a2", "b0", "b1", "b2"};
        for (const char* cell : cells) {
            char bytes[CELL_BYTES] = {};
            std::strncpy(bytes, cell, CELL_BYTES - 1);
            data_.insert(data_.end(), bytes, bytes + CELL_BYTES);
        }
        before_ = new UIW_STRING(0, 0, 10, "before", 10);
        table_ = new UIW_TABLE(0, 2, 40, 5, 3, CELL_BYTES, 6, data_.data(), 6);
        record_ = new UIW_TABLE_RECORD(10, 1, CellText);
        field_ = new UIW_STRING(0, 0, 10, "", CELL_BYTES - 1);
        record_->AddObject(field_);
        table_->AddObject(record_);
        after_ = new UIW_BUTTON(0, 8, 10, "After");
        Show({before_, table_, after_}, 50, 12);
    }
    std::string Cell(int index) const {
        const auto* bytes = reinterpret_cast<const char*>(table_->RecordAt(index));
        return bytes ? std::string(bytes, strnlen(bytes, CELL_BYTES)) : "(none)";
    }
    std::string ClickCell(int index) const {
        const UI_REGION cell = table_->CellRegion(index);
        const host::Size size = system_.QuerySize(table_->systemHandle);
        const host::Point desktop = system_.MapPoint(
            table_->systemHandle, host::DESKTOP,
            {(cell.left + cell.right) / 2, size.height - 1 - (cell.top + cell.bottom) / 2});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }

    std::vector<char> data_;
    UIW_STRING* before_ = nullptr;
    UIW_TABLE* table_ = nullptr;
    UIW_TABLE_RECORD* record_ = nullptr;
    UIW_STRING* field_ = nullptr;
    UIW_BUTTON* after_ = nullptr;
};

TEST_F(TableKeyboard, TabGoesThroughEveryCellAndOutOfTheTable) {
    Play(ClickOn(before_));
    ASSERT_EQ(window_->Current(), before_);
    Play("key Tab\n");
    ASSERT_EQ(window_->Current(), table_) << "Tab reaches the table";
    EXPECT_EQ(table_->currentRecord, 0);
    // Tab walks the cells row by row: along the first row and on into the second.
    for (int expected = 1; expected < 6; ++expected) {
        Play("key Tab\n");
        EXPECT_EQ(window_->Current(), table_);
        EXPECT_EQ(table_->currentRecord, expected);
    }
    Play("key Tab\n");
    EXPECT_EQ(window_->Current(), after_) << "Tab after the last cell leaves the table";

    // Shift-Tab comes back into the table and walks back through the cells, and out before
    // the first.
    Play("key Tab shift\n");
    ASSERT_EQ(window_->Current(), table_);
    const int entered = table_->currentRecord;
    for (int expected = entered - 1; expected >= 0; --expected) {
        Play("key Tab shift\n");
        EXPECT_EQ(window_->Current(), table_);
        EXPECT_EQ(table_->currentRecord, expected);
    }
    Play("key Tab shift\n");
    EXPECT_EQ(window_->Current(), before_) << "Shift-Tab before the first cell leaves the table";
}

TEST_F(TableKeyboard, WhatIsTypedIntoACellIsInItsRecordOnceTheCellIsLeft) {
    Play(ClickCell(4));
    ASSERT_EQ(table_->currentRecord, 4);
    ASSERT_EQ(TextOf(field_), "b1");
    Play("key End\nkey Backspace\nkey Backspace\ntype \"77\"\nkey Tab\n");
    EXPECT_EQ(table_->currentRecord, 5);
    EXPECT_EQ(Cell(4), "77") << "leaving the cell stored what was typed";
    EXPECT_EQ(std::string(&data_[4 * CELL_BYTES]), "b1") << "the table's copy, not the caller's";
    // Going back shows the stored value, and a cell only looked at keeps its own.
    Play("key Tab shift\n");
    EXPECT_EQ(table_->currentRecord, 4);
    EXPECT_EQ(TextOf(field_), "77");
    EXPECT_EQ(Cell(5), "b2");
    // A click on another cell stores too.
    Play(ClickCell(1) + "key End\nkey Backspace\nkey Backspace\ntype \"9\"\n" + ClickCell(0));
    EXPECT_EQ(table_->currentRecord, 0);
    EXPECT_EQ(Cell(1), "9");
    EXPECT_EQ(Cell(4), "77");
}

} // namespace
