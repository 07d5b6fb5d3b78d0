// The icons of the sample's items and spells: a square of 32 pixels outlined in ink, a frame in the slot and the same
// on the pointer.
#pragma once

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

inline constexpr int ICON_SIDE = 32;
inline constexpr uint32_t ICON_INK = Rgb(30, 22, 18);

inline Canvas Icon() { return Canvas(ICON_SIDE, ICON_SIDE); }

inline void AddIcon(Sample& sample, const CString& name, Canvas icon) {
    const ArtFrame frame{icon.Outline(ICON_INK), {ICON_SIDE / 2, ICON_SIDE / 2}};
    sample.AddResource(name + ".bam", WriteBam({.frames = {frame}, .sequences = {{0}, {0}}}));
}
