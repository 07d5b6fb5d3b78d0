-- The great beasts of the crossroads, met from the first saved game over the world map. The hill giant and the dragon
-- hatchling are each drawn in four parts that make one figure; the red drake too, in five groups of actions. The
-- burrower lies under the earth by the track, comes up when the party walks near and goes down again when it has gone.
-- The goblin's sword, the shaman's staff and the barrow wight's sword are layers of their own, and the wight has a
-- picture file for each action; the shaman casts a prayer. Struck, each goes for the party and fights until it falls.
-- The wild ones up the track, who turn on whoever comes near the burrow and the nest, are put down first, and the party
-- rests.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local grove = require "grove"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local worldMap = require "world_map"

local PATIENCE = 1800 -- frames: a walk across a place, or a fight of some rounds

-- World points of the crossroads.
local GIANT = {x = 360, y = 540}
local BURROW = {x = 640, y = 280}
local BY_THE_BURROW = {x = 610, y = 330}
local ON_THE_ROAD = {x = 980, y = 394} -- far from the burrow
local BY_THE_GIANT = {x = 460, y = 470}
local NEST = {x = 770, y = 220}
local CRATE = {x = 420, y = 330}
local BY_THE_CRATE = {x = 470, y = 405}
local BARROW = {x = 180, y = 600}
local BY_THE_BARROW = {x = 260, y = 540}
local LAIR = {x = 660, y = 620}
local STONES = {x = 230, y = 360}
local BY_THE_STONES = {x = 280, y = 420}
local BY_THE_LAIR = {x = 590, y = 570}
local BY_THE_NEST = {x = 720, y = 330}
local UP_THE_TRACK = {x = 600, y = 240}
local FIGHTER = 0 -- portrait slot

local function inTheWorld() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end

local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end

local function reachTheCrossroads()
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    worldMap.leaveTheVillageWest()
    worldMap.click(worldMap.CROSSROADS)
    play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
    display.click("worldMapTravel")
    play.waitFor("the crossroads", function() return inTheWorld() and timer:GetCurrentTime() end, PATIENCE)
    play.frames(30)
end

-- The screen point of a world point, where the pointer comes to rest over it.
local function onScreen(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- The colours of the box of the screen that the burrower stands up in, as one string, with the pointer out of it.
local function overTheBurrow()
    local at = onScreen(BURROW)
    display.send("mousemove 600 740") -- on the action bar
    play.frames(3)
    return table.concat(display.rows(at.x - 40, at.y - 70, 80, 70))
end

-- How many pixels of two such boxes differ clearly.
local function changed(before, after)
    local count = 0
    for i = 1, #before - 3, 4 do
        local delta = 0
        for k = 0, 2 do delta = delta + math.abs(before:byte(i + k) - after:byte(i + k)) end
        if delta > 60 then count = count + 1 end
    end
    return count
end

-- Whether the pointer, put on the one of that script name, names it: one of the party may stand over a beast that has
-- gone under the earth, and a click there would set the party on its own.
local function pointsAt(name, shownName)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(2)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(name)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):find(shownName, 1, true) == 1
end

-- The party, chosen whole, sets upon the beast by the action bar's attack, once the pointer finds it.
local function attack(name, shownName)
    if pointsAt(name, shownName) then crossroads.attack(name) end
end

-- Sent at it, the party goes for it until it strikes back, or falls first to the party's blows.
local function strikesBack(name, shownName)
    attack(name, shownName)
    play.waitFor(shownName .. " to strike", function()
        if log.said(shownName .. ": Attacks") or fallenOf(name) > 0 then return true end
        play.frames(300)
    end, PATIENCE / 300)
end

-- The party walks to `place` and the view goes to the one of that script name; `picture` keeps what it shows.
local function meet(place, name, picture)
    grove.walkTo(place)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(30)
    display.keep(picture)
end

-- Struck, it strikes back, kept as `picture` with `strikes` after it, and falls, kept as `picture` .. "_fallen".
local function fightToTheFall(name, shownName, picture, strikes)
    strikesBack(name, shownName)
    display.keep(picture .. strikes)
    play.waitFor(shownName .. " to fall", function() return fallenOf(name) > 0 end, PATIENCE)
    play.frames(60)
    display.keep(picture .. "_fallen")
end

-- A last click at a beast may have left the pointer set to strike: a right click drops it.
local function dropTheStrike()
    display.send("mousemove 500 600")
    display.send("click 3")
end

-- The wild ones up the track: the fighter is sent at whichever stands, again whenever he has stopped.
local PROWLERS = {"wolf", "blkwolf", "bear", "boar", "brigand"}
local function clearTheTrack()
    local function standing()
        for _, name in ipairs(PROWLERS) do
            if fallenOf(name) < 1 then return name end
        end
    end
    play.clickGround(UP_THE_TRACK)
    local waited = 0
    play.waitFor("the track to be clear", function()
        waited = waited + 1
        if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
        local name = standing()
        if name and waited % 200 == 1 then
            play.choose(FIGHTER)
            play.clickOn(name, true)
        end
        return not name
    end, 3 * PATIENCE)
end

reachTheCrossroads()
clearTheTrack()
grove.walkTo(ON_THE_ROAD)
-- The wounded come to the great beasts whole.
quest.rest()

