// The opcodes that show or sound something and change no statistic: sparkles, a sequence, texts, the casting glow,
// the spell-hit animations, body effects, a sound, a named visual effect, a portrait icon taken away, and the statics
// nearby. What the other players must see as well goes to them as a message; the creature's own machine shows it at
// once.
#include <algorithm>
#include <cctype>

#include "foundation/random.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/placing.h"
#include "world/objects/static_animation.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/cone.h"
#include "world/projectiles/projectile.h"
#include "world/rules/game_options.h"
#include "world/visuals/sparkle.h"
#include "world/visuals/sparkle_bam.h"
#include "world/visuals/string_list.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr uint8_t LIST_FRONT = CGameObject::LIST_FRONT;
constexpr uint8_t LIST_BACK = CGameObject::LIST_BACK;
constexpr uint8_t LIST_FLIGHT = CGameObject::LIST_FLIGHT;

// A pick among `count` values, from a 15-bit draw.
int32_t Pick(int32_t count) { return static_cast<int32_t>((static_cast<int64_t>(Rand() & 0x7FFF) * count) >> 15); }

uint32_t NameColorOf(const CGameSprite& creature) {
    return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
}

bool IsDeadNow(const CGameSprite& creature) { return creature.m_tempStats.HasState(STATE_DEAD); }

// Ticks left of the effect, as a 16-bit value.
uint16_t TicksLeft(const CGameEffect& effect) {
    return static_cast<uint16_t>(static_cast<uint16_t>(effect.m_duration) -
                                 static_cast<uint16_t>(Game().m_worldTime.m_gameTime));
}

// Made and fired on this machine, after the message that makes the same on the others; `messageType` -1 sends none.
void FireHere(CProjectile* projectile, CGameSprite& creature, int32_t targetId, CPoint point, int32_t messageType) {
    if (projectile == nullptr) return;
    const int32_t height = projectile->DetermineHeight(&creature);
    if (messageType >= 0) {
        PostMessage(CMessageFireProjectile(static_cast<uint16_t>(messageType), targetId, point, height,
                                           creature.GetId(), creature.GetId()));
    }
    projectile->Fire(creature.GetArea(), creature.GetId(), targetId, point, height, 0);
}

void StartVisualEffect(const CResRef& name, CGameSprite& creature, CPoint start, CPoint target, bool follow,
                       int32_t speed, CPoint announced) {
    CGameArea* area = creature.GetArea();
    CVisualEffect::Load(name.GetResRefStr(), area, start, creature.GetId(), target, 32, follow, speed);
    PostMessage(CMessageStartVEF(name, area->m_resRef, announced, target, 32, creature.GetId(), creature.GetId()));
}

// ---- Sparkles (41)

class CGameEffectSparkle final : public CGameEffect {
    enum Kind : int32_t { BURST = 1, RISE = 2, FALL = 3 };

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        // A creature without a figure has no room for them, but gets them all the same.
        CRect rFx;
        CPoint reference;
        if (creature->m_animation) creature->m_animation->CalculateFxRect(rFx, reference, creature->m_nHeight);
        const int16_t height = static_cast<int16_t>(rFx.Height());
        const int16_t width = static_cast<int16_t>(rFx.Width());
        const CPoint at = creature->GetPos() - CPoint{0, height / 2};
        const auto color = static_cast<int16_t>(m_param1 & 0xFFFF);
        const uint16_t ticks = TicksLeft(*this);
        const bool withImage = m_resource.IsValid();

