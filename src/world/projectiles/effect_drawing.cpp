#include "world/projectiles/effect_drawing.h"

#include "screens/view/zorbelin.h"
#include "video/cell.h"

bool ShowsInView(const CZorbelin& view, const CRect& placed) { return placed.Intersects(view.GetRenderedRect()); }

bool DrawOnEffectSurface(CZorbelin& view, CVidCell& cell, const EffectFrame& frame) {
    const CRect surface = CRect::FromSize({0, 0}, frame.size);
    if (frame.lit) {
        if (!view.FXLockPrepForLighting(surface, frame.at, frame.centre, frame.lightSize, frame.light, frame.tint,
                                        frame.flags)) {
            return false;
        }
    } else {
        view.FXPrep(surface, frame.flags, frame.at, frame.centre);
        if (!view.FXLock(surface, frame.flags)) return false;
    }
    view.FXRender(&cell, frame.centre.x, frame.centre.y - frame.lift, frame.flags, frame.transparency);
    if (frame.clipped) {
        view.FXRenderClippingPolys(frame.foot.x, frame.foot.y, frame.raise, frame.covered, false, frame.flags);
    }
    view.FXUnlock(frame.flags, nullptr, {0, 0});
    view.FXBltFrom(surface, frame.at.x, frame.at.y, frame.centre.x, frame.centre.y, frame.flags);
    return true;
}

bool PlayedOut(const CVidCell& cell) { return !cell.DemandRes() || cell.IsEndOfSequence(); }
