// The text layout of a window's texts, written from and merged into a tree that mirrors the
// window. The window editor builds the tree from a loaded window (names, texts, object
// numbers; support objects before client objects) and gives the changed texts back to the
// objects; this module never sees a window object.
//
// A window's block: each object's line is its indentation, its name and, when it has a text,
// " = " and the quoted text (backslash forms of text_lines.hpp). After the line of an object
// with children, and always after the window's own line, a "{" line at the same indentation,
// the children four blanks deeper, and a "}" line; an empty line follows the window's "}".
// Decorations (object numbers 0xFF00 and above) are left out with everything inside them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::textfile {

// Objects numbered from here on are decorations, which carry no text of the user's.
inline constexpr std::uint16_t FIRST_DECORATION_NUMBER = 0xFF00;

struct WindowTextNode {
    std::string objectName;
    std::optional<std::string> text; // absent: the object has no text
    std::uint16_t objectNumber = 0;
    std::vector<WindowTextNode> children; // support objects, then client objects
    void* object = nullptr;               // the caller's object; never used here
    bool changed = false;                 // set by MergeWindowBlock when it gave a text
};

// Appends the block of `window`.
void WriteWindowBlock(std::string& out, const WindowTextNode& window);

// One entry line of a window's block.
struct WindowTextLine {
    int level = 0; // 1 for the window's children, 2 for theirs, ...
    std::string objectName;
    std::string text;
};

// One window block of a file.
struct WindowTextBlock {
    std::string windowName;
    std::optional<std::string> title; // the window line's " = " text
    std::vector<WindowTextLine> lines;
};

// Every block of `text`. Outside a block a line with a token names a window (exactly three
// tokens with "=" second give its title); its block runs from a line whose only token begins
// with "{" to the matching "}"; inside, a line of exactly three tokens with "=" second is an
// entry at the current brace level. Every other line is ignored.
std::vector<WindowTextBlock> ReadWindowBlocks(std::string_view text);

// Gives `block`'s texts to `window`'s tree: its title to the window, and each entry's text to
// the next sibling of the object the previous entry of the same level found when that
// sibling's name equals the entry's exactly, else to the first object of that name anywhere
// in the window (depth first, in child order). Entries that name nothing are skipped.
void MergeWindowBlock(WindowTextNode& window, const WindowTextBlock& block);

} // namespace vesk::textfile
