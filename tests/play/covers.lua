-- The draughts of briars, grease and the shield globe, from the conjurer's barrel by the inn, drunk by the fighter by
-- clicks, and seen about him. Briars twine about his legs; the grease draught lays a pool under him and the briars
-- are gone; the shield globe stands about him over the grease; twenty seconds on, all of them have gone.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local SECOND = 15 -- game ticks
local COVERED = 20 * SECOND
-- About his feet and body, with the view centred on him.
local ABOUT_HIM = {x = 452, y = 290, width = 120, height = 110}
local SEEN = 300 -- of the briars' or the grease's pixels, at the least that a player sees
local GLOBE_SEEN = 2000 -- of the globe's, which stands about the whole of him
local UNSEEN = 100

-- The briars are laid on brightest; the globe is seen through, over the grass or the figure.
local function isThorn(red, green, blue) return red > 230 and blue > 170 and green < 170 end
local function isGrease(red, green, blue) return red > 80 and red < 170 and green < 50 and blue > 110 end
local function isGlobe(red, green, blue) return green > red + 100 and blue > red + 80 end

local function now() return timer:GetCurrentTime() end

local function seen()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    return {
        briars = display.count(ABOUT_HIM, isThorn),
        grease = display.count(ABOUT_HIM, isGrease),
        globe = display.count(ABOUT_HIM, isGlobe),
    }
end

local function waitToSee(what, test)
    return play.waitFor(what, function()
        play.frames(2)
        return test(seen())
    end, 60)
end

quest.begin()
barrel.open(FIGHTER)
for _, res in ipairs({"POTBRIA", "POTGRSE", "POTSHGL"}) do barrel.take(res, res) end
barrel.close()
local before = seen()
for what, count in pairs(before) do play.check(count < UNSEEN, count .. " pixels of the " .. what .. " before any draught") end

member.useFromPack(FIGHTER, "POTBRIA")
waitToSee("the briars", function(now) return now.briars >= SEEN end)
display.keep("covers_briars")

member.useFromPack(FIGHTER, "POTGRSE")
local greased = now()
waitToSee("the grease, without the briars", function(now) return now.grease >= SEEN and now.briars < UNSEEN end)
display.keep("covers_grease")

member.useFromPack(FIGHTER, "POTSHGL")
waitToSee("the globe over the grease", function(now) return now.globe >= GLOBE_SEEN and now.grease >= SEEN end)
display.keep("covers_globe")

play.waitFor("the draughts to run out", function()
    play.frames(10)
    return now() - greased > COVERED + SECOND
end, 2 * COVERED / 10)
waitToSee("all of them gone", function(now)
    return now.briars < UNSEEN and now.grease < UNSEEN and now.globe < UNSEEN
end)
play.quit()
