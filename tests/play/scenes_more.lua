-- More of the campaign's spell scenes: the word that kills, Conflagration and Bladestorm, each cast by the protagonist
-- at a foe before him. Each stops the world while it plays, strikes the foe, and gives everything back: the menus, the
-- light, the view as wide as before, the pointer, the creatures on the stage and his walk.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

spell_scenes.start()
spell_scenes.play("SPWI917", "power_word_kill")
spell_scenes.play("SPWI916", "conflagration", {darkens = true})
-- Its blades roll to hit; the last, since they may fell the foe.
spell_scenes.play("SPWI915", "bladestorm", {mayMiss = true})
spell_scenes.walkAside()

play.quit()
