// The party creation screen: slots filled and emptied, the record of a member, the party of a saved game or of the
// start-party table, and the start of the game.
#include "screens/character/create_party_screen.h"

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/game_messages.h"
#include "net/messages/message_handler.h"
#include "screens/character/create_char_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/creature/sprite_state.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/import_game.h"
#include "world/game/object_array.h"
#include "world/objects/variable.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* MENU_PARTY = "IMPORTPARTY";
constexpr const char* MENU_RECORD = "CHARACTER";
constexpr int32_t ENGINE_MODE_SESSION_EDITION = 2;
// The creation screen goes back to its last step with the first member, as the protagonist of a new game.
constexpr int32_t MODE_BACK_TO_CREATION = CScreenCreateChar::MODE_NEW_GAME;
constexpr uint8_t ALLEGIANCE_PC = 2;
constexpr const char* FROM_IMPORT = "_fromimport";

bool IsSlot(int32_t slot) { return slot >= 0 && slot < MAX_PARTY_SIZE; }

bool Exportable(const CGameSprite* creature) {
    return creature && (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) != 0;
}

CGameSprite* InSlot(int32_t slot) { return FindObject<CGameSprite>(Game().GetCharacterSlot(slot)); }

CScreenCreateChar* Creation() { return g_pTavoshMivrel->GetEngineCreateChar(); }

// The character slot that a member was made in, the first where it has none.
int32_t SlotOf(int32_t id) { return std::max<int32_t>(Game().GetCharacterSlotFromId(id), 0); }

// Whether a member carries nothing but what its fists hold.
bool CarriesNothing(const CGameSprite& creature) {
    const CRuleTables& rules = Rules();
    const int32_t positions = rules.GetInventorySlotTotalCountFromType(SLOT_ALL);
    std::vector<int32_t> fists;
    for (int32_t k = 0; k < rules.GetInventorySlotTotalCountFromType(SLOT_FIST); ++k)
        fists.push_back(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, k));
    const auto& items = creature.m_equipment.m_items;
    for (int32_t position = 0; position < positions && position < std::ssize(items); ++position) {
        if (std::ranges::find(fists, position) != fists.end()) continue;
        if (items[position]) return false;
    }
    return true;
}

}  // namespace

CScreenCreateParty::CScreenCreateParty() : CScreenFrame(Screen::CreateParty) {}

// ---- The engine

void CScreenCreateParty::EngineActivated() {
    m_font.SetResRef(IsCampaignMode() ? "BOOKMANI" : "STONESML");
    g_pTavoshMivrel->GetSoundMixer()->QuietMusic(false);
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    cursor.SetCursor(CZorCursor::CURSOR_ARROW, false);
    cursor.m_bInitialized = true;
    uiPush(MENU_PARTY);
    Game().UpdateCharacterSlots();
    UpdateLuaTables();
}

void CScreenCreateParty::EngineDeactivated() {
    uiKillCapture();
    uiPop(MENU_PARTY);
}

void CScreenCreateParty::TimerAsynchronousUpdate() {
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}

// ---- What the menu shows

void CScreenCreateParty::UpdateLuaTables() {
    LuaTable party = LuaTable::OpenGlobal("partyImport");
    bool anyone = false;
    {
        LuaTable rows = party.NewTable("character");
        for (int32_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
            CGameSprite* creature = InSlot(slot);
            anyone = anyone || creature;
            LuaTable row = rows.NewTable(slot + 1);
            row.Set("name", creature ? creature->GetName(false) : CString());
            row.Set("portrait", creature ? creature->m_baseStats.m_smallPortrait.GetResRefStr()
                                         : CString(CZorGame::SILHOUETTE_PORTRAIT_SM));
            row.Set("createdelete", FetchString(creature ? STRREF_DELETE : STRREF_CREATE));
        }
    }
    party.Set("playbuttonclickable", anyone && Exportable(FindObject<CGameSprite>(Game().GetProtagonist())));
}

// ---- The buttons

