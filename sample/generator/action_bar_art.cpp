// The action bar: the faces of its buttons, the marks of a selected or an active one, and the small pictures of the
// modes and of empty slots, in the same dark wood and brass as the menus.
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr int SIDE = 52;
constexpr int ICON_SIDE = 32;
constexpr uint32_t INK = Rgb(14, 10, 8);
constexpr uint32_t WELL = Rgb(24, 20, 16);
constexpr uint32_t WOOD = Rgb(92, 58, 34);
constexpr uint32_t BRASS = Rgb(198, 158, 82);
constexpr uint32_t DULL_BRASS = Rgb(107, 85, 49);
constexpr uint32_t LINEN = Rgb(222, 210, 180);
constexpr uint32_t STEEL = Rgb(170, 176, 186);
constexpr uint32_t GLOW = Rgb(250, 226, 140, 120);

using Glyph = void (*)(Canvas&, uint32_t);

void Speech(Canvas& c, uint32_t ink) {
    c.Ellipse({26, 22}, {14, 10}, ink).Polygon({{18, 28}, {14, 40}, {26, 30}}, ink);
}
void Swords(Canvas& c, uint32_t ink) { c.Line({12, 40}, {40, 12}, 3, ink).Line({12, 12}, {40, 40}, 3, ink); }
void Star(Canvas& c, uint32_t ink) {
    c.Polygon({{26, 8}, {31, 22}, {45, 22}, {34, 31}, {38, 45}, {26, 36}, {14, 45}, {18, 31}, {7, 22}, {21, 22}}, ink);
}
void Bag(Canvas& c, uint32_t ink) { c.Ellipse({26, 31}, {13, 12}, ink).Rect({21, 12, 31, 20}, ink); }
void Gem(Canvas& c, uint32_t ink) { c.Polygon({{26, 8}, {42, 26}, {26, 44}, {10, 26}}, ink); }
void Sun(Canvas& c, uint32_t ink) {
    c.Ellipse({26, 26}, {9, 9}, ink);
    c.Line({26, 6}, {26, 12}, 2, ink).Line({26, 40}, {26, 46}, 2, ink).Line({6, 26}, {12, 26}, 2, ink);
    c.Line({40, 26}, {46, 26}, 2, ink);
}
void Note(Canvas& c, uint32_t ink) {
    c.Ellipse({20, 36}, {6, 5}, ink).Line({25, 36}, {25, 12}, 2, ink).Line({25, 12}, {36, 18}, 3, ink);
}
void Block(Canvas& c, uint32_t ink) { c.Rect({16, 16, 36, 36}, ink); }
void Left(Canvas& c, uint32_t ink) { c.Polygon({{34, 12}, {34, 40}, {14, 26}}, ink); }
void Right(Canvas& c, uint32_t ink) { c.Polygon({{18, 12}, {18, 40}, {38, 26}}, ink); }
void Two(Canvas& c, uint32_t ink) { c.Ellipse({18, 26}, {6, 6}, ink).Ellipse({34, 26}, {6, 6}, ink); }
void One(Canvas& c, uint32_t ink) { c.Ellipse({26, 26}, {7, 7}, ink); }

// The frames of the face art by the buttons that use them: the normal face and, after it, the pressed one.
struct Face {
    int frame;
    Glyph glyph;
};
constexpr Face FACES[] = {
    {4, Speech}, {6, Speech}, {8, Sun},    {10, Sun}, {12, Star}, {14, Swords}, {16, Swords},
    {18, Bag},   {22, Note},  {24, Note},  {38, Gem}, {52, Star}, {54, Gem},    {56, Bag},
    {58, Block}, {64, Left},  {66, Right}, {68, Two}, {70, One},  {72, Note},   {74, Note},
};

Canvas Plate(bool pressed, bool chosen) {
    Canvas plate(SIDE, SIDE, pressed ? Shaded(WOOD, -0.3f) : WOOD);
    plate.Bevel(plate.Bounds(), 2, pressed ? DULL_BRASS : BRASS, INK);
    if (chosen) plate.Bevel({3, 3, SIDE - 3, SIDE - 3}, 2, LINEN, LINEN);
    return plate;
}

AnimationArt Faces() {
    AnimationArt art;
    art.frames.assign(76, {Image(1, 1), {}});
    for (const Face& face : FACES) {
        // The selected faces (6, 10, ...) are drawn as chosen.
        const bool chosen = face.frame == 6 || face.frame == 10 || face.frame == 16 || face.frame == 24 ||
                            face.frame == 52 || face.frame == 54 || face.frame == 56 || face.frame == 74;
        for (const bool pressed : {false, true}) {
            Canvas plate = Plate(pressed, chosen);
            face.glyph(plate, pressed ? DULL_BRASS : LINEN);
            art.frames[face.frame + (pressed ? 1 : 0)] = {plate, {}};
        }
    }
    return art;
}

