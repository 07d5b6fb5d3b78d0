-- The trapped crate of the cellar's near room, taken on by the thief at a script's word: from the cellar's stairs he
-- walks up to the crate until he is near enough to work at its trap, and tries his hand, and the log tells how it
-- went. If he bungled it badly, the trap goes off; either way the crate is within his reach afterwards.
-- display

local log = require "log"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local PATIENCE = 1800 -- frames: the walk from the stairs into the near room
local DISARMED, FAILED = "Trap disarmed.", "The disarming fails."
local NEAR = 140 -- screen pixels: as near as the thief comes to the crate to work at it, and a little more

quest.begin()
quest.travel("the cellar")
play.choose(THIEF)
play.openDoor("CELLDOOR")

C:Eval('RemoveTraps("Crate")\nSetGlobal("cr3Tried","GLOBAL",1)', THIEF)
play.waitFor("the thief's try at the trap", function() return Zorbelin_GetScriptVarInt("cr3Tried") == 1 end, PATIENCE)
play.check(log.said(DISARMED) or log.said(FAILED), "the log tells nothing of the try")
Zorbelin_LookAtObjectInWorld("thief")
play.frames(2)
local thief, crate = play.screenPointOf("thief"), play.screenPointOf("Crate")
play.check(play.apart(thief, crate) < NEAR, ("the thief at %d,%d tried from afar at the crate at %d,%d"):format(thief.x,
    thief.y, crate.x, crate.y))
play.quit()
