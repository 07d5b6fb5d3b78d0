-- The campaign of engine mode 3, by clicks and keys: the campaign greets its first new game, whose protagonist, made
-- as a fighter, wakes in the start area; the companion there joins him, he touches her with an ability from the
-- campaign's special toolbar, and the stories of the bones freeze the world, menus and all, until the walker walks on.
-- The road west then takes him alone into the story's maze and its way out back again; the south road leads to the
-- grove, where the stones draw the random maze. He walks through two of its rooms, which are peopled once, strikes
-- down in its foyer the vermin that followed him out, saves there and loads that save, to find the same maze.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Wakes"
local START = campaign_start.START
local TOUCH, BONES = "Sensory Touch", "Stories the Bones Tell"
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local BAR_MIDDLE = {x = 560, y = 736}

local function look(name) display.keep("campaign_" .. name) end

-- ---- A new game, and its protagonist

campaign_start.newGame(NAME, look)
play.frames(20)
look("start_area")

-- ---- The companion who waits in the start area joins when he comes near her.

play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, 600)
play.frames(30)
look("joined")

-- ---- A special ability of the protagonist's, from the campaign's own toolbar

local function specials()
    local shown = {}
    for slot = 0, 11 do shown[#shown + 1] = _G.actionBarTooltip[slot] or "" end
    return table.concat(shown, "|")
end

play.choose(0)
menus.click("actionBarSpecials")
menus.item("contextBarBack")
local touch = play.actionBarButton(TOUCH)
play.frames(5)
look("toolbar")
menus.click(touch)
play.frames(3)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. TOUCH)
play.clickOn("ZEZAR")
-- The touch is cast and spent: its button, still there, takes no more clicks.
play.waitFor("the touch to be cast", function() return game:GetState() == 0 end, 300)
play.frames(60)
local function readies(ability)
    if not Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") then menus.click("actionBarSpecials") end
    menus.click(play.actionBarButton(ability))
    play.frames(3)
    local picking = game:GetState() == PICK_OBJECT
    if picking then menus.click(play.actionBarButton(ability)) end
    return picking
end
play.waitFor("the touch to be spent", function() return not readies(TOUCH) end, 300)
play.check(readies(BONES), "the bones' stories are not offered")
if Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") then menus.click("contextBarBack") end
play.frames(3)

-- ---- The stories of the bones hold the world still while they are told; the walker then walks on.

local WEST = {x = 330, y = 548}
play.choose(1)
play.clickGround(WEST)
play.frames(10)
play.choose(0)
play.check(readies(BONES), "the bones' stories are not offered")
menus.click(play.actionBarButton(BONES))
play.frames(3)
play.clickOn("ZEZAR")
-- The action bar's dark middle, or the ground where it stood while the menus are hidden.
local function barShown() return display.brightness(BAR_MIDDLE.x, BAR_MIDDLE.y) < 150 end
play.check(barShown(), "the action bar is not where it is looked for")
play.waitFor("the world to stop and the menus to go", function() return not barShown() end, 600)
look("frozen")
play.waitFor("the menus to come back", function() return barShown() end, 600)
play.waitFor("the walker to walk on to the west road", function() return play.standsNear("Zezar", WEST) end, 60)
look("thawed")

-- ---- The story being at the maze since she joined, the road west shows its movie and takes the protagonist there
-- alone: its exits are his, so she stays behind.

play.choose(0)
play.clickGround({x = 60, y = 556})
play.choose(1)
play.clickGround({x = 700, y = 640})
play.waitFor("the maze's movie", function() return Zorbelin_GetCurrentMovie() == "MAZE1" end, 1800)
play.waitFor("the maze", function() return e:GetActiveEngine() == worldScreen and game:GetNumCharacters() == 1 end, 1800)
play.equal(Zorbelin_GetScriptVarInt("Maze_Exit_Location"), 100, "the way back from the maze")
menus.waitForTop("WORLD_PORTRAITS")

local arrive = campaign_start.arrive
local function travel(region, what, mayBeShut) return campaign_start.travel(region, what, mayBeShut, look) end

arrive("the story's maze")
look("maze")

-- ---- Its way out brings him back to where he left the start area.

local MAZE_EXIT = {x = 960, y = 392}
local LEFT_AT = {x = Zorbelin_GetScriptVarInt("Maze_Exit_Xpos"), y = Zorbelin_GetScriptVarInt("Maze_Exit_Ypos")}
play.clickGround(MAZE_EXIT)
play.waitFor("the way out of the maze", function() return Zorbelin_GetScriptVarInt("Vodiru_Cube") == 1 end, 1800)
arrive("the start area")
play.check(play.standsNear(NAME, LEFT_AT), NAME .. " is not back where he left")
look("back")

-- ---- The random maze, below the grove: the south road leads there, and the stones before the way down draw a maze.

travel("to0202", "the grove")
play.clickGround({x = 470, y = 500})
play.waitFor("the maze to be drawn", function() return Zorbelin_GetScriptVarInt("Maze_Drawn") == 1 end, 1800)
travel("to13FY", "the maze's foyer")
look("foyer")

-- Where those who come in by a side appear, and the side a room's way out leads in by.
local ARRIVALS = {Exit1 = {x = 625, y = 790}, Exit2 = {x = 200, y = 552}, Exit3 = {x = 725, y = 150},
                  Exit4 = {x = 790, y = 540}}
