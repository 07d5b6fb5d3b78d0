-- The hare on the east road of the crossroads bolts, by clicks: the party come over the world map from the village,
-- and the fighter walks up to the hare where it sits one step short of the place's east edge; it runs off the edge
-- of the place, and is seen no more.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local worldMap = require "world_map"

local FIGHTER = 0
local HARE = "Hare of the road"
local ITS_PLACE = {x = 984, y = 396}
local UP_TO_IT = {x = 960, y = 396}
local PATIENCE = 600 -- frames: a few steps along the road

local function fled() return Zorbelin_GetScriptVarInt("RoadHareFled") == 1 end

worldMap.travelFromTheFirstSave(worldMap.CROSSROADS, "the crossroads")
Zorbelin_LookAtObjectInWorld("roadhare")
play.frames(5)
play.check(not fled(), "the hare bolted as the party came in")
play.check(play.whereNear(HARE, ITS_PLACE), "no hare at the road's east end")
play.equal(play.nameOf("roadhare"), HARE, "who the pointer finds by the hare's name")

play.choose(FIGHTER)
play.clickGround(UP_TO_IT)
play.waitFor("the hare to bolt", fled, PATIENCE)
play.frames(60)
-- Gone from the place, it is nowhere for the pointer to find, near or far: the pointer stays where it was.
play.check(play.nameOf("roadhare") ~= HARE, "the hare is still about the crossroads")
play.quit()
