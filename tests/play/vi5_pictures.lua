-- Pictures of the village drawn in ways of their own. With the classic selection circles chosen, the one that a member
-- of the party makes for is marked by the old ring, broken in four. The village's ground once more, drawn from
-- compressed texture pages, where the console sends the party: the pond's water shows through its tiles. Two pictures
-- there that a script shows: candles, a movie repeated across a rectangle twice its width so that two burn side by
-- side, and the sign-painter's letters, drawn from their texture page; paused, with the picture greyed, the candles
-- burn on in grey. A barrow wight raised there plays dead, and gets up.
-- display
-- start: --set "Graphics" "Greyscale On Pause" 1 --set "Game Options" "Classic Selection Circles" 1

local display = require "display"

local play = require "play"
local quest = require "quest"

local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local START = {x = 620, y = 560} -- where the party stands
local CANDLES = {x = 560, y = 400, width = 96, height = 64} -- the world's rectangle of the two, in the paged village
local RUNES = {x = 1150, y = 380, width = 128, height = 128}
local LETTERS_SEEN = 300 -- pixels of the roof that they change, at the least
local LETTER_CHANGE = 40 -- of red, green and blue together, for a pixel that they change
local CANDLE_WIDTH = 48

local function near(value, wanted, within) return math.abs(value - wanted) <= within end

-- The movie's colours, as its coding leaves them.
local function isBack(red, green, blue) return near(red, 44, 14) and near(green, 34, 14) and near(blue, 26, 14) end
local function isWax(red, green, blue) return near(red, 232, 20) and near(green, 220, 20) and near(blue, 190, 24) end
local function isFlame(red, green, blue) return red >= 220 and near(green, 170, 40) and blue <= 110 end

-- The screen's rectangle of a world rectangle, with the view where it is.
local function onScreen(box)
    local corner = display.screenPointAt(box)
    return {x = corner.x, y = corner.y, width = box.width, height = box.height}
end

local function count(box, is) return display.count(box, is) end

local function show(name) C:Eval(('EnableCorpseContainer("%s",1)'):format(name), AREA_SCRIPT) end

quest.begin()

-- ---- The straw man, whom the fighter makes for, is marked as his target.

local FIGHTER = 0 -- the portrait slot
local STRAW_MAN = {x = 985, y = 565}
local RING_SEEN = 20 -- pixels of its colour, at the least
-- The ring's colour for one who is neither friend nor foe.
local function isNeutral(red, green, blue) return red <= 110 and green >= 200 and blue >= 200 end
local feet = display.screenPointAt(STRAW_MAN)
local about = {x = feet.x - 40, y = feet.y - 25, width = 80, height = 50}
Zorbelin_HoverMouseOver(START.x, START.y)
play.frames(3)
play.check(count(about, isNeutral) < RING_SEEN, "the straw man is marked before anyone makes for him")
C:Eval('MoveToObject("strawman")', FIGHTER)
play.waitFor("the ring about the straw man", function() return count(about, isNeutral) >= RING_SEEN end, 120)
display.keep("vi5_pictures_target")

-- ---- The village once more, its ground drawn from compressed texture pages, where the console sends the party. Over
-- the pond each tile lets the water show through, and the water's ripples come and go.

local PAGED = "VI5HAM"
local BY_THE_POND = {x = 900, y = 620}
local POND = {x = 950, y = 760} -- below the party, in the pond's middle
local RIPPLES = 200 -- pixels that change as the water moves, at the least
game:SelectAll()
C:MoveToArea(PAGED)
play.waitFor("the party in the paged village", function() return play.inArea(FIGHTER, PAGED, 30) end, 20)
for slot = 0, game:GetNumCharacters() - 1 do
    C:Eval(("JumpToPoint([%d.%d])"):format(BY_THE_POND.x, BY_THE_POND.y), slot)
end
play.frames(30)
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(30)
local pond = display.screenPointAt(POND)
Zorbelin_HoverMouseOver(BY_THE_POND.x, BY_THE_POND.y)
local water = {x = pond.x - 60, y = pond.y - 30, width = 120, height = 60}
-- The pond's blue under its tiles, bluer than green, greener than red.
local function isWater(red, green, blue) return blue >= 90 and blue > green + 10 and green > red + 30 end
play.waitFor("the pond's water", function()
    play.frames(5)
    return count(water, isWater) >= water.width * water.height / 2
end, 60)
local still = display.rows(water.x, water.y, water.width, water.height)
play.waitFor("the water's ripples", function()
    play.frames(5)
    return display.changedPixels(still, display.rows(water.x, water.y, water.width, water.height), 30) >= RIPPLES
end, 60)
display.keep("vi5_pictures_paged")

