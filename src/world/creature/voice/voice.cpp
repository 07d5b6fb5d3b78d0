#include "world/creature/voice/voice.h"

#include <algorithm>

#include "app/mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t NO_LINE = 0xFFFFFFFF;
constexpr uint8_t PARTY_VOICE_CHANNEL = 8;
constexpr uint8_t OTHERS_VOICE_CHANNEL = 14;
constexpr uint8_t OTHERS_SELECTION_CHANNEL = 7;
constexpr uint8_t PARTY_STEP_CHANNEL = 18;
constexpr uint8_t OTHERS_STEP_CHANNEL = 19;
constexpr uint8_t ARMOR_CHANNEL = 20;
constexpr uint8_t DEATH_CHANNEL = 2;

// A creature of these animations talks in its sleep.
constexpr uint16_t SLEEP_TALKER_FAMILY = 0x4000;
constexpr uint16_t SLEEP_TALKER_FIRST = 0x4400;
constexpr uint32_t UNSELECTABLE_MUTE = 0x2;
constexpr uint32_t TEXT_LEVEL_VOICES = 0x20;

constexpr int RARE_AFTER = 8;
constexpr int RARE_LINE_CHANCE = 5;  // of a selection line, with "Selection Sounds Frequency" 2
constexpr int MS_PER_TALK_TICK = 66;
constexpr int OVERHEAD_TICKS_PER_LINE = 20;
constexpr uint8_t OVERHEAD_FADE_TICKS = 7;
// How long a line floats over the view in engine mode 3.
constexpr int32_t FLOATING_TEXT_TICKS = 52;

// Three ways to place a line: on the voice channel in the area; in the party flat, others in the area; and the same
// with the others' selection lines on their own channel.
enum class Placing { Area, Creature, Selection };

bool IsEngineMode(int mode) { return CMivrel::ENGINE_MODE == mode; }

int UniformOffset(int count) { return ((Rand() & RANDOM_MAX) * count) >> 15; }

bool InDialogInput() { return Game().m_gameSave.InDialog(); }

}  // namespace

struct CGameSpriteVoice::Line {
    int slot = -1;
    STR_RES res;
    Placing placing = Placing::Area;
    bool flat = false;

    bool HasSound() const { return res.sound.IsValid() && dimmResourceExists(res.sound, RES_WAV); }
};

// ---- Slots and groups

uint32_t CGameSpriteVoice::GetStrRef(int slot) const {
    return slot >= 0 && slot < SOUND_SLOT_COUNT ? m_creature.m_baseStats.m_soundSet[size_t(slot)] : NO_LINE;
}

int CGameSpriteVoice::GetNumSounds(int firstSlot, int count) const {
    int usable = 0;
    for (; usable < count; ++usable) {
        const int slot = firstSlot + usable;
        const uint32_t strref = GetStrRef(slot);
        if (slot < 0 || slot >= SOUND_SLOT_COUNT || strref == NO_LINE) break;
        if (!m_creature.m_customSoundSet.IsValid()) {
            if (strref == 0) break;
            continue;
        }
        CString cell;
        const bool marked = Rules().GetCustomSound(cell, static_cast<uint8_t>(slot));
        if (!marked && cell == "*") break;
    }
    return usable;
}

int CGameSpriteVoice::GetNumSounds(uint8_t group, int& firstSlot) const {
    const SoundSlots slots = Rules().GetSoundSlots(group);
    firstSlot = slots.first;
    return GetNumSounds(slots.first, slots.count);
}

int CGameSpriteVoice::UniformPick(uint8_t group, int* count) const {
    int first = 0;
    const int usable = GetNumSounds(group, first);
    if (count) *count = usable;
    return usable > 0 ? first + UniformOffset(usable) : -1;
}

bool CGameSpriteVoice::IsDyingSlot(int slot) const {
    const SoundSlots dying = Rules().GetSoundSlots(SOUND_DYING);
    return slot >= dying.first && slot < dying.first + dying.count;
}

uint8_t CGameSpriteVoice::GetChannel() const {
    const int16_t portrait = Game().GetCharacterPortraitNum(m_creature.GetId());
    return portrait >= 0 ? static_cast<uint8_t>(PARTY_VOICE_CHANNEL + portrait) : OTHERS_VOICE_CHANNEL;
}