        const auto cluster = [&](auto object, CPoint point, uint8_t list) {
            PlaceObject(std::move(object), *area, point, 0, list);
        };
        switch (m_param2) {
            case RISE:
                if (withImage) {
                    cluster(std::make_unique<CSparkleClusterBam>(m_resource, 1, 25, 1000, m_param1, true), at,
                            LIST_FRONT);
                } else {
                    const auto half = static_cast<int16_t>(height / 2);
                    cluster(std::make_unique<CSparkleCluster>(color, 1, ticks, 30, 1000, width, half), at, LIST_BACK);
                    cluster(std::make_unique<CSparkleCluster>(color, 1, ticks, 30, 1000, width, half), at, LIST_FLIGHT);
                }
                break;
            case FALL:
                if (withImage) {
                    cluster(std::make_unique<CSparkleClusterBam>(m_resource, 2, 25, 1000, m_param1, true), at,
                            LIST_FRONT);
                } else {
                    cluster(std::make_unique<CSparkleCluster>(color, 2, ticks, 15, 1000, 10, 10), at, LIST_FRONT);
                }
                break;
            case BURST:
                if (withImage) {
                    Bursts(*area, *creature);
                } else {
                    auto burst = std::make_unique<CSparkleCluster>(color, 4, 25, 15, 1000, 10, 10);
                    burst->SetExplosionPoint(m_sourcePoint);
                    cluster(std::move(burst), at, LIST_FRONT);
                }
                break;
            default: break;
        }
        return true;
    }

    // None to three, by chance, each a little off the source point.
    void Bursts(CGameArea& area, CGameSprite& creature) const {
        const int draw = Rand();
        if ((draw & 0x6000) == 0) return;
        for (int i = (draw >> 13) & 3; i >= 1; --i) {
            auto burst = std::make_unique<CSparkleClusterBam>(m_resource, 4, 25, 1000 + Pick(10000), m_param1, true);
            const int dx = Pick(4) * (i == 2 ? -1 : 1);
            const int dy = Pick(3) * (i == 1 ? -1 : 1);
            burst->SetExplosionPoint(m_sourcePoint + CPoint{dx, dy});
            burst->SetStartGravity(CSparkleCluster::START_GRAVITY + Pick(50));
            PlaceObject(std::move(burst), area, creature.GetPos(), 0, i == 1 ? LIST_BACK : LIST_FLIGHT);
        }
    }
};

// ---- A sequence (138) and a text (139)

class CGameEffectSetSequence final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        if (IsDeadNow(*creature)) return true;
        creature->SetSequence(static_cast<int16_t>(m_param2 & 0xFF));
        m_done = true;
        return true;
    }
};

class CGameEffectDisplayString final : public CGameEffect {
    static constexpr uint32_t TEXT_COLOR = 0xBED7D7;
    static constexpr uint32_t TEXT_LEVEL_EFFECTS = 0x8;

    bool ApplyEffect(CGameSprite* creature) override {
        if (IsDeadNow(*creature)) return true;
        const bool shown = (Options().m_nEffectTextLevel & TEXT_LEVEL_EFFECTS) != 0;
        if (m_param1 != -1 && shown && !creature->m_bIsCopy) {
            CMessageDisplayTextRef message(creature->GetNameRef(), static_cast<uint32_t>(m_param1),
                                           {.nameColor = NameColorOf(*creature), .textColor = TEXT_COLOR},
                                           creature->GetId(), creature->GetId());
            message.m_playSound = true;
            PostMessage(std::move(message));
        }
        m_done = true;
        return true;
    }
};

// ---- The casting glow (140)

class CGameEffectCastingGlow final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        constexpr int32_t FIRST_GLOW_KIND = 9, LAST_GLOW_KIND = 16, GLOW_PROJECTILES = 102;
        const int32_t id = m_param2 >= FIRST_GLOW_KIND && m_param2 <= LAST_GLOW_KIND ? m_param2 + GLOW_PROJECTILES
                                                                                     : (m_param1 & 0xFFFF) + 1;
        CProjectile* glow = CProjectile::DecodeProjectile(static_cast<uint16_t>(id), creature, 1, nullptr);
        // It glows for as long as the cast that wrote its end into the effect.
        glow->m_timeLeft = static_cast<int16_t>(TicksLeft(*this));
        const CDerivedStats& stats = creature->m_derivedStats;
        if (stats.HasState(STATE_HASTED)) {
            glow->m_nAISpeed = CGameObject::AI_SPEED_HASTED;
        } else if (stats.HasState(STATE_SLOWED)) {
            glow->m_nAISpeed = CGameObject::AI_SPEED_SLOWED;
        }
        FireHere(glow, *creature, creature->GetId(), creature->GetPos(), id - 1);
        m_done = true;
        return true;
    }
};

// ---- The spell hits (141, 327)

struct HitTarget {
    int32_t id = NO_OBJECT;
    CPoint point;
};

HitTarget TargetOf(const CGameEffect& effect, CGameSprite& creature) {
    if (effect.m_param1 != 0) return {NO_OBJECT, effect.m_targetPoint};
    return {creature.GetId(), creature.GetPos()};
}