void CScreenCreateParty::OnCreateDeleteButtonClick(int32_t slot) {
    if (!IsSlot(slot)) return;
    CZorGame& game = Game();
    // The row shows a character slot, whatever the order of the portraits: taken by the portrait order, a row would
    // delete another slot's character than the one it shows.
    const int32_t id = game.GetCharacterSlot(slot);
    if (id == NO_OBJECT) {
        if (CScreenCreateChar* creation = Creation()) {
            creation->StartCreateChar(slot, CScreenCreateChar::MODE_PARTY);
            SelectEngine(creation);
        }
        return;
    }
    const bool wasProtagonist = id == game.GetProtagonist();
    bool fromOverflow = false;
    game.RemoveCharacterFromParty(id, fromOverflow);
    game.UpdateCharacterSlots();
    if (CGameSprite* creature = FindObject<CGameSprite>(id)) creature->RemoveFromArea();
    game.GetObjectArray().Delete(id);
    if (wasProtagonist) {
        int32_t next = NO_OBJECT;
        for (int32_t other = 0; other < MAX_PARTY_SIZE && next == NO_OBJECT; ++other)
            if (CGameSprite* member = InSlot(other); Exportable(member)) next = member->GetId();
        if (next != NO_OBJECT) {
            game.MakeCharacterProtagonist(next);
        } else {
            game.SetProtagonist(NO_OBJECT);
        }
    }
    game.UpdateCharacterSlots();
    UpdateLuaTables();
}

void CScreenCreateParty::OnPortraitButtonClick(int32_t slot) {
    if (!IsSlot(slot)) return;
    const int32_t id = Game().GetCharacterSlot(slot);
    if (id == NO_OBJECT) return;
    if (CGameSprite* creature = FindObject<CGameSprite>(id)) {
        LuaSetGlobal("currentID", id);
        creature->UpdateLuaStats();
    }
    uiPush(MENU_RECORD);
}

void CScreenCreateParty::OnBackButtonClick() {
    CZorGame& game = Game();
    if (game.m_campaign.m_bonusCampaign) {
        game.DestroyGame(false, false);
        SelectEngine(g_pTavoshMivrel->GetEngineStart());
        return;
    }
    CScreenCreateChar* creation = Creation();
    if (!creation) return;
    if (CGameSprite* first = FindObject<CGameSprite>(game.GetCharacterId(0)); Exportable(first)) {
        // In its own slot: a new game's acceptance lets the creatures of every other slot go, and would let this one
        // go too were it given slot 0 while it stands in another.
        creation->m_nCharacterSlot = SlotOf(first->GetId());
        creation->m_nCharacterId = first->GetId();
        creation->m_nEngineState = MODE_BACK_TO_CREATION;
        creation->m_nCurrentStep = STEP_COMPLETE;
        creation->UpdateMainPanel(first);
        SelectEngine(creation);
        return;
    }
    game.GetMultiplayerSettings().SignalCharacterStatus(0, CMultiplayerSettings::SIGNAL_CREATION_START, true, true);
    creation->StartCreateChar(0, CScreenCreateChar::MODE_NEW_GAME);
    SelectEngine(creation);
}

