-- Nightmare mode, ticked on the game's options: the difficulty slider goes to its hardest, and what comes into the
-- world from then on comes stronger. The fighter reads the scroll of the faithful friend in the village, and Whisker
-- the rat comes with three times his six hit points and eighty more, as all that is not of the party's own side;
-- the fighter, who gains half of his familiar's, has forty-nine more under his portrait and on his record, where in
-- a game of the usual rules he has three. With the mode unticked again, a save of that world comes back weaker: the
-- strength is taken off Whisker as off one of the party's side, which he now is, so that, scratched among his
-- ninety-eight, he is wounded among thirty-nine.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local saved = require "saved_game"

local GAMEPLAY = 8
local NIGHTMARE, DIFFICULTY = 59, 12
local HARDEST = 4 -- the slider's last place: the fifth level, less one
local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, FAMILIAR_NAME = "Brann", "Whisker"
local QUICK_SLOT = "personal2" -- his third
local SCROLL = "Scroll of the faithful friend"
local OPEN_GROUND = {x = 900, y = 640}
local HALF_THE_NIGHTMARE_RATS = (6 * 3 + 80) / 2

local function openGameOptions()
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escOptions")
    menus.waitForTop("OPTIONS")
    menus.click("optionsGame")
    menus.waitForTop("OPTIONS_GAME")
end

local function closeGameOptions()
    menus.click("gameOptionsDone")
    menus.waitForTop("OPTIONS")
    menus.click("optionsDone")
    menus.waitForTop("ESC_MENU")
    display.send("key Escape")
    menus.waitForTop("WORLD_ACTIONBAR")
end

quest.begin()
openGameOptions()
play.check(_G.nightmareOn == 0, "nightmare mode is ticked in a game of the usual rules")
play.check(_G.settings.difficulty < HARDEST, "the difficulty is at its hardest already")
display.click("optionsNightmare")
play.frames(2)
play.equal(Zorbelin_GetOption(NIGHTMARE, GAMEPLAY), 1, "nightmare mode")
play.equal(_G.nightmareOn, 1, "the nightmare box")
play.equal(Zorbelin_GetOption(DIFFICULTY, GAMEPLAY), HARDEST, "the difficulty in nightmare mode")
play.equal(_G.settings.difficulty, HARDEST, "the difficulty slider in nightmare mode")
display.keep("nightmare_options")
closeGameOptions()

local now, most = play.hitPoints(FIGHTER)
member.readyFromPack(FIGHTER, QUICK_SLOT, "FAMSCRL", "the scroll of the faithful friend", "STNWARD",
    "the scroll of the stone ward")
member.useAt(FIGHTER, SCROLL, function() play.clickGround(OPEN_GROUND) end, member.holding(FIGHTER, QUICK_SLOT), 90)
play.check(play.standsNear(FAMILIAR_NAME, OPEN_GROUND), "no familiar where the fighter read the scroll")
local nowAfter, mostAfter = play.hitPoints(FIGHTER)
play.equal(mostAfter, most + HALF_THE_NIGHTMARE_RATS, "the most hit points under his portrait")
play.equal(nowAfter, now + HALF_THE_NIGHTMARE_RATS, "the hit points under his portrait")
play.equal(member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.HP.max end),
    most + HALF_THE_NIGHTMARE_RATS, "the most hit points on his record")

-- ---- Out of nightmare mode, what the save holds comes back as the usual rules make it.

local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
-- 76 of 98 is scratched; taken back as for the party's side, (76 - 20) / 2 = 28 of (98 - 20) / 2 = 39 is wounded.
local WOUND = 22
local SCRATCHED, WOUNDED = "Scratched", "Wounded"
local function whiskerFares()
    local at = play.check(play.whereNear(FAMILIAR_NAME, OPEN_GROUND), "no familiar where the fighter read the scroll")
    play.whoIsAt(at)
    return (_G.currentCharacterTooltip or ""):match("\n([^\n]*)")
end
C:Eval(('Damage("famrat",1,%d)'):format(WOUND), AREA_SCRIPT)
play.waitFor("Whisker scratched", function() return whiskerFares() == SCRATCHED end, 60)

openGameOptions()
display.click("optionsNightmare")
play.frames(2)
play.equal(Zorbelin_GetOption(NIGHTMARE, GAMEPLAY), 0, "nightmare mode unticked")
closeGameOptions()
saved.quick()
local later = timer:GetCurrentTime() + 30
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > later end, 600)
display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 300)
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
play.equal(whiskerFares(), WOUNDED, "how Whisker fares, loaded out of nightmare mode")
play.quit()