class CGameEffectVisualSpellHit final : public CGameEffect {
    // The factory's numbers of the animations that the hits show.
    static constexpr int32_t FIRST_ELEMENT_HIT = 119;  // air, earth and water, then each again with a strength
    static constexpr int32_t FIRE_MUSHROOM = 143;
    static constexpr int32_t FLAME_STRIKE = 146;
    static constexpr int32_t HOLY_STRIKE = 147;
    static constexpr int32_t STRONG_AIR_HIT = 148;
    static constexpr int32_t DEATH_HIT = 208;
    static constexpr CPoint RAISED = {0, -2};

    bool ApplyEffect(CGameSprite* creature) override {
        if (!creature->GetArea()) return true;
        const HitTarget target = TargetOf(*this, *creature);
        const int32_t hit = m_param2;
        const int32_t element = hit & 3;
        const int32_t strength = hit / 4;
        const auto fire = [&](int32_t id, CPoint point, bool announced) {
            CProjectile* projectile = CProjectile::DecodeProjectile(static_cast<uint16_t>(id), creature, 1, nullptr);
            FireHere(projectile, *creature, target.id, point, announced ? id - 1 : -1);
        };

        if (hit >= 0 && hit <= 30 && element != 3) {
            fire(FIRST_ELEMENT_HIT + 3 * strength + element, target.point, true);
        } else if (hit == 32 && InSession()) {
            StartVisualEffect("FIRENC01", *creature, target.point, target.point, false, -1, target.point);
        } else if (hit >= 32 && hit <= 34) {
            // The cloud stands where it is put, a little above the point, and tells nobody.
            CProjectile* made =
                CProjectile::DecodeProjectile(static_cast<uint16_t>(FIRE_MUSHROOM + hit - 32), creature, 1, nullptr);
            if (auto* cloud = dynamic_cast<CProjectileMushroom*>(made)) {
                cloud->Fire(creature->GetArea(), target.point + RAISED);
            } else {
                FireHere(made, *creature, target.id, target.point + RAISED, -1);
            }
        } else if (hit == 35) {
            fire(FLAME_STRIKE, target.point, false);
        } else if (hit == 36) {
            fire(HOLY_STRIKE, target.point, false);
        } else if (hit == 37) {
            fire(STRONG_AIR_HIT, target.point, true);
        } else if (hit == 38) {
            StartVisualEffect("SPDIMNDR", *creature, target.point, target.point, false, -1, target.point);
        } else if (hit == 39) {
            // Not among the factory's hits; the other players know it by its number all the same.
            static constexpr BuiltInProjectile DEATH = {
                DEATH_HIT, DEATH_HIT, BuiltInProjectiles::SpellHit, {"SPFDEATH", "EFF_P17", ""}, {8, 0}, "", ""};
            CProjectile* projectile =
                BuiltInProjectiles::SpellHit({.id = DEATH_HIT, .caster = creature, .row = &DEATH});
            FireHere(projectile, *creature, target.id, target.point, DEATH_HIT - 1);
        }
        // A number outside the table shows nothing.
        m_done = true;
        return true;
    }
};

class CGameEffectVisualSpellHitDVL final : public CGameEffect {
    static constexpr int32_t FIRST_HIT = 0x1001;

    bool ApplyEffect(CGameSprite* creature) override {
        if (!creature->GetArea()) return true;
        HitTarget target = TargetOf(*this, *creature);
        target.point.y += 1;
        const int32_t id = FIRST_HIT + (m_param2 & 0xFFF);
        CProjectile* hit = CProjectile::DecodeProjectile(static_cast<uint16_t>(id), creature, 1, nullptr);
        FireHere(hit, *creature, target.id, target.point, id - 1);
        m_done = true;
        return true;
    }
};

// ---- On the body (170), a sound (174), a named visual effect (215)

class CGameEffectDamageVisualEffect final : public CGameEffect {
    struct BodyEffect {
        uint8_t kind, value;
    };
    static constexpr BodyEffect BODY_EFFECTS[] = {
        {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {4, 0},
    };

    bool ApplyEffect(CGameSprite* creature) override {
        if (m_param2 >= 1 && m_param2 <= static_cast<int32_t>(std::size(BODY_EFFECTS))) {
            const BodyEffect& body = BODY_EFFECTS[m_param2 - 1];
            creature->StartSpriteEffect(body.kind, body.value, 128);
        }
        m_done = true;
        return true;
    }
};

class CGameEffectPlaySound final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        PlaySound(m_resource, creature);
        m_done = true;
        return true;
    }
};

