-- The title menu offers the sample's saved game from the first start. The player goes on with it in the village,
-- saves it under a name of their own, and quits; the next start continues that save.
-- start:
-- start:

local menus = require "menus"
local play = require "play"

local SAVE_NAME = "By the well"

local function inTheVillage()
    menus.waitForTop("WORLD_PORTRAITS")
end

menus.waitForTop("START")
play.check(startEngine:HasGameToContinue(), "no game to continue")

if play.start == 2 then
    local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
    play.check(slot:sub(-#SAVE_NAME - 1) == "-" .. SAVE_NAME, "the save to continue is " .. slot)
    menus.click("startContinue")
    inTheVillage()
    play.quit()
end

play.equal(Zorbelin_GetINIString("Game Options", "Last Save", ""), "000000001-Alder Ford", "the sample's save")
menus.click("startContinue")
inTheVillage()
play.frames(30)

-- The escape menu, and from it the save menu.
worldScreen:OnLeftPanelButtonClick(7)
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
play.equal(#gameSaves.files, 1, "the saves listed")
saveName = SAVE_NAME
menus.click("saveConfirm")
inTheVillage()

-- A new slot, which the title menu now offers to continue.
local slot = Zorbelin_GetINIString("Game Options", "Last Save", "")
play.check(slot ~= "000000001-Alder Ford" and slot:sub(-#SAVE_NAME) == SAVE_NAME, "the save is " .. slot)
local folder = play.home("save/" .. slot)
play.waitFor("the screenshot", function() return play.read(folder .. "/Tavosh.BMP") end)
for portrait = 0, 2 do
    play.check(play.read(("%s/PORTRT%d.BMP"):format(folder, portrait)), "no portrait " .. portrait)
end
play.quit()
