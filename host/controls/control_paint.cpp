/*
 * Shared helpers with which controls report to their owner, pick fonts and colours, read hot-key
 * marks and draw themselves. Messages go to one target window, worked out afresh for each send.
 * Fonts and colours come from the control's own presentation settings first, then from the system
 * font or the theme. Marked text is parsed in one place, StripHotKeyMark, so the measured width,
 * the drawn text and the compared hot key agree. The font cache is the state kept between calls;
 * the bevel and text routines leave the painter's colour changed.
 */
#include "host/controls/control_paint.hpp"

#include "host/raster/codepage.hpp"
#include "host/window_system.hpp"

#include <map>
#include <memory>

namespace host {

// ---- messages

Handle NotificationTarget(const WindowSystem& system, Handle control) {
    // The owner wins over the parent. An owner handle that no longer names a window falls through
    // to the parent, and the desktop counts as no target, so a top-level control without an owner
    // notifies nobody.
    Handle owner = system.QueryOwner(control);
    if (owner != NO_WINDOW && system.IsWindow(owner)) {
        return owner;
    }
    Handle parent = system.QueryParent(control);
    return parent != NO_WINDOW && parent != DESKTOP ? parent : NO_WINDOW;
}

Param NotifyOwner(WindowSystem& system, Handle control, std::uint16_t code) {
    Handle target = NotificationTarget(system, control);
    if (target == NO_WINDOW) {
        return 0;
    }
    // The id must fit in 16 bits because it shares param1 with the code; higher bits are dropped.
    std::uint16_t id = static_cast<std::uint16_t>(system.QueryId(control));
    return system.SendMessage(target, MSG_CONTROL, PackParam(id, code), control);
}

// Param2 stays the key's own second parameter, so unlike NotifyOwner this does not tell the target
// which control passed the key. The target's answer is returned, or 0 when there is no target.
Param PassKeyToOwner(WindowSystem& system, const Message& key) {
    Handle target = NotificationTarget(system, key.window);
    return target != NO_WINDOW ? system.SendMessage(target, MSG_KEY, key.param1, key.param2) : 0;
}

// ---- fonts

namespace {

constexpr int SYSTEM_FONT_PIXELS = 13;
constexpr const char* SYSTEM_FONT_FACE = "DejaVu Sans";

// Fonts by "pixels.Face"; a failed open is remembered as null so it is not retried each paint.
std::map<std::string, std::unique_ptr<Font>>& FontCache() {
    // Nothing is ever erased and the map holds pointers, so a Font handed out stays valid while
    // later fonts are added.
    static std::map<std::string, std::unique_ptr<Font>> cache;
    return cache;
}

const Font* OpenCached(std::string_view face, int pixels) {
    // The key uses pixels, not points, so point sizes that round to the same pixel size share one
    // font.
    std::string key = std::to_string(pixels) + "." + std::string(face);
    auto& cache = FontCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        std::string error;
        found = cache.emplace(key, Font::Open(face, pixels, &error)).first;
    }
    return found->second.get();
}

} // namespace

// Returns null if even the system font cannot be opened, so callers must check before
// dereferencing. For "12.Face" the dot is at 2, points grows from 1 to 12, and 120 is passed for
// the pixel size. A size out of range or a face that fails to open also ends at the system font.
const Font* ControlFont(const WindowSystem& system, Handle control) {
    std::string presentation = system.QueryPresentationFont(control);
    // The window system accepts only "digits.Face" (one to three digits); anything else here
    // falls back to the system font.
    std::size_t dot = presentation.find('.');
    int points = 0;
    bool digits = dot != std::string::npos && dot > 0 && dot <= 3;
    for (std::size_t i = 0; digits && i < dot; ++i) {
        digits = presentation[i] >= '0' && presentation[i] <= '9';
        points = points * 10 + (presentation[i] - '0');
    }
    if (digits) {
        int pixels = Font::PixelSizeForPoints(points * 10);
        if (pixels >= 1 && pixels <= Font::MAX_PIXEL_SIZE) {
            if (const Font* font = OpenCached(presentation.substr(dot + 1), pixels)) {
                return font;
            }
        }
    }
    return OpenCached(SYSTEM_FONT_FACE, SYSTEM_FONT_PIXELS);
}

