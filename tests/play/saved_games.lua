-- Keeping saved games in order: the save menu proposes a name, refuses a bad one, says so when a file has taken the
-- new save's place, saves over an old save when asked twice and not once the story forbids it, and deletes one; the
-- title's load menu tells of a save that cannot be loaded, its archive spoilt or a byte of its game file changed, or
-- an archive of the installation gone that it needs, named after the content package that owns it; it deletes the
-- last once the player has said no and then yes, and leaves with nothing to continue.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"
local saved = require "saved_game"

local SAMPLE_SAVE = "000000001-Alder Ford"
-- The archive of the installation that holds the places' ground plans, which the package table names.
local GROUND_PLANS = "data/wed0.bif"
-- Saves made in play are numbered above the special slots.
local FIRST_NUMBER = "000000007-"

local function folderOf(slot) return play.home("save/" .. slot) end

local function exists(slot) return play.read(folderOf(slot) .. "/TAVOSH.GAM") ~= nil end

-- The game's seconds as the save's game file holds them.
local function savedSeconds(slot)
    return saved.word(play.check(play.read(folderOf(slot) .. "/TAVOSH.GAM"), "no game file in " .. slot), 9)
end

-- A click on the row of that save.
local function choose(slot)
    for row, save in ipairs(_G.gameSaves.files) do
        if save.fileName == slot then return menus.select(_G.saveRowText(row)) end
    end
    error("no row for " .. slot)
end

local function answer(yes)
    menus.waitForTop("POPUP_TWOBUTTON")
    menus.click(yes and "popupYes" or "popupNo")
end

local function openSaveMenu()
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escSave")
    menus.waitForTop("SAVE")
end

menus.waitForTop("START")

