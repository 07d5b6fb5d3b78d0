-- The moon hare at the crossroads turned, by clicks: the party walk up to it in the grass west of the sign, and where
-- the hare sat shining stands the moon's maid instead, in the wayfarer's figure, with no light about her.
-- display
-- start: --set "Program Options" Tooltips 1

local crossroads = require "crossroads"
local display = require "display"
local play = require "play"

local HARES_PLACE = {x = 180, y = 470}
local BESIDE_IT = {x = 220, y = 460}
local HARE, MAID = "Moon hare", "Moon maid"
local BOX = 80 -- pixels about the middle of the view, where the one looked at stands
local PATIENCE = 900 -- frames: the walk from the sign

-- The light about the hare leaves fur and grass near white and bluish (tests/play/figure_looks.lua).
local function isLit(red, green, blue) return red >= 170 and green >= 160 and blue >= 200 and blue >= red + 12 end
local function litPixels()
    local width, height = Zorbelin_GetScreenSize()
    local middle = {x = math.floor((width - BOX) / 2), y = math.floor((height - BOX) / 2), width = BOX, height = BOX}
    return display.count(middle, isLit)
end

local function looksAt(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(5)
end

crossroads.reach()
play.equal(Zorbelin_GetScriptVarInt("MoonHareTurned"), 0, "the hare turned before the party came near")
looksAt("moonhare")
local shining = litPixels()
play.check(play.standsNear(HARE, HARES_PLACE), "no moon hare in the grass west of the sign")

game:SelectAll()
play.clickGround(BESIDE_IT)
play.waitFor("the hare to turn", function() return Zorbelin_GetScriptVarInt("MoonHareTurned") == 1 end, PATIENCE)
play.frames(240) -- the sparkle of the change dies away

looksAt("moonmaid")
display.keep("moon_maid")
local lit = litPixels()
print(("lit pixels about the hare: %d, about the maid: %d"):format(shining, lit))
play.check(lit * 4 < shining, "the light of the hare is still about the maid")
looksAt("moonmaid")
play.check(play.whereNear(MAID, HARES_PLACE, 2), "no moon maid where the hare sat")
play.check(not play.whereNear(HARE, HARES_PLACE, 2), "the moon hare is still there")
play.quit()
