-- With cloud saves on and no cloud to reach, saving still keeps the single file that a cloud would hold, with its time
-- stamp, beside the save itself; the load menu lists the saves as ever, and a save deleted there goes with its copy.
-- display
-- start: --set "Program Options" "Cloud Saves Enabled" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"

local SAVED = "Game saved."
local PATIENCE = 300 -- frames

-- The cloud copies, by name, without the folder.
local function copies()
    local names = {}
    for name in shell.read("ls %s", play.home("cloudsave")):gmatch("[^\n]+") do names[#names + 1] = name end
    table.sort(names)
    return names
end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()

display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, PATIENCE)
local slot = play.check(Zorbelin_GetINIString("Game Options", "Last Save", ""), "no save to continue")
play.waitFor("the cloud's copy", function() return #copies() == 2 end, PATIENCE)
local names = copies()
play.equal(names[1], "save_" .. slot .. ".cloud", "the cloud's copy")
play.equal(names[2], "save_" .. slot .. ".meta", "the copy's stamp")
local stamp = play.read(play.home("cloudsave/" .. names[2]))
play.equal(play.read(play.home("save/" .. slot .. "/.meta")), stamp, "the save's own stamp")
play.check(tonumber(stamp) and tonumber(stamp) > 0, "the stamp is " .. tostring(stamp))

-- The load menu, from the escape menu.
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escLoad")
menus.waitForTop("LOAD")
local row
for index, save in ipairs(_G.gameSaves.files) do
    if save.fileName == slot then row = index end
end
play.check(row, "the quick save is not listed")

-- Deleted, the save goes with its copy.
menus.select(_G.saveRowText(row))
menus.click("loadDelete")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
menus.waitForTop("LOAD")
play.equal(play.read(play.home("save/" .. slot .. "/TAVOSH.GAM")), nil, "the deleted save's game file")
play.equal(#copies(), 0, "the cloud copies left")
play.quit()
