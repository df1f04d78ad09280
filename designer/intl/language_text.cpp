// A language as a text file: see language_text.hpp.
#include "designer/intl/language_text.hpp"

#include "designer/text/message_text.hpp"

// Writing and merging both take their keys from here, which is what lets a written text find its
// messages again: number 5 without a constant name is "MESSAGE_5" both ways.
std::string DGN_LanguageKey(const DGN_TEXT_ENTRY& entry) {
    return entry.constantName.empty() ? "MESSAGE_" + std::to_string(entry.number)
                                      : entry.constantName;
}

std::string DGN_WriteLanguageText(const std::vector<DGN_CLASS_TEXTS>& classes) {
    std::string out;
    for (const DGN_CLASS_TEXTS& texts : classes) {
        std::vector<vesk::textfile::MessageEntry> entries;
        for (const DGN_TEXT_ENTRY& entry : texts.table)
            entries.push_back({entry.number, DGN_LanguageKey(entry), entry.text});
        vesk::textfile::WriteMessageBlock(out, texts.className, entries);
    }
    return out;
}

std::string DGN_ReadLanguageText(std::string_view latin1, std::vector<DGN_CLASS_TEXTS>& classes) {
    // The merge works on a copy, so each early return below leaves the caller's tables untouched,
    // even when earlier blocks were already merged.
    std::vector<DGN_CLASS_TEXTS> merged = classes;
    for (const vesk::textfile::MessageBlock& block : vesk::textfile::ReadMessageBlocks(latin1)) {
        DGN_CLASS_TEXTS* texts = nullptr;
        for (DGN_CLASS_TEXTS& candidate : merged)
            if (candidate.className == block.tableName)
                texts = &candidate;
        if (!texts)
            return "\"" + block.tableName + "\" is no class a language translates.";
        for (const vesk::textfile::MessageLine& line : block.lines) {
            DGN_TEXT_ENTRY* found = nullptr;
            // The pointer goes into the copy and stays valid because entries are never added, only
            // their texts replaced. When a key appears on two lines, the later line's text
            // remains.
            for (DGN_TEXT_ENTRY& entry : texts->table)
                if (DGN_LanguageKey(entry) == line.constantName)
                    found = &entry;
            if (!found)
                return "\"" + line.constantName + "\" names no message of " + block.tableName + ".";
            found->text = line.text;
        }
    }
    // Reached only when every block and line found its place; classes the text does not mention
    // keep their tables.
    classes = std::move(merged);
    return "";
}
