// Protections that are used up: mirror images, stone skins, the seven eyes and the four wards with a pool of points.
//
// Each keeps what is left of it in its own m_param1, which is stored with the effect and so survives rebuilds and
// saves. The code that absorbs an attack (the damage opcode, the admission of new effects for the eyes) lowers the
// count and writes it back into every listed effect of the opcode; here the count is only published, at every rebuild,
// and shown. A protection whose count is spent ends at the next rebuild.
#include <algorithm>
#include <cstdio>

#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/sound_messages.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"

namespace {

using Stats = CDerivedStats;
using Visual = CMessageVisualEffect;

constexpr int32_t MOST_MIRROR_IMAGES = 8;
constexpr int32_t ICON_STONESKIN = 80;
constexpr char STONESKIN_GONE_SOUND[] = "EFF_E02";
constexpr uint8_t STONE_RANGES = 7;

bool IsDead(const CGameSprite* creature) { return (creature->m_baseStats.m_generalState & STATE_DEAD) != 0; }

void Send(CGameSprite* creature, Visual::Kind kind, int32_t value) {
    PostMessage(Visual(kind, static_cast<uint8_t>(value), creature->GetId(), creature->GetId()));
}

// The stone skins lend the figure the colour of stone while they last; a rebuild after they are gone gives it back.
void ColourAsStone(CGameSprite* creature) {
    CGameAnimationType* animation = creature->m_animation.Get();
    if (!animation || !animation->IsFalseColor()) return;
    creature->m_rebuild.m_bReloadColorRanges = true;
    for (uint8_t range = 0; range < STONE_RANGES; ++range) {
        creature->m_derivedStats.m_colorRanges.push_back({range, CVidPalette::STONE});
        animation->SetColorRange(range, CVidPalette::STONE);
    }
}

// ---- Mirror images

// Sends the images themselves, counted by the caster's level, as an effect of their own.
class CGameEffectMirrorImage final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        Item_effect_st record = GetItemEffect();
        record.opcode = OPCODE_MIRROR_IMAGE_RUN;
        const int32_t bonus = creature->GetActiveStats().GetAtOffset(Stats::OFFSET_CASTINGLEVELBONUSMAGE);
        record.param1 = std::clamp<int32_t>(bonus + m_casterLevel / 3 + 2, 0, MOST_MIRROR_IMAGES);
        std::unique_ptr<CGameEffect> images =
            DecodeEffect(record, creature->GetPos(), creature->GetId(), NO_POINT, NO_OBJECT);
        images->m_casterLevel = m_casterLevel;
        images->m_school = m_school;
        images->m_secondaryType = m_secondaryType;
        images->m_sourceRes = m_sourceRes;
        PostMessage(CMessageAddEffect(std::move(images), creature->GetId(), creature->GetId()));
        m_done = true;
        return true;
    }
};

class CGameEffectMirrorImageRun final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (IsDead(creature)) {
            m_done = true;
            return true;
        }
        // The drawn count is unsigned: a count below nothing is none.
        m_param1 = std::max(m_param1, 0);
        creature->m_derivedStats.m_generalState |= STATE_MIRRORIMAGE;
        if (creature->m_mirrorImageCount != m_param1 || creature->m_rebuiltSinceLoad)
            Send(creature, Visual::MIRROR_IMAGES, m_param1);
        if (m_param1 == 0) m_done = true;
        return true;
    }
};

// ---- Stone skins: the spell's, and the golem's own that serve once the spell's are gone

struct StoneSkinKind {
    Stats::StatId stat;
    bool rolled;      // dice at the first call, which ignore luck
    bool chosenIcon;  // m_special names the portrait icon, if it is set
};

constexpr StoneSkinKind SPELL_STONESKINS{Stats::OFFSET_STONESKINS, true, true};
constexpr StoneSkinKind GOLEM_STONESKINS{Stats::OFFSET_STONESKINSGOLEM, false, false};

class StoneSkinsEffect : public CGameEffect {
public:
    explicit StoneSkinsEffect(const StoneSkinKind& kind) : m_kind(kind) {}

    bool ApplyEffect(CGameSprite* creature) override {
        if (IsDead(creature)) {
            m_done = true;
            return true;
        }
        if (m_kind.rolled && m_firstCall) {
            m_firstCall = 0;
            for (int32_t die = 0; die < m_diceCount; ++die) {
                m_param1 += 1 + static_cast<int32_t>(static_cast<int64_t>(m_diceSize) * Rand() / (RANDOM_MAX + 1));
            }
        }
        creature->m_derivedStats.SetAtOffset(m_kind.stat, m_param1);
        if (m_param1 <= 0) {
            m_done = true;
            return true;
        }
        creature->AddPortraitIcon(m_kind.chosenIcon && m_special != 0 ? m_special : ICON_STONESKIN);
        ColourAsStone(creature);
        return true;
    }

