// The switch opcodes: each turns one property of a creature on, or sets one value, for as long as it lasts. Most write
// one statistic of the rebuilt block at every rebuild, and the reload takes the value away once the effect is gone;
// each of those is a row of the table below. The rest set a state bit, a button, a spell name or a member of the
// creature, or end at once.
#pragma once

#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"

// ---- One statistic

enum class SwitchValue : uint8_t { One, Param1, Param2 };

bool SetSwitchedStatistic(CGameEffect& effect, CGameSprite* creature, CStatIds::StatId stat, SwitchValue value);

template <CStatIds::StatId stat, SwitchValue value>
class CGameEffectStatisticSwitch final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return SetSwitchedStatistic(*this, creature, stat, value); }
};

template <CStatIds::StatId stat>
using SwitchToOne = CGameEffectStatisticSwitch<stat, SwitchValue::One>;
template <CStatIds::StatId stat>
using SwitchToParam1 = CGameEffectStatisticSwitch<stat, SwitchValue::Param1>;
template <CStatIds::StatId stat>
using SwitchToParam2 = CGameEffectStatisticSwitch<stat, SwitchValue::Param2>;

using CGameEffectDither = SwitchToOne<CStatIds::OFFSET_IDENTIFYMODE>;
using CGameEffectPauseCaster = SwitchToOne<CStatIds::OFFSET_CASTERHOLD>;
using CGameEffectSetDoNotJump = SwitchToParam2<CStatIds::OFFSET_DONOTJUMP>;
using CGameEffectAuraCleansing = SwitchToParam2<CStatIds::OFFSET_AURACLEANSING>;
using CGameEffectSeeInvisible = SwitchToParam2<CStatIds::OFFSET_SEEINVISIBLE>;
using CGameEffectIgnoreDialogPause = SwitchToParam2<CStatIds::OFFSET_IGNOREDIALOGPAUSE>;
using CGameEffectMinHitPoints = SwitchToParam1<CStatIds::OFFSET_MINHITPOINTS>;
using CGameEffectCheckForBerserk = SwitchToParam2<CStatIds::OFFSET_CHECKFORBERSERK>;
using CGameEffectExplore = SwitchToOne<CStatIds::OFFSET_EXPLORE>;
using CGameEffectDisableCircle = SwitchToOne<CStatIds::OFFSET_DISABLECIRCLE>;
using CGameEffectPreventSpellProtectionEffects = SwitchToParam2<CStatIds::OFFSET_PREVENTSPELLPROTECTIONEFFECTS>;
using CGameEffectPreventAISlowDown = SwitchToParam2<CStatIds::OFFSET_PREVENTAISLOWDOWN>;
using CGameEffectExistanceDelayOverride = SwitchToParam1<CStatIds::OFFSET_EXISTANCEDELAYOVERRIDE>;
using CGameEffectNoPermanentDeath = SwitchToParam2<CStatIds::OFFSET_NOPERMANENTDEATH>;
using CGameEffectImmunityToTurnUndead = SwitchToParam2<CStatIds::OFFSET_IMMUNETOTURNUNDEAD>;
using CGameEffectNPCBump = SwitchToParam2<CStatIds::OFFSET_NPCBUMP>;
using CGameEffectUseAnyItem = SwitchToParam2<CStatIds::OFFSET_USEANYITEM>;
using CGameEffectAssassination = SwitchToParam2<CStatIds::OFFSET_ASSASSINATE>;
using CGameEffectImmuneToTracking = SwitchToParam2<CStatIds::OFFSET_IMMUNETORACKING>;
using CGameEffectImmunityToTimeStop = SwitchToParam2<CStatIds::OFFSET_IMMUNETOTIMESTOP>;
using CGameEffectImmunityToSequester = SwitchToParam2<CStatIds::OFFSET_IMMUNETOSEQUESTER>;
using CGameEffectDoNotDraw = SwitchToParam2<CStatIds::OFFSET_DONOTDRAW>;
using CGameEffectIgnoreDrainDeath = SwitchToParam2<CStatIds::OFFSET_IGNOREDRAINDEATH>;

// Keeps itself listed even where something marked it done while it ran.
class CGameEffectForceSurge final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Sets the statistic that m_param2 picks among 45 in a row: the ten scripting states and what follows them.
class CGameEffectScriptingState final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSummonDisable final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectClassStringOverride final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectImmunityToBackstab final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectChaosShield final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// ---- A bit of the general state: in the stored word too, and then no longer listed, when PERMANENT

bool SetSwitchedState(CGameEffect& effect, CGameSprite* creature, uint32_t bit);

template <uint32_t bit>
class CGameEffectStateSwitch final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return SetSwitchedState(*this, creature, bit); }
};

using CGameEffectInfravision = CGameEffectStateSwitch<STATE_INFRAVISION>;
using CGameEffectNonDetection = CGameEffectStateSwitch<STATE_NONDETECTION>;

// ---- Spell states, buttons and spell names

class CGameEffectSetSpellState final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectDisableButton final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectEnableButton final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The spell that the bard song casts.
class CGameEffectBardSong final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The spell that the creature's backstabs cast.
class CGameEffectBackStabSpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// ---- The creature itself

// Renames the creature for good, whatever its timing.
class CGameEffectName final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectMakeUnselectable final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

// Shows its icon on the portrait while it lasts. Every rebuild clears the icons and the effects put theirs back, and
// cures take these effects away by their icon, so it must stay listed: ended at once, it would never show.
class CGameEffectPortraitIcon final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The creature's fighting looks for it; it goes with the creature's death.
class CGameEffectFistOfIron final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// ---- Opcodes that end at their first application and change nothing on a creature

class CGameEffectEndsAtOnce final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override {
        m_done = true;
        return true;
    }
};

using CGameEffectKnock = CGameEffectEndsAtOnce;
using CGameEffectIdentify = CGameEffectEndsAtOnce;
using CGameEffectDetectTraps = CGameEffectEndsAtOnce;
