// Window-text blocks of the text files (window_text.hpp).
#include "designer/text/window_text.hpp"

#include "designer/text/text_lines.hpp"

#include <map>

namespace vesk::textfile {

namespace {

// Writes one object and, by calling itself, those below it. `isWindow` forces the braces, which
// the window's block has even without children.
void WriteObject(std::string& out, const WindowTextNode& node, const std::string& indent,
                 bool isWindow) {
    out.append(indent).append(node.objectName);
    if (node.text)
        out.append(" = ").append(QuoteText(*node.text));
    out.append(LINE_END);
    // Only children that will be written count, so an object holding nothing but decorations gets
    // no empty pair of braces. A child numbered 0xFEFF is written, one numbered 0xFF00 is not.
    bool hasChildren = false;
    for (const WindowTextNode& child : node.children)
        hasChildren = hasChildren || child.objectNumber < FIRST_DECORATION_NUMBER;
    if (!hasChildren && !isWindow)
        return;
    out.append(indent).append("{").append(LINE_END);
    const std::string deeper = indent + "    ";
    for (const WindowTextNode& child : node.children)
        if (child.objectNumber < FIRST_DECORATION_NUMBER)
            WriteObject(out, child, deeper, false);
    out.append(indent).append("}").append(LINE_END);
}

// Only the first character counts, so "{abc" opens a level too, while "{ abc" has two tokens and
// does not. The test for an empty token is needed because "" in quotes is read as one.
bool OnlyTokenBegins(const std::vector<std::string>& tokens, char c) {
    return tokens.size() == 1 && !tokens[0].empty() && tokens[0][0] == c;
}

// A quoted text is one token, so OK = "Save all" has three. An object written without a text has
// one token and makes no entry.
bool IsAssignment(const std::vector<std::string>& tokens) {
    return tokens.size() == 3 && tokens[1] == "=";
}

// Where an object sits: its parent and its place among the parent's children.
struct Place {
    // Points into the tree, so it is good only while no list of children grows or shrinks; the
    // merge changes nothing but texts and marks.
    WindowTextNode* parent = nullptr;
    std::size_t index = 0;
};

// Compares a child, then everything inside it, then the next child. `parent` itself is not
// compared, and `place` is left alone when nothing is found.
bool FindByName(WindowTextNode& parent, const std::string& name, Place* place) {
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        if (parent.children[i].objectName == name) {
            *place = {&parent, i};
            return true;
        }
        if (FindByName(parent.children[i], name, place))
            return true;
    }
    return false;
}

} // namespace

void WriteWindowBlock(std::string& out, const WindowTextNode& window) {
    WriteObject(out, window, std::string(), true);
    out.append(LINE_END);
}

std::vector<WindowTextBlock> ReadWindowBlocks(std::string_view text) {
    std::vector<WindowTextBlock> blocks;
    LineReader reader(text);
    std::string line;
    while (reader.ReadLine(&line)) {
        const std::vector<std::string> tokens = SplitTokens(line);
        if (tokens.empty())
            continue;
        WindowTextBlock& block = blocks.emplace_back();
        block.windowName = tokens[0];
        if (IsAssignment(tokens))
            block.title = tokens[2];
        int level = 0;
        // Goes on with the same reader, so the outer loop continues after the line that ended this
        // block.
        while (reader.ReadLine(&line)) {
            const std::vector<std::string> inside = SplitTokens(line);
            if (OnlyTokenBegins(inside, '{')) {
                ++level;
            } else if (OnlyTokenBegins(inside, '}')) {
                // Also true for a "}" that comes before any "{": the level is then -1 and the
                // block ends.
                if (--level <= 0)
                    break;
            } else if (level > 0 && IsAssignment(inside)) {
                block.lines.push_back({level, inside[0], inside[2]});
            }
        }
    }
    return blocks;
}

void MergeWindowBlock(WindowTextNode& window, const WindowTextBlock& block) {
    // Without a title the window keeps its text; an empty title is still a title and empties it.
    if (block.title) {
        window.text = *block.title;
        window.changed = true;
    }
    // The object the previous entry of each level found; a level opened anew starts afresh.
    std::map<int, Place> previous;
    int lastLevel = 0;
    for (const WindowTextLine& line : block.lines) {
        // Going deeper forgets what the deeper levels found under an earlier parent. For levels 1,
        // 2, 1, 2 the last entry must not go on beside the child that the second one found, while
        // level 1 keeps its place throughout.
        if (line.level > lastLevel)
            previous.erase(previous.lower_bound(lastLevel + 1), previous.end());
        lastLevel = line.level;
        Place place;
        bool found = false;
        // Tells objects of the same name apart: with three siblings "TEXT", the entries find
        // places 0, 1 and 2 in turn, where a search by name alone would give place 0 each time.
        if (const auto before = previous.find(line.level); before != previous.end()) {
            const Place& was = before->second;
            if (was.index + 1 < was.parent->children.size() &&
                was.parent->children[was.index + 1].objectName == line.objectName) {
                place = {was.parent, was.index + 1};
                found = true;
            }
        }
        if (!found)
            found = FindByName(window, line.objectName, &place);
        if (!found) {
            // The next entry of this level then searches by name and does not go on from before
            // the gap.
            previous.erase(line.level);
            continue;
        }
        previous[line.level] = place;
        WindowTextNode& node = place.parent->children[place.index];
        node.text = line.text;
        node.changed = true;
    }
}

} // namespace vesk::textfile