class CGameEffectVisualEffect final : public CGameEffect {
    enum Placement : int32_t { AT_CREATURE, ON_BODY, AT_POINT, FROM_CREATURE_TO_POINT };

    bool ApplyEffect(CGameSprite* creature) override {
        if (!creature->GetArea()) return true;
        // The body's last tick of its death visuals.
        if (creature->m_aiStep.deathCountdown == 1 && creature->GetActiveStats().HasState(STATE_DEAD)) {
            m_done = true;
            return true;
        }
        const CPoint position = creature->GetPos();
        switch (m_param2) {
            case AT_CREATURE:
                StartVisualEffect(m_resource, *creature, position, position, false, -1, position);
                m_done = true;
                break;
            case ON_BODY:
                // As long as the effect lasts.
                if (StoredAsDead(*creature)) break;
                creature->AddVVC(m_resource);
                break;
            case AT_POINT:
                StartVisualEffect(m_resource, *creature, position, m_targetPoint, false, -1, m_targetPoint);
                m_done = true;
                break;
            case FROM_CREATURE_TO_POINT:
                StartVisualEffect(m_resource, *creature, position, m_targetPoint, false, 0, position);
                m_done = true;
                break;
            default: break;
        }
        return true;
    }

    static bool StoredAsDead(const CGameSprite& creature) {
        return (creature.m_baseStats.m_generalState & STATE_DEAD) != 0;
    }
};

// ---- A portrait icon taken away (240)

class CGameEffectRemovePortraitIcon final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, m_param2);
        creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, m_param2);
        m_done = true;
        return true;
    }
};

// ---- Floating text (330)

class CGameEffectFloatText final : public CGameEffect {
    enum Mode : int32_t { REPEATING = 1, REPETITION = 2, FROM_LIST = 3 };
    static constexpr uint32_t REPEATING_STATE = 255;
    static constexpr int32_t DEFAULT_SPREAD = 12;
    static constexpr int32_t DEFAULT_TEXT = 24916;
    static constexpr uint32_t TEXT_COLOR = 0xD7C8A0;

    bool ApplyEffect(CGameSprite* creature) override {
        if (m_param3 == 0) m_param3 = m_param1;
        int32_t text = -1;
        switch (m_param2) {
            case REPEATING:
                if (m_firstCall) {
                    if (m_special == 0) m_special = DEFAULT_SPREAD;
                    if (m_param3 == 0) m_param3 = DEFAULT_TEXT;
                    // A repetition checks the state that its starter sets, so it must be walked after the starter.
                    // Resolved by AddEffect before it is filed, the starter would have its copy filed ahead of it,
                    // and that copy would find the state not yet set and end, so the text would never repeat; the
                    // next rebuild starts it instead.
                    if (IsFiledOn(*creature)) {
                        Repeat(*creature);
                        m_firstCall = 0;
                    }
                }
                creature->m_derivedStats.SetSpellState(REPEATING_STATE);
                return true;
            case REPETITION:
                // The starter has ended.
                if (!creature->m_derivedStats.GetSpellState(REPEATING_STATE)) {
                    m_done = true;
                    return true;
                }
                Repeat(*creature);
                text = Spread();
                break;
            case FROM_LIST: {
                CStrRefContainer texts;
                texts.Load(m_resource);
                text = texts.Find();
                break;
            }
            default: text = Spread(); break;
        }
        Show(*creature, text);
        m_done = true;
        return true;
    }

    bool IsFiledOn(const CGameSprite& creature) const {
        const auto holds = [this](const CGameEffectList& list) {
            return std::any_of(list.begin(), list.end(), [this](const auto& effect) { return effect.get() == this; });
        };
        return holds(creature.m_timedEffectList) || holds(creature.m_equipedEffectList);
    }

    int32_t Spread() const {
        return m_param3 + static_cast<int32_t>(static_cast<int64_t>(m_special) * (Rand() & 0x7FFF) / 32768);
    }