    void OnRemove(CGameSprite* creature) override {
        PostMessage(CMessagePlaySoundRef(CResRef(STONESKIN_GONE_SOUND), true, creature->GetId(), creature->GetId()));
        creature->m_rebuild.m_bReloadColorRanges = true;
    }

private:
    const StoneSkinKind& m_kind;
};

class CGameEffectStoneSkins final : public StoneSkinsEffect {
public:
    CGameEffectStoneSkins() : StoneSkinsEffect(SPELL_STONESKINS) {}
};

class CGameEffectStoneSkinsGolem final : public StoneSkinsEffect {
public:
    CGameEffectStoneSkinsGolem() : StoneSkinsEffect(GOLEM_STONESKINS) {}
};

// ---- The seven eyes: each blocks one kind of attack once

class CGameEffectSevenEyes final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (!creature->m_derivedStats.SetSpellState(static_cast<uint32_t>(m_param1))) {
            // That eye is open already: this copy goes, and leaves the working one its ability and its count.
            m_duplicate = true;
            m_done = true;
            return true;
        }
        if (m_firstCall) {
            m_firstCall = 0;
            creature->RemoveSpecialAbility(m_resource);
            creature->AddSpecialAbility(m_resource, false);
        }
        return true;
    }

    void OnRemove(CGameSprite* creature) override {
        if (m_duplicate) return;
        creature->RemoveSpecialAbility(m_resource);
        creature->m_timedEffectList.ModifyAllOfType(OPCODE_SEVEN_EYES_RUN, -1, true);
        creature->m_equipedEffectList.ModifyAllOfType(OPCODE_SEVEN_EYES_RUN, -1, true);
        creature->m_rebuild.m_bEffectsChanged = true;
    }

private:
    bool m_duplicate = false;  // lives for one rebuild, so it need not be copied or stored
};

// The eyes' picture: two overlays whose last letter counts the eyes still open (A for one).
class CGameEffectSevenEyesRun final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        if (!creature->GetArea()) return true;
        if (m_param1 <= 0 || IsDead(creature)) {
            m_done = true;
            return true;
        }
        const CString stem(m_resource.View());
        const char letter = static_cast<char>('A' + m_param1 - 1);
        for (const char* format : {"%.6s1%c", "%.6s2%c"}) {
            char name[16];
            std::snprintf(name, sizeof name, format, stem.c_str(), letter);
            creature->AddVVC(CResRef(name));
        }
        return true;
    }
};

// ---- The four wards
//
// A ward takes one spell state, so that only one of a kind works; what it has left is drawn from a value of the
// creature's that a message sets on every machine.

struct Ward {
    enum class OnDeath : uint8_t { Spend, End, Ignore };
    enum class Bonus : uint8_t { None, Param2PerLevel, LevelIfParam2Is1 };

    Visual::Kind kind;
    uint32_t spellState;
    OnDeath onDeath;
    Bonus bonus;
    bool counted;          // claims its state only while points are left
    bool publishesAtOnce;  // writes the drawn value itself when it takes its state
    bool takesItsSpell;    // when spent or outdone, the other effects of its spell go with it
};

constexpr Ward CLOAK_OF_WARDING{
    Visual::CLOAK_OF_WARDING, 187, Ward::OnDeath::Spend, Ward::Bonus::Param2PerLevel, true, true, false};
constexpr Ward PAIN_MIRROR{Visual::PAIN_MIRROR, 180, Ward::OnDeath::Spend, Ward::Bonus::None, true, false, false};
constexpr Ward GUARDIAN_MANTLE{Visual::GUARDIAN_MANTLE, 182, Ward::OnDeath::End, Ward::Bonus::None, false, true, false};
constexpr Ward ARMOR{Visual::ARMOR, 186, Ward::OnDeath::Ignore, Ward::Bonus::LevelIfParam2Is1, true, true, true};

int32_t Drawn(const SpriteVisuals& visuals, Visual::Kind kind) {
    switch (kind) {
        case Visual::CLOAK_OF_WARDING: return visuals.m_cloakOfWarding;
        case Visual::PAIN_MIRROR: return visuals.m_painMirrorCount;
        case Visual::GUARDIAN_MANTLE: return visuals.m_guardianMantle;
        case Visual::ARMOR: return visuals.m_armorPoints;
        default: return 0;
    }
}

void SetDrawn(SpriteVisuals& visuals, Visual::Kind kind, int32_t value) {
    switch (kind) {
        case Visual::CLOAK_OF_WARDING: visuals.m_cloakOfWarding = static_cast<int16_t>(value); break;
        case Visual::GUARDIAN_MANTLE: visuals.m_guardianMantle = value != 0; break;
        case Visual::ARMOR: visuals.m_armorPoints = static_cast<int16_t>(value); break;
        default: break;
    }
}

class WardEffect : public CGameEffect {
public:
    explicit WardEffect(const Ward& ward) : m_ward(ward) {}

