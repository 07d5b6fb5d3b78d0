-- The campaign's maze, drawn at a script's word, walked as the rules have drawn it. While the story has its engine in
-- the maze, the maze drawn is the story's own small one, three rooms by three: its way in, the middle room of its
-- bottom row, has no trap to step on, and its way west leads into the room beside it; the last room of its top row
-- holds a trap, which catches the protagonist as he steps on it. Once the engine is out of it, the hardest maze is
-- eight rooms by eight, with the wizard's room and Dedeza's among them: the wizard's way south leads into the room two
-- below his, whose way north leads back to him, and Dedeza's way east into the room beside hers, whose way west leads
-- back to her.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local maze = require "maze"
local play = require "play"

local NAME = "Wanderer"
local PROTAGONIST = 0 -- the portrait slot
local NORTH, EAST, SOUTH, WEST = "Exit1", "Exit2", "Exit3", "Exit4"
local HARDEST = 2 -- the story's maze difficulty
local TRAP = {x = 725, y = 250} -- a world point: where a room's trap of the first kind lies
local IN_BY_THE_NORTH = {x = 725, y = 150} -- where one comes into a room by its north side
local IN_BY_THE_EAST = {x = 790, y = 540} -- by its east side
local IN_BY_THE_SOUTH = {x = 625, y = 790} -- by its south side
local IN_BY_THE_WEST = {x = 200, y = 552} -- by its west side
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

-- A special room has one way out, where the rooms of the grid have one on every side.
local function inSpecialRoom(way, lacking)
    return maze.pointerFinds(way) and not maze.pointerFinds(lacking)
end

-- The console brings the party into the room's corner, out of the way: each member is set down by its way out.
local function visitSpecial(room, way, lacking, by)
    C:MoveToArea(room)
    play.waitFor(room .. " and its one way out", function() return inSpecialRoom(way, lacking) end, LOOKS)
    for slot = 0, game:GetNumCharacters() - 1 do C:Eval(("JumpToPoint([%d.%d])"):format(by.x, by.y), slot) end
    play.waitFor(NAME .. " by " .. room .. "'s way out", function() return play.standsNear(NAME, by) end, LOOKS)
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

-- The hardest maze, with its special rooms: out of each by its one way, and back by the way that faces it.
setGlobal("EnginInMaze", 0)
setGlobal("MazeDifficulty", HARDEST)
drawMaze()
visitSpecial("AR13WZ", SOUTH, NORTH, IN_BY_THE_SOUTH)
through(SOUTH, "the room two below the wizard's", IN_BY_THE_NORTH)
play.check(maze.pointerFinds(NORTH), "the wizard's way south did not lead into a room of the grid")
through(NORTH, "the wizard's room again", IN_BY_THE_SOUTH)
play.check(inSpecialRoom(SOUTH, NORTH), "the way north from below the wizard's room did not lead to it")
visitSpecial("AR13FD", EAST, WEST, IN_BY_THE_EAST)
through(EAST, "the room east of Dedeza's", IN_BY_THE_WEST)
play.check(maze.pointerFinds(WEST), "Dedeza's way east did not lead into a room of the grid")
through(WEST, "Dedeza's room again", IN_BY_THE_EAST)
play.check(inSpecialRoom(EAST, WEST), "the way west from beside Dedeza's room did not lead to it")

play.quit()
