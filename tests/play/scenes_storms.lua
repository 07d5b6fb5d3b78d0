-- The campaign's spell scenes of storm and sky, each cast by the protagonist at a foe before him: Cloud Kill, the
-- Chain Lightning Storm, Desert Hell, Fire and Ice, the Stygian Ice Storm, the Death Bolt, the Gearwork Cannon and the
-- Spiritual Hammer strike the Hulking Foe; Elysium's Fires and Tears, which rain blow after blow, the Towering Foe.
-- Each stops the world while it plays, strikes, and gives everything back: the menus, the light, the view as wide as
-- before, the pointer, the creatures on the stage and his walk. Call Lightning, which stops nothing, strikes too.
-- Cast at a place where no foe stands, the Chain Lightning Storm fizzles and stops nothing, and the Celestial Host
-- fizzles as soon as it has stopped the world to look for foes, and gives it back. Cast at the Hulking Foe while the
-- Towering Foe stands by him, the cloud and the storm strike both.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

local START = spell_scenes.START
local GIANT = "OVKGIANT"
local NO_FOE_NEAR = {x = 100, y = 100} -- farther from the foe than any scene reaches

spell_scenes.start()
spell_scenes.place(GIANT, {x = START.x - 100, y = START.y - 40})
-- First, while no blow of another scene lingers about the foe: the cloud's drifts and the storms' last strikes come
-- late on a busy machine.
spell_scenes.fizzles("SPWI936", "chain_lightning_storm", NO_FOE_NEAR)
spell_scenes.fizzles("SPWI919", "celestial_host", NO_FOE_NEAR, true)
spell_scenes.play("SPWI923", "cloud_kill")
play.check(spell_scenes.looks(GIANT) ~= spell_scenes.UNHURT, "the cloud spared the Towering Foe")
C:Eval(('HealToMaximum("%s")'):format(GIANT), 0)
spell_scenes.play("SPWI936", "chain_lightning_storm")
play.check(spell_scenes.looks(GIANT) ~= spell_scenes.UNHURT, "the storm spared the Towering Foe")
spell_scenes.play("SPWI933", "desert_hell")
spell_scenes.play("SPWI934", "fire_and_ice")
spell_scenes.play("SPWI935", "stygian_ice_storm")
spell_scenes.play("SPWI937", "death_bolt")
spell_scenes.play("SPWI940", "gearwork_cannon")
-- The hammer's strikes roll to hit.
spell_scenes.play("SPWI941", "spiritual_hammer", {mayMiss = true})
spell_scenes.play("SPWI942", "call_lightning", {flies = true})

spell_scenes.play("SPWI925", "elysium_fires", {target = GIANT})
spell_scenes.play("SPWI926", "elysium_tears", {target = GIANT})
spell_scenes.walkAside()

play.quit()