    bool ApplyEffect(CGameSprite* creature) override {
        if (m_firstCall) {
            m_firstCall = 0;
            AddPoints(*creature);
        }
        // The drawn values travel as a byte, which would turn points below nothing into a full ward: they are none.
        if (m_ward.counted) m_param1 = std::max(m_param1, 0);
        if (IsDead(creature) && m_ward.onDeath != Ward::OnDeath::Ignore) {
            m_done = true;
            if (m_ward.onDeath == Ward::OnDeath::End) return true;
            m_param1 = 0;
        } else if (!Claim(creature)) {
            return true;
        }
        if (m_ward.kind == Visual::GUARDIAN_MANTLE) {
            ShowMantle(creature);
            return true;
        }
        if (m_param1 == 0) {
            if (m_ward.takesItsSpell) EndItsSpell(creature);
            m_done = true;
        }
        if (Drawn(creature->m_visuals, m_ward.kind) != m_param1 || creature->m_rebuiltSinceLoad)
            Send(creature, m_ward.kind, m_param1);
        return true;
    }

private:
    void AddPoints(const CGameSprite& creature) {
        const int32_t luck = creature.m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        for (int32_t die = 0; die < m_diceCount; ++die) m_param1 += CUtil::UtilRandInt(m_diceSize, luck) + 1;
        if (m_ward.bonus == Ward::Bonus::Param2PerLevel && m_param2 != 0) m_param1 += m_param2 * m_casterLevel;
        if (m_ward.bonus == Ward::Bonus::LevelIfParam2Is1 && m_param2 == 1) m_param1 += m_casterLevel;
    }

    // False when the ward has ended without a word: another of its kind works already.
    bool Claim(CGameSprite* creature) {
        if (m_ward.counted && m_param1 == 0) return true;
        if (!creature->m_derivedStats.SetSpellState(m_ward.spellState)) {
            if (m_ward.takesItsSpell) EndItsSpell(creature);
            m_done = true;
            return false;
        }
        // The mantle has no count: its drawn flag is simply raised.
        if (m_ward.publishesAtOnce) SetDrawn(creature->m_visuals, m_ward.kind, m_ward.counted ? m_param1 : 1);
        if (m_resource.IsValid()) creature->AddVVC(m_resource);
        return true;
    }

    // While up it has just raised the drawn flag itself, so it speaks only after a load.
    void ShowMantle(CGameSprite* creature) {
        if (creature->m_visuals.m_guardianMantle == m_done || creature->m_rebuiltSinceLoad)
            Send(creature, Visual::GUARDIAN_MANTLE, m_done ? 0 : 1);
    }

    // The removal ends the running pass, so the rebuild runs again for the effects that came after. A ward that no
    // spell or item gave has no other effects of its own: the engine's own effects, which name no source, stay.
    void EndItsSpell(CGameSprite* creature) {
        if (!m_sourceRes.IsValid()) return;
        creature->m_equipedEffectList.RemoveAllEffectsFromSourceRes(creature, m_sourceRes);
        creature->m_timedEffectList.RemoveAllEffectsFromSourceRes(creature, m_sourceRes);
        creature->m_rebuild.m_bEffectsChanged = true;
        m_forceRepass = true;
    }

    const Ward& m_ward;
};

class CGameEffectCloakOfWarding final : public WardEffect {
public:
    CGameEffectCloakOfWarding() : WardEffect(CLOAK_OF_WARDING) {}
};

class CGameEffectPainMirror final : public WardEffect {
public:
    CGameEffectPainMirror() : WardEffect(PAIN_MIRROR) {}
};

class CGameEffectGuardianMantle final : public WardEffect {
public:
    CGameEffectGuardianMantle() : WardEffect(GUARDIAN_MANTLE) {}
};

class CGameEffectArmor final : public WardEffect {
public:
    CGameEffectArmor() : WardEffect(ARMOR) {}
};

}  // namespace

std::unique_ptr<CGameEffect> MakeCountedProtectionEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_MIRROR_IMAGE: return std::make_unique<CGameEffectMirrorImage>();
        case OPCODE_MIRROR_IMAGE_RUN: return std::make_unique<CGameEffectMirrorImageRun>();
        case OPCODE_STONE_SKINS: return std::make_unique<CGameEffectStoneSkins>();
        case OPCODE_STONE_SKINS_GOLEM: return std::make_unique<CGameEffectStoneSkinsGolem>();
        case OPCODE_SEVEN_EYES: return std::make_unique<CGameEffectSevenEyes>();
        case OPCODE_SEVEN_EYES_RUN: return std::make_unique<CGameEffectSevenEyesRun>();
        case OPCODE_CLOAK_OF_WARDING: return std::make_unique<CGameEffectCloakOfWarding>();
        case OPCODE_PAIN_MIRROR: return std::make_unique<CGameEffectPainMirror>();
        case OPCODE_GUARDIAN_MANTLE: return std::make_unique<CGameEffectGuardianMantle>();
        case OPCODE_ARMOR: return std::make_unique<CGameEffectArmor>();
        default: return nullptr;
    }
}
