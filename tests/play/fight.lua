-- The cellar's fight, by clicks and keys, with the rolls spelt out in the log: the party steps before the vermin's
-- hole and is set upon by two giant rats and a kobold archer. The fighter is sent at a rat, and once wounded drinks
-- his draught; the thief shoots, and one of them falls. The game cannot be saved while the fight goes on. In the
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
local GAME_SAVED = "Game saved."
local POTION = "Healing draught"

local function messages() return _G.worldMessageBoxText or "" end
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

-- The kinds of foe, and how many of each have fallen, counted by the flag of its creature file.
local FOES = {"giantrat", "kobold"}
local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end
local function fallen()
    local count = 0
    for _, kind in ipairs(FOES) do count = count + fallenOf(kind) end
    return count
end

-- At a rat: the archer backs away from blows. A name finds one that stands while there is one.
local function sendTheFighter()
    choose(FIGHTER)
    clickOn("giantrat")
end

-- A click meant for a rat may find the pile that a fallen one left, and whoever was sent opens it once he gets there,
-- which may be well after the click. An open pile stops the world's clock, and every blow and arrow with it, so the
-- player shuts it whenever it shows.
local function shutAnyPile()
    if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
end

-- Gives the condition's first true value; meanwhile the fighter is sent at a foe again whenever a while goes by without
-- a blow of his, should his have run or fallen.
local BLOWLESS = 300 -- frames
local function fightingUntil(what, condition, frames)
    local waited, blows = 0, rollsBy("Brann")
    return play.waitFor(what, function()
        waited = waited + 1
        shutAnyPile()
        if waited % BLOWLESS == 0 then
            if rollsBy("Brann") == blows then
                -- The rat that the name finds may be the one that fell: he is sent at one still standing.
                choose(FIGHTER)
                cellar.atAStandingRat()
            end
            blows = rollsBy("Brann")
        end
        return condition()
    end, frames)
end

if play.start == 2 then
    setUpon()
    sendTheFighter()
    choose(THIEF)
    clickOn("kobold")
    -- The first round that one of them ends, the world stops, and its clock with it.
    fightingUntil("the pause at a round's end", function() return worldScreen:CheckIfPaused() end, PATIENCE)
    local pausedAt = timer:GetCurrentTime()
    play.frames(60)
    play.equal(timer:GetCurrentTime(), pausedAt, "the paused game's time")
    display.keep("fight_paused")
    play.quit()
end

setUpon()
display.keep("fight_attacked")

-- The fighter, sent at a rat, walks up and strikes: each blow is a roll in the log.
sendTheFighter()
-- A first blow that fells a rat is enough: the name may find the body after that.
fightingUntil("the fighter's blows", function()
    local blows = rollsBy("Brann")
    return blows >= 2 or (blows >= 1 and fallen() > 0)
end, 2 * PATIENCE)
display.keep("fight_blow")

-- The wounded fighter drinks the potion from his quick slot. He is hurt while the foes are all still up; should they have
-- gone for another, he is sent at them till one strikes back.
fightingUntil("the fighter to be wounded", function()
    local now, most = hitPoints(FIGHTER)
    return now < most
end, 3 * PATIENCE)
shutAnyPile()
choose(FIGHTER)
local before = hitPoints(FIGHTER)
menus.click(play.actionBarButton(POTION))
play.waitFor("the hit points to rise", function() return hitPoints(FIGHTER) > before end, PATIENCE)
display.keep("fight_healed")

-- The thief shoots from where he stands, at the archer, and at a rat once the archer has fallen. The fighter may stand
-- over the rat, where a click on its middle finds him: the player points about it until the pointer names the rat.
local function sendTheThief()
    shutAnyPile()
    choose(THIEF)
    if fallenOf("kobold") == 0 then
        clickOn("kobold")
    else
        cellar.atAStandingRat()
    end
end
-- Should his foe fall to another, or run, he is sent again once a while goes by without a shot of his.
sendTheThief()
local atTheArcher = fallenOf("kobold") == 0
local waited, shots = 0, rollsBy("Corvin")
play.waitFor("the thief's arrows", function()
    waited = waited + 1
    shutAnyPile()
    if atTheArcher and fallenOf("kobold") > 0 then
        atTheArcher = false
        sendTheThief()
    elseif waited % BLOWLESS == 0 then
        if rollsBy("Corvin") == shots then sendTheThief() end
        shots = rollsBy("Corvin")
    end
    return rollsBy("Corvin") >= 2
end, PATIENCE)
display.keep("fight_arrows")

-- No save while the fight goes on.
menus.press("q")
play.frames(10)
play.check(not said(GAME_SAVED), "the game was saved in the middle of a fight")

-- One of the vermin falls, and lies where it fell, with what it carried beside it.
fightingUntil("one of them to fall", function() return fallen() > 0 end, 3 * PATIENCE)
play.frames(30) -- till what it carried lies on the floor
display.keep("fight_fallen")

-- Each roll has its line, which says whether it hit.
for _, outcome in ipairs({"Hit", "Miss"}) do
    play.check(messages():find("Attack Roll %d+ [+-] %d+ = %-?%d+ : " .. outcome), "no roll that ends in " .. outcome)
end

play.quit()
