// The families of opcodes. Each is one file in this folder, which keeps its classes to itself and offers only its
// maker: a switch with one case for each opcode that opcode_table.cpp sends to it.
//
//     class CGameEffectBlur final : public CGameEffect {
//         bool ApplyEffect(CGameSprite* creature) override { ... }
//     };
//     ...
//     case OPCODE_BLUR: return std::make_unique<CGameEffectBlur>();
//
// A maker returns a blank object; the factory and Copy fill it. Near-copies can share one class that holds a row of
// the family's own table. A class that other code must name gets a header, and its own maker in the opcode table.
#pragma once

#include <memory>

#include "world/effects/effect.h"

// Damage.
std::unique_ptr<CGameEffect> MakeDamageEffect(Opcode opcode);
// Death.
std::unique_ptr<CGameEffect> MakeDeathEffect(Opcode opcode);
// Healing and resurrection.
std::unique_ptr<CGameEffect> MakeHealingEffect(Opcode opcode);
// Instant kills, imprisonment and freedom.
std::unique_ptr<CGameEffect> MakeInstantKillEffect(Opcode opcode);
// Level drain and restoration.
std::unique_ptr<CGameEffect> MakeLevelDrainEffect(Opcode opcode);
// Summoning and unsummoning.
std::unique_ptr<CGameEffect> MakeSummoningEffect(Opcode opcode);
// Familiars.
std::unique_ptr<CGameEffect> MakeFamiliarEffect(Opcode opcode);
// Polymorph, copies and replacements.
std::unique_ptr<CGameEffect> MakeReplacementEffect(Opcode opcode);
// Animation, sex and portrait changes.
std::unique_ptr<CGameEffect> MakeAppearanceEffect(Opcode opcode);
// Allegiance, alignment and AI scripts.
std::unique_ptr<CGameEffect> MakeAllegianceEffect(Opcode opcode);
// Level change.
std::unique_ptr<CGameEffect> MakeLevelChangeEffect(Opcode opcode);
// Departure, puppets and the soul exodus.
std::unique_ptr<CGameEffect> MakeDepartureEffect(Opcode opcode);
// Modifiers of one statistic.
std::unique_ptr<CGameEffect> MakeStatisticEffect(Opcode opcode);
// Entries in the combat bonus lists.
std::unique_ptr<CGameEffect> MakeCombatBonusEffect(Opcode opcode);
// Opcodes that set a flag or only mark the creature.
std::unique_ptr<CGameEffect> MakeSwitchEffect(Opcode opcode);
// Immunities, bounces and spell traps.
std::unique_ptr<CGameEffect> MakeImmunityEffect(Opcode opcode);
// Wish, usability, proficiency, turning, rest, item-bound.
std::unique_ptr<CGameEffect> MakeTalentEffect(Opcode opcode);
// Attributes, attacks, morale, non-cumulative bonuses.
std::unique_ptr<CGameEffect> MakeAttributeEffect(Opcode opcode);
// Creature states and their cures.
std::unique_ptr<CGameEffect> MakeStateEffect(Opcode opcode);
// Sleep, hold, stun and time stop.
std::unique_ptr<CGameEffect> MakeHelplessnessEffect(Opcode opcode);
// Charm.
std::unique_ptr<CGameEffect> MakeCharmEffect(Opcode opcode);
// Poison, disease and regeneration.
std::unique_ptr<CGameEffect> MakePeriodicEffect(Opcode opcode);
// Mirror images, stone skins, eyes and wards.
std::unique_ptr<CGameEffect> MakeCountedProtectionEffect(Opcode opcode);
// Sanctuary, globes, entanglement, web and grease.
std::unique_ptr<CGameEffect> MakeOverlayEffect(Opcode opcode);
// Movement rate, haste and slow.
std::unique_ptr<CGameEffect> MakeSpeedEffect(Opcode opcode);
// Petrification and stone to flesh.
std::unique_ptr<CGameEffect> MakePetrificationEffect(Opcode opcode);
// Dispelling and removing effects.
std::unique_ptr<CGameEffect> MakeDispelEffect(Opcode opcode);
// Contingencies and sequencers.
std::unique_ptr<CGameEffect> MakeContingencyEffect(Opcode opcode);
// Effects applied from effect files.
std::unique_ptr<CGameEffect> MakeFileEffect(Opcode opcode);
// Spell memory and innate abilities.
std::unique_ptr<CGameEffect> MakeSpellMemoryEffect(Opcode opcode);
// Created and destroyed items.
std::unique_ptr<CGameEffect> MakeItemCreationEffect(Opcode opcode);
// Curse removal and item charges.
std::unique_ptr<CGameEffect> MakeItemUpkeepEffect(Opcode opcode);
// Variables, experience, gold, reputation, map notes.
std::unique_ptr<CGameEffect> MakeBookkeepingEffect(Opcode opcode);
// Spell choice list, snares and revealing magic.
std::unique_ptr<CGameEffect> MakeSpellChoiceEffect(Opcode opcode);
// Movement and teleport.
std::unique_ptr<CGameEffect> MakeMovementEffect(Opcode opcode);
// Colours and glows.
std::unique_ptr<CGameEffect> MakeColorEffect(Opcode opcode);
// Spell hits, sounds and texts.
std::unique_ptr<CGameEffect> MakePresentationEffect(Opcode opcode);
// World view and screen.
std::unique_ptr<CGameEffect> MakeScreenEffect(Opcode opcode);
// Detection, tracking and item drop.
std::unique_ptr<CGameEffect> MakeDetectionEffect(Opcode opcode);
// The campaign's animations.
std::unique_ptr<CGameEffect> MakeCampaignAnimationEffect(Opcode opcode);
// Health transfer.
std::unique_ptr<CGameEffect> MakeHealthTransferEffect(Opcode opcode);
// The campaign's auras and curse.
std::unique_ptr<CGameEffect> MakeCampaignAuraEffect(Opcode opcode);
// Spell casting.
std::unique_ptr<CGameEffect> MakeCastingEffect(Opcode opcode);
// Objects attached to a creature.
std::unique_ptr<CGameEffect> MakeAttachedObjectEffect(Opcode opcode);
// Special, static charge and conditional spell immunity.
std::unique_ptr<CGameEffect> MakeReactiveEffect(Opcode opcode);
