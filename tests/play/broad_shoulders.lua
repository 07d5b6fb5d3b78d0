-- The draught of the broad shoulders, from the conjurer's barrel by the inn, drunk by the thief by clicks, and seen on
-- the village's map: the mark of him there is far larger while it lasts, as large as the room he takes up, and twenty
-- seconds on it is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot, and his name
local SECOND = 15 -- game ticks
local BROAD = 20 * SECOND
local BY_THE_BARREL = {x = 540, y = 414} -- where he stands to take from it
local AROUND = 64 -- screen pixels to either side of his mark
local LOOK_AGAIN = 60 -- frames between two looks at the map
local PATIENCE = 40 -- looks

local function now() return timer:GetCurrentTime() end

-- The pixels about his place on the map in the green of the ring that marks him there.
local function markAt(point)
    village_map.open()
    local x, y = village_map.onThePicture(point)
    local count = display.count({x = x - AROUND, y = y - AROUND, width = 2 * AROUND, height = 2 * AROUND},
        function(red, green, blue) return green > 180 and red < 100 and blue < 100 end)
    village_map.close()
    return count
end

quest.begin()
barrel.fetch(THIEF, "POTBROD", "the draught of the broad shoulders")
local at = play.check(play.whereNear(THIEF_NAME, BY_THE_BARREL, 2), "the thief by the barrel")
local mark = markAt(at)
member.useFromPack(THIEF, "POTBROD")
local drunk = now()
local broad = markAt(at)
play.check(mark > 0 and broad > 2 * mark, ("his mark on the map went from %d pixels to %d"):format(mark, broad))
play.waitFor("his mark as it was", function()
    play.frames(LOOK_AGAIN)
    return markAt(at) * 2 < 3 * mark
end, PATIENCE)
play.check(now() - drunk >= BROAD - SECOND, "his mark was as it was before twenty seconds")
play.quit()
