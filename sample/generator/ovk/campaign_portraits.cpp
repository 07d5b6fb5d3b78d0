// The campaign's portraits: engine mode 3 shows a party member's large portrait as a cell of poses, which it picks by
// the member's condition and lets blink and fidget, where the first sample shows a bitmap. Each pose here is the
// painted portrait as it stands.
#include "generator/art/figures.h"
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

// Normal, poisoned and near death, each with its fidget; paralysed, turned to stone, unconscious and dead.
constexpr int POSES = 10;
constexpr CSize POSE_SIZE{64, 100};

}  // namespace

GAME_TOPIC(ovk, Portraits) {
    for (size_t i = 0; i < std::size(PORTRAITS); ++i) {
        const Canvas painted = PaintPortrait(i);
        const Image pose = painted.Resampled(painted.Bounds(), POSE_SIZE);
        AnimationArt art;
        for (int n = 0; n < POSES; ++n) art.AddSequence({{pose, {0, 0}}});
        sample.AddResource(CString(PORTRAITS[i]) + "L.bam", WriteBam(art));
    }
}
