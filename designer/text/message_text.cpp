// Message-table blocks of the text files (message_text.hpp).
#include "designer/text/message_text.hpp"

#include "designer/text/text_lines.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace vesk::textfile {

namespace {

// An empty quoted string gives an empty token, so emptiness is tested before the first character
// is read. The rest of the token is not looked at: a line "{x" opens a level just as "{" does.
bool OnlyTokenBegins(const std::vector<std::string>& tokens, char c) {
    return tokens.size() == 1 && !tokens[0].empty() && tokens[0][0] == c;
}

} // namespace

void WriteMessageBlock(std::string& out, std::string_view tableName,
                       const std::vector<MessageEntry>& entries) {
    out.append(tableName).append(LINE_END);
    out.append("{").append(LINE_END);
    // Numbers are not written: a merge finds entries by name and leaves a found one's number
    // alone. Names go out unquoted, so they must hold no white space to come back as one token.
    for (const MessageEntry& entry : entries)
        out.append("    ")
            .append(entry.constantName)
            .append(" = ")
            .append(QuoteText(entry.text))
            .append(LINE_END);
    out.append("}").append(LINE_END);
    out.append(LINE_END);
}

std::vector<std::string> MessageHeaderLines(const std::vector<MessageEntry>& entries) {
    std::vector<std::string> lines;
    for (const MessageEntry& entry : entries) {
        if (entry.constantName.empty())
            continue;
        char line[128];
        // Going through 16 unsigned bits prevents sign extension: -1 prints as 0xFFFF, not
        // 0xFFFFFFFF.
        std::snprintf(line, sizeof line, HEADER_LINE_FORMAT, entry.constantName.c_str(),
                      static_cast<unsigned>(static_cast<std::uint16_t>(entry.number)));
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<MessageBlock> ReadMessageBlocks(std::string_view text) {
    std::vector<MessageBlock> blocks;
    LineReader reader(text);
    std::string line;
    while (reader.ReadLine(&line)) {
        const std::vector<std::string> tokens = SplitTokens(line);
        if (tokens.empty())
            continue;
        // The block is added at its name line, so a name with no braces after it still yields a
        // block, without lines.
        MessageBlock& block = blocks.emplace_back();
        block.tableName = tokens[0];
        int level = 0;
        while (reader.ReadLine(&line)) {
            const std::vector<std::string> inside = SplitTokens(line);
            if (OnlyTokenBegins(inside, '{')) {
                ++level;
            } else if (OnlyTokenBegins(inside, '}')) {
                // The lines "{", "{", "}", "}" take the level through 1, 2, 1 and 0, and the last
                // one ends the block. A "}" before any "{" gives -1 and ends it too.
                if (--level <= 0)
                    break;
            } else if (level > 0 && inside.size() == 3 && inside[1][0] == '=') {
                // SplitTokens has already removed the quotes and resolved the backslash forms, so
                // the third token is the text itself.
                block.lines.push_back({inside[0], inside[2]});
            }
        }
    }
    return blocks;
}

void MergeMessageLine(std::vector<MessageEntry>& table, const MessageLine& line) {
    // Each call indexes the whole table again, so many lines are better passed to
    // MergeMessageLines together.
    MergeMessageLines(table, {line});
}

int NextMessageNumber(const std::vector<MessageEntry>& table) {
    if (table.empty())
        return 1;
    int largest = 0;
    for (const MessageEntry& entry : table)
        largest = std::max(largest, static_cast<int>(static_cast<std::uint16_t>(entry.number)));
    return largest + 1;
}

void MergeMessageLines(std::vector<MessageEntry>& table, const std::vector<MessageLine>& lines) {
    // The first entry of each constant name and the next number are kept as lines arrive, so
    // that a table of any size merges in one pass.
    std::unordered_map<std::string, std::size_t> firstOfName;
    // emplace leaves an existing key alone, so a name held by several entries keeps the index of
    // the first.
    for (std::size_t i = 0; i < table.size(); ++i)
        firstOfName.emplace(table[i].constantName, i);
    int next = NextMessageNumber(table);
    for (const MessageLine& line : lines) {
        // Names are compared as they are stored: a name longer than the field names the
        // entry its first characters name, so that no two entries share a header constant.
        std::string name = line.constantName.substr(0, CONSTANT_NAME_LENGTH);
        if (const auto found = firstOfName.find(name); found != firstOfName.end()) {
            table[found->second].text = line.text;
            continue;
        }
        MessageEntry added;
        added.number = static_cast<std::int16_t>(next);
        added.constantName = std::move(name);
        added.text = line.text;
        // The stored number is read back unsigned: 40000 is held as -25536 and still makes the
        // next one 40001.
        next = std::max(next, static_cast<std::uint16_t>(added.number) + 1);
        // Must come before the push_back: the size is still the index the entry will get, and its
        // name has not been moved away. A later line with the same name then updates this entry.
        firstOfName.emplace(added.constantName, table.size());
        table.push_back(std::move(added));
    }
}

} // namespace vesk::textfile
