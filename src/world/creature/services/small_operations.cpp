// The creature's smaller operations: its announcement to the other players, its scripts, pauses, lightning, death,
// turning and the questions that the rest of the creature code asks of it.
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "foundation/bytes.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

// The identity of a copy is its original's remote ids, in place of a file name.
constexpr uint8_t COPY_IDENTITY = 255;

void WriteText(ByteWriter& writer, std::string_view text) {
    writer(static_cast<uint8_t>(text.size()));
    writer.WriteText(text);
}

struct PauseReason {
    uint32_t reason;
    uint32_t message;
};
constexpr uint32_t AUTOPAUSE_ALWAYS = 256;
constexpr uint32_t AUTOPAUSE_OTHER_MESSAGE = 17324;
constexpr PauseReason PAUSE_MESSAGES[] = {
    {1, 0xF0000C},  {2, 0xF00001},   {4, 0xF00006},   {8, 0xF00002},   {16, 0xF00003},   {32, 0xF0000A},
    {64, 0xF00007}, {128, 0xF00005}, {256, 0xF00008}, {512, 0xF00009}, {1024, 0xF0000B},
};

uint32_t PauseMessage(uint32_t reason) {
    for (const auto& [bit, message] : PAUSE_MESSAGES) {
        if (bit == reason) return message;
    }
    return AUTOPAUSE_OTHER_MESSAGE;
}

CPoint CellCentre(int32_t key) { return SearchGrid::CenterOf(SearchGrid::CellOfKey(key)); }

}  // namespace

Bytes CGameSprite::MarshalMessage() const {
    ByteWriter writer;
    const std::string_view name = m_resRef.View();
    if (m_bIsCopy && !name.empty() && name[0] == '*') {
        // The other players make the copy from the creature they already know.
        const auto* source = FindObject<CGameSprite>(m_nCopySourceId);
        const RemoteObjectId remote = (source ? static_cast<const CGameObject*>(source) : this)->GetRemoteId();
        writer(COPY_IDENTITY, remote.objectId, remote.playerId);
    } else {
        CString file(name);
        if (!file.IsEmpty() && file.View()[0] == '*')
            file = CString(std::string(1, m_resRefFirstLetter)) + file.View().substr(1);
        WriteText(writer, file.View());
    }
    WriteText(writer, m_pArea ? m_pArea->m_resRef.View() : std::string_view());
    writer(m_pos.x, m_pos.y, m_startTypeAI.m_nEA);
    return writer.Take();
}

void CGameSprite::SetScript(int16_t level, std::unique_ptr<CAIScript> script) {
    if (level < 0 || level >= SCRIPT_LEVEL_COUNT || level == 3) return;
    const CResRef name = script ? script->m_cResRef : CResRef();
    CCreatureFileHeader& file = m_baseStats;
    switch (level) {
        case SCRIPT_LEVEL_OVERRIDE: file.m_overrideScript = name; break;
        case SCRIPT_LEVEL_CLASS: file.m_classScript = name; break;
        case SCRIPT_LEVEL_RACE: file.m_raceScript = name; break;
        case SCRIPT_LEVEL_GENERAL: file.m_generalScript = name; break;
        case SCRIPT_LEVEL_DEFAULT: file.m_defaultScript = name; break;
        case SCRIPT_LEVEL_SPECIFICS: m_specificsScriptName = name; break;
        default: break;
    }
    CGameAIBase::SetScript(level, std::move(script));
}

void CGameSprite::AutoPause(uint32_t reason) {
    if (reason != AUTOPAUSE_ALWAYS && (Options().m_nAutoPauseState & reason) == 0) return;
    const CZorGame& game = Game();
    if (!game.IsPartyMember(m_nId) && !game.IsAlly(m_nId) && !game.IsFamiliar(m_nId)) return;
    if (!InSession() && !g_pTavoshMivrel->IsActive(Screen::World) && !g_pTavoshMivrel->IsActive(Screen::Map)) return;
    const int16_t slot = std::max<int16_t>(game.GetCharacterSlotFromId(m_nId), 0);
    const int32_t nameRef = m_baseStats.m_name == UINT32_MAX ? -slot - 2 : static_cast<int32_t>(m_baseStats.m_name);
    WorldPause& pause = WorldScreen().m_pause;
    pause.m_nAutoPauseId = m_nId;
    pause.m_nAutoPauseTextRef = PauseMessage(reason);
    pause.m_nAutoPauseNameColor = CVidPalette::RANGE_COLORS[m_baseStats.m_colors[COLOR_MAJOR]];
    pause.m_nAutoPauseNameRef = static_cast<uint32_t>(nameRef);
}

