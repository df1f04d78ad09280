// DGN_MESSAGE_TABLE: the entries of one message table as the message editor edits them, apart
// from any window: adding, changing, deleting, moving and sorting entries, finding a text, and
// the header constants the table leaves for the generated header. Rows of the editor's list
// name their entry by its index here, never by its address, so the entries may grow freely.
//
// Invariants the editing operations keep (CheckEntry is the one check):
//   1. every constant name is empty or a C++ identifier the generated header may declare;
//   2. no two entries share a constant name that is not empty;
//   3. every number lies in 0 .. 32767, so that its header constant fits VSK_NUMBERID.
// A table loaded from a file may break them; storing writes what it holds, and the header
// constants then leave out what the code generator would refuse.
//
// Not here: the file (message_store.hpp), the rows and windows (message_window.hpp).
#pragma once

#include "designer/text/message_text.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DGN_MESSAGE_TABLE {
public:
    using Entry = vesk::textfile::MessageEntry;

    // The largest number an entry may have.
    static constexpr int MOST_NUMBER = 32767;

    DGN_MESSAGE_TABLE() = default;
    explicit DGN_MESSAGE_TABLE(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }
    const Entry& At(std::size_t index) const { return entries_.at(index); }

    // ---- editing
    // Appends an entry numbered one above the largest number (0 for an empty table), named
    // "VMSG_" and its number (or the first free "VMSG_<number>_<n>"), with `text`; answers its
    // index. Nothing is added (nullopt) when the largest number is MOST_NUMBER already.
    std::optional<std::size_t> AddEntry(std::string_view text);
    // Why `entry` cannot stand at `index` (SIZE_MAX: a new entry), or nothing.
    std::optional<std::string> CheckEntry(const Entry& entry, std::size_t index) const;
    // Replaces the entry at `index` when CheckEntry accepts it; else answers why and changes
    // nothing.
    std::optional<std::string> SetEntry(std::size_t index, const Entry& entry);
    // Removes the entry at `index`; the following entries move up one place.
    void DeleteEntry(std::size_t index);
    // Swaps the entry at `index` with the one `step` places away (-1 up, +1 down); false, and
    // nothing moves, past either end.
    bool MoveEntry(std::size_t index, int step);

    // ---- order and search
    enum class SortKey { NUMBER, NAME };
    // Sorts the entries (stable; names compared without regard to case, then exactly).
    void Sort(SortKey key);
    // The index of the first entry after `after` (SIZE_MAX: from the start), wrapping round,
    // whose number, constant name or text holds `wanted` (case ignored for ISO 8859-1 letters);
    // nullopt when none does or `wanted` is empty.
    std::optional<std::size_t> Find(std::string_view wanted, std::size_t after = SIZE_MAX) const;

    // ---- header constants
    // One line per entry with a constant name, in table order (MessageHeaderLines).
    std::vector<std::string> HeaderLines() const;

private:
    std::vector<Entry> entries_;
};

// The constant name a new entry numbered `number` takes first: "VMSG_" and the number.
std::string DGN_DefaultConstantName(int number);