    // The next line, 20 to 59 seconds on.
    void Repeat(CGameSprite& creature) const {
        std::unique_ptr<CGameEffect> next = Copy();
        next->m_param2 = REPETITION;
        next->m_timing = EFFECTTYPE_DELAYEQUIPED;
        next->m_duration = 20 + static_cast<int32_t>((Rand() & 0x7FFF) * 5 / 4096);
        creature.AddEffect(std::move(next), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    void Show(CGameSprite& creature, int32_t text) {
        if (!creature.GetArea()) return;
        if (m_param4 == 0) m_param4 = 1;
        CMessageDisplayTextRef message(creature.GetNameRef(), static_cast<uint32_t>(text),
                                       {.nameColor = NameColorOf(creature), .textColor = TEXT_COLOR}, creature.GetId(),
                                       creature.GetId());
        message.m_playSound = true;
        message.m_floatMode = static_cast<CMessageDisplayTextRef::FloatMode>(m_param4);
        PostMessage(std::move(message));
    }
};

// ---- The statics nearby (339)

class CGameEffectChangeStatic final : public CGameEffect {
    enum Operation : uint32_t { SET, AND, OR, XOR, AND_NOT };

    bool ApplyEffect(CGameSprite* creature) override {
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        const ObjectQuery query{.type = CAIObjectType::NOT_SPRITE,
                                .range = m_special & 0xFFFF,
                                .terrain = creature->GetTerrainTable(),
                                .includeNonCreatures = true};
        for (const int32_t id : area->GetAllInRange(m_targetPoint, query)) {
            auto* fixture = FindObject<CGameStatic>(id);
            if (fixture && NameMatches(fixture->GetAIType().m_sName.View())) Change(*creature, *fixture);
        }
        m_done = true;
        return true;
    }

    // The beginning of the script name, without regard to case.
    bool NameMatches(std::string_view name) const {
        const std::string_view prefix = m_resource.View();
        if (name.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        });
    }

    void Change(CGameSprite& creature, CGameStatic& fixture) const {
        constexpr int32_t HEIGHT = 30;
        CProjectile* projectile =
            CProjectile::DecodeProjectile(static_cast<uint16_t>(m_param2 & 0xFFFF), &creature, 1, nullptr);
        PostMessage(CMessageFireProjectile(projectile->GetProjectileType(), fixture.GetId(), fixture.GetPos(), HEIGHT,
                                           creature.GetId(), fixture.GetId()));
        projectile->Fire(creature.GetArea(), creature.GetId(), fixture.GetId(), fixture.GetPos(), HEIGHT, 0);

        const auto flags = static_cast<uint16_t>(fixture.GetHeaderFlags());
        const auto value = static_cast<uint16_t>(static_cast<uint32_t>(m_param1) >> 16);
        uint16_t changed = flags;
        switch (static_cast<uint32_t>(m_param1) & 0xFFFF) {
            case SET: changed = value; break;
            case AND: changed = flags & value; break;
            case OR: changed = flags | value; break;
            case XOR: changed = flags ^ value; break;
            case AND_NOT: changed = flags & ~value; break;
            default: break;
        }
        if (changed != flags) {
            PostMessage(CMessageStaticSequence(static_cast<int16_t>(changed), creature.GetId(), fixture.GetId()));
        }
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeSpellHitEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_SPARKLE: return std::make_unique<CGameEffectSparkle>();
        case OPCODE_SET_SEQUENCE: return std::make_unique<CGameEffectSetSequence>();
        case OPCODE_DISPLAY_STRING: return std::make_unique<CGameEffectDisplayString>();
        case OPCODE_CASTING_GLOW: return std::make_unique<CGameEffectCastingGlow>();
        case OPCODE_VISUAL_SPELL_HIT: return std::make_unique<CGameEffectVisualSpellHit>();
        case OPCODE_DAMAGE_VISUAL_EFFECT: return std::make_unique<CGameEffectDamageVisualEffect>();
        case OPCODE_PLAY_SOUND: return std::make_unique<CGameEffectPlaySound>();
        case OPCODE_VISUAL_EFFECT: return std::make_unique<CGameEffectVisualEffect>();
        case OPCODE_REMOVE_PORTRAIT_ICON: return std::make_unique<CGameEffectRemovePortraitIcon>();
        case OPCODE_VISUAL_SPELL_HIT_DVL: return std::make_unique<CGameEffectVisualSpellHitDVL>();
        case OPCODE_FLOAT_TEXT: return std::make_unique<CGameEffectFloatText>();
        case OPCODE_CHANGE_STATIC: return std::make_unique<CGameEffectChangeStatic>();
        default: return nullptr;
    }
}