void CGameSprite::OnLightningStrike() {
    if (!m_pArea) return;
    const CZorbelin& view = m_pArea->GetView();
    const CRect visible = {view.m_ptViewPos.x, view.m_ptViewPos.y, view.m_ptViewPos.x + view.m_rectView.Width(),
                           view.m_ptViewPos.y + view.m_rectView.Height()};
    if (!visible.PtInRect(m_pos)) return;

    const CRuleTables& rules = Rules();
    // The campaign's characters wear no armour, but something on the chest.
    const EquipmentSlotTypes tested =
        rules.GetInventorySlotTotalCountFromType(SLOT_ARMOR) > 0 ? SLOT_ARMOR : SLOT_CHEST;
    int32_t chance = 30;
    for (int32_t i = 0; i < rules.GetInventorySlotTotalCountFromType(tested); ++i) {
        const CItem* item = m_equipment.GetItem(rules.GetInventorySlotEquipmentOffsetFromType(tested, i));
        if (!item) continue;
        const uint16_t code = item->GetAnimationType();
        const char first = static_cast<char>(code >> 8), second = static_cast<char>(code & 0xFF);
        if (first != 'W') chance = second == '3' ? 65 : second == '4' ? 100 : 30;
        break;
    }
    if (((Rand() & RANDOM_MAX) * 100 >> 15) >= chance) return;

    CAIAction strike(CAIAction::REALLYFORCESPELL);
    strike.m_target = m_aiType;
    strike.m_sString1 = "SpWi938";
    PostMessage(CMessageAddAction(strike, m_nId, m_pArea->m_nAIId));
}

void CGameSprite::OnDeath(bool keepAllies) {
    m_movement.m_nBumpCountdown = 0;
    m_movement.m_bumpCell = {-1, -1};
    if (m_pArea) {
        AreaCensus& census = m_pArea->m_census;
        if (std::exchange(m_presence.m_bCountedSeen, false)) --census.m_nEnemiesSeen;
        if (std::exchange(m_presence.m_bCountedInfravision, false)) --census.m_nInfravisionCount;
    }
    if (keepAllies) return;
    PartyState& party = Game().m_party;
    const bool wasAlly = std::erase(party.allies, m_nId) > 0;
    const bool wasFamiliar = !wasAlly && std::erase(party.familiars, m_nId) > 0;
    if (wasAlly || wasFamiliar) {
        SetAIAllegiance(CAIObjectType::EA_NEUTRAL);
        m_liveTypeAI.m_nEA = m_startTypeAI.m_nEA = CAIObjectType::EA_NEUTRAL;
        if (wasFamiliar) MakeLocal();
    }
    m_nMultiFireCount = 0;
}

CPoint CGameSprite::GetNextWaypoint() const {
    const SpriteMovement& movement = m_movement;
    if (movement.path.empty() || GetActiveStats().HasState(STATE_HELPLESS)) return m_pos;
    const int16_t index = std::clamp<int16_t>(movement.nextPathIndex - 1, 0, movement.path.size() - 1);
    return CellCentre(movement.path[index]);
}

bool CGameSprite::GetCanSeeInvisible() const {
    // The cut-scene mode proper, not its light form.
    return GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SEEINVISIBLE) != 0 ||
           Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE;
}

bool CGameSprite::IsOver(CPoint point) {
    if (m_nVisibleTimer <= 0 || !IsFullyActive() || !Animate() || !m_animation) return false;
    const CDerivedStats& stats = GetActiveStats();
    if (stats.HasState(STATE_INVISIBLE) && m_bInvisibleVisual && m_aiType.m_nEA > CAIObjectType::EA_CONTROLCUTOFF)
        return false;
    if (stats.GetAtOffset(CDerivedStats::OFFSET_DISABLECIRCLE) != 0) return false;
    const CRect& ellipse = m_animation->GetEllipseRect();
    const int32_t dx = point.x - m_pos.x;
    const int32_t dy = point.y - m_pos.y;
    if (dx < ellipse.left || dx >= ellipse.right || dy < ellipse.top || dy >= ellipse.bottom) return false;
    const int32_t e = dy * 4 / 3;
    return ellipse.right * ellipse.right >= dx * dx + e * e;
}