local BACK = {Exit1 = "Exit3", Exit2 = "Exit4", Exit3 = "Exit1", Exit4 = "Exit2"}
-- Where a room's creatures are put on its first visit.
local DENS = {{x = 686, y = 498}, {x = 886, y = 722}, {x = 497, y = 726}}

local function through(exit, what)
    travel(exit, what)
    play.check(play.standsNear(NAME, ARRIVALS[exit]), NAME .. " did not come in by " .. BACK[exit])
end

-- Who stands at each den, as the pointer tells.
local function dens()
    local seen = {}
    for i, den in ipairs(DENS) do seen[i] = play.whoIsAt(den) end
    return seen
end
-- A room is peopled once: a den that nobody took at the first visit stays empty, though its first creatures may
-- have come out of theirs.
local function noNewcomers(first, what)
    for i, now in ipairs(dens()) do
        if first[i] == "" then play.equal(now, "", "who stands at den " .. i .. " of " .. what) end
    end
end

through("Exit1", "the maze's first room")
local firstDens = dens()
play.check(table.concat(firstDens) ~= "", "the first room has no creatures")
look("first_room")

-- A way on that the drawn maze gave the room, which he tries as a player does. The rules close and lock the door of
-- a way that the maze lacks, and he stops at the door, short of its way out: the journey does not begin. Come in by
-- the south, he has not yet seen the far side of the room, and a click on ground in the dark does nothing: he walks up
-- the room first, as a player does.
local UP_THE_ROOM = {x = ARRIVALS.Exit1.x, y = 262}
local function wayOn(what)
    play.clickGround(UP_THE_ROOM)
    play.waitFor("him up the room", function() return play.standsNear(NAME, UP_THE_ROOM) end, 900)
    for _, exit in ipairs({"Exit1", "Exit2", "Exit4"}) do
        if travel(exit, what, true) then
            play.check(play.standsNear(NAME, ARRIVALS[exit]), NAME .. " did not come in by " .. BACK[exit])
            return exit
        end
    end
    error("the first room has no way on")
end

-- On into a second room, peopled on its first visit, and back by the way he came: the first room has nobody more.
local onward = wayOn("the second room")
play.check(table.concat(dens()) ~= "", "the second room has no creatures")
look("second_room")
through(BACK[onward], "the first room again")
noNewcomers(firstDens, "the first room, visited again")

-- Back in the foyer.
through("Exit3", "the foyer")

-- ---- A quick save inside the maze, and its load: the foyer again, whose way north leads into the same maze, to the
-- same first room with the creatures it had.

-- The vermin that were after him as he left the first room come through its door behind him, as long after him as
-- their walk to it takes, and the game is not saved with foes in sight. The campaign tells of a save, or of its
-- refusal, in no message box: the save's folder shows whether the key wrote it, and while it does not, he strikes
-- down whoever came after him and tries again.
local QUICK_SAVE = play.home("save/000000001-Quicksave/TAVOSH.GAM")
local VERMIN = {"giantrat", "kobold"} -- the maze's creatures, by their script names
-- Where he came in by the north, and a step south of it, clear of the doorway.
local STEP_BACK = {x = ARRIVALS.Exit3.x, y = ARRIVALS.Exit3.y + 90}
-- A point about that one where the pointer finds someone other than him, or nil.
local function foeAbout(point)
    for dy = -24, 24, 12 do
        for dx = -32, 32, 16 do
            local at = {x = point.x + dx, y = point.y + dy}
            local who = play.whoIsAt(at)
            if who ~= "" and who ~= NAME then return at end
        end
    end
end
-- Where he stands once the save is written.
local function saveOnceAlone()
    local before = play.read(QUICK_SAVE)
    local standing = ARRIVALS.Exit3
    -- Each try gives him a round or so of blows: a rat that he misses a few times stands some rounds. A rat that
    -- stands under him takes none of the clicks meant for it, so now and then he steps back, and when they have
    -- followed him he points at the part of one that shows.
    for try = 1, 20 do
        display.send("key q")
        play.frames(10)
        if play.read(QUICK_SAVE) ~= before then return standing end
        play.choose(0)
        local pointed = nil
        if try % 3 == 0 then
            play.clickGround(STEP_BACK)
            play.frames(60)
            standing = STEP_BACK
            pointed = foeAbout(STEP_BACK)
        end
        if pointed then
            play.clickGround(pointed)
        else
            for _, foe in ipairs(VERMIN) do play.clickOn(foe, true) end
        end
        play.frames(150)
        -- A blow meant for a foe that fell meanwhile may open the pile it left, which holds the world still.
        if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
    end
    look("foyer_not_saved")
    error("the game is never saved in the foyer")
end
local savedAt = saveOnceAlone()
play.frames(50)
local saved = timer:GetCurrentTime()
through("Exit1", "the maze's first room once more")
local later = timer:GetCurrentTime()
display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 600)
menus.waitForTop("WORLD_PORTRAITS")
arrive("the saved foyer")
play.check(timer:GetCurrentTime() < saved + 60, "the game is not back at the saved moment")
play.check(play.standsNear(NAME, savedAt), NAME .. " is not where he was saved")
through("Exit1", "the maze's first room, from the loaded game")
noNewcomers(firstDens, "the first room, from the loaded game")
look("loaded")

play.quit()