void CGameSpriteVoice::SetFootstepChannel(SpriteSounds& sounds) const {
    const SoundAreaId area = m_creature.GetArea() ? m_creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE;
    const bool party = Game().IsPartyMember(m_creature.GetId());
    const uint8_t steps = party ? PARTY_STEP_CHANNEL : OTHERS_STEP_CHANNEL;
    for (CSound& step : sounds.m_walkSounds) step.SetChannel(steps, area);
    sounds.m_readySound.SetChannel(steps, area);
    for (CSound& armor : sounds.m_armorSound) armor.SetChannel(ARMOR_CHANNEL, area);
    sounds.m_deathSound.SetChannel(DEATH_CHANNEL, area);
}

// ---- Whether it may speak

bool CGameSpriteVoice::CanSpeak(bool dyingLine, uint32_t& result) const {
    if (Game().m_scene.cutScene) return true;
    result = NO_LINE;
    const CGameSprite& creature = m_creature;
    const SpritePresence& presence = creature.m_presence;
    if (!presence.m_bActive || !presence.m_bActiveAI || !presence.m_bActiveImprisonment) return false;
    if ((creature.m_update.m_unselectableFlags & UNSELECTABLE_MUTE) != 0 && creature.m_update.m_unselectableTime > 0)
        return false;
    const CDerivedStats& stats = creature.GetActiveStats();
    if (stats.HasState(STATE_SILENCED)) return false;
    const uint16_t animation = creature.m_baseStats.m_animationId;
    const bool sleepTalker = (animation & 0xF000) == SLEEP_TALKER_FAMILY && animation >= SLEEP_TALKER_FIRST;
    if (stats.HasState(STATE_SLEEPING) && !sleepTalker) return false;
    if (!dyingLine && stats.HasState(STATE_DEAD | STATE_STONE | STATE_FROZEN)) return false;
    if (stats.HasState(STATE_HELPLESS) || stats.GetAtOffset(CDerivedStats::OFFSET_HELD) != 0) return false;
    const TimeStopState& timeStop = Game().m_timeStop;
    if (timeStop.IsActive() && timeStop.casterId != creature.GetId() &&
        stats.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0)
        return false;
    return creature.m_talk.m_bAllowDialogInterrupt;
}

// ---- Lines

CGameSpriteVoice::Line CGameSpriteVoice::FetchLine(int slot, bool prefetched) const {
    Line line;
    line.slot = slot;
    if (slot < 0 || slot >= SOUND_SLOT_COUNT) return line;
    if (prefetched) {
        // The damage and common selection lines, fetched once when the creature was loaded.
        line.res = m_creature.m_sounds.m_commonStrings[size_t(slot)];
    } else {
        TalkTable().Fetch(GetStrRef(slot), line.res);
    }
    return line;
}

void CGameSpriteVoice::ApplyCustomSound(int slot, Line& line, bool dropTextWhenReplaced) const {
    if (!m_creature.m_customSoundSet.IsValid() || slot < 0 || slot >= SOUND_SLOT_COUNT) return;
    CString cell;
    const bool marked = Rules().GetCustomSound(cell, static_cast<uint8_t>(slot));
    const CResRef name(CString(m_creature.m_customSoundSet.GetResRefStr()) + CString(Trimmed(cell.View())));
    // A marked cell only stands in for the recording when the player has such a file.
    if (marked && !dimmResourceExists(name, RES_WAV)) return;
    line.res.sound = name;
    if (dropTextWhenReplaced) line.res.text = {};
}

