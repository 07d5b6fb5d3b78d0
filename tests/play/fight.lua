-- The cellar's fight, by clicks and keys, with the rolls spelt out in the log: the party steps before the vermin's
-- hole and is set upon by two giant rats and a kobold archer. The fighter is sent at a rat, the thief shoots, one of
-- them falls, and the wounded fighter drinks his draught. The game cannot be saved while the fight goes on. In the
-- second start the round's end pauses the world.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1 --set "Game Options" "Effect Text Level" 63
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1 --set "Game Options" "Auto Pause State" 64

local cellar = require "cellar"
local display = require "display"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a fight of some rounds
local FIGHTER, THIEF = 0, 2 -- portrait slots
-- The fallen of each kind, counted by the flag of its creature file.
local FALLEN = {"giantrat_Dead_Kaputz", "kobold_Dead_Kaputz"}
local GAME_SAVED = "Game saved."
local POTION = "Healing draught"

local function messages() return worldMessageBoxText or "" end
local function said(text) return messages():find(text, 1, true) ~= nil end

local choose, hitPoints = play.choose, play.hitPoints

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name) play.clickOn(name, true) end

-- The lines of the log by one who rolled to hit, in the words of the rule: the die, then each bonus by its name.
local function rollsBy(name)
    local n = 0
    for _ in messages():gmatch(name .. "[^\n]*Roll:%d+ %+Luck:%-?%d+ %+SpecialAC") do n = n + 1 end
    return n
end

local function setUpon()
    cellar.intoTheLair()
    play.waitFor("the party to be set upon", function() return rollsBy("Giant rat") > 0 end, PATIENCE)
end

local function sendTheFighter()
    choose(FIGHTER)
    clickOn("giantrat")
end

if play.start == 2 then
    setUpon()
    sendTheFighter()
    -- The first round that the fighter ends, the world stops, and its clock with it.
    play.waitFor("the pause at a round's end", function() return worldScreen:CheckIfPaused() end, PATIENCE)
    local pausedAt = timer:GetCurrentTime()
    play.frames(60)
    play.equal(timer:GetCurrentTime(), pausedAt, "the paused game's time")
    display.keep("fight_paused")
    play.quit()
end

setUpon()
display.keep("fight_attacked")

-- Gives the condition's first true value; meanwhile the fighter is sent at a rat again now and then, should his have
-- run or fallen.
local function fightingUntil(what, condition, frames)
    local waited = 0
    return play.waitFor(what, function()
        waited = waited + 1
        if waited % 300 == 0 then sendTheFighter() end
        return condition()
    end, frames)
end

-- The fighter, sent at a rat, walks up and strikes: each blow is a roll in the log.
sendTheFighter()
fightingUntil("the fighter's blows", function() return rollsBy("Brann") >= 2 end, 2 * PATIENCE)
display.keep("fight_blow")

-- The thief shoots from where she stands.
choose(THIEF)
clickOn("kobold")
play.waitFor("the thief's arrows", function() return rollsBy("Corvin") >= 2 end, PATIENCE)
display.keep("fight_arrows")

-- No save while the fight goes on.
menus.press("q")
play.frames(10)
play.check(not said(GAME_SAVED), "the game was saved in the middle of a fight")

-- One of the vermin falls, and lies where it fell, with what it carried beside it.
local function fallen()
    local count = 0
    for _, name in ipairs(FALLEN) do count = count + Zorbelin_GetScriptVarInt(name) end
    return count
end
fightingUntil("one of them to fall", function() return fallen() > 0 end, 3 * PATIENCE)
play.frames(30) -- till what it carried lies on the floor
display.keep("fight_fallen")

-- Each roll has its line, which says whether it hit.
for _, outcome in ipairs({"Hit", "Miss"}) do
    play.check(messages():find("Attack Roll %d+ [+-] %d+ = %-?%d+ : " .. outcome), "no roll that ends in " .. outcome)
end

-- The wounded fighter drinks the potion from his quick slot. The rats may have gone for another, so he is sent at them
-- till one bites back.
fightingUntil("the fighter to be wounded", function()
    local now, most = hitPoints(FIGHTER)
    return now < most
end, 3 * PATIENCE)
choose(FIGHTER)
local before = hitPoints(FIGHTER)
menus.click(play.actionBarButton(POTION))
play.waitFor("the hit points to rise", function() return hitPoints(FIGHTER) > before end, PATIENCE)
display.keep("fight_healed")
play.quit()
