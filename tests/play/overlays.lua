-- The overlays that a player switches on. With the game's option to show the party's actions while the game is
-- paused, the fighter sent across the village while it is draws a line of his marker's green to where he is going,
-- which goes once the game goes on. On the area map, its button takes the picture away and shows where the village
-- can be walked, in the world behind it, and hides it again. Paused once more, a script's word that the fighter strike
-- the mage draws his line to her, with his weapon's picture over him.
-- display
-- start: --set "Game Options" "Render Actions" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local FIGHTER = 0 -- the portrait slot
local GOAL = {x = 300, y = 450} -- a screen point on the grass west of the party
-- Between the party and the goal, clear of the figures and their circles, where his line runs.
local ON_THE_WAY = {x = 330, y = 400, width = 110, height = 56}
-- The village green west of the well, on the map, and the grass by the southern road, which the overlay reaches only
-- when it is as large as the ground under it.
local GREEN = {x = 140, y = 400, width = 260, height = 140}
local SOUTH = {x = 440, y = 620, width = 140, height = 90}

local function markerGreen(red, green, blue) return green > 200 and red < 90 and blue < 90 end
-- The overlay's walkable ground is a light blue-green, which the green of the picture never is.
local function overlay(red, green, blue) return blue > red + 40 and green > red + 40 end

quest.begin()

-- ---- The fighter's line, while the game is paused.

play.equal(display.count(ON_THE_WAY, markerGreen), 0, "green on the way before the order")
display.send("key space")
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end, 60)
play.choose(FIGHTER)
display.send("mousemove %d %d click 1", GOAL.x, GOAL.y)
play.frames(5)
display.keep("overlays_line")
local line = display.count(ON_THE_WAY, markerGreen)
play.check(line > 5, "his line has " .. line .. " green pixels on the way")
display.send("key space")
play.waitFor("the game to go on", function() return not worldScreen:CheckIfPaused() end, 60)
play.frames(2)
play.equal(display.count(ON_THE_WAY, markerGreen), 0, "green on the way once the game goes on")

-- ---- The area map's walkable ground.

village_map.open()
play.check(not mapScreen:DisplayExploredMap(), "the map shows the ground at first")
play.equal(display.count(GREEN, overlay), 0, "overlay pixels before the button")
play.equal(display.count(SOUTH, overlay), 0, "overlay pixels by the road before the button")
display.click("mapExplored")
play.waitFor("the walkable ground", function() return display.count(GREEN, overlay) > 5000 end, 30)
play.check(display.count(SOUTH, overlay) > 2000, "the walkable ground falls short of the southern road")
play.check(mapScreen:DisplayExploredMap(), "the map says it hides the ground")
display.keep("overlays_walkable")
display.click("mapExplored")
play.waitFor("the ground hidden again", function()
    return display.count(GREEN, overlay) + display.count(SOUTH, overlay) == 0
end, 30)
village_map.close()

-- ---- An attack's line, from the one to strike to the fighter, while the game is paused: the only marker green that
-- comes into the view, whose circles stand still.

local VIEW = {x = 0, y = 0, width = 900, height = 690} -- screen pixels: the world's, left of the portraits, above the bar
local LINE = 15 -- pixels of the marker's pure green at least, of a thin line from her some way off to him
display.send("key space")
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end, 60)
play.frames(3)
local before = display.count(VIEW, markerGreen)
C:Eval('Attack("mage")', FIGHTER)
play.waitFor("his attack's line to her", function() return display.count(VIEW, markerGreen) > before + LINE end, 60)
display.keep("overlays_attack")
play.quit()
