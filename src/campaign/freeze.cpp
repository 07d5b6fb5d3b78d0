// The campaign's spell scenes: while one plays, the rest of its area stands still, with the interface hidden, and
// afterwards every object takes up what it was doing.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/view/cursor.h"
#include "sound/music_engine.h"
#include "ui/input.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// A cast that has begun when the freeze comes is let finish.
constexpr int16_t SPELL_ACTIONS[] = {
    CAIAction::SPELL,      CAIAction::SPELLPOINT,       CAIAction::FORCESPELL, CAIAction::FORCESPELLPOINT,
    CAIAction::APPLYSPELL, CAIAction::REALLYFORCESPELL, CAIAction::SPELLNODEC, CAIAction::SPELLPOINTNODEC,
};
// The patience missile's pick of its target.
constexpr uint8_t PATIENCE_CURSOR = 20;

bool IsCasting(const CGameAIBase& object) {
    return std::ranges::find(SPELL_ACTIONS, object.m_curAction.m_nActionID) != std::end(SPELL_ACTIONS);
}

// What a frozen object does for as long as the freeze lasts.
CAIAction EndlessWait() {
    CAIAction wait(CAIAction::WAIT);
    wait.m_nParam1 = 0x7FFFFFFF;
    return wait;
}

CAIAction ClearAllActions() { return CAIAction(CAIAction::CLEARACTIONS, {-1, -1}, 0, -1); }

// The record of what it was doing, and what it does now instead.
COstravelle::FREEZE_LIST Freeze(CGameAIBase& object) {
    COstravelle::FREEZE_LIST record{.objectId = object.GetId()};
    auto* creature = ObjectAs<CGameSprite>(&object);
    const bool living = creature && !creature->IsDead();
    if (living) {
        record.savedFlags = creature->m_baseStats.m_flags;
        creature->DropPath();
        creature->DropSearchRequest();
        creature->m_baseStats.m_flags |= COstravelle::FLAG_FROZEN;
    }
    if (IsCasting(object)) {
        // The next action waits until the cast has been let go.
        record.action = object.GetNextAction();
        object.InsertAction(EndlessWait());
        object.InsertAction(ClearAllActions());
    } else {
        record.action = object.m_curAction;
        object.ClearActions();
        object.SetCurrAction(EndlessWait());
        object.m_nActionTicks = 0;
        if (living) {
            creature->SetSequence(CGameSprite::SEQ_READY);
            creature->m_movement.destination = {-1, -1};
        }
    }
    return record;
}

// Whether it lived or died meanwhile, it loses the mark and the wait: one that died keeps the rest of its flags, but
// with the mark left on, raised again it would never let its scripts interrupt what it does.
void Thaw(const COstravelle::FREEZE_LIST& record) {
    auto* object = FindObject<CGameAIBase>(record.objectId);
    if (!object) return;
    if (auto* creature = ObjectAs<CGameSprite>(object)) {
        if (creature->m_baseStats.m_generalState & STATE_DEAD) {
            creature->m_baseStats.m_flags &= ~COstravelle::FLAG_FROZEN;
        } else {
            creature->m_baseStats.m_flags = record.savedFlags;
        }
    }
    object->ClearActions();
    object->SetCurrAction(record.action);
}

}  // namespace

void COstravelle::SetGameFreeze(CGameArea* area, int32_t value, bool pauseMusic, int32_t ownerId) {
    CZorGame& game = Game();
    if (value == 0) {
        if (!m_bFreezeInForce || !m_bGameFrozen) return;
        if (m_freezeOwnerId != -1 && ownerId != m_freezeOwnerId) return;
        if (m_bFreezePausedMusic) musicUnpause();
        m_bFreezePausedMusic = false;
        m_bGameFrozen = m_bFreezeInForce = 0;
        m_freezeOwnerId = -1;
        game.m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
        if (area) area->m_input.m_nEdgeScrollState = 0;
        uiSetHidden(false);
        // The list is taken first: a creature's new action may freeze again.
        for (const FREEZE_LIST& record : std::exchange(m_freezeList, {})) Thaw(record);
        return;
    }

    if (game.m_scene.cutScene || game.m_gameSave.m_mode == CGameSave::MODE_CUTSCENE) {
        m_freezeOwnerId = -1;
        return;
    }
    if (m_bFreezeInForce || m_bGameFrozen || !area || m_freezeOwnerId >= 0) return;
    if (m_bPatienceMissileActive) {
        game.SetState(PointerMode::PickObject, 0);
        game.m_pointer.iconIndex = PATIENCE_CURSOR;
        game.m_pointer.iconResRef = CResRef();
        game.m_pointer.targetsLeft = -1;
        return;
    }
    // Pauses are counted: only one that took is taken back, by whichever unfreeze comes. Taken back only when the
    // unfreeze asks, the pause of a freeze that a death or a cut-scene ends would hold the music for good.
    if (pauseMusic) m_bFreezePausedMusic = musicPause() == MUSIC_OK;
    m_bGameFrozen = value;
    m_bFreezeInForce = 1;
    m_freezeOwnerId = ownerId;
    game.m_gameSave.SetInputMode(CGameSave::MODE_FROZEN);
    area->m_input.m_nEdgeScrollState = 0;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, false, CZorCursor::ANY_FRAME);
    game.m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    uiSetHidden(true);
    for (const int32_t id : area->GetAllObjectsInArea()) {
        if (auto* object = FindObject<CGameAIBase>(id)) m_freezeList.push_back(Freeze(*object));
    }
}

// A game started or loaded during a freeze begins with none, and with the interface and the music back: with the
// freeze forgotten, nothing else would ever show the one or go on with the other.
void COstravelle::Init() {
    if (m_bFreezeInForce || m_bGameFrozen) uiSetHidden(false);
    if (m_bFreezePausedMusic) musicUnpause();
    m_bFreezePausedMusic = false;
    m_bGameFrozen = m_bFreezeInForce = m_bPatienceMissileActive = 0;
    m_freezeOwnerId = -1;
    m_freezeList.clear();
}