Color ControlForeground(const WindowSystem& system, Handle control, SystemColor fallback) {
    return system.QueryPresentationColor(control, Presentation::Foreground)
        .value_or(Theme::Get(fallback));
}

Color ControlBackground(const WindowSystem& system, Handle control, SystemColor fallback) {
    return system.QueryPresentationColor(control, Presentation::Background)
        .value_or(Theme::Get(fallback));
}

// ---- hot-key marks

MarkedText StripHotKeyMark(std::string_view marked) {
    // With M standing for the mark, "SaMve" gives the text "Save" and index 2, the length of the
    // text when the mark is met. A doubled mark gives one literal mark. The index counts bytes of
    // the stripped text, not of the input.
    MarkedText result;
    result.text.reserve(marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] != HOT_KEY_MARK) {
            result.text.push_back(marked[i]);
            continue;
        }
        if (i + 1 == marked.size()) {
            break; // a mark with nothing to mark
        }
        if (marked[i + 1] == HOT_KEY_MARK) {
            result.text.push_back(HOT_KEY_MARK);
            ++i;
            continue;
        }
        // The first mark wins; later single marks are removed without effect. The character after
        // the mark is appended on the next pass, so the index is always inside the text.
        if (result.hotKeyIndex < 0) {
            result.hotKeyIndex = static_cast<int>(result.text.size());
        }
    }
    return result;
}

namespace {

// Lower case in code page 850 for the letters the hot keys of the library compare: A-Z and the
// accented capitals that have a lower-case partner in the code page.
std::uint8_t LowerCase850(std::uint8_t c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint8_t>(c + ('a' - 'A'));
    }
    char32_t unicode = Cp850ToUnicode(c);
    // In these Unicode ranges the small letter lies 0x20 above the capital. The gap at 0xD7 is the
    // multiplication sign, which has no case.
    if ((unicode >= 0xC0 && unicode <= 0xD6) || (unicode >= 0xD8 && unicode <= 0xDE)) {
        int lower = UnicodeToCp850(unicode + 0x20);
        return lower >= 0 ? static_cast<std::uint8_t>(lower) : c;
    }
    return c;
}

} // namespace

// Returns 0 when no character is marked. The result is already lower case, so a typed character
// must be lowered the same way before comparing.
std::uint8_t HotKeyOf(std::string_view marked) {
    MarkedText stripped = StripHotKeyMark(marked);
    if (stripped.hotKeyIndex < 0) {
        return 0;
    }
    return LowerCase850(static_cast<std::uint8_t>(stripped.text[stripped.hotKeyIndex]));
}

