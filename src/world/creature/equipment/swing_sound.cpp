// The sound of a weapon's swing: by the monster's own weapon, by the kind of weapon, or the creature's own cry.
#include <array>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int SWING_CHANNEL = 4;
constexpr int CREATURE_WEAPON_CHANNEL = 14;
constexpr int PITCH_VARIANCE = 5;
constexpr int VOLUME_VARIANCE = 20;
constexpr uint32_t NO_STRREF = UINT32_MAX;

struct CreatureWeaponSound {
    const char* weapon;
    const char* sound;
};
constexpr CreatureWeaponSound CREATURE_WEAPON_SOUNDS[] = {
    {"ANKHEG1", "ANKHG06"}, {"ANKHEG2", "ANKHG05"}, {"BASIL1", "BASIL06"},  {"BASIL2", "BASIL05"},
    {"BASILG1", "GBASI05"}, {"BASILG2", "GBASI06"}, {"BASILG3", "GBASI07"}, {"ETTERC1", "ETTER05"},
    {"ETTERC2", "ETTER06"}, {"WYVERN1", "WYVER05"}, {"WYVERN2", "WYVER06"}, {"WOLFWI1", "WWOLF07"},
    {"WOLFWI2", "WWOLF06"},
};

// The swing group of item types 15 to 30; 0 for a type that makes no sound.
constexpr uint16_t FIRST_SWUNG_TYPE = 15;
constexpr std::array<uint8_t, 16> SWING_GROUPS = {2,  // bow
                                                  1, 1,
                                                  5,  // sling
                                                  1, 4, 4, 1,
                                                  7,  // 23
                                                  0,  // 24
                                                  1, 4,
                                                  3,  // crossbow
                                                  0,  // 28
                                                  6, 4};
constexpr const char* SWING_VARIANTS[] = {"A", "B", "C", "D", ""};

// The attack cry of the sound set, the second or third for a backhand or a jab when the creature has one.
CResRef AttackCry(const CGameSprite& creature) {
    const int32_t slot = Rules().GetSoundSlots(CGameSprite::SOUND_ATTACK).first;
    const std::array<uint32_t, 100>& soundSet = creature.m_baseStats.m_soundSet;
    const auto strrefAt = [&](int32_t at) { return IsIndexOf(soundSet, at) ? soundSet[at] : NO_STRREF; };
    int32_t chosen = slot;
    if (creature.m_pose.m_nSequence == CGameSprite::SEQ_ATTACK_BACKSLASH && strrefAt(slot + 1) != NO_STRREF) {
        chosen = slot + 1;
    } else if (creature.m_pose.m_nSequence == CGameSprite::SEQ_ATTACK_JAB && strrefAt(slot + 2) != NO_STRREF) {
        chosen = slot + 2;
    }
    CResRef sound;
    if (strrefAt(chosen) != NO_STRREF) TalkTable().FetchSound(strrefAt(chosen), sound);
    return sound;
}

}  // namespace

void CGameSprite::DecodeSwingSound(const CItem* weapon, const CItem* launcher) {
    if (IsCampaignMode() || GetActiveStats().HasState(STATE_SILENCED) || !weapon) return;

    CResRef name;
    int channel = SWING_CHANNEL;
    const auto* own =
        FindIf(CREATURE_WEAPON_SOUNDS, [&](const auto& row) { return weapon->GetResRef() == row.weapon; });
    if (own) {
        name = CResRef(own->sound);
        channel = CREATURE_WEAPON_CHANNEL;
    } else {
        const uint16_t type = (launcher ? launcher : weapon)->GetItemType();
        const int index = type - FIRST_SWUNG_TYPE;
        if (IsIndexOf(SWING_GROUPS, index)) {
            if (SWING_GROUPS[index] == 0) return;
            const int variant = (Rand() * 5) >> 15;
            name = CResRef(FormatString("SWI_%02d%s", SWING_GROUPS[index], SWING_VARIANTS[variant]));
        } else {
            name = AttackCry(*this);
        }
    }
    if (!name.IsValid()) return;

    CSound sound;
    sound.SetResRef(name);
    sound.SetPitchVariance(PITCH_VARIANCE);
    sound.SetVolumeVariance(VOLUME_VARIANCE);
    sound.SetChannel(channel, GetArea() ? GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, 0);
}
