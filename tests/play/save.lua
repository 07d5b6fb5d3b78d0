-- The title menu offers the sample's saved game from the first start. The player goes on with it in the village:
-- picks out one of the party and then all of it, scrolls and zooms the view, and pauses; saves it under a name of
-- their own, and quits. The next start continues that save at the same time of the game.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"

local SAVE_NAME = "By the well"
local SAMPLE_SAVE = "000000001-Alder Ford"

-- Where the first start notes the game's time as it was saved, for the second.
local TIME_NOTE = os.getenv("HOME") .. "/saved game time"

local function inTheVillage()
    menus.waitForTop("WORLD_ACTIONBAR")
end

-- A few of the screen's pixels, enough to tell whether the view has moved.
local function view()
    local pixels = {}
    for y = 120, 600, 60 do
        for x = 120, 900, 60 do pixels[#pixels + 1] = display.brightness(x, y) end
    end
    return table.concat(pixels, " ")
end

menus.waitForTop("START")
play.check(startEngine:HasGameToContinue(), "no game to continue")

if play.start == 2 then
    local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
    play.check(slot:sub(-#SAVE_NAME - 1) == "-" .. SAVE_NAME, "the save to continue is " .. slot)
    local savedAt = tonumber(play.read(TIME_NOTE))
    menus.click("startContinue")
    -- Read at once, before the world has run on.
    local time = play.waitFor("the village", function()
        return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime()
    end)
    -- The village is activated as it is shown, which holds the clock back a tick.
    play.equal(time, savedAt - 1, "the game's time")
    play.quit()
end

play.equal(Zorbelin_GetINIString("Game Options", "Last Save", ""), SAMPLE_SAVE, "the sample's save")
menus.click("startContinue")
inTheVillage()
play.frames(30)
display.focus()

-- Nothing has been said yet that shows a name with nothing after it.
for line in (_G.worldMessageBoxText or ""):gmatch("[^\n]+") do
    play.check(not line:find(":%s*$"), "a line of a name alone: " .. line)
end

-- One of the party by a click on a portrait, and all of it again by a box drawn round them on the ground, about the
-- fighter in the middle of the screen.
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(2)
Zorbelin_OnPortraitLClick(1)
play.frames(2)
play.check(game:SelectAll(), "the mage alone was not chosen")
Zorbelin_OnPortraitLClick(1)
play.frames(2)
display.send("mousemove 392 290")
display.send("mousedown 1")
display.send("mousemove 512 384")
display.send("mousemove 632 480")
display.send("mouseup 1")
play.check(not game:SelectAll(), "the box did not choose the whole party")

-- The arrow keys scroll the view, and the wheel zooms it.
display.send("mousemove 512 300")
local before = view()
display.send("keydown Right")
play.frames(15)
display.send("keyup Right")
local scrolled = play.waitFor("the view to scroll", function() return view() ~= before and view() end)
display.send("click 4")
display.send("click 4")
play.waitFor("the view to zoom", function() return view() ~= scrolled end)

-- Space stops the world, and its clock.
display.send("key space")
play.check(worldScreen:CheckIfPaused(), "the game is not paused")
local pausedAt = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), pausedAt, "the paused game's time")
display.keep("village")

-- The escape menu, and from it the save menu.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
play.equal(#_G.gameSaves.files, 1, "the saves listed")
Zorbelin_EnterEdit(SAVE_NAME, "saveName")
local savedAt = timer:GetCurrentTime()
assert(io.open(TIME_NOTE, "w")):write(savedAt):close()
menus.click("saveConfirm")
inTheVillage()

-- A new slot, which the title menu now offers to continue.
local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
play.check(slot ~= SAMPLE_SAVE and slot:sub(-#SAVE_NAME) == SAVE_NAME, "the save is " .. slot)
local folder = play.home("save/" .. slot)
play.waitFor("the screenshot", function() return play.read(folder .. "/Tavosh.BMP") end)
for portrait = 0, 2 do
    play.check(play.read(("%s/PORTRT%d.BMP"):format(folder, portrait)), "no portrait " .. portrait)
end
play.quit()
