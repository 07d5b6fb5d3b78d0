// The font cache, and measuring and drawing of wrapped UTF-8 text.
//
// Positions, widths and point sizes are in interface units; glyphs are made at the window's own resolution.
// Text is drawn in the current drawing colour and may carry colour commands, which take no room:
//   ^0xAABBGGRR  that colour (the text keeps its own alpha)
//   ^k           the colour under the one-character key k of the Lua table `fontcolors`
//   ^-           back to the colour the text began with
// Every function takes a null font: it measures 0 and draws nothing.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/geometry.h"

class CResRef;
class Font;

// An alignment is one of the first three, to which one of the last two may be added on either axis.
enum FontAlign : int {
    FONT_ALIGN_START = 0,  // left or top
    FONT_ALIGN_END = 1,    // right or bottom
    FONT_ALIGN_CENTER = 2,
    FONT_FIT_CLIP = 4,  // lower the point size until the text fits the clip rectangle
    FONT_FIT_BOX = 8,   // ... or the text box
};

// The caret and selection of an edit field, as indices of UTF-8 characters (colour commands count).
struct TextCursor {
    int position = -1;  // -1: not being edited
    int selectionStart = 0;
    int selectionEnd = 0;  // the first character that is not selected
    char glyph = 0;        // the caret's shape; 0 while it blinks off
};

struct TextStyle {
    int alignH = FONT_ALIGN_START;
    int alignV = FONT_ALIGN_START;
    int point = 10;
    int indent = 0;  // of the lines that wrapping begins
    bool shadow = false;
    bool highlight = false;  // a frame behind the text
    bool minimum = false;    // never smaller than 10 window pixels
    TextCursor cursor = {};
};

// The TrueType font of that name, else the BAM font, else null. A language that has a font of its own in the
// option section "Fonts" gets that one in place of every TrueType font. The font lives until fontUnloadAll.
Font* fontLoad(const CResRef& name);
// Forgets every font: when the language or the mounted resources change, and before the video mode goes.
void fontUnloadAll();

// Draws the text wrapped to the box's width and returns its height. Blending is switched on for the text only.
int fontDraw(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style);

// The width of the widest line, and the height of all lines, of the text wrapped at that width.
int fontStringLength(Font* font, int maxWidth, std::string_view text, int point, int indent = 0, bool minimum = false);
int fontStringHeight(Font* font, int width, std::string_view text, int point, int indent = 0, bool minimum = false);
int fontLineHeight(Font* font, int point);
// The lines of the text wrapped at that width, as pieces of `text` without the blanks at which they broke.
std::vector<std::string_view> fontSplitString(Font* font, int width, std::string_view text, int point);

// These two lay the text out exactly as fontDraw does with the same arguments.
int fontLineCount(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style);
// The index of the character before which a caret would stand nearest to the point.
int fontGetCursorPos(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style,
                     CPoint point);

// `alpha`, less the fraction of the rows [top, bottom) that lies above or below the clip rectangle.
int fontGetOverflowAlpha(int top, int bottom, const CRect& clip, int alpha);

// Whether "^" followed by this character is a colour command.
bool fontIsCommandLetter(char letter);

// Change the case of a text in place. Its colour commands stay as they are.
void upperUTF8(char* text);
void lowerUTF8(char* text);

// The frame behind highlighted text is menu art, so the menu system supplies its painter (sliced style 1).
using FontHighlightPainter = void (*)(const CRect& frame, int alpha);
void fontSetHighlightPainter(FontHighlightPainter painter);