std::string Cp850ToUtf8(std::string_view text850) {
    std::string out;
    for (char c : text850) {
        char32_t u = Cp850ToUnicode(static_cast<std::uint8_t>(c));
        // Control characters other than the newline become '?', so the output holds none of them.
        if ((u < 0x20 && u != '\n') || u == 0x7F) {
            out.push_back('?');
        } else if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // Two bytes: U+00E9 becomes C3 A9. The branch below makes three, so U+2500 becomes E2
            // 94 80; code page 850 has nothing that needs four.
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

// Makes plain text safe to pass where marked text is expected: StripHotKeyMark turns each doubled
// mark back into one.
std::string EscapeHotKeyMarks(std::string_view text) {
    std::string out;
    for (char c : text) {
        out.push_back(c);
        if (c == HOT_KEY_MARK) {
            out.push_back(HOT_KEY_MARK);
        }
    }
    return out;
}

// ---- drawing

namespace {

// The top-left and bottom-right edges of one ring inside `rect`.
void DrawRing(Painter& painter, const Rect& rect, Color topLeft, Color bottomRight) {
    if (rect.IsEmpty()) {
        return;
    }
    painter.SetColor(topLeft);
    painter.FillRectangle({rect.left, rect.top, rect.right, rect.top + 1});
    painter.FillRectangle({rect.left, rect.top, rect.left + 1, rect.bottom});
    // Drawn second, so the bottom-right colour takes the top-right and bottom-left corners that
    // both pairs of edges cover.
    painter.SetColor(bottomRight);
    painter.FillRectangle({rect.left, rect.bottom - 1, rect.right, rect.bottom});
    painter.FillRectangle({rect.right - 1, rect.top, rect.right, rect.bottom});
}

Rect Shrink(const Rect& rect, int by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

} // namespace

// Draws two nested one-pixel rings and leaves the inside unfilled, so content must stay at least 2
// pixels from each edge. Sunken is not Raised with the colours swapped: the dark shadow moves from
// the outer ring to the inner one.
void DrawBevel(Painter& painter, const Rect& rect, Bevel bevel) {
    Color light = Theme::Get(SystemColor::ButtonLight);
    Color shadow = Theme::Get(SystemColor::ButtonShadow);
    Color dark = Theme::Get(SystemColor::ButtonDarkShadow);
    Color face = Theme::Get(SystemColor::ButtonFace);
    if (bevel == Bevel::Raised) {
        DrawRing(painter, rect, light, dark);
        DrawRing(painter, Shrink(rect, 1), face, shadow);
    } else {
        DrawRing(painter, rect, shadow, light);
        DrawRing(painter, Shrink(rect, 1), dark, face);
    }
}

void DrawThinBevel(Painter& painter, const Rect& rect, Bevel bevel) {
    Color light = Theme::Get(SystemColor::ButtonLight);
    Color shadow = Theme::Get(SystemColor::ButtonShadow);
    if (bevel == Bevel::Raised) {
        DrawRing(painter, rect, light, shadow);
    } else {
        DrawRing(painter, rect, shadow, light);
    }
}

void DrawFocusRect(Painter& painter, const Rect& rect) {
    if (rect.Width() < 2 || rect.Height() < 2) {
        return;
    }
    Mix old = painter.GetMix();
    Color oldColor = painter.GetColor();
    // Xor with white inverts the pixels beneath, so drawing the same rectangle again erases it,
    // provided nothing was painted there in between.
    painter.SetMix(Mix::Xor);
    painter.SetColor(0xFFFFFF);
    // Every other pixel along the ring, counted around it, so corners are not inverted twice.
    for (int x = rect.left; x < rect.right; x += 2) {
        painter.Pixel({x, rect.top});
        if (rect.bottom - 1 != rect.top) {
            painter.Pixel({x, rect.bottom - 1});
        }
    }
    // Starts two rows down and stops before the bottom row, since the loop above has handled both;
    // a pixel inverted twice would vanish.
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        painter.Pixel({rect.left, y});
        if (rect.right - 1 != rect.left) {
            painter.Pixel({rect.right - 1, y});
        }
    }
    painter.SetMix(old);
    painter.SetColor(oldColor);
}

int MarkedTextWidth(const Font& font, std::string_view marked) {
    return font.TextWidth(StripHotKeyMark(marked).text);
}

void DrawMarkedText(Painter& painter, const Font& font, std::string_view marked, const Rect& box,
                    HorizontalAlign horizontal, VerticalAlign vertical, Color color,
                    TextState state) {
    MarkedText text = StripHotKeyMark(marked);
    int width = font.TextWidth(text.text);
    int height = font.TextHeight();
    int x = box.left;
    if (horizontal == HorizontalAlign::Center) {
        // Text wider than the box gives a negative offset and sticks out on both sides: width 60
        // in a box of 40 starts 10 pixels left of it. Nothing here clips.
        x = box.left + (box.Width() - width) / 2;
    } else if (horizontal == HorizontalAlign::Right) {
        x = box.right - width;
    }
    int top = box.top;
    if (vertical == VerticalAlign::Center) {
        top = box.top + (box.Height() - height) / 2;
    } else if (vertical == VerticalAlign::Bottom) {
        top = box.bottom - height;
    }
    // Text is placed by its baseline, so the ascender is added to the top of the line.
    Point baseline{x, top + font.Metrics().maxAscender};
    if (state == TextState::Disabled) {
        // Embossed: a light copy one pixel down and right under the grey text.
        painter.SetColor(Theme::Get(SystemColor::ButtonLight));
        painter.Text({baseline.x + 1, baseline.y + 1}, text.text, font, text.hotKeyIndex);
        painter.SetColor(Theme::Get(SystemColor::DisabledText));
    } else {
        painter.SetColor(color);
    }
    painter.Text(baseline, text.text, font, text.hotKeyIndex);
}

} // namespace host