-- ---- The burrower: nothing of it shows but its mound while the party keeps away; by the track, it comes up.
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(3)
local buried = overTheBurrow()
local function isUp() return changed(buried, overTheBurrow()) > 100 end
display.keep("beasts_buried")
grove.walkTo(BY_THE_BURROW)
play.waitFor("the burrower to come up", function()
    play.frames(30)
    return isUp()
end, PATIENCE / 30)
display.keep("beasts_burrower_up")

-- Away down the road it sinks into the earth again.
grove.walkTo(ON_THE_ROAD)
Zorbelin_LookAtObjectInWorld("burrower")
play.frames(60)
display.keep("beasts_burrower_left")
play.waitFor("the burrower to go down", function()
    play.frames(30)
    return changed(buried, overTheBurrow()) < 40
end, PATIENCE / 30)
display.keep("beasts_burrower_down")

-- Back by the track, it comes up again, and the party sets upon it: it bites back, and falls. Four set upon it at once
-- and the first blow finds it unarmed, so it may fall before it has bitten anyone.
grove.walkTo(BY_THE_BURROW)
play.waitFor("the burrower to come up again", function()
    play.frames(30)
    return isUp()
end, PATIENCE / 30)
-- It goes under the earth to reach whoever it goes for, and there no blow finds it: each time it shows again, the party
-- is sent at it again.
local function fightTheBurrower(what, done)
    if done() then return end
    attack("burrower", "Burrower")
    play.waitFor(what, function()
        if done() then return true end
        play.frames(150)
        if isUp() then attack("burrower", "Burrower") end
    end, PATIENCE / 150)
end
local function fallen() return fallenOf("burrower") > 0 end
fightTheBurrower("the burrower to bite", function() return log.said("Burrower: Attacks") or fallen() end)
display.keep("beasts_burrower_bites")
fightTheBurrower("the burrower to fall", fallen)
-- A last click at it may have found it under the earth, and left the pointer set to strike.
dropTheStrike()
play.frames(60)
display.keep("beasts_burrower_fallen")

-- ---- The hatchling, whole, in its nest under the old wall: it faces east, drawn mirrored, and its four parts still
-- meet. Struck, it bites and falls.
meet(BY_THE_NEST, "hatchlng", "beasts_hatchling")
play.equal(play.whoIsAt({x = NEST.x, y = NEST.y - 10}), "Dragon hatchling", "who nests under the wall")
fightToTheFall("hatchlng", "Dragon hatchling", "beasts_hatchling", "_bites")

-- ---- The goblin by the crate, his sword drawn over him as a layer of its own; struck, he strikes back, and falls.
meet(BY_THE_CRATE, "goblin", "beasts_goblin")
play.check(play.standsNear("Goblin", CRATE), "no goblin by the crate")
fightToTheFall("goblin", "Goblin", "beasts_goblin", "_strikes")

-- ---- The giant, whole: the pointer finds it where it sits, and its figure stands dark against the grass above its
-- feet.
meet(BY_THE_GIANT, "giant", "beasts_giant")
play.equal(play.whoIsAt({x = GIANT.x, y = GIANT.y - 10}), "Hill giant", "who sits at the giant's place")
local feet = onScreen(GIANT)
local figure = display.count({x = feet.x - 30, y = feet.y - 120, width = 60, height = 120}, function(red, green, blue)
    return math.abs(red - green) + math.abs(green - blue) < 40 and red + green + blue < 200
end)
play.check(figure > 0, "no giant drawn above its feet")

-- ---- The giant, struck, gets up and strides at the party, strikes, and falls.
strikesBack("giant", "Hill giant")
display.keep("beasts_giant_strikes")
play.waitFor("the giant to fall", function() return fallenOf("giant") > 0 end, PATIENCE)
play.frames(90)
Zorbelin_LookAtObjectInWorld("giant")
play.frames(3)
display.keep("beasts_giant_fallen")

-- ---- The barrow wight, a picture file for each of his actions and his sword's over them: struck, he strikes, and
-- falls.
dropTheStrike()
meet(BY_THE_BARROW, "barrowwt", "beasts_wight")
play.check(play.standsNear("Barrow wight", BARROW), "no wight at his barrow")
fightToTheFall("barrowwt", "Barrow wight", "beasts_wight", "_strikes")

-- ---- The goblin shaman by his stones, a caster's layers and his staff's: he says his prayer over himself as the party
-- comes near, if he has not already seen it go by, and struck, he strikes back, and falls.
dropTheStrike()
meet(BY_THE_STONES, "shaman", "beasts_shaman")
play.check(play.standsNear("Goblin shaman", STONES), "no shaman by his stones")
play.waitFor("the shaman's prayer", function() return log.said("Goblin shaman: Casts Mend Wounds") end, PATIENCE)
display.keep("beasts_shaman_prays")
fightToTheFall("shaman", "Goblin shaman", "beasts_shaman", "_strikes")

-- ---- The red drake, in four parts and five groups of actions, on its warm stones south of the road.
dropTheStrike()
meet(BY_THE_LAIR, "drake", "beasts_drake")
play.check(play.standsNear("Red drake", LAIR), "no drake on its stones")
fightToTheFall("drake", "Red drake", "beasts_drake", "_bites")
play.quit()