void CGameSprite::SetAllSpellsMemorized() {
    const auto ready = [](SpellBookLevel& level) {
        if (level.memorization) level.MarkReady(level.memorization->m_count);
    };
    for (SpellBookLevel& level : m_spellBook.priest) ready(level);
    for (SpellBookLevel& level : m_spellBook.mage) ready(level);
    for (CCreatureFileMemorizedSpell& spell : m_spellBook.innate[0].memorized)
        spell.m_flags |= CCreatureFileMemorizedSpell::FLAG_READY;
}

void CGameSprite::SortColors() {
    struct Entry {
        double hue;
        int32_t index;
    };
    const auto hueOf = [](int32_t index) {
        const uint32_t color = CVidPalette::RANGE_COLORS[index];
        const double r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
        const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
        if (d == 0) return 0.0;  // greys go first
        const double h = max == r ? (g - b) / d : max == g ? (b - r) / d + 2 : (r - g) / d + 4;
        return h < 0 ? 60 * h + 360 : 60 * h;
    };
    const auto sort = [&](std::span<int32_t> table) {
        std::vector<Entry> entries;
        for (const int32_t index : table) entries.push_back({hueOf(index), index});
        // Hues less than a degree apart count as equal, and keep no particular order among themselves.
        std::qsort(entries.data(), entries.size(), sizeof(Entry), [](const void* a, const void* b) {
            return static_cast<int>(static_cast<const Entry*>(a)->hue - static_cast<const Entry*>(b)->hue);
        });
        for (size_t i = 0; i < entries.size(); ++i) table[i] = entries[i].index;
    };
    sort(HAIR_COLORS);
    sort(SKIN_COLORS);
    sort(CLOTH_COLORS);
}

int16_t directionBetween(CPoint a, CPoint b) { return directionOf(int64_t{b.x} - a.x, int64_t{b.y} - a.y); }

int16_t directionOf(int64_t x, int64_t y) {
    const int64_t dx = std::abs(x);
    const int64_t dy = std::abs(y);
    const auto pick = [&](int16_t flat, int16_t low, int16_t middle, int16_t high, int16_t steep) {
        if (27 * dy <= 6 * dx) return flat;
        if (27 * dy <= 16 * dx) return low;
        if (24 * dy <= 38 * dx) return middle;
        return 38 * dx >= 7 * dy ? high : steep;
    };
    if (y >= 0) return x >= 0 ? pick(12, 13, 14, 15, 0) : pick(4, 3, 2, 1, 0);
    return x >= 0 ? pick(12, 11, 10, 9, 8) : pick(4, 5, 6, 7, 8);
}

void turnStep(CGameSprite& creature) {
    constexpr int16_t DIRECTIONS = 16;
    const uint8_t scale = creature.m_animation ? creature.m_animation->GetMoveScale() : 0;
    if (scale < 2 * CGameAnimationType::SLOW_MOVE_SCALE) {
        const int32_t k = 2 - scale / CGameAnimationType::SLOW_MOVE_SCALE;
        if (static_cast<int32_t>(GameTime() % k) != creature.GetId() % k) return;
    }
    SpritePose& pose = creature.m_pose;
    const int16_t step = pose.m_nTurnStepSign;
    int16_t start = pose.m_nDirection;
    // Right after a half turn the second update swings four steps instead of two.
    if (pose.m_nTurnSpeed > 0) {
        pose.m_nTurnSpeed -= 2;
        if (pose.m_nTurnSpeed <= 1) start = (start + 2 * step + DIRECTIONS) % DIRECTIONS;
    }
    int16_t direction = (start + step + DIRECTIONS) % DIRECTIONS;
    if (direction != pose.m_nDesiredDirection) direction = (direction + step + DIRECTIONS) % DIRECTIONS;
    pose.m_nDirection = direction;
    if (creature.m_animation) creature.m_animation->ChangeDirection(direction);

    CGameArea* area = creature.GetArea();
    if (!creature.FootstepsAllowed() || !area || !area->IsVisibleArea()) return;
    creature.m_sounds.m_armorSound[0].Stop();
    const CResRef armor = creature.m_animation ? creature.m_animation->GetSndArmor() : CResRef();
    if (!armor.IsValid()) return;
    creature.m_sounds.m_armorSound[0].SetResRef(armor);
    CPoint listener = creature.GetPos();
    int listenerHeight = 0;
    if (CSound::m_pMixer) CSound::m_pMixer->GetListenPosition(listener, listenerHeight);
    const int32_t dx = creature.GetPos().x - listener.x;
    const int32_t dy = creature.GetPos().y - listener.y;
    creature.m_sounds.m_armorSound[0].SetPriority(
        static_cast<uint8_t>(std::max(0, 99 - (dx * dx / 256 + dy * dy / 144) * 99 / 6400)));
    creature.m_sounds.m_armorSound[0].Play(creature.GetPos().x, creature.GetPos().y, creature.m_nHeight);
}

