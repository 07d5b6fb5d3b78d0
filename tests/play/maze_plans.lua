-- The campaign's maze, drawn at a script's word, walked as the rules have drawn it. While the story has its engine in
-- the maze, the maze drawn is the story's own small one, three rooms by three: its way in, the middle room of its
-- bottom row, has no trap to step on, and its way west leads into the room beside it; the last room of its top row
-- holds a trap, which catches the protagonist as he steps on it.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local maze = require "maze"
local play = require "play"

local NAME = "Wanderer"
local PROTAGONIST = 0 -- the portrait slot
local SOUTH, WEST = "Exit3", "Exit4"
local TRAP = {x = 725, y = 250} -- a world point: where a room's trap of the first kind lies
local IN_BY_THE_EAST = {x = 790, y = 540} -- where one comes into a room by its east side
local LOOKS = 150 -- looks, each some frames
local PATIENCE = 600 -- frames: a walk across a room

local function global(name) return Zorbelin_GetScriptVarInt(name) end

local function setGlobal(name, value)
    C:Eval(('SetGlobal("%s","GLOBAL",%d)'):format(name, value), PROTAGONIST)
    play.waitFor(name .. " set", function() return global(name) == value end, PATIENCE)
end

local function drawMaze()
    C:Eval("GenerateVodiruMaze()", PROTAGONIST)
    play.frames(10)
end

-- Brought into the room by the console; it is there once its way out `by` shows.
local function visit(room, by)
    C:MoveToArea(room)
    play.waitFor(room .. "'s way out " .. by, function() return maze.pointerFinds(by) end, LOOKS)
    play.frames(10)
end

local function walkTo(point, what)
    play.choose(PROTAGONIST)
    play.clickGround(point)
    play.waitFor(NAME .. " at " .. what, function() return play.standsNear(NAME, point) end, PATIENCE)
    play.frames(30)
end

-- The whole party, as the way out asks.
local function through(way, what, arrival)
    game:SelectAll()
    campaign_start.travel(way, what)
    play.check(play.standsNear(NAME, arrival), NAME .. " did not come into " .. what .. " by the side it faces")
end

campaign_start.newGame(NAME)
play.frames(20)

-- The story's small maze.
setGlobal("EnginInMaze", 1)
drawMaze()
visit("AR1318", SOUTH)
walkTo(TRAP, "the way in's ground where a trap would lie")
play.equal(global("Cr4MazeTrap"), 0, "the trap that caught him in the way in")
through(WEST, "the room west of the way in", IN_BY_THE_EAST)
visit("AR1303", SOUTH)
walkTo(TRAP, "the trapped room's trap")
play.check(global("Cr4MazeTrap") ~= 0, "the trapped room's trap did not catch him")

play.quit()