// The mark of a selected icon button, one pair of frames for each position from frame 24 on.
AnimationArt SelectedMarks() {
    AnimationArt art;
    art.frames.assign(48, {Image(1, 1), {}});
    for (int position = 0; position < 12; ++position) {
        for (const bool pressed : {false, true}) {
            Canvas mark(SIDE, SIDE, Rgb(60, 48, 30));
            mark.Bevel(mark.Bounds(), 3, pressed ? DULL_BRASS : LINEN, BRASS);
            art.frames[24 + 2 * position + (pressed ? 1 : 0)] = {mark, {}};
        }
    }
    return art;
}

// Two frames: in the slot, and on the pointer.
void AddIcon(Sample& sample, const char* name, Canvas icon) {
    const ArtFrame frame{icon.Outline(INK), {ICON_SIDE / 2, ICON_SIDE / 2}};
    sample.AddResource(CString(name) + ".bam", WriteBam({.frames = {frame}, .sequences = {{0}, {0}}}));
}

Canvas Icon() { return Canvas(ICON_SIDE, ICON_SIDE); }

}  // namespace

SAMPLE_TOPIC(ActionBarArt) {
    sample.AddResource("guibtact.bam", WriteBam(Faces()));
    sample.AddResource("guiwdbut.bam", WriteBam(SelectedMarks()));

    Canvas slot(SIDE, SIDE, WELL);
    slot.Bevel(slot.Bounds(), 2, INK, DULL_BRASS);
    Canvas pressedSlot = slot;
    pressedSlot.Bevel({2, 2, SIDE - 2, SIDE - 2}, 1, DULL_BRASS, DULL_BRASS);
    sample.AddResource("stonslot.bam", WriteBam({.frames = {{slot, {}}, {pressedSlot, {}}}}));

    Canvas highlight(SIDE, SIDE);
    highlight.Bevel(highlight.Bounds(), 3, GLOW, GLOW);
    sample.AddResource("highlght.bam", WriteBam({.frames = {{highlight, {}}}}));

    // Empty slots, drawn faintly.
    const uint32_t faint = Rgb(80, 70, 56);
    AddIcon(sample, "STONWEAP", Icon().Line({8, 24}, {24, 8}, 3, faint));
    AddIcon(sample, "STONSPEL", Icon().Ellipse({16, 16}, {8, 8}, faint));
    AddIcon(sample, "STONITEM", Icon().Rect({10, 10, 22, 22}, faint));
    AddIcon(sample, "STONFORM", Icon().Ellipse({10, 16}, {3, 3}, faint).Ellipse({22, 16}, {3, 3}, faint));
    // The inventory's places for what is worn, each the outline of what goes there.
    AddIcon(sample, "STONHELM", Icon().Ellipse({16, 18}, {10, 9}, faint).Rect({5, 18, 27, 22}, WELL));
    AddIcon(sample, "STONARM",
            Icon().Polygon({{9, 6}, {23, 6}, {28, 12}, {24, 14}, {24, 27}, {8, 27}, {8, 14}, {4, 12}}, faint));
    AddIcon(sample, "STONCLOK", Icon().Polygon({{12, 5}, {20, 5}, {27, 27}, {5, 27}}, faint));
    AddIcon(sample, "STONAMUL",
            Icon().Line({9, 5}, {16, 17}, 1, faint).Line({23, 5}, {16, 17}, 1, faint).Ellipse({16, 21}, {4, 4}, faint));
    AddIcon(sample, "STONGLET",
            Icon().Rect({10, 12, 22, 27}, faint).Rect({10, 5, 13, 12}, faint).Rect({14, 4, 17, 12}, faint));
    AddIcon(sample, "STONBELT",
            Icon().Rect({4, 13, 28, 19}, faint).Rect({13, 11, 19, 21}, WELL).Rect({14, 12, 18, 20}, faint));
    AddIcon(sample, "STONRING", Icon().Ellipse({16, 17}, {8, 8}, faint).Ellipse({16, 17}, {5, 5}, WELL));
    AddIcon(sample, "STONSHIL", Icon().Polygon({{6, 6}, {26, 6}, {24, 20}, {16, 27}, {8, 20}}, faint));
    AddIcon(sample, "STONBOOT", Icon().Rect({10, 5, 17, 22}, faint).Rect({10, 20, 26, 27}, faint));
    AddIcon(sample, "STONQUIV",
            Icon().Rect({11, 11, 21, 28}, faint).Line({13, 11}, {10, 3}, 1, faint).Line({19, 11}, {22, 3}, 1, faint));

    AddIcon(sample, "TACTRP", Icon().Polygon({{16, 4}, {28, 26}, {4, 26}}, BRASS).Ellipse({16, 19}, {3, 3}, INK));
    AddIcon(sample, "TACGRD", Icon().Polygon({{6, 5}, {26, 5}, {24, 20}, {16, 28}, {8, 20}}, STEEL));
    AddIcon(sample, "TACSTLTH", Icon().Ellipse({16, 16}, {12, 7}, Rgb(60, 60, 90)).Ellipse({16, 16}, {4, 4}, INK));
    AddIcon(sample, "TACPICK", Icon().Ellipse({16, 20}, {9, 8}, WOOD).Line({6, 6}, {14, 14}, 2, LINEN));

    // The campaign's toggles: the quick save, the selection by a dragged frame, the highlighting of what can be used,
    // running, the things on the ground and the combat log; and the button that brings them.
    const uint32_t ink = LINEN;
    AddIcon(sample, "TAB0", Icon().Rect({7, 6, 25, 26}, ink).Rect({11, 6, 21, 12}, WELL).Rect({10, 17, 22, 24}, WELL));
    AddIcon(
        sample, "TAB1",
        Icon().Rect({5, 5, 27, 7}, ink).Rect({5, 25, 27, 27}, ink).Rect({5, 5, 7, 27}, ink).Rect({25, 5, 27, 27}, ink));
    AddIcon(sample, "TAB2", Icon().Ellipse({16, 16}, {11, 7}, ink).Ellipse({16, 16}, {4, 4}, WELL));
    AddIcon(sample, "TAB3",
            Icon().Polygon({{6, 6}, {16, 16}, {6, 26}}, ink).Polygon({{16, 6}, {26, 16}, {16, 26}}, ink));
    AddIcon(sample, "TAB4", Icon().Ellipse({16, 19}, {10, 8}, WOOD).Rect({12, 6, 20, 12}, WOOD));
    AddIcon(sample, "TAB5", Icon().Rect({6, 7, 26, 9}, ink).Rect({6, 14, 26, 16}, ink).Rect({6, 21, 20, 23}, ink));
    // The tablet's screens: the options, resting, the two books, the record, the journal, the map and the pack.
    AddIcon(sample, "FOOT0", Icon().Ellipse({16, 16}, {10, 10}, ink).Ellipse({16, 16}, {4, 4}, WELL));
    AddIcon(sample, "FOOT1", Icon().Ellipse({16, 16}, {10, 10}, ink).Ellipse({20, 12}, {9, 9}, WELL));
    AddIcon(sample, "FOOT2", Icon().Rect({7, 6, 25, 26}, WOOD).Rect({15, 9, 17, 22}, ink).Rect({10, 13, 22, 15}, ink));
    AddIcon(sample, "FOOT3", Icon().Rect({7, 6, 25, 26}, Rgb(60, 60, 120)).Ellipse({16, 16}, {4, 4}, ink));
    AddIcon(sample, "FOOT4", Icon().Ellipse({16, 11}, {5, 5}, ink).Ellipse({16, 25}, {9, 6}, ink));
    AddIcon(sample, "FOOT5", Icon().Rect({8, 5, 24, 27}, ink).Rect({11, 9, 21, 11}, WELL).Rect({11, 14, 21, 16}, WELL));
    AddIcon(sample, "FOOT6",
            Icon().Polygon({{5, 8}, {12, 5}, {20, 8}, {27, 5}, {27, 24}, {20, 27}, {12, 24}, {5, 27}}, ink));
    AddIcon(sample, "FOOT7", Icon().Ellipse({16, 19}, {10, 8}, WOOD).Rect({11, 5, 21, 11}, WOOD));
    Canvas screens = Icon();
    for (int cell = 0; cell < 4; ++cell)
        screens.Rect({6 + cell % 2 * 11, 6 + cell / 2 * 11, 15 + cell % 2 * 11, 15 + cell / 2 * 11}, LINEN);
    AddIcon(sample, "TABSCRNS", screens);
    Canvas tablet = Icon();
    for (int cell = 0; cell < 6; ++cell)
        tablet.Rect({5 + cell % 3 * 8, 8 + cell / 3 * 9, 11 + cell % 3 * 8, 14 + cell / 3 * 9}, BRASS);
    AddIcon(sample, "TABLET", tablet);

    // Formations: one dot for each of up to twelve.
    for (int formation = 0; formation < 12; ++formation) {
        Canvas icon = Icon();
        for (int dot = 0; dot <= formation; ++dot) icon.Ellipse({6 + (dot % 4) * 7, 6 + (dot / 4) * 9}, {2, 2}, LINEN);
        const char digit = static_cast<char>(formation < 10 ? '0' + formation : 'A' + (formation - 10));
        AddIcon(sample, FormatString("FORM%c", digit).c_str(), icon);
    }
}