bool isBumpableAction(const CGameSprite& creature) {
    if (!creature.m_movement.path.empty() && creature.GetAIType().m_nEA <= CAIObjectType::EA_GOODCUTOFF &&
        creature.m_movement.m_nWalkBumpCount == 0)
        return false;
    constexpr int16_t BUMPABLE_ACTIONS[] = {CAIAction::NO_ACTION,
                                            CAIAction::ATTACK,
                                            CAIAction::MOVETOOBJECT,
                                            CAIAction::MOVETOPOINT,
                                            CAIAction::WAIT,
                                            CAIAction::FACE,
                                            CAIAction::RANDOMWALK,
                                            CAIAction::ATTACKNOSOUND,
                                            CAIAction::RANDOMWALKCONTINUOUS,
                                            CAIAction::RUNTOPOINT,
                                            CAIAction::RUNTOOBJECT,
                                            399,
                                            CAIAction::RUNNINGATTACK,
                                            401,
                                            402,
                                            410,
                                            411,
                                            415};
    return std::ranges::find(BUMPABLE_ACTIONS, creature.m_curAction.m_nActionID) != std::end(BUMPABLE_ACTIONS);
}

void CGameSprite::restoreStateVisuals() {
    CGameSprite& creature = *this;
    constexpr uint32_t CHARRED_GREY = 0x4B4B4B;
    const uint32_t state = creature.m_baseStats.m_generalState;
    CGameAnimationType* animation = creature.m_animation.Get();
    if (state & STATE_DEAD) creature.SetSequence(CGameSprite::SEQ_TWITCH);
    if (state & STATE_SLEEPING) {
        creature.SetSequence(CGameSprite::SEQ_SLEEP);
        // A sequence has no more frames than this.
        for (int frame = 0; animation && frame < 256 && !animation->IsEndOfSequence(); ++frame)
            animation->IncrementFrame();
    }
    if (!animation) return;
    if (state & STATE_CHARRED) animation->SetColorEffectAll(0, CHARRED_GREY, 1);
    const auto recolor = [&](uint8_t color) {
        if (!animation->IsFalseColor()) return;
        creature.m_rebuild.m_bReloadColorRanges = true;
        for (uint8_t range = 0; range < CCreatureFileHeader::COLOR_COUNT; ++range) {
            creature.m_derivedStats.m_colorRanges.push_back({range, color});
            animation->SetColorRange(range, color);
        }
    };
    if (state & STATE_STONE) {
        creature.m_pose.m_bAnimationRunning = false;
        recolor(CVidPalette::STONE);
    }
    if (state & STATE_FROZEN) {
        creature.m_pose.m_bAnimationRunning = false;
        recolor(CVidPalette::ICE);
    }
}

const CString& refreshNameFromStrRef(CGameSprite& creature) {
    if (creature.m_baseStats.m_name != UINT32_MAX) creature.m_name = TalkTable().FetchText(creature.m_baseStats.m_name);
    return creature.m_name;
}

void adjustQuickButtonCounts(CGameSprite& creature, const CAbilityId& key, int16_t delta, bool force,
                             bool clearAtZero) {
    const auto matches = [&](const CButtonData& button) { return button.m_abilityId.IsSameAbility(key); };
    const auto change = [&](CButtonData& button, bool emptyAtZero) {
        button.m_nCount = static_cast<int16_t>(std::max(0, button.m_nCount + delta));
        if (force || (emptyAtZero && button.m_nCount < 1)) button = CButtonData{};
    };
    CGameSaveCharacter& buttons = creature.m_quickButtons;
    if (auto* first = FindIf(buttons.quickWeapons, matches)) change(*first, true);
    for (CButtonData& button : buttons.quickSpells) {
        if (matches(button)) change(button, clearAtZero);
    }
    if (auto* first = FindIf(buttons.quickItems, matches)) change(*first, true);
}

int16_t findItemSlot(const CGameSprite& creature, const CResRef& item) {
    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int16_t slot = 0; slot < slots; ++slot) {
        const CItem* held = creature.m_equipment.GetItem(slot);
        if (held && held->GetResRef() == item) return slot;
    }
    return -1;
}
