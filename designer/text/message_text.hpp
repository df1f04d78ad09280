// The text layout of message tables and its merge rules. A table is written as a block:
//
//   | Line           | Content                                              |
//   |----------------|------------------------------------------------------|
//   | 1              | the table's name                                     |
//   | 2              | "{"                                                  |
//   | one per entry  | four blanks, constant name, " = ", the quoted text   |
//   | last           | "}"                                                  |
//   | then           | an empty line                                        |
//
// The quoted text uses the backslash forms of text_lines.hpp. Reading finds the blocks of a
// whole file; merging puts one entry line into a table. Loading and storing the tables of a
// resource file is text_storage.hpp's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::textfile {

// One entry as the layout carries it.
struct MessageLine {
    std::string constantName;
    std::string text;
};

// One entry of a table: what the layout carries and the number it leaves alone.
struct MessageEntry {
    std::int16_t number = 0;
    std::string constantName;
    std::string text;
};

// At most this many characters of a constant name are kept (the stored field's size).
inline constexpr std::size_t CONSTANT_NAME_LENGTH = 32;

// Appends the block of the table `tableName` with `entries` in their order.
void WriteMessageBlock(std::string& out, std::string_view tableName,
                       const std::vector<MessageEntry>& entries);

// The header constants of a table: one line per entry with a constant name, in table order,
// "const VSK_NUMBERID NAME = 0xNNNN;" (the name padded to 32 columns, the number as unsigned
// 16-bit hexadecimal).
inline constexpr const char* HEADER_LINE_FORMAT = "const VSK_NUMBERID %-32s = 0x%04X;";
std::vector<std::string> MessageHeaderLines(const std::vector<MessageEntry>& entries);

// One table block of a file: its name and its entry lines in file order.
struct MessageBlock {
    std::string tableName;
    std::vector<MessageLine> lines;
};

// Every block of `text`. Outside a block a line with a token names a table; its block runs
// from a line whose only token begins with "{" to the matching one beginning with "}" (nested
// levels are counted); inside, a line of exactly three tokens whose second begins with "="
// is an entry line; every other line is ignored. A block cut short by the end of the text
// keeps what was read.
std::vector<MessageBlock> ReadMessageBlocks(std::string_view text);

// The number a new entry of `table` takes: one above the largest number (compared as
// unsigned 16-bit values), 1 for an empty table. Imports and the message editor both number
// new entries so; the answer may lie past what 16 bits hold, which the caller refuses.
int NextMessageNumber(const std::vector<MessageEntry>& table);

// Gives `line`'s text to the first entry whose constant name equals the line's cut to 32
// characters (as it is stored), exactly, or, when there is none, appends an entry numbered
// NextMessageNumber with that name.
void MergeMessageLine(std::vector<MessageEntry>& table, const MessageLine& line);
// The same for each of `lines` in turn, in time linear in the table and the lines.
void MergeMessageLines(std::vector<MessageEntry>& table, const std::vector<MessageLine>& lines);

} // namespace vesk::textfile
