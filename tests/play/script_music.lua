-- The music and the ways out as the game's scripts call for them, in the village, in two starts. In the first a script
-- sets the battle song going where no fight is, and another starts the village's waltz again at once; a script stops
-- drawing the village's folk, so that only the ground shows where the fisher stands, and another draws them again; last
-- a script quits the game to the start screen, whose menu offers a game again. In the second a script ends the game as
-- lost: the death panel comes up over a world that stands still, and leads back to the start screen.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local VILLAGE_SONG = 1 -- its row in the song list
local PATIENCE = 1800 -- frames: a fade from one song to the other, or the party's last moments
local DIED = 0 -- the kind of end
local FISHER = "fisher"

-- How bright the fisher's figure is where she stands, on the screen: the sum over a few points of her.
local function fisherLight()
    Zorbelin_LookAtObjectInWorld(FISHER)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(FISHER)
    play.frames(4)
    local x, y = Zorbelin_GetMousePosition()
    local sum = 0
    for dy = -40, 0, 8 do
        for dx = -12, 12, 6 do sum = sum + display.brightness(x + dx, y + dy) end
    end
    return sum
end

quest.begin()

if play.start == 1 then
    play.waitFor("the village's song", function() return musicGetSongName() == "village" end, PATIENCE)

    C:Eval("PlayBattleMusic()", 0)
    play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)

    C:Eval(("StartSong(%d)"):format(VILLAGE_SONG), 0)
    play.waitFor("the village's song again", function() return musicGetSongName() == "village" end, PATIENCE)
    play.waitFor("the village's song to be heard", function() return musicGetSongPlaying() == VILLAGE_SONG end,
        PATIENCE)

    -- A script stops drawing the village's folk: where the fisher stands only the ground shows, until another script
    -- draws them again.
    local drawn = fisherLight()
    C:Eval("FirstDrawSwitchOff()", 0)
    play.waitFor("the fisher to be drawn no more", function() return math.abs(fisherLight() - drawn) > drawn / 10 end,
        PATIENCE / 10)
    C:Eval("FirstDrawSwitchOn()", 0)
    play.waitFor("the fisher to be drawn again", function() return math.abs(fisherLight() - drawn) < drawn / 20 end,
        PATIENCE / 10)

    C:Eval("QuitToStartScreen()", 0)
    menus.waitForTop("START")
    play.quit()
end

C:Eval(("EndGameAsLost(%d)"):format(DIED), 0)
play.waitFor("the death panel", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DEATH" end, PATIENCE)
menus.waitForTop("WORLD_DEATH")
local now = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), now, "the game's time behind the death panel")
menus.click("deathQuit")
menus.waitForTop("START")
play.quit()
