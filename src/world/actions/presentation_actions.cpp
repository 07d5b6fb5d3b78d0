// The actions that only show or sound something on this machine: floating texts and sounds. They send nothing, and
// what the player does not see or hear is skipped.
#include "foundation/engine_settings.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/creature/markers/marker.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/float_message.h"
#include "world/visuals/string_list.h"

namespace {

constexpr int SCRIPT_SOUND_CHANNEL = 3;
constexpr int32_t NO_OWNER = NO_OBJECT;

bool OnScreen(const CGameAIBase& actor) { return actor.GetArea() && actor.GetArea() == Game().GetVisibleArea(); }

// Each channel moves from `start` by the difference start - end, as the markers' colours are made, and wraps.
uint32_t Mix(uint32_t start, uint32_t end, int32_t position, int32_t span) {
    uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto from = static_cast<int32_t>((start >> shift) & 0xFF);
        const auto to = static_cast<int32_t>((end >> shift) & 0xFF);
        mixed |= (static_cast<uint32_t>(from + (from - to) * position / span) & 0xFF) << shift;
    }
    return mixed;
}

uint32_t AllegianceColor(uint8_t allegiance) {
    if (allegiance == CAIObjectType::EA_INANIMATE) return CMarker::PC_NONECONTROLED_COLOR;
    if (allegiance < CAIObjectType::EA_NEUTRAL) {
        return Mix(CMarker::PC_COLOR, CMarker::NEUTRAL_COLOR, allegiance, CAIObjectType::EA_NEUTRAL);
    }
    return Mix(CMarker::NEUTRAL_COLOR, CMarker::ENEMY_COLOR, allegiance - CAIObjectType::EA_NEUTRAL,
               CAIObjectType::EA_ENEMY - CAIObjectType::EA_NEUTRAL);
}

bool FromList(const CAIAction& action) {
    return action.OfType(CAIAction::FLOATLISTEDTEXT) || action.OfType(CAIAction::FLOATLISTEDTEXTATPOINT);
}

bool AtPoint(const CAIAction& action) {
    return action.OfType(CAIAction::FLOATTEXTATPOINT) || action.OfType(CAIAction::FLOATLISTEDTEXTATPOINT);
}

// A reference drawn from the list by weight; -1 from an empty list, shown as the talk table shows it.
int32_t TextOf(const CAIAction& action) {
    if (!FromList(action)) return action.m_nParam1;
    CStrRefContainer list;
    list.Load(CResRef(action.m_sString1.View()));
    const int32_t text = list.Find();
    list.Zark();
    return text;
}

// The middle of what the player sees.
CPoint ViewCenter(const CGameAIBase& actor) {
    const CGameArea* visible = Game().GetVisibleArea();
    const CGameArea* own = actor.GetArea() ? actor.GetArea() : visible;
    if (!visible || !own) return {};
    const CZorbelin& view = own->GetView();
    return visible->GetView().m_ptViewPos + CPoint{view.m_rectView.Width() >> 1, view.m_rectView.Height() >> 1};
}

}  // namespace

uint32_t CGameAIBase::GetTextColor(uint32_t* override) const {
    if (override) *override = static_cast<uint32_t>(m_nTextColor);
    if (m_nTextColor != -1) return static_cast<uint32_t>(m_nTextColor);
    return AllegianceColor(GetAIType().m_nEA);
}

int16_t CGameAIBase::FloatMessage() {
    if (!OnScreen(*this)) return ACTION_DONE;
    const CAIAction& action = m_curAction;
    const CString text = TalkTable().FetchText(static_cast<uint32_t>(TextOf(action)));
    int32_t owner = NO_OWNER;
    if (!AtPoint(action)) {
        if (const CGameObject* target = GetTargetShare()) owner = target->GetId();
    }
    auto message =
        std::make_unique<CFloatMessage>(text, action.m_ptDest, owner, GetTextColor(nullptr), 0, FloatType::Yielding);
    m_pArea->AddToFloaterList(std::move(message), true, false);
    return ACTION_DONE;
}

int16_t CGameAIBase::KillFloatMessage() {
    if (!OnScreen(*this)) return ACTION_DONE;
    for (const auto& floater : m_pArea->GetFloaters()) {
        if (floater->GetOwnerID() != m_nId) continue;
        floater->SetDuration(0);
        floater->Update();
    }
    return ACTION_DONE;
}

// Heard where the player looks; the campaign's own sounds come from the object that plays them.
int16_t CGameAIBase::PlaySound() {
    const bool atObject = IsCampaignMode() && m_curAction.OfType(CAIAction::PLAYSOUND);
    const CPoint at = atObject ? m_pos : ViewCenter(*this);
    CSound sound;
    sound.SetResRef(CResRef(m_curAction.m_sString1.View()));
    if (sound.GetLooping()) return ACTION_ERROR;
    const CGameArea* visible = Game().GetVisibleArea();
    sound.SetFireForget(true);
    sound.SetChannel(SCRIPT_SOUND_CHANNEL, visible ? visible->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.Play(at.x, at.y, 0);
    return ACTION_DONE;
}