void CScreenCreateParty::OnDoneButtonClick() {
    CZorGame& game = Game();
    if (game.m_campaign.m_bExpansionPack) {
        game.SetupCharacters(true);
        game.UpdatePartyToExpansionPack(false, false, -1);
    }
    const int32_t protagonist = game.GetCharacterId(0);
    game.SetProtagonist(protagonist);
    game.UpdateCharacterSlots();

    if (g_engineMode == ENGINE_MODE_SESSION_EDITION) {
        for (int32_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
            CGameSprite* creature = InSlot(slot);
            if (!creature) continue;
            const int32_t id = creature->GetId();
            g_pTavoshMivrel->GetMessageHandler()->AddMessage(std::make_unique<CMessagePartyGold>(
                static_cast<int32_t>(creature->m_baseStats.m_gold), CMessagePartyGold::ADD, true, id, id));
            creature->m_baseStats.m_gold = 0;
            creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_GOLD, 0);
            Rules().Add25StartEquipment(*creature, false);
        }
    }
    for (int32_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        CGameSprite* creature = InSlot(slot);
        if (!Exportable(creature) || creature->GetId() == protagonist || !CarriesNothing(*creature)) continue;
        Rules().Add25StartEquipment(*creature, false);
    }

    game.SetupCharacters(false);
    if (CScreenCreateChar* creation = Creation()) {
        if (creation->m_nEngineState != CScreenCreateChar::MODE_IMPORT)
            creation->m_nEngineState = CScreenCreateChar::MODE_NEW_GAME;
        // The protagonist keeps the slot it was made in: with the first one emptied, the first portrait is another
        // slot's, and the acceptance would put the creature into a second slot.
        creation->m_nCharacterSlot = SlotOf(protagonist);
        creation->m_nCharacterId = protagonist;
        // The protagonist was accepted once already, on joining: its hit points stand, as an import's do, through
        // the acceptance that starts the game, which would otherwise roll them again for a first level.
        if (const CGameSprite* first = FindObject<CGameSprite>(protagonist))
            creation->m_nImportedHitPoints =
                static_cast<uint16_t>(std::max<int16_t>(first->m_baseStats.m_maxHitPoints, 1));
        creation->AcceptCharacter(-1);
    }
    game.SelectCharacter(protagonist, false);
    game.SelectToolbar();
}

// ---- Filling the party

void CScreenCreateParty::ImportFrom2DA(int32_t all) {
    CZorGame& game = Game();
    game.UpdateCharacterSlots();
    for (int32_t slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        if (game.GetCharacterId(slot) != NO_OBJECT) {
            if (all == 0) break;
            continue;
        }
        // A game without a start party has nobody to make.
        const CResRef resource = Rules().GetZQJStartPartyMember(slot);
        CGameSprite* made = resource.IsValid() ? CGameSprite::Create(resource, SpritePlacement{}) : nullptr;
        if (!made) continue;
        CGameSprite& member = *made;
        member.m_stats.RecordJoinParty();
        uint32_t& biography = member.m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY];
        const uint32_t kept = biography;
        if (CScreenCreateChar* creation = Creation()) {
            creation->CompleteCharacterInitialise(&member);
            creation->CompleteCharacterWrapup(&member);
        }
        biography = kept;

        CAIObjectType type = member.GetAIType();
        type.m_nEA = ALLEGIANCE_PC;
        member.SetAIType(type, false, false);
        member.m_startTypeAI.m_nEA = ALLEGIANCE_PC;
        member.m_liveTypeAI = member.m_startTypeAI;
        game.AddCharacterToParty(member.GetId(), -1);
    }
    game.UpdateCharacterSlots();
    UpdateLuaTables();
}

void CScreenCreateParty::ImportFromSave(CImportGame& importGame) {
    CZorGame& game = Game();
    const std::optional<CStringList> characters = importGame.GetImportableCharacters(true);
    importGame.CopyGlobals(game, g_engineMode != 1);
    if (characters) {
        for (int index = 0; index < importGame.GetNumCharacters(); ++index) {
            CGameSprite* creature = FindObject<CGameSprite>(importGame.GetCharacterAtIndex(index));
            if (!creature) continue;
            creature->m_stats.RecordJoinParty();
            game.AddCharacterToParty(creature->GetId(), -1);
            CVariable record;
            record.m_szName = creature->GetName(true).View().substr(0, 32);
            record.m_nValue = creature->GetId();
            game.GetNamedCreatures().AddKey(record);
        }
        game.AddPartyGold(static_cast<int32_t>(importGame.GetPartyGold()));
        game.SetReputation(static_cast<int16_t>(importGame.GetReputation() / CZorGame::REPUTATION_MULTIPLIER), true);
        if (game.m_campaign.active) {
            CVariable marker;
            marker.m_szName = (game.m_campaign.name + FROM_IMPORT).View();
            marker.m_nValue = 1;
            game.GetVariables().AddKey(marker);
        }
        game.UpdateCharacterSlots();
    }
    game.UpdateCharacterSlots();
    UpdateLuaTables();
}
