// The glimmer that rises from the village well when somebody comes near: an animation of motes, the effect cell that
// plays it, with a mask that lets the motes go out before they reach its top, and a short timeline that starts the
// cell three times over. A flash of light marks where a summoned creature goes back to where it came from (SPGFLSH1,
// the name the engine gives it).
#include <cmath>

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr int FRAMES = 16;
constexpr CSize FRAME_SIZE = {48, 72};
constexpr int MOTES = 5;
constexpr int RISE_PER_FRAME = 4;

constexpr int FLASH_FRAMES = 10;
constexpr int FLASH_SIDE = 64;

// Each mote climbs from the water and fades on the way up.
Image Glimmer(int frame) {
    Canvas canvas(FRAME_SIZE.cx, FRAME_SIZE.cy);
    const int travel = FRAME_SIZE.cy - 8;
    for (int mote = 0; mote < MOTES; ++mote) {
        const int risen = (frame * RISE_PER_FRAME + mote * travel / MOTES) % travel;
        const float left = 1.0f - float(risen) / float(travel);
        const int x = FRAME_SIZE.cx / 2 + int(std::lround(9.0 * std::sin((risen + mote * 17) / 9.0)));
        const int y = FRAME_SIZE.cy - 4 - risen;
        const int radius = left > 0.5f ? 2 : 1;
        canvas.Ellipse({x, y}, {radius, radius}, Rgb(int(150 + 100 * left), int(200 + 50 * left), 255));
    }
    return canvas;
}

// What of the glimmer shows: all of its lower part, less and less above it, and nothing of its top quarter, so that
// the motes go out before they reach the rim of the frame.
constexpr int MASK_CLEAR = FRAME_SIZE.cy / 2;   // rows from the top, from which all of it shows
constexpr int MASK_HIDDEN = FRAME_SIZE.cy / 4;  // rows from the top that hide it
Image GlimmerMask() {
    Canvas mask(FRAME_SIZE.cx, FRAME_SIZE.cy);
    for (int y = MASK_HIDDEN; y < FRAME_SIZE.cy; ++y) {
        const int level = y >= MASK_CLEAR ? 255 : 255 * (y - MASK_HIDDEN) / (MASK_CLEAR - MASK_HIDDEN);
        mask.Rect({0, y, FRAME_SIZE.cx, y + 1}, Rgb(level, level, level));
    }
    return mask;
}

// A ring of light that widens and dims.
Image Flash(int frame) {
    Canvas canvas(FLASH_SIDE, FLASH_SIDE);
    const int radius = 4 + frame * (FLASH_SIDE / 2 - 6) / FLASH_FRAMES;
    const float left = 1.0f - float(frame) / float(FLASH_FRAMES);
    const uint32_t light = Rgb(int(180 + 75 * left), int(180 + 75 * left), int(200 + 55 * left));
    canvas.Ellipse({FLASH_SIDE / 2, FLASH_SIDE / 2}, {radius, radius * 2 / 3}, light);
    if (radius > 4) canvas.Ellipse({FLASH_SIDE / 2, FLASH_SIDE / 2}, {radius - 3, (radius - 3) * 2 / 3}, 0u);
    return canvas;
}

}  // namespace

SAMPLE_TOPIC(Effects) {
    AnimationArt motes;
    for (int frame = 0; frame < FRAMES; ++frame)
        motes.frames.push_back({Glimmer(frame), {FRAME_SIZE.cx / 2, FRAME_SIZE.cy - 4}});
    sample.AddResource("spwellg.bam", WriteBam(motes));
    AnimationArt mask;
    for (int frame = 0; frame < FRAMES; ++frame)
        mask.frames.push_back({GlimmerMask(), {FRAME_SIZE.cx / 2, FRAME_SIZE.cy - 4}});
    sample.AddResource("spwellm.bam", WriteBam(mask));

    CVEFVidCellBase cell;
    cell.m_animation = "SPWELLG";
    cell.m_alphaAnimation = "SPWELLM";
    cell.m_firstSequence = 1;
    cell.m_frameRate = 15;
    cell.m_height = 16;
    sample.AddResource("spwellc.vvc", WriteVvc(cell));

    std::vector<CVEFEvent> timeline;
    for (const int32_t tick : {0, 12, 24})
        timeline.push_back({.m_startTick = tick, .m_kind = CVEFEvent::KIND_CELL, .m_name = "SPWELLC"});
    sample.AddResource("spwell.vef", WriteVef(timeline));

    AnimationArt flash;
    for (int frame = 0; frame < FLASH_FRAMES; ++frame)
        flash.frames.push_back({Flash(frame), {FLASH_SIDE / 2, FLASH_SIDE / 2}});
    sample.AddResource("spgflshg.bam", WriteBam(flash));
    CVEFVidCellBase flashCell;
    flashCell.m_animation = "SPGFLSHG";
    flashCell.m_firstSequence = 1;
    flashCell.m_frameRate = 15;
    sample.AddResource("spgflsh1.vvc", WriteVvc(flashCell));
}
