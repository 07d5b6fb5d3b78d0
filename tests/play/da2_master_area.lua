-- The game's master area, which carries the weather and stays loaded with nobody in it, as the scripts choose it: the
-- village is it at first, and a script's word cannot make the crossroads it while nobody has loaded them, nor the
-- cellar, which the master-area table does not list, though the mage stands there. Once the thief goes to the
-- crossroads they become it as they are read, and a script's word gives it back to the village, where the fighter is.
-- Each quick save keeps the master area of that moment. Last a script's word begins the orchard walk, and the mage in
-- the cellar and the thief at the crossroads go to where it begins, in the village.
-- display

local play = require "play"
local quest = require "quest"
local saved = require "saved_game"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- the portrait slots
local VILLAGE, CELLAR, CROSSROADS = "HAMLET", "CELLAR", "CROSS"
local DOWN_THE_STAIRS = {x = 462, y = 385} -- where the innkeeper sends whoever goes down
local BY_THE_SIGN = {x = 480, y = 412} -- of the crossroads

local function master() return saved.masterArea(saved.quick()) end
local function choose(area) C:Eval(('SetMasterArea("%s")'):format(area), FIGHTER) end
local function sendTo(slot, area, point, what)
    C:Eval(('LeaveAreaLUA("%s","",[%d.%d],0)'):format(area, point.x, point.y), slot)
    play.waitFor(what, function() return play.inArea(slot, area) end, 10)
end

quest.begin()
play.equal(master(), VILLAGE, "the master area at first")

choose(CROSSROADS)
play.frames(10)
play.equal(master(), VILLAGE, "the master area after choosing the crossroads that nobody has loaded")

sendTo(MAGE, CELLAR, DOWN_THE_STAIRS, "the mage in the cellar")
choose(CELLAR)
play.frames(10)
play.equal(master(), VILLAGE, "the master area after choosing the cellar that the table leaves out")

sendTo(THIEF, CROSSROADS, BY_THE_SIGN, "the thief at the crossroads")
play.equal(master(), CROSSROADS, "the master area once the crossroads are read")

choose(VILLAGE)
play.frames(10)
play.equal(master(), VILLAGE, "the master area after choosing the village again")
play.check(play.inArea(THIEF, CROSSROADS), "the thief left the crossroads")

C:Eval('SetCampaign("ORCHARD")', FIGHTER)
for _, slot in ipairs({MAGE, THIEF}) do
    local what = ("the member of slot %d in the village"):format(slot)
    play.waitFor(what, function() return play.inArea(slot, VILLAGE) end, 30)
end
play.quit()