bool CGameSpriteVoice::ChooseLine(uint8_t group, bool force, Line& line) {
    const auto uniform = [&](Placing placing, bool flat = false, bool prefetched = false) {
        const int slot = UniformPick(group);
        if (slot < 0) return false;
        line = FetchLine(slot, prefetched);
        line.placing = placing, line.flat = flat;
        return true;
    };
    const auto animationSound = [&](int16_t list) {
        if (CGameAnimationType* animation = m_creature.m_animation.Get()) {
            animation->PickSound(list);
            animation->m_sequenceSounds[size_t(list)].PlaySound(CSequenceSoundList::AT_ONCE, m_creature);
        }
        return false;
    };
    // The next common selection line, from those fetched with the creature.
    const auto nextCommon = [&] {
        int first = 0;
        const int count = GetNumSounds(SOUND_SELECT_COMMON, first);
        line = FetchLine(first + m_nSelectCommonIndex % std::max(1, count), true);
        line.placing = Placing::Selection, line.flat = true;
    };

    switch (group) {
        case SOUND_INITIAL_MEETING: {
            int count = 0;
            const int slot = UniformPick(group, &count);
            if (slot >= 0) line = FetchLine(slot, false);
            if (slot < 0 || !line.HasSound()) {
                nextCommon();
                ++m_nSelectCommonIndex;
            }
            line.placing = Placing::Selection, line.flat = true;
            return true;
        }
        case SOUND_MORALE:
        case SOUND_UNHAPPY_BREAKING_POINT:
        case SOUND_DYING:
        case SOUND_HURT: return uniform(Placing::Creature);
        case SOUND_DAMAGE: return uniform(Placing::Creature, false, true);
        case SOUND_BATTLE_CRY: {
            // The cry is picked before the timer, the frame rate and the options have their say: none of them travels
            // in a saved game or to a peer, so none of them may change the draws that a fight goes on to make.
            const bool fromSet = uniform(Placing::Area);
            CGameAnimationType* animation = m_creature.m_animation.Get();
            if (!fromSet && animation) animation->PickSound(CGameAnimationType::SOUND_BATTLE_CRY);
            if (Game().GetCharacterPortraitNum(m_creature.GetId()) < 0) {
                int32_t& timer = WorldScreen().m_banter.m_nBattleCryTimer;
                if (timer > 0) return false;
                timer = CScreenWorld::BATTLECRYTIMEOUT;
            }
            if (!Game().m_presentation.automated.attackSounds || Options().m_nAttackSounds == 0) return false;
            if (fromSet) return true;
            if (animation)
                animation->m_sequenceSounds[size_t(CGameAnimationType::SOUND_BATTLE_CRY)].PlaySound(
                    CSequenceSoundList::AT_ONCE, m_creature);
            return false;
        }
        case SOUND_ATTACK: {
            if (m_nAttackSoundDelay > 0) return false;
            if (IsCampaignMode()) {
                const int slot = SOUND_SLOT_FIRST_ATTACK_CAMPAIGN + CUtil::UtilRandInt(3);
                if (GetStrRef(slot) == 0) return false;
                line = FetchLine(slot, false);
                return true;
            }
            m_nAttackSoundDelay = ATTACK_SOUND_DELAY;
            return uniform(Placing::Area);
        }
        case SOUND_SELECT: {
            const uint32_t frequency = Options().m_nSelectionSoundsFrequency;
            const bool plays = force || frequency == 3 || (frequency == 2 && UniformOffset(RARE_LINE_CHANCE) == 0);
            if (!plays) return false;
            int first = 0;
            if (IsEngineMode(1)) {
                const int count = GetNumSounds(SOUND_SELECT_COMMON, first);
                if (count == 0) return animationSound(CGameAnimationType::SOUND_SELECTION);
                line = FetchLine(first + m_nSelectCommonIndex % count, false);
                ++m_nSelectCommonIndex;
            } else if (m_nSelectsSinceRare > RARE_AFTER) {
                const int count = GetNumSounds(SOUND_SELECT_RARE, first);
                line = FetchLine(first + m_nSelectRareIndex, false);
                if (++m_nSelectRareIndex >= count) m_nSelectRareIndex = 0, m_nSelectsSinceRare = 0;
                m_nSelectCommonIndex = 0;
            } else {
                nextCommon();
                const bool campaign = IsCampaignMode();
                if (!line.HasSound()) {
                    if (campaign) ++m_nSelectCommonIndex, ++m_nSelectsSinceRare;
                    return animationSound(CGameAnimationType::SOUND_SELECTION);
                }
                ++m_nSelectCommonIndex, ++m_nSelectsSinceRare;
            }
            line.placing = Placing::Selection, line.flat = true;
            return true;
        }
        case SOUND_SELECT_COMMON:
        case SOUND_SELECT_RARE: return uniform(Placing::Selection, true);
        case SOUND_SELECT_ACTION: {
            const uint32_t frequency = Options().m_nCommandSoundsFrequency;
            const bool plays = force || frequency == 3 || (frequency == 2 && m_bCommandSoundDue);
            if (!plays) return false;
            m_bCommandSoundDue = false;
            const Placing placing = IsEngineMode(1) ? Placing::Selection : Placing::Area;
            int first = 0;
            if (IsEngineMode(1) && m_nSelectsSinceRare <= RARE_AFTER) {
                const int count = GetNumSounds(SOUND_SELECT_ACTION, first);
                line = FetchLine(first + (count > 0 ? m_nSelectActionIndex % count : 0), false);
                ++m_nSelectActionIndex, ++m_nSelectsSinceRare;
            } else if (IsEngineMode(1)) {
                const int count = GetNumSounds(SOUND_SELECT_RARE, first);
                line = FetchLine(first + (count > 0 ? UniformOffset(count) : 0), false);
                m_nSelectRareIndex = m_nSelectsSinceRare = m_nSelectActionIndex = 0;
            } else {
                m_nSelectsSinceRare = 0;
                return uniform(placing);
            }
            line.placing = placing;
            return true;
        }
        case SOUND_INTERACTION: return uniform(Placing::Area, true);
        case SOUND_EXISTANCE: {
            if (!uniform(Placing::Creature)) return false;
            const CGameArea* area = m_creature.GetArea();
            if (!area || area != Game().GetVisibleArea()) return false;
            const CZorbelin& view = area->GetView();
            const CPoint centre = view.m_ptViewPos + CPoint{view.m_rectView.Width() / 2, view.m_rectView.Height() / 2};
            const int64_t dx = m_creature.GetPos().x - centre.x, dy = m_creature.GetPos().y - centre.y;
            return dx * dx + dy * dy <= EXISTENCE_RANGE_SQUARED;
        }
        default: return group < VOICE_GROUP_COUNT && uniform(Placing::Area);
    }
}