-- ---- Two pictures there that a script shows, on either side of the view of the pond.

local candles, runes = onScreen(CANDLES), onScreen(RUNES)
Zorbelin_HoverMouseOver(BY_THE_POND.x, BY_THE_POND.y)
play.frames(3)
local area = candles.width * candles.height
play.check(count(candles, isBack) < area / 4, "the candles' brown is there before they are shown")
local roof = display.rows(runes.x, runes.y, runes.width, runes.height)

-- ---- The candles: one picture of the movie beside the next.

show("Vi5Candles")
play.waitFor("the candles", function() return count(candles, isBack) >= area / 2 end, 120)
local left = {x = candles.x, y = candles.y, width = CANDLE_WIDTH, height = candles.height}
local right = {x = candles.x + CANDLE_WIDTH, y = candles.y, width = CANDLE_WIDTH, height = candles.height}
play.waitFor("a candle in each half", function()
    return count(left, isWax) >= 60 and count(right, isWax) >= 60
end, 60)
play.waitFor("their flames", function() return count(candles, isFlame) >= 20 end, 60)
display.keep("vi5_pictures_candles")

-- ---- The letters.

show("Vi5Runes")
-- Drawn at half their size, they lie thin and half clear over the thatch.
play.waitFor("the letters", function()
    local now = display.rows(runes.x, runes.y, runes.width, runes.height)
    return display.changedPixels(roof, now, LETTER_CHANGE) >= LETTERS_SEEN
end, 120)

-- ---- Paused, they burn in grey.

display.send("key space")
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end, 200)
play.waitFor("the flames in grey", function() return count(candles, isFlame) == 0 end, 60)
local grey = count(candles, function(red, green, blue) return near(red, green, 10) and near(green, blue, 10) end)
play.check(grey >= area / 2, ("%d of the candles' pixels grey in the pause"):format(grey))
display.keep("vi5_pictures_paused")

display.send("key space")
play.waitFor("the world to go on", function() return not worldScreen:CheckIfPaused() end, 200)
play.waitFor("the flames again", function() return count(candles, isFlame) >= 20 end, 60)

-- ---- A barrow wight that the console raises there drops as if dead, and gets up again: its file for getting up
-- plays forwards.

local WIGHT = "BARROWWT"
local FIGURE_CHANGE, LYING = 40, 600 -- of red, green and blue together for a pixel; such pixels, at the least
C:CreateCreature(WIGHT)
play.frames(10)
display.send("mousemove 20 600") -- out of the way, over the ground
Zorbelin_LookAtObjectInWorld(WIGHT)
play.frames(10)
local ABOUT_IT = {x = 512 - 25, y = 384 - 90, width = 50, height = 100} -- of the screen, in the middle of which it is
local function wight() return display.rows(ABOUT_IT.x, ABOUT_IT.y, ABOUT_IT.width, ABOUT_IT.height) end
local standing = wight()
C:Eval(('ActionOverride("%s",PlayDead(30))'):format(WIGHT), AREA_SCRIPT)
-- Lying, it changes the most of its place; up again, in another pose than at first, less than half as much.
local most = 0
play.waitFor("the wight to drop and get up", function()
    play.frames(5)
    local changed = display.changedPixels(standing, wight(), FIGURE_CHANGE)
    if changed > most then
        most = changed
        if most >= LYING then display.keep("vi5_pictures_wight_down") end
    end
    return most >= LYING and changed * 2 < most
end, 120)

-- ---- Over a giant in quadrants and a burrower that the console raises there, a puzzled sign floats up.

-- Its rose, lightened over whom it floats.
local function isRebus(red, green, blue) return red >= 220 and blue >= 170 and green + 60 <= red end
for _, beast in ipairs({"GIANT", "BURROWER"}) do
    C:CreateCreature(beast)
    play.frames(10)
    display.send("mousemove 20 600")
    Zorbelin_LookAtObjectInWorld(beast)
    play.frames(10)
    local over = {x = 512 - 60, y = 384 - 200, width = 120, height = 200} -- of the screen, above its feet
    play.check(count(over, isRebus) < 20, "a puzzled sign over the " .. beast .. " before it floats one")
    C:Eval(('ActionOverride("%s",FloatRebus())'):format(beast), AREA_SCRIPT)
    play.waitFor("the sign over the " .. beast, function() return count(over, isRebus) >= 60 end, 60)
    display.keep("vi5_pictures_rebus_" .. beast:lower())
    C:Eval(('ActionOverride("%s",DestroySelf())'):format(beast), AREA_SCRIPT)
    play.frames(10)
end

play.quit()