if play.start == 2 then
    local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
    play.check(slot:sub(1, #FIRST_NUMBER) == FIRST_NUMBER, "the save to continue is " .. slot)

    -- The load menu of the title lists the one save left, and shows when it was made.
    menus.click("startLoad")
    menus.waitForTop("LOAD")
    play.equal(loadScreen:GetEngineState(), 0, "the load screen's mode")
    display.focus()
    display.send("key Print")
    play.waitFor("the screenshot", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, 60)
    play.equal(saved.listed(), slot, "the saves listed")
    choose(slot)
    menus.waitForText(_G.gameSaves.files[1].time)

    -- With its archive spoilt, or the last byte of its game file changed, the save cannot be loaded: the player is
    -- told, and stays on the list.
    local function refused(file, spoilt)
        local path = folderOf(slot) .. "/" .. file
        local whole = play.read(path)
        assert(io.open(path, "wb")):write(spoilt(whole)):close()
        menus.click("loadConfirm")
        menus.waitForTop("POPUP_INFO")
        menus.waitForText("This saved game cannot be loaded. It may need content that is not installed: unknown.")
        menus.click("popupInfoDone")
        menus.waitForTop("LOAD")
        play.equal(saved.listed(), slot, "the saves after the failed load of a spoilt " .. file)
        assert(io.open(path, "wb")):write(whole):close()
    end
    refused("TAVOSH.SAV", function() return "SAV V1.0" .. ("\255"):rep(64) end)
    refused("TAVOSH.GAM", function(whole) return whole:sub(1, -2) .. string.char((whole:byte(-1) + 1) % 256) end)

    -- With an archive of the installation gone that the save's places need, the menu names the content package that
    -- owns it.
    play.check(os.remove(GROUND_PLANS), "the ground plans' archive was not removed")
    menus.click("loadConfirm")
    menus.waitForTop("POPUP_INFO")
    menus.waitForText("This saved game cannot be loaded. It may need content that is not installed: " ..
        "The ground plans of Alder Ford.")
    menus.click("popupInfoDone")
    menus.waitForTop("LOAD")

    -- No keeps it, yes deletes it from the list and from the disk.
    menus.click("loadDelete")
    answer(false)
    menus.waitForTop("LOAD")
    play.equal(saved.listed(), slot, "the saves after saying no")
    menus.click("loadDelete")
    answer(true)
    menus.waitForTop("LOAD")
    play.equal(#_G.gameSaves.files, 0, "the saves listed after the delete")
    play.check(not exists(slot), "the deleted save is still on the disk")
    play.check(not Zorbelin_IsItemEnabled(menus.item("loadConfirm")), "there is nothing to load, yet Load is offered")

    menus.click("loadCancel")
    menus.waitForTop("START")
    play.check(not startEngine:HasGameToContinue(), "the deleted save is still offered to continue")
    play.check(not Zorbelin_IsItemEnabled(menus.item("startLoad")), "there is nothing to load, yet Load is offered")
    play.quit()
end

-- The title's load menu, left at once.
play.check(Zorbelin_IsItemEnabled(menus.item("startLoad")), "the sample's save is not offered to load")
menus.click("startLoad")
menus.waitForTop("LOAD")
play.equal(saved.listed(), SAMPLE_SAVE, "the saves listed")
menus.click("loadCancel")
menus.waitForTop("START")

menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()

-- The new save's name is proposed from where the party is and how long it has played.
openSaveMenu()
play.check(_G.defaultSaveName and _G.defaultSaveName:find("^Alder Ford %- day %d+, hour %d+$"),
    "the proposed name is " .. tostring(_G.defaultSaveName))
play.equal(_G.saveName, _G.defaultSaveName, "the name in the box")

-- The name can be typed at once. One that no folder may bear is refused, and nothing is saved.
play.check(Zorbelin_TextEditHasFocus(), "the name is not ready to be typed")
display.send("type '?'")
play.equal(_G.saveName, _G.defaultSaveName .. "?", "the typed name")
menus.click("saveConfirm")
menus.waitForTop("POPUP_INFO")
menus.waitForText("A save's name may not hold a full stop, a question mark, a colon, a bar, a star, a slash or a quotation mark.")
menus.click("popupInfoDone")
menus.waitForTop("SAVE")
play.equal(saved.listed(), SAMPLE_SAVE, "the saves after the refused name")

-- A save whose place a file has taken cannot be written there: the game says so, and nothing is saved.
local taken = play.home("save/" .. FIRST_NUMBER .. _G.defaultSaveName)
assert(io.open(taken, "w")):close()
display.click("saveName")
display.send("key End BackSpace")
play.equal(_G.saveName, _G.defaultSaveName, "the name typed again")
menus.click("saveConfirm")
menus.waitForTop("POPUP_INFO")
menus.waitForText("You cannot save the game now.")
menus.click("popupInfoDone")
menus.waitForTop("SAVE")
play.equal(saved.listed(), SAMPLE_SAVE, "the saves after a save that could not be written")
os.remove(taken)

-- Cancel leaves for the escape menu.
menus.click("saveCancel")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
play.equal(saveScreen:GetEngineState(), 0, "the save screen's mode, back to the game")
menus.click("saveConfirm")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the word that the game is saved", function()
    return (_G.worldMessageBoxText or ""):find("The game is saved.", 1, true)
end)
local mine = Zorbelin_GetINIString("Game Options", "Last Save", "")
play.check(mine:sub(1, #FIRST_NUMBER) == FIRST_NUMBER and mine:find(_G.defaultSaveName, 1, true), "the save is " .. mine)
local firstSeconds = savedSeconds(mine)

-- The world runs on a while; saved over, the same folder holds the later time.
play.waitFor("the game's time to pass", function() return timer:GetCurrentTime() > (firstSeconds + 2) * 15 end, 600)
openSaveMenu()
play.equal(saved.listed(), SAMPLE_SAVE .. ", " .. mine, "the saves listed")
choose(mine)
play.equal(_G.saveName, _G.defaultSaveName, "the chosen save's name in the box")
menus.click("saveConfirm")
answer(false)
menus.waitForTop("SAVE")
play.equal(savedSeconds(mine), firstSeconds, "the time of the save that was not saved over")
menus.click("saveConfirm")
answer(true)
menus.waitForTop("WORLD_ACTIONBAR")
play.equal(Zorbelin_GetINIString("Game Options", "Last Save", ""), mine, "the save saved over")
local laterSeconds = savedSeconds(mine)
play.check(laterSeconds > firstSeconds, ("the save holds %d seconds, not more than %d"):format(laterSeconds, firstSeconds))

-- Past that moment of the story, an old save is kept as it is.
C:SetGlobal("Lady", "GLOBAL", 50)
C:SetGlobal("AR1900_Visited", "GLOBAL", 1)
openSaveMenu()
choose(mine)
menus.click("saveConfirm")
answer(true)
menus.waitForTop("POPUP_INFO")
menus.waitForText("This saved game can no longer be saved over. Choose a new save.")
menus.click("popupInfoDone")
menus.waitForTop("SAVE")
play.equal(savedSeconds(mine), laterSeconds, "the time of the save that may not be saved over")

-- The sample's save goes, from the list and from the disk.
choose(SAMPLE_SAVE)
play.equal(_G.saveName, "Alder Ford", "the chosen save's name in the box")
menus.click("saveDelete")
answer(true)
menus.waitForTop("SAVE")
play.equal(saved.listed(), mine, "the saves after the delete")
play.check(not exists(SAMPLE_SAVE), "the deleted save is still on the disk")
play.quit()
