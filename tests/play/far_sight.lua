-- The draughts of the sky and the land, from the conjurer's barrel by the inn, drunk by the thief by clicks. Before the
-- draught of far sight the far end of the garden lies dark under the fog on the village's map; after it, the map
-- shows it under the thin veil of what is known though out of sight. The fair-weather draught sends off any weather
-- that chance brought, and then the rain-caller's draught brings the rain over the village, and the ground under it
-- grows darker. The starlit draught sends little cyan stars rising about him, and the lark's draught gives him a
-- script that has him sing out in the message log.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local THIEF = 2 -- the portrait slot
local GARDEN_END = {x = 1180, y = 480} -- a world point that none of the party has seen
-- Of a patch's mean brightness on the map: under the fog, and known though out of sight, under a thinner veil.
local UNDER_FOG, KNOWN = 30, 60
-- Open ground of the village, on the screen about the fighter: south of the well, and the green by the fire.
local GROUND = {{x = 600, y = 620, width = 80, height = 40}, {x = 200, y = 560, width = 80, height = 40}}
local RAIN_COMES = 300 -- frames: the rain's clouds gather over that long
local THIEF_SCRIPT = "thief"
-- About his feet and up over his head, with the view centred on him.
local ABOUT_HIM = {x = 432, y = 260, width = 160, height = 160}
local STARS = 20 -- of their pixels, at the least that a player sees
local STARS_RISE = 90 -- frames watched after the draught
local FAIR_WEATHER = 300 -- frames: more than the fair-weather draught's five seconds, and the sky's clearing

local log = require "log"
local SONG = "Tra-la, tra-la, the lark is up!"

local function drink(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(THIEF, res)
    play.frames(10)
    -- Back to the view of the village street that the game starts with, about the fighter.
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

-- The mean brightness of a few pixels about the garden's far end on the village's map, the map shut again.
local function gardenOnTheMap()
    village_map.open()
    local x, y = village_map.onThePicture(GARDEN_END)
    local sum = 0
    for dy = -4, 4, 4 do
        for dx = -4, 4, 4 do sum = sum + display.brightness(x + dx, y + dy) end
    end
    village_map.close()
    play.frames(30)
    return sum / 9
end

-- The summed brightness of the patches of open ground.
local function ground()
    local sum = 0
    for _, box in ipairs(GROUND) do sum = sum + display.light(box) end
    return sum
end

quest.begin()

-- Far sight: the garden's end comes out from under the fog.
local fogged = gardenOnTheMap()
play.check(fogged < UNDER_FOG, ("the garden's end is not under the fog (%d)"):format(fogged))
drink("POTFARS", "the draught of far sight")
play.waitFor("the garden's end to be seen", function() return gardenOnTheMap() > KNOWN end, 10)
display.keep("far_sight_map")

-- The rain: the ground grows darker under it. Whatever weather chance brought goes first, with the fair-weather
-- draught, and the sky has cleared once it is spent.
drink("POTFAIR", "the fair-weather draught")
play.frames(FAIR_WEATHER)
local dry = ground()
drink("POTRAIN", "the rain-caller's draught")
play.frames(RAIN_COMES)
local wet = ground()
display.keep("far_sight_rain")
play.check(wet * 10 < dry * 9, ("the ground under the rain (%d) is hardly darker than dry (%d)"):format(wet, dry))

-- The stars: the most cyan pixels seen about him while he drinks and a while after.
local function cyan(red, green, blue) return red < 90 and green > 200 and blue > 200 end
barrel.open(THIEF)
barrel.take("POTSTAR", "the starlit draught")
barrel.close()
Zorbelin_LookAtObjectInWorld(THIEF_SCRIPT)
play.frames(5)
local before = display.count(ABOUT_HIM, cyan)
local most = 0
play.everyFrame = function() most = math.max(most, display.count(ABOUT_HIM, cyan)) end
member.useFromPack(THIEF, "POTSTAR")
play.frames(STARS_RISE)
play.everyFrame = nil
display.keep("far_sight_stars")
play.check(before < STARS and most >= STARS, ("the stars about him: %d cyan pixels, %d before"):format(most, before))

-- The song, once.
play.check(not log.said(SONG), "the thief sang before the lark's draught")
drink("POTLARK", "the lark's draught")
play.waitFor("the thief's song", function() return log.said(SONG) end, 300)
play.frames(120)
play.equal(log.linesWith(SONG), 1, "the lines of the thief's song")
play.quit()
