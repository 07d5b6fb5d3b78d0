-- Two strikes that the engine knows for the campaign, each cast by the protagonist at a foe before him: a fall of
-- rubble and a spray of acid. Neither stops the world; each is seen to wound the foe, who is made whole between them.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

spell_scenes.start()
spell_scenes.play("OVKFALL", "falling_rocks", {flies = true})
spell_scenes.play("OVKACID", "acid_spray", {flies = true})
spell_scenes.walkAside()
play.quit()
