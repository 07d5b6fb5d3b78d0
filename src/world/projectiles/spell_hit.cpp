// The spell hits, the ambient hit and the travel door: made, fired with their effects handed over at once, played a
// frame a tick and drawn on the effect surface.
#include "world/projectiles/spell_hit.h"

#include <algorithm>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/effect_drawing.h"

namespace {

constexpr uint32_t PLAIN_DRAWING = 0x1;  // for hit render flags of 0
constexpr const char* DOOR_FRAME = "2";  // opening and closing
constexpr const char* DOOR_OPEN = "1";

void TakePaletteBitmap(CVidBitmap& bitmap, bool& uses, const CString& name) {
    uses = !name.IsEmpty();
    if (uses) bitmap.SetResRef(CResRef(name.View()));
}

}  // namespace

CProjectileSpellHit::CProjectileSpellHit(const CString& animation, const CString& sound, const CString& paletteBitmap,
                                         uint32_t flags, uint8_t transparency)
    : m_cell(CResRef(animation.View())), m_hitRenderFlags(flags), m_transparency(transparency) {
    TakePaletteBitmap(m_paletteBitmap, m_usesPaletteBitmap, paletteBitmap);
    m_fireSound = CResRef(sound.View());
    m_usesCastHeight = true;
}

CProjectileSpellHit::~CProjectileSpellHit() = default;

bool CProjectileSpellHit::Launch(CGameArea* area, int32_t casterId, int32_t targetId) {
    m_targetId = targetId;
    m_casterId = casterId;
    DeliverEffects();
    if (!area) return Discard();
    return Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this)) != nullptr;
}

bool CProjectileSpellHit::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                               int16_t) {
    if (!Launch(area, casterId, targetId)) return false;
    CPoint at = targetId == NO_OBJECT ? target : GetStart(targetId, target, false);
    at.y += 1;
    AddToArea(area, at, height, m_drawList);
    return true;
}

void CProjectileSpellHit::AIUpdate() {
    if (HeldByTimeStop()) return;
    if (PlayedOut(m_cell)) return OnArrival();
    m_cell.FrameAdvance();
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

void CProjectileSpellHit::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || !area->GetVisibility().IsVisible(m_pos)) return;
    const CPoint drawn{m_pos.x, m_pos.y + area->GetHeightOffset(m_pos, m_nVertListType) - m_nHeight};
    CPoint centre;
    CSize size;
    m_cell.GetCurrentCenterPoint(centre);
    m_cell.GetCurrentFrameSize(size);
    const CRect placed = CRect::FromSize(drawn - centre, size);
    CZorbelin& view = area->GetView();
    if (!ShowsInView(view, placed)) return;

    const uint32_t flags = m_hitRenderFlags != 0 ? m_hitRenderFlags | CZorbelin::FXPREP_COPYFROMBACK : PLAIN_DRAWING;
    if (m_usesPaletteBitmap && m_paletteBitmap.Demand()) {
        m_cell.SetPalette(m_paletteBitmap.GetColorTable(), m_paletteBitmap.GetColorCount(), 0);
    }
    DrawOnEffectSurface(view, m_cell,
                        {.at = drawn,
                         .centre = centre,
                         .size = size,
                         .flags = flags,
                         .transparency = m_transparency,
                         .foot = drawn,
                         .covered = placed});
}

// ---- Ambient

bool CProjectileAmbiant::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                              int16_t) {
    if (!Launch(area, casterId, targetId)) return false;
    AddToArea(area, target, height, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    return true;
}

// ---- Travel door

CProjectileTravelDoor::CProjectileTravelDoor(const CString& baseName, const CString& sound,
                                             const CString& paletteBitmap, uint32_t flags, uint8_t transparency)
    : CProjectileSpellHit("", sound, paletteBitmap, flags, transparency), m_baseName(baseName) {
    m_usesCastHeight = false;
    ShowPart(DOOR_FRAME);
}

CProjectileTravelDoor::~CProjectileTravelDoor() = default;

void CProjectileTravelDoor::ShowPart(const char* suffix) {
    CString name = m_baseName;
    name += suffix;
    m_cell.SetResRef(CResRef(name.View()));
    m_cell.SequenceSet(0);
    m_cell.FrameSet(0);
}

bool CProjectileTravelDoor::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!Launch(area, casterId, targetId)) return false;
    CPoint at = target;
    if (targetId != NO_OBJECT) {
        at = GetStart(targetId, target, false);
        at.y -= 1;
    }
    AddToArea(area, at, 0, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    return true;
}

void CProjectileTravelDoor::AIUpdate() {
    if (HeldByTimeStop()) return;
    switch (m_phase) {
        case OPENING:
            if (PlayedOut(m_cell)) {
                ShowPart(DOOR_OPEN);
                m_phase = FIRST_OPEN;
            } else {
                m_cell.FrameAdvance();
            }
            break;
        case LAST_OPEN:
            if (PlayedOut(m_cell)) {
                ShowPart(DOOR_FRAME);
                m_cell.FrameSet(std::max(m_cell.GetSequenceLength(0) - 1, 0));
                m_phase = CLOSING;
            } else {
                m_cell.FrameAdvance();
            }
            break;
        case CLOSING:
            // The opening played backward, a frame a tick.
            if (m_cell.m_nCurrentFrame <= 0) return OnArrival();
            m_cell.FrameSet(m_cell.m_nCurrentFrame - 1);
            break;
        default:
            if (m_phase > CLOSING) break;
            // Standing open: each play after the first comes in at its second frame.
            if (PlayedOut(m_cell)) {
                m_cell.FrameSet(0);
                ++m_phase;
            }
            m_cell.FrameAdvance();
            break;
    }
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

// ---- Makers

namespace BuiltInProjectiles {

// A row of one number names the animation, the sound and the palette bitmap. The row of many names the three elements,
// air, earth and water, which take turns, each with its palettes 1 to 7.
CProjectile* SpellHit(const BuiltInRequest& request) {
    const BuiltInProjectile& row = *request.row;
    const auto flags = static_cast<uint32_t>(row.values[0]);
    const auto transparency = static_cast<uint8_t>(row.values[1]);
    if (row.first == row.last) {
        return new CProjectileSpellHit(row.names[0], row.names[1], row.names[2], flags, transparency);
    }
    constexpr int32_t ELEMENTS = 3;
    const int32_t index = request.id - row.first;
    const CString element = row.names[index % ELEMENTS];
    CString palette = element;
    palette += static_cast<char>('1' + index / ELEMENTS);
    return new CProjectileSpellHit(element, "", palette, flags, transparency);
}

CProjectile* Ambiant(const BuiltInRequest& request) {
    const BuiltInProjectile& row = *request.row;
    return new CProjectileAmbiant(row.names[0], row.names[1], row.names[2], static_cast<uint32_t>(row.values[0]),
                                  static_cast<uint8_t>(row.values[1]));
}

CProjectile* TravelDoor(const BuiltInRequest& request) {
    const BuiltInProjectile& row = *request.row;
    return new CProjectileTravelDoor(row.names[0], row.names[1], row.names[2], static_cast<uint32_t>(row.values[0]),
                                     static_cast<uint8_t>(row.values[1]));
}

}  // namespace BuiltInProjectiles
