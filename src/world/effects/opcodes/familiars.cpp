// Finding a familiar, and the effect on the familiar that keeps the game's record of it. The summoner keeps half the
// familiar's hit points as a bonus; the familiar carries the loss of them for when it dies.
#include "world/effects/opcodes/familiars.h"

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/summoning.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/visuals/visual_effect.h"

namespace {

using T = CAIObjectType;

constexpr uint32_t STRREF_NOT_YOURS = 0xF003E2;
constexpr uint32_t STRREF_HAS_ONE = 0xF003DD;
constexpr int TEXT_CHANNEL = 15;
constexpr const char* ARRIVAL_VISUAL = "SPANISUM";
constexpr const char* EXPANSION_SUFFIX = "25";
constexpr size_t EXPANSION_STEM = 6;
constexpr int32_t REPLACED = 2;
constexpr int32_t HIT_POINTS_ON_DEATH_FAMILIAR = 0x400000;
constexpr int PARTY_SLOTS = 6;

void Refuse(CGameSprite& summoner, uint32_t text) { summoner.DisplayTextRef(-1, text, 255, 255, TEXT_CHANNEL, true); }

CResRef ExpansionName(std::string_view name) {
    return CResRef(CString(name.substr(0, EXPANSION_STEM)) + EXPANSION_SUFFIX);
}

void MakeFamiliar(CGameSprite& familiar) {
    Game().AddCharacterToFamiliars(familiar.GetId());
    familiar.MakeGlobal(false);
    SetSummonedAllegiance(familiar, T::EA_FAMILIAR);
}

void SendTie(const Item_effect_st& fields, int32_t param3, CPoint source, int32_t sourceId, int32_t targetId) {
    auto effect = CGameEffect::DecodeEffect(fields, source, sourceId, CGameEffectBase::NO_POINT, NO_OBJECT);
    effect->m_param3 = param3;
    PostMessage(CMessageAddEffect(std::move(effect), sourceId, targetId));
}

}  // namespace

bool CGameEffectFindFamiliar::ApplyEffect(CGameSprite* creature) {
    CGameArea* area = creature->GetArea();
    if (!area) return true;
    CZorGame& game = Game();
    const int32_t id = creature->GetId();
    m_done = true;
    if (g_engineMode == 2) {
        m_param3 = game.GetFixedOrderCharacterPortraitNum(id);
        if (m_param3 == -1) return Refuse(*creature, STRREF_NOT_YOURS), true;
    } else if (game.GetProtagonist() != id) {
        return Refuse(*creature, STRREF_NOT_YOURS), true;
    }
    if (game.m_familiar.m_bHasFamiliar) return Refuse(*creature, STRREF_HAS_ONE), true;

    const CAIObjectType& type = creature->GetAIType();
    CResRef name =
        game.GetFamiliar(creature->m_derivedStats.GetWizardLevel(type.GetClass()), creature->GetAlignment(type));
    if (game.m_campaign.m_bExpansionPack) name = ExpansionName(name.View());
    CGameSprite* familiar = MakeCreatureFromFile(name);
    if (!familiar) return true;
    MakeFamiliar(*familiar);

    m_targetPoint = NearestOpenPoint(*area, m_targetPoint, creature->GetTerrainTable(), creature->GetPersonalSpace());
    familiar->AddToArea(area, m_targetPoint, 0, familiar->GetStartingList());
    familiar->SetDirection(static_cast<int16_t>((Rand() >> 11) & 0xF));
    CVisualEffect::Load(ARRIVAL_VISUAL, area, m_targetPoint, NO_OBJECT, {-1, -1}, 0, false, -1);
    PostMessage(CMessageStartVEF(CResRef(ARRIVAL_VISUAL), area->m_resRef, m_targetPoint, m_targetPoint, 0, id, id));

    const int32_t half = static_cast<int16_t>(familiar->m_baseStats.m_hitPoints) / 2;
    const int32_t familiarId = familiar->GetId();
    const CPoint there = familiar->GetPos();
    SendTie({.opcode = OPCODE_HIT_POINTS, .param1 = half, .timing = EFFECTTYPE_PERMANENT}, m_param3, creature->GetPos(),
            id, id);
    SendTie({.opcode = OPCODE_HIT_POINTS_ON_DEATH,
             .param1 = -half,
             .param2 = HIT_POINTS_ON_DEATH_FAMILIAR,
             .timing = EFFECTTYPE_MORETHANPERMANENT},
            m_param3, there, id, familiarId);
    SendTie({.opcode = OPCODE_EXPLORE, .timing = EFFECTTYPE_PERMANENT}, 0, there, id, familiarId);
    SendTie({.opcode = OPCODE_FAMILIAR_BLOCK,
             .param1 = game.m_campaign.m_bExpansionPack ? REPLACED : 0,
             .timing = EFFECTTYPE_MORETHANPERMANENT},
            m_param3, there, id, familiarId);
    return true;
}

bool CGameEffectFamiliarBlock::ApplyEffect(CGameSprite* creature) {
    CZorGame& game = Game();
    if (game.m_campaign.m_bExpansionPack && m_param1 != REPLACED && creature->m_resRef.IsValid()) {
        m_param1 = REPLACED;
        std::string name(creature->m_resRef.View());
        if (name.front() == '*') name.front() = 'f';
        if (CGameSprite* successor = MakeCreatureFromFile(ExpansionName(name))) {
            MakeFamiliar(*successor);
            successor->AddToArea(creature->GetArea(), creature->GetPos(), 0, successor->GetStartingList());
            // This effect goes along, already marked as replaced.
            for (const auto& effect : creature->m_timedEffectList) successor->m_timedEffectList.AddTail(effect->Copy());
            creature->m_presence.m_bRemoveRequest = true;
        }
    }
    m_done = !creature->Animate();

    if (m_param3 >= 0 && m_param3 < PARTY_SLOTS) {
        if (auto* summoner = FindObject<CGameSprite>(game.GetCharacterSlot(m_param3))) {
            TalkTable().m_tokens[CZorGame::TOKEN_FAMILIAR_SUMMONER] = summoner->GetName(false);
            if (InSession() && !summoner->IsControlledHere() && creature->IsControlledHere()) {
                const int location = game.GetMultiplayerSettings().GetCharacterControlledByPlayer(m_param3);
                HostMessages().ObjectControlSuggestion(Network().GetPlayerID(location), creature->GetId());
            }
        }
    }
    const FamiliarState& record = game.m_familiar;
    if (!(record.m_familiarSummoner == m_param3 && record.m_bHasFamiliar && !m_done))
        PostMessage(CMessageSetFamiliarSummoner(m_done, m_param3, creature->GetId(), creature->GetId()));
    return true;
}
