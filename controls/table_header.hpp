// UIW_TABLE_HEADER: the row, column and corner headers of a table, themselves small tables of
// one record per column (column header), per row (row header) or one record (corner). This
// module keeps the header's flags, class chain, constructors and stored record (the table's
// fields, then headerFlags), how a header attaches to its table and sizes itself, and its
// requests.
//
// A header's records are labels the application gives, all drawn alike through its record
// window's drawing copy (the record window itself stays hidden), in cells as wide (a row
// header's: as high) as the table's; it never moves the current record of the table it heads.
#pragma once

#include "controls/table.hpp"

// ---- header flags (headerFlags)
constexpr std::uint16_t TH_NO_FLAGS = 0x0000;
constexpr std::uint16_t TH_FRAMED = 0x0001;
constexpr std::uint16_t TH_CORNER = 0x0002;
constexpr std::uint16_t TH_COLUMN = 0x0004;
constexpr std::uint16_t TH_ROW = 0x0008;

// Reserved numbers of the three headers.
constexpr std::uint16_t NUMID_CNR_HEADER = 0xFFF4;
constexpr std::uint16_t NUMID_ROW_HEADER = 0xFFF5;
constexpr std::uint16_t NUMID_COL_HEADER = 0xFFF6;

class UIW_TABLE_HEADER : public UIW_TABLE {
public:
    static const char _className[];

    // ---- construction
    UIW_TABLE_HEADER(std::uint16_t headerFlagsGiven, int recordSizeGiven, int maxRecordsGiven = 0,
                     void* data = nullptr, std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_TABLE_HEADER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TABLE_HEADER(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    // Registers with the table it heads and takes its shape from it (columns and records).
    void Attach();

    // ---- members, in declared order
    std::uint16_t headerFlags = TH_NO_FLAGS;

private:
    UI_WINDOW_OBJECT* HeadedTable() const;
};