void CGameSpriteVoice::PlayLine(Line& line, bool flat, bool setTalkTime) {
    if (!line.HasSound()) return;
    const CGameSprite& creature = m_creature;
    const bool party = Game().IsPartyMember(creature.GetId());
    const uint8_t channel =
        line.placing == Placing::Selection && !party ? OTHERS_SELECTION_CHANNEL : creature.GetChannel();
    const bool owned = creature.GetArea() && (line.placing == Placing::Area || !party);
    const bool positional = creature.m_liveTypeAI.m_nEA != CAIObjectType::EA_PC && owned && !flat;

    // The line that is being said already goes on as it is.
    if (m_voiceSound.GetResRef() == line.res.sound && m_voiceSound.IsSoundPlaying()) return;
    m_voiceSound.Stop();
    m_voiceSound.SetResRef(line.res.sound);
    m_voiceSound.SetChannel(channel, positional ? creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    m_voiceSound.SetFireForget(!m_voiceSound.GetLooping());
    const bool started =
        positional ? m_voiceSound.Play(creature.GetPos().x, creature.GetPos().y, 0) : m_voiceSound.Play();
    if (started && setTalkTime) {
        m_nTalkCountdown = std::min<int32_t>(static_cast<int32_t>(m_voiceSound.GetPlayTime()) / MS_PER_TALK_TICK,
                                             STANDARD_VERBAL_CONSTANT_LENGTH);
    }
}

void CGameSpriteVoice::ShowText(const Line& line, bool append) const {
    const CString text(Trimmed(line.res.text.View(), " "));
    if (text.IsEmpty() || !(Options().m_displayVerbalText || !line.HasSound())) return;
    const CGameSprite& creature = m_creature;
    const uint32_t nameColor = CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]];
    const uint32_t textColor = creature.m_liveTypeAI.m_nEA == CAIObjectType::EA_PC ? PC_TEXT_COLOR : TEXT_COLOR;
    // The campaign shows a line only where it floats: over the one who says it, and in the combat log under his name.
    const int32_t floatTarget = IsCampaignMode() ? creature.GetId() : -1;
    WorldScreen().DisplayText(creature.GetName(), text, nameColor, textColor, -1, 0, 0, append, 0, floatTarget, false,
                              FLOATING_TEXT_TICKS);
}

void CGameSpriteVoice::PlaySound(uint8_t group, bool showText, bool setTalkTime, bool force) {
    uint32_t result = 0;
    if (!CanSpeak(group == SOUND_DYING, result)) return;
    Line line;
    if (!ChooseLine(group, force, line)) return;
    ApplyCustomSound(line.slot, line, false);
    line.res.text = CString(Trimmed(line.res.text.View(), " "));
    PlayLine(line, line.flat, setTalkTime);
    if (showText && (Options().m_nEffectTextLevel & TEXT_LEVEL_VOICES) != 0 && !InDialogInput())
        ShowText(line, !IsCampaignMode());
}

