// CLUAConsole: weather, sounds, water, visual effects and movies, for looking at the game's data in place.
#include <algorithm>

#include "lua/console.h"
#include "res/dimm.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/visual_effect.h"

namespace {

// The mixer takes the frequency in its own steps.
constexpr uint32_t FREQUENCY_STEP = 500;
constexpr int32_t MOST_ALPHA = 255;
constexpr int32_t FOLLOW_TARGET = 1;
constexpr int32_t FOLLOW_SPEED = 6;

CPoint ViewCentre(const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    return view.m_ptViewPos + CPoint{view.m_rectView.Width() / 2, view.m_rectView.Height() / 2};
}

CPoint PointerInWorld(const CGameArea& area) { return area.GetView().GetWorldCoordinates(area.m_input.m_ptLastMouse); }

// The effect that starts at the centre of the view, or null.
CVisualEffect* StartAtViewCentre(const CString& name, CGameArea& area) {
    const int32_t id = CVisualEffect::Load(name, &area, ViewCentre(area), NO_OBJECT, {-1, -1}, 0, false, -1);
    return dynamic_cast<CVisualEffect*>(FindObject(id));
}

}  // namespace

void CLUAConsole::SetWeather(uint8_t weather) {
    WorldScreen().GetWeather().SetCurrentWeather(Game().GetVisibleArea(), GameTime(), weather);
}

void CLUAConsole::PlaySound(const CString& name, int16_t volume, uint32_t frequency) {
    const CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    CSound sound;
    sound.SetResRef(CResRef(name));
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.SetChannel(0, area->GetSoundAreaId());
    sound.SetVolume(volume);
    sound.SetFrequency(frequency / FREQUENCY_STEP);
    const CPoint at = PointerInWorld(*area);
    sound.Play(at.x, at.y + 1, 0, false);
}

// An alpha past the byte's range, or below it, is the nearest end.
void CLUAConsole::SetWaterAlpha(uint32_t alpha) {
    CZorTileSet::WATER_ALPHA = std::clamp(static_cast<int32_t>(alpha), 0, MOST_ALPHA);
}

void CLUAConsole::CreateVEFVidCell(const CString& name) {
    CGameArea* area = Game().GetVisibleArea();
    CVisualEffect* effect = area ? StartAtViewCentre(name, *area) : nullptr;
    if (!effect) return;
    effect->m_targetId = area->m_input.m_idUnderPointer;
    effect->m_followMode = FOLLOW_TARGET;
    effect->m_speed = FOLLOW_SPEED;
}

void CLUAConsole::DisplayAllBAMFiles() {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    // The effect reads the names as it goes, so they outlast it.
    static CStringList names;
    names = dimmGetAllOfType(RES_BAM);
    for (const CString& name : names) {
        CVisualEffect* effect = StartAtViewCentre(name, *area);
        if (!effect) continue;
        effect->m_flags |= CVisualEffect::FLAG_KEEP;
        effect->SetNameQueue(&names);
        return;
    }
}

void CLUAConsole::PlayMovie(const CString& movie) { WorldScreen().ReadyMovie(CResRef(movie), false, true); }
