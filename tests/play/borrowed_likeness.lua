-- What scripts make of the gardener, in the village. A kobold made beside him in his likeness takes his figure and
-- his name, which the pointer shows over it; and a line that a script puts in a place of his voice is what he says
-- when another script calls on that place, in the log under his name.
-- display
-- start: --set "Program Options" Tooltips 1

local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local GARDENER, KOBOLD = "gardener", "kobold" -- script names
local LINE = "Keep off my beans, or the snare will have you!"
local VOICE_PLACE = 40 -- a place of a voice that the village's folk have left empty
local PATIENCE = 300 -- frames
local LOOKS = 60 -- looks, each some frames

quest.begin()
local his = play.nameOf(GARDENER)
play.check(his ~= "", "the pointer names nobody over the gardener")

-- ---- His likeness

C:Eval(('CreateLookalikeObject("%s", "%s", 0)'):format(KOBOLD, GARDENER), FIGHTER)
C:Eval(('ChangeEnemyAlly("%s", NEUTRAL)'):format(KOBOLD), FIGHTER)
play.waitFor("the kobold in the gardener's likeness", function() return play.nameOf(KOBOLD) == his end, LOOKS)

-- ---- His new line

play.check(not log.said(LINE), "the gardener's new line is in the log before he has it")
C:Eval(('SetSoundSlot("%s", %d, %d)'):format(GARDENER, play.strrefOf(LINE), VOICE_PLACE), FIGHTER)
C:Eval(('VerbalConstant("%s", %d)'):format(GARDENER, VOICE_PLACE), FIGHTER)
play.waitFor("the gardener's new line", function() return log.said(his .. ": " .. LINE) end, PATIENCE)
play.quit()
