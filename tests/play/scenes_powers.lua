-- The campaign's spell scenes of gods and powers, each cast by the protagonist: Vuzar Fury strikes the Towering Foe;
-- the Howl of Pandemonium, the Blacksphere, and the axe and the rune of Vossmir the foe before him; the word that
-- blinds leaves him blind but unhurt; Abyssal Fury beats a foe of the campaign's own folk, throws down the giant, who
-- withstands it, and beats him, and then carries the foe before him off for good. Each stops the world while it plays
-- and gives everything back: the menus, the light, the view as wide as before, the pointer, the creatures on the stage
-- and his walk. Two stop nothing: the globe of invulnerability shines on the friend at his side and mends him, and Hold
-- Undead holds the walking dead, who stand still when told to walk.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local play = require "play"
local spell_scenes = require "spell_scenes"

local START = spell_scenes.START
local ALLY, DEAD, GIANT = "OVKALLY", "OVKDEAD", "OVKGIANT"
local LESSER_RUNE_LEVEL = 8
local DEAD_AT = {x = START.x - 60, y = START.y - 60}
local DEAD_AWAY = {x = START.x - 260, y = START.y}

spell_scenes.start()
-- Its fire, ten dice of ten and more, could fell the foe outright.
spell_scenes.place(GIANT, {x = START.x - 100, y = START.y - 40})
spell_scenes.play("SPWI938", "vuzar_fury", {target = GIANT})
spell_scenes.play("SPWI924", "howl_of_pandemonium")
spell_scenes.play("SPWI928", "blacksphere")
-- At the eighth level, whose runes wound or hold: a greater one may carry the foe off or turn him to stone.
spell_scenes.play("SPWI931", "axe_of_vossmir", {level = LESSER_RUNE_LEVEL})
spell_scenes.play("SPWI932", "rune_of_vossmir")
spell_scenes.play("SPWI939", "power_word_blind", {leavesUnhurt = true})

spell_scenes.place(ALLY, {x = START.x + 60, y = START.y + 40})
spell_scenes.play("SPWI944", "globe", {flies = true, mends = true, target = ALLY})

-- Held, the dead one does not walk when told to.
spell_scenes.place(DEAD, DEAD_AT)
spell_scenes.play("SPWI929", "hold_undead", {flies = true, target = DEAD, leavesUnhurt = true})
C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(DEAD, DEAD_AWAY.x, DEAD_AWAY.y), 0)
play.frames(90)
play.check(play.standsNear("Restless Dead", DEAD_AT), "the walking dead walked while held")

-- One of the campaign's own folk is never carried off: the portal throws him up and lets him fall, and he is beaten.
local STOUT = "WO5STOUT"
spell_scenes.place(STOUT, {x = START.x - 100, y = START.y + 40})
spell_scenes.play("SPWI927", "abyssal_fury_beating", {target = STOUT})
play.check(spell_scenes.looks(STOUT) ~= nil, "the stout foe was carried off")

-- One who stands up to the fury is not carried off: it throws him down and beats him, and leaves him wounded. Its
-- blows may all go astray, as any blow of a scene's may: then it is cast again.
local SAVE_VS_DEATH = 9 -- the stat's number: at 0, every roll withstands death
C:Eval(('SetBaseStat("%s",%d,0,0)'):format(GIANT, SAVE_VS_DEATH), 0)
spell_scenes.play("SPWI927", "abyssal_fury_withstood", {target = GIANT, mayMiss = true})

-- The last, for the foe is carried off for good.
spell_scenes.play("SPWI927", "abyssal_fury", {fells = true})
spell_scenes.walkAside()

play.quit()
