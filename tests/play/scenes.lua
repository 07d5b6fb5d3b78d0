-- The campaign's spell scenes, Celestial Host and Meteor Storm Bombardment: the protagonist calls each down on a foe
-- before him. While a scene plays the world stands still, menus and all, and he does not walk when told to; the screen
-- darkens, and the foe is smitten. At the end the view is as wide as before, the pointer is drawn again, foe and
-- protagonist are back on the stage, and he walks again when told to.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

spell_scenes.start()
spell_scenes.play("SPWI919", "celestial_host", {darkens = true})
spell_scenes.play("SPWI918", "meteor_storm", {darkens = true})
spell_scenes.walkAside()

play.quit()
