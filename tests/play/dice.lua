-- A game of dice with Wat before the inn, by clicks: ten gold from each into the pot on the bench, two dice apiece, and
-- the higher throw takes the pot; an even throw lets it ride. The throws that the talk shows decide which reply is on
-- offer, the purse pays out what the pot held, and a winner is greeted as lucky until he loses.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local STAKE = 10
local THROW = "Here are my ten. Throw."
local LOOK = "Let us see them."
local WON = "Mine is the higher."
local LOST = "Yours is the higher."
local EVEN = "Even. Let the pot ride."
local LUCKY = "Fortune sits on your shoulder"
local GREET = "A throw of the bones"
local BYE = "Not today."
local MOST_THROWS = 14
local CALL_SIR = "Try your luck, good sir?"
local CALL_LADY = "Try your luck, my lady?"
local BY_WAT = {x = 390, y = 500} -- a world point a few steps from him

local function text() return (_G.worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "") end

local function call() return villagers.said(CALL_SIR) or villagers.said(CALL_LADY) end

-- The two throws of the last line that shows them.
local function throws()
    local mine, his
    for a, b in text():gmatch("You threw (%d+), and Wat (%d+)%.") do mine, his = tonumber(a), tonumber(b) end
    return mine, his
end

quest.begin()
play.check(game:GetPartyGold() >= MOST_THROWS * STAKE, "the party cannot pay for the game: " .. game:GetPartyGold())

-- Wat calls to the fighter, who comes up alone, as a sir; once the game has begun he calls no more.
play.check(not call(), "Wat calls before anybody is near")
play.choose(FIGHTER)
Zorbelin_LookAtObjectInWorld("dicer")
play.frames(3)
play.clickGround(BY_WAT)
play.waitFor("Wat's call", call, 900)
play.check(villagers.said(CALL_SIR), "Wat calls the fighter a lady")
display.keep("dice_call")

local pot, winnings, lucky = 0, 0, false
local seen = {won = 0, lost = 0, even = 0}
for round = 1, MOST_THROWS do
    _G.worldMessageBoxText = ""
    villagers.talk(FIGHTER, "dicer")
    -- Only a winner who has not lost since is greeted as lucky.
    local greeting = lucky and LUCKY or GREET
    play.waitFor("Wat's greeting " .. greeting, function() return villagers.said(greeting) end, 100)
    play.check(not villagers.said(lucky and GREET or LUCKY), "Wat's greeting, after " .. round - 1 .. " throws")
    local gold = game:GetPartyGold()
    villagers.answer(THROW)
    pot = pot + 2 * STAKE
    play.waitFor("the stake to leave the purse", function() return game:GetPartyGold() == gold - STAKE end, 100)
    -- Wat throws on his next turns, while the player reads of the cup going round.
    play.frames(90)
    villagers.answer(LOOK)
    local shown = play.waitFor("the throws", function()
        local a, b = throws()
        return a and {a, b}
    end, 100)
    local mine, his = shown[1], shown[2]
    play.check(mine >= 2 and mine <= 12 and his >= 2 and his <= 12, "two dice threw " .. mine .. " and " .. his)
    if round == 1 then display.keep("dice_thrown") end
    local expected = mine > his and WON or mine < his and LOST or EVEN
    play.check(#villagers.replies() == 1 and villagers.offered(expected),
        "after " .. mine .. " to " .. his .. " the replies are " .. table.concat(villagers.replies(), " | "))
    villagers.leave(expected)
    if expected == WON then
        -- The pot is emptied into the purse, and the winnings grow by it.
        play.waitFor("the pot of " .. pot .. " in the purse", function()
            return game:GetPartyGold() == gold - STAKE + pot
        end, 200)
        winnings = winnings + pot
        play.waitFor("the winnings", function() return Zorbelin_GetScriptVarInt("DiceWinnings") == winnings end, 100)
        pot, lucky = 0, true
        seen.won = seen.won + 1
    elseif expected == LOST then
        play.frames(60)
        play.equal(game:GetPartyGold(), gold - STAKE, "the purse after a lost throw")
        pot, lucky = 0, false
        seen.lost = seen.lost + 1
    else
        play.frames(60)
        play.equal(game:GetPartyGold(), gold - STAKE, "the purse after an even throw")
        seen.even = seen.even + 1
    end
    -- Lucky once he has won, until he loses; the game is seen out once it has gone both ways after a win.
    if seen.won > 0 and seen.lost > 0 and not lucky and round > 2 then break end
end
play.check(seen.won > 0 and seen.lost > 0,
    ("in %d throws: %d won, %d lost, %d even"):format(MOST_THROWS, seen.won, seen.lost, seen.even))

play.check(not call(), "Wat calls while the game is on")

-- And the last word: not today.
villagers.talk(FIGHTER, "dicer")
villagers.leave(BYE)
play.quit()
