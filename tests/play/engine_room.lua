-- The maze's engine room, in the campaign of engine mode 3, mended by the story's script. The protagonist is brought
-- into the room while the story has its engine in the maze; the script that mends the room takes it out, and the
-- room's way out leads him into the maze's foyer by its south side, the side that faces the room.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local maze = require "maze"
local play = require "play"
local talk = require "talk"

local NAME = "Mender"
local PROTAGONIST = 0 -- the portrait slot
local ENGINE_ROOM_EXIT = "Exit1" -- the room's one way out, which none of the places outside the maze have
local IN_THE_FOYER = {x = 625, y = 790} -- a world point: where one comes into the foyer from the engine room
local LOOKS = 150 -- looks, each some frames
local PATIENCE = 1800 -- frames

local function engineInMaze() return Zorbelin_GetScriptVarInt("EnginInMaze") end

campaign_start.newGame(NAME)
play.frames(20)
C:MoveToArea("AR13EN")
play.waitFor("the engine room's way out", function() return maze.pointerFinds(ENGINE_ROOM_EXIT) end, LOOKS)
C:Eval('SetGlobal("EnginInMaze","GLOBAL",1)', PROTAGONIST)
play.waitFor("the engine in the maze", function() return engineInMaze() == 1 end, PATIENCE)
C:Eval("FixEngineRoom()", PROTAGONIST)
play.waitFor("the engine room mended", function() return engineInMaze() == 0 end, PATIENCE)

game:SelectAll()
play.clickOn(ENGINE_ROOM_EXIT, true)
play.waitFor("the fade to the foyer", function() return talk.litPoints() == 0 end, PATIENCE)
play.waitFor("the foyer", function() return talk.litPoints() >= 2 end, PATIENCE)
play.check(play.standsNear(NAME, IN_THE_FOYER), NAME .. " did not come into the foyer by its south side")
play.quit()
