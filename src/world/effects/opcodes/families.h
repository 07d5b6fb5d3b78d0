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

// Modifiers of one statistic.
std::unique_ptr<CGameEffect> MakeStatisticEffect(Opcode opcode);
// Attacks in a round, morale, the six attributes, and the bonuses that count once a rebuild.
std::unique_ptr<CGameEffect> MakeAttributeEffect(Opcode opcode);
// What a creature can cast: its slots, its bans, its known spells and innate abilities, and memorized spells lost
// and regained.
std::unique_ptr<CGameEffect> MakeSpellMemoryEffect(Opcode opcode);
// Sparkles, sequences, texts, glows, spell hits, body effects, sounds, visual effects and the statics nearby: what
// shows or sounds and changes no statistic.
std::unique_ptr<CGameEffect> MakeSpellHitEffect(Opcode opcode);
// What the players see of the world rather than of the creature: the map, a movie, the clairvoyant view, the screen
// shaken, tinted or flashed, the air, the weather, the view scrolled, the scenery's picture, and time stopped.
std::unique_ptr<CGameEffect> MakeWorldViewEffect(Opcode opcode);
// An alignment made known, the tracks about a creature shown, and an item let fall.
std::unique_ptr<CGameEffect> MakeDetectionEffect(Opcode opcode);
// Hit points moved between a caster and its target.
std::unique_ptr<CGameEffect> MakeHealthTransferEffect(Opcode opcode);
// The campaign's animations on or near a creature, and the picture that puts a saved protection back.
std::unique_ptr<CGameEffect> MakeCampaignAnimationEffect(Opcode opcode);
// The campaign's detection of evil, prayer and babbling curse, which act as time passes.
std::unique_ptr<CGameEffect> MakeCampaignAuraEffect(Opcode opcode);
// The campaign's lasting spells: a picture on the creature, with the protection and the statistics that go with it.
std::unique_ptr<CGameEffect> MakeAttachedObjectEffect(Opcode opcode);
// The campaign's built-in strikes, the static charge, and the immunity to a spell for the creatures of a row.
std::unique_ptr<CGameEffect> MakeSpecialStrikeEffect(Opcode opcode);
// Spells cast from inside an effect: at the creature, at a point, through the source, or when the creature walks.
std::unique_ptr<CGameEffect> MakeSpellCastingEffect(Opcode opcode);
// The wish, effects bound to a carried item or kind of item, turning the undead, and an instant rest.
std::unique_ptr<CGameEffect> MakeWishTurningRestEffect(Opcode opcode);
// Protections that are used up: mirror images, stone skins, the seven eyes and the four wards.
std::unique_ptr<CGameEffect> MakeCountedProtectionEffect(Opcode opcode);
// The dispels, and the removals by school, secondary type, source resource and opcode.
std::unique_ptr<CGameEffect> MakeDispelEffect(Opcode opcode);
// Weapons and items that effects make, and their destruction.
std::unique_ptr<CGameEffect> MakeCreatedItemEffect(Opcode opcode);
// Freeing a creature of its cursed items, and draining the charges of its magical ones.
std::unique_ptr<CGameEffect> MakeCurseAndChargeEffect(Opcode opcode);
// A list of spells to choose from on the action bar, setting a snare, and the glow of dispellable magic.
std::unique_ptr<CGameEffect> MakeSpellChoiceEffect(Opcode opcode);
// Palette colours, steady and pulsing glows, tints and lights, and colours that rise and fall over the figure.
std::unique_ptr<CGameEffect> MakeColorEffect(Opcode opcode);