void CGameSpriteVoice::VerbalConstant(int slot, bool overhead) {
    if (slot < 0 || slot >= SOUND_SLOT_COUNT) return;
    uint32_t result = 0;
    if (!CanSpeak(IsDyingSlot(slot), result)) return;
    CGameSprite& creature = m_creature;
    Line line = FetchLine(slot, false);
    ApplyCustomSound(slot, line, true);

    if (line.HasSound()) {
        CSound sound(line.res.sound, 0, GetChannel());
        CGameArea* area = creature.GetArea();
        sound.SetChannel(GetChannel(), area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
        sound.SetFireForget(!sound.GetLooping());
        const bool flat = creature.m_liveTypeAI.m_nEA == CAIObjectType::EA_PC || !area;
        if (flat ? sound.Play() : sound.Play(creature.GetPos().x, creature.GetPos().y, 0)) {
            m_nTalkCountdown = std::min<int32_t>(static_cast<int32_t>(sound.GetPlayTime()) / MS_PER_TALK_TICK,
                                                 STANDARD_VERBAL_CONSTANT_LENGTH);
        }
    }

    if (line.res.text.IsEmpty() || !(Options().m_displayVerbalText || !line.HasSound())) return;
    if (!overhead || Options().m_bDuplicateFloatingText) ShowText(line, false);
    if (!overhead || !creature.GetArea()) return;
    CGameText::Words words;
    words.text = line.res.text;
    words.point = creature.GetPos();
    CRect fx;
    CPoint reference;
    if (creature.m_animation) creature.m_animation->CalculateFxRect(fx, reference, creature.m_nHeight);
    words.lift = reference.y - creature.m_nHeight;  // the top of its figure, wherever it stands or flies
    words.ticks = OVERHEAD_TICKS_PER_LINE;
    words.fadeTicks = OVERHEAD_FADE_TICKS;
    CGameText* shown = CGameText::Find(m_nOverheadTextId);
    if (shown && shown->GetArea() == creature.GetArea()) {
        shown->SetText(words);
    } else if (CGameText* text = CGameText::Create(*creature.GetArea(), words, &creature)) {
        m_nOverheadTextId = text->GetId();
    }
}

int CGameSpriteVoice::GetSound(uint8_t group) {
    if (group >= VOICE_GROUP_COUNT) return 0;
    const auto rotation = [&](uint8_t rotated, int16_t& index) {
        int first = 0;
        const int count = GetNumSounds(rotated, first);
        return first + (count > 0 ? index++ % count : 0);
    };
    switch (group) {
        case SOUND_INITIAL_MEETING: {
            const int slot = UniformPick(group);
            if (slot >= 0 && FetchLine(slot, false).HasSound()) return slot;
            return rotation(SOUND_SELECT_COMMON, m_nSelectCommonIndex);
        }
        case SOUND_SELECT: return rotation(SOUND_SELECT_COMMON, m_nSelectCommonIndex);
        case SOUND_SELECT_COMMON: return std::max(0, UniformPick(SOUND_SELECT_COMMON));
        case SOUND_SELECT_ACTION: {
            if (m_nSelectsSinceRare <= RARE_AFTER) {
                ++m_nSelectsSinceRare;
                return rotation(SOUND_SELECT_ACTION, m_nSelectActionIndex);
            }
            int first = 0;
            const int count = GetNumSounds(SOUND_SELECT_RARE, first);
            const int slot = first + m_nSelectRareIndex;
            if (++m_nSelectRareIndex >= count) m_nSelectRareIndex = 0;
            m_nSelectsSinceRare = m_nSelectActionIndex = 0;
            return slot;
        }
        default: return std::max(0, UniformPick(group));
    }
}

int CGameSpriteVoice::GetLength(int slot) const {
    if (slot < 0 || slot >= SOUND_SLOT_COUNT) return 0;
    Line line = FetchLine(slot, false);
    ApplyCustomSound(slot, line, true);
    const CSound sound(line.res.sound, 0);
    const int ticks = std::min<int>(static_cast<int>(sound.GetPlayTime()) / 30 + 15, STANDARD_VERBAL_CONSTANT_LENGTH);
    return static_cast<int>(ticks * (CMivrel::TIMER_UPDATES_PER_SECOND / 30.0));
}

// ---- The creature's side

void CGameSprite::OnFormationButton(CPoint point) {
    if (IsCampaignMode() && Game().IsPartyMember(GetId()) && m_nVisibleTimer > 0) {
        PlaySound(SOUND_SELECT, true, false, true);
        return;
    }
    CGameAIBase::OnFormationButton(point);
}
