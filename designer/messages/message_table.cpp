// DGN_MESSAGE_TABLE: see message_table.hpp.
#include "designer/messages/message_table.hpp"

#include "designer/files/code_names.hpp"
#include "intl/map_chars.hpp"

#include <algorithm>

namespace {

// Keeps the entries of a message table in one vector, whose order is the table's order, and edits,
// sorts and searches them by index. AddEntry and SetEntry pass an entry through CheckEntry before
// it reaches the vector, while deleting, moving and sorting only drop or rearrange what is there.
// An index a caller holds may therefore name another entry after one of those three. A search
// folds case with Lower on both sides.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

std::string DGN_DefaultConstantName(int number) {
    return "VMSG_" + std::to_string(number);
}

// ---- editing

std::optional<std::size_t> DGN_MESSAGE_TABLE::AddEntry(std::string_view text) {
    // With 32767 in use this is 32768 and the table takes no more entries, even when lower numbers
    // are free.
    const int number = vesk::textfile::NextMessageNumber(entries_);
    if (number > MOST_NUMBER)
        return std::nullopt;
    Entry added;
    added.number = static_cast<std::int16_t>(number);
    added.text = text;
    // A name taken already (a table that named an entry VMSG_7 itself) gets a suffix.
    const std::string base = DGN_DefaultConstantName(number);
    // With VMSG_7 taken, number 7 tries VMSG_7_2, then VMSG_7_3. Past suffix Count() + 2 the name
    // becomes empty, which CheckEntry accepts, so the loop ends even if the names are refused for
    // another reason.
    added.constantName = base;
    // Only Count() names are taken, so one of the first Count() + 1 suffixes is free.
    for (std::size_t suffix = 2; CheckEntry(added, SIZE_MAX); ++suffix)
        added.constantName =
            suffix <= entries_.size() + 2 ? base + "_" + std::to_string(suffix) : "";
    entries_.push_back(std::move(added));
    return entries_.size() - 1;
}

// The first test that fails gives the answer. The entry at `index` is left out of the search for
// duplicates so that it may keep its own name; SIZE_MAX equals no index, so a new entry is
// compared with all of them.
std::optional<std::string> DGN_MESSAGE_TABLE::CheckEntry(const Entry& entry,
                                                         std::size_t index) const {
    if (entry.number < 0 || entry.number > MOST_NUMBER)
        return "the number " + std::to_string(entry.number) + " is not in 0 to " +
               std::to_string(MOST_NUMBER);
    // An empty name means no constant, so several entries may have one.
    if (entry.constantName.empty())
        return std::nullopt;
    if (entry.constantName.size() > vesk::textfile::CONSTANT_NAME_LENGTH)
        return "the constant name \"" + entry.constantName + "\" is longer than 32 characters";
    if (const auto refusal = vesk::codegen::CheckConstantName(entry.constantName); !refusal.empty())
        return refusal;
    // The comparison is exact, as in C++: Ok and OK are different names.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (i != index && entries_[i].constantName == entry.constantName)
            return "the constant name \"" + entry.constantName + "\" is the entry " +
                   std::to_string(entries_[i].number) + "'s already";
    return std::nullopt;
}

std::optional<std::string> DGN_MESSAGE_TABLE::SetEntry(std::size_t index, const Entry& entry) {
    if (auto refusal = CheckEntry(entry, index))
        return refusal;
    entries_.at(index) = entry;
    return std::nullopt;
}

void DGN_MESSAGE_TABLE::DeleteEntry(std::size_t index) {
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool DGN_MESSAGE_TABLE::MoveEntry(std::size_t index, int step) {
    // Signed arithmetic makes step -1 at index 0 give -1, which the next test refuses, instead of
    // a huge unsigned index.
    const auto target = static_cast<std::ptrdiff_t>(index) + step;
    if (index >= entries_.size() || target < 0 ||
        target >= static_cast<std::ptrdiff_t>(entries_.size()))
        return false;
    std::swap(entries_[index], entries_[static_cast<std::size_t>(target)]);
    return true;
}

// ---- order and search

void DGN_MESSAGE_TABLE::Sort(SortKey key) {
    if (key == SortKey::NUMBER) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.number < b.number; });
        return;
    }
    // Names that differ only in case are ordered by the exact comparison, so just identical names
    // tie and keep their order. Entries without a name come first.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int folded =
            VSK_MAP_CHARS::CompareNoCase(a.constantName.c_str(), b.constantName.c_str());
        return folded != 0 ? folded < 0 : a.constantName < b.constantName;
    });
}

std::optional<std::size_t> DGN_MESSAGE_TABLE::Find(std::string_view wanted,
                                                   std::size_t after) const {
    if (wanted.empty() || entries_.empty())
        return std::nullopt;
    const std::string needle = Lower(wanted);
    const std::size_t count = entries_.size();
    // The entry at `after` is tried last, so a sole match is found again. With 3 entries and
    // `after` 1 the order is 2, 0, 1.
    const std::size_t start = after >= count ? 0 : after + 1;
    for (std::size_t step = 0; step < count; ++step) {
        const Entry& entry = entries_[(start + step) % count];
        // The number is searched as decimal digits: "12" finds 112 and 120 too.
        if (std::to_string(entry.number).find(needle) != std::string::npos ||
            Lower(entry.constantName).find(needle) != std::string::npos ||
            Lower(entry.text).find(needle) != std::string::npos)
            return (start + step) % count;
    }
    return std::nullopt;
}

// ---- header constants

std::vector<std::string> DGN_MESSAGE_TABLE::HeaderLines() const {
    return vesk::textfile::MessageHeaderLines(entries_);
}
