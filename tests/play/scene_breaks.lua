-- The campaign's spell scenes broken off: a script holds a cut-scene, the protagonist casts each at the foe meanwhile,
-- and the script ends the cut-scene before the scene strikes. The scene ends with it: the world is as before, the
-- menus and the light back, the view as wide, and nothing of the scene comes after; the foe stays unhurt.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

spell_scenes.start()
for _, scene in ipairs({{"SPWI919", "celestial_host"}, {"SPWI918", "meteor_storm"}, {"SPWI915", "bladestorm"},
                        {"SPWI936", "chain_lightning_storm"}, {"SPWI940", "gearwork_cannon"}}) do
    spell_scenes.breakOff(scene[1], scene[2])
end
spell_scenes.walkAside()
play.quit()
