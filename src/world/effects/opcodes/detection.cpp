// What a creature gives away: its alignment, by a pulse, a sound and a line; the tracks around it, by arrows for a
// while and a word of what lives in the area; and an item that it lets fall. Each acts once and ends.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/string.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/spawn_point.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using Ids = CAIObjectType;

constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr uint32_t TEXT_EFFECTS = 0x8;  // of the effect text level

LineStyle FeedbackStyle(const CGameSprite& creature) {
    return {.nameColor = CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
            .textColor = FEEDBACK_COLOR};
}

// ---- Alignment

struct AlignmentKind {
    uint8_t lawful;
    uint8_t neutral;
    uint8_t chaotic;
    uint32_t pulseColor;
    const char* sound;
    uint32_t text;
};

constexpr AlignmentKind ALIGNMENT_KINDS[] = {
    {Ids::LAWFUL_EVIL, Ids::NEUTRAL_EVIL, Ids::CHAOTIC_EVIL, 0x0000FF00, "EFF_M35A", 0xF00021},
    {Ids::LAWFUL_NEUTRAL, Ids::NEUTRAL, Ids::CHAOTIC_NEUTRAL, 0xFF800000, "EFF_M37", 0xF00024},
    {Ids::LAWFUL_GOOD, Ids::NEUTRAL_GOOD, Ids::CHAOTIC_GOOD, 0x00FF0000, "ACT_08", 0xF00022},
};

constexpr int32_t PULSE_STEPS = 30 << 16;

class CGameEffectDetectAlignment final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (m_param2 < 0 || m_param2 >= static_cast<int32_t>(std::size(ALIGNMENT_KINDS))) return true;
        const AlignmentKind& kind = ALIGNMENT_KINDS[m_param2];
        // The lawful alignment is asked of the creature, which the campaign may derive; the others are as stored.
        const CAIObjectType& selector = creature->GetAIType();
        const uint8_t stored = selector.m_nAlignment;
        if (creature->GetAlignment(selector) != kind.lawful && stored != kind.neutral && stored != kind.chaotic)
            return true;

        const Item_effect_st pulse{.opcode = OPCODE_SINGLE_COLOR_PULSE_ALL,
                                   .param1 = static_cast<int32_t>(kind.pulseColor),
                                   .param2 = PULSE_STEPS};
        creature->AddEffect(DecodeEffect(pulse), CGameAIBase::EFFECT_LIST_TIMED, false, true);
        PostMessage(CMessagePlaySoundRef(CResRef(kind.sound), true, creature->GetId(), creature->GetId()));
        if (Options().m_nEffectTextLevel & TEXT_EFFECTS) {
            CMessageDisplayTextRef line(creature->GetNameRef(), kind.text, FeedbackStyle(*creature), creature->GetId(),
                                        creature->GetId());
            line.m_playSound = true;
            PostMessage(std::move(line));
        }
        return true;
    }
};

// ---- Tracking

constexpr uint32_t STRREF_TRACKS_OF = 0xF000BC;
constexpr int32_t NO_REPORT = -1;

class CGameEffectTracking final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        CGameArea* area = creature->GetArea();
        if (!area) return true;
        const int32_t range = m_param1 & 0xFFFF;
        const auto remaining = static_cast<int32_t>(static_cast<uint32_t>(m_duration) - GameTime());
        const ObjectQuery query{.type = CAIObjectType::ANYONE,
                                .range = range,
                                .terrain = creature->GetVisibleTerrainTable(),
                                .checkSight = false};

        const std::vector<int32_t> near =
            creature->GetVertListPos() ? area->GetAllInRange(creature->GetVertListPos(), creature->GetPos(), query)
                                       : area->GetAllInRange(creature->GetPos(), query);
        for (const int32_t id : near) {
            auto* other = FindObject<CGameSprite>(id);
            if (other && other->m_derivedStats.GetAtOffset(Stats::OFFSET_IMMUNETORACKING) == 0)
                other->m_highlight.m_nTrackingTimer = remaining;
        }
        for (const int32_t id : area->GetAllInRangeBack(creature->GetPos(), query))
            if (auto* spawn = FindObject<CGameSpawning>(id)) spawn->m_nDisplayCountdown = remaining;

        Report(*creature, *area);
        return true;
    }

private:
    // What the area's row says lives there: a line of its own, or a kind of creature put into a sentence.
    static void Report(const CGameSprite& creature, const CGameArea& area) {
        const CString cell = Rules().Table(CRuleTables::TRACKING).GetAt(CRuleTables::STRREF_STR, area.m_resRef.View());
        std::string_view text = cell.View();
        const bool whole = text.starts_with(CRuleTables::TRACKING_OVERRIDE);
        if (whole) text.remove_prefix(std::string_view(CRuleTables::TRACKING_OVERRIDE).size());
        int32_t strref = NO_REPORT;
        if (!TryParseInt(text, strref) || strref == NO_REPORT) return;

        const LineStyle style = FeedbackStyle(creature);
        if (whole) {
            PostMessage(CMessageDisplayTextRef(creature.GetNameRef(), static_cast<uint32_t>(strref), style,
                                               creature.GetId(), creature.GetId()));
            return;
        }
        CTlkTable& strings = g_pTavoshMivrel->GetTlkTable();
        Game().SetToken(CZorGame::TOKEN_CREATURE, strings.FetchText(static_cast<uint32_t>(strref)));
        PostMessage(CMessageDisplayText(creature.GetName(), strings.FetchText(STRREF_TRACKS_OF), style,
                                        creature.GetId(), creature.GetId()));
    }
};

// ---- An item let fall

constexpr uint32_t ITEM_STOLEN = 0x8;  // of the piece
constexpr int32_t WEAPONS_ONLY = 1;

class CGameEffectRandomDrop final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        const CRuleTables& rules = Rules();
        // Every slot is numbered in storage order; the weapons are counted among their kind.
        const bool weapons = m_param2 == WEAPONS_ONLY;
        const int32_t count = rules.GetInventorySlotTotalCountFromType(weapons ? SLOT_WEAPON : SLOT_ALL);
        for (int32_t index = 0; index < count; ++index) {
            const int32_t slot = weapons ? rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, index) : index;
            if (slot == NO_SLOT || rules.GetInventorySlotTypeFromIndex(slot) == SLOT_FIST) continue;
            const CItem* item = creature->m_equipment.GetItem(slot);
            if (!item) continue;
            const uint32_t flags = item->GetFlagsFile();
            if (!(flags & ItemHeader::FLAG_MOVABLE) || (flags & ItemHeader::FLAG_CRITICAL) ||
                (item->m_dwFlags & ITEM_STOLEN))
                continue;
            creature->DropItem(static_cast<int16_t>(slot), NO_POINT);
            break;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeDetectionEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_DETECT_ALIGNMENT: return std::make_unique<CGameEffectDetectAlignment>();
        case OPCODE_TRACKING: return std::make_unique<CGameEffectTracking>();
        case OPCODE_RANDOM_DROP: return std::make_unique<CGameEffectRandomDrop>();
        default: return nullptr;
    }
}
