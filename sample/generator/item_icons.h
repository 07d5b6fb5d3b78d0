// The icons of the sample's items and spells: a square of 32 pixels outlined in ink, a frame in the slot and the same
// on the pointer.
#pragma once

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

inline constexpr int ICON_SIDE = 32;
inline constexpr uint32_t ICON_INK = Rgb(30, 22, 18);

inline Canvas Icon() { return Canvas(ICON_SIDE, ICON_SIDE); }

// A round flask of the liquid, with a steel neck and a wooden stopper.
inline Canvas Flask(uint32_t liquid) {
    constexpr uint32_t NECK = Rgb(196, 204, 214);
    constexpr uint32_t STOPPER = Rgb(140, 96, 52);
    return Icon().Rect({13, 6, 19, 15}, NECK).Ellipse({16, 21}, {9, 8}, liquid).Rect({13, 3, 19, 7}, STOPPER);
}

// A sheet of linen rolled on two wooden rods, for a mark of its own.
inline Canvas RolledScroll() {
    constexpr uint32_t SHEET = Rgb(230, 222, 200);
    constexpr uint32_t ROD = Rgb(140, 96, 52);
    return Icon().Rect({7, 6, 25, 26}, SHEET).Rect({5, 4, 27, 8}, ROD).Rect({5, 24, 27, 28}, ROD);
}

inline void AddIcon(Sample& sample, const CString& name, Canvas icon) {
    const ArtFrame frame{icon.Outline(ICON_INK), {ICON_SIDE / 2, ICON_SIDE / 2}};
    sample.AddResource(name + ".bam", WriteBam({.frames = {frame}, .sequences = {{0}, {0}}}));
}
