// The actions that every scriptable object can carry out, a row for each id.
//
// A family of actions is a file in this folder: its handlers, their rows, and one function that hands out the rows,
// which is declared below and named in action_table.cpp. A handler runs one step of `actor.m_curAction`, may keep its
// progress in that action's fields, and answers one of the ACTION_ results.
#pragma once

#include <cstdint>
#include <span>

#include "world/objects/ai_base.h"

// What the current action's target has to be.
enum class ActionTarget : uint8_t {
    Any = CGameObject::TYPE_NONE,  // and may be beyond a blind creature's reach
    Scriptable = CGameObject::TYPE_AIBASE,
    Sound = CGameObject::TYPE_SOUND,
    Container = CGameObject::TYPE_CONTAINER,
    SpawnPoint = CGameObject::TYPE_SPAWNING,
    Door = CGameObject::TYPE_DOOR,
    Static = CGameObject::TYPE_STATIC,
    Creature = CGameObject::TYPE_SPRITE,
    Region = CGameObject::TYPE_TRIGGER,
    TiledObject = CGameObject::TYPE_TILED_OBJECT,
    SpellTarget = 0xFF,  // scriptable, and at any range if the action's third integer says so
};

// The current action's target of a row's kind, or null.
CGameObject* ActionTargetOf(CGameAIBase& actor, ActionTarget kind);

// A row of an action table for actors of one class: the id, and a handler that runs one step either on the actor
// alone or on the current action's target of the row's kind.
template <class Actor>
struct BasicActionRow {
    using Handler = int16_t (*)(Actor& actor);
    // The target is null when there is none of the row's kind.
    using TargetHandler = int16_t (*)(Actor& actor, CGameObject* target);

    constexpr BasicActionRow(int16_t actionId, Handler handler) : id(actionId), run(handler) {}
    constexpr BasicActionRow(int16_t actionId, TargetHandler handler, ActionTarget kind)
        : id(actionId), runOn(handler), target(kind) {}

    int16_t Run(Actor& actor) const { return run ? run(actor) : runOn(actor, ActionTargetOf(actor, target)); }

    int16_t id;
    Handler run = nullptr;
    TargetHandler runOn = nullptr;
    ActionTarget target = ActionTarget::Any;
};

using ActionRow = BasicActionRow<CGameAIBase>;
using ActionRows = std::span<const ActionRow>;

ActionRows CutSceneActions();
ActionRows FlowActions();
ActionRows InterfaceActions();
ActionRows MemberActions();
ActionRows ObjectActions();
ActionRows PartyActions();
ActionRows SignalActions();
ActionRows TextActions();
ActionRows TimerActions();
ActionRows TokenActions();
ActionRows VariableActions();
ActionRows VisualActions();
ActionRows WorldStateActions();
