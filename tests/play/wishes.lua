-- A wish at the well, by clicks: for a coin the acolyte has the party listen to the water, which offers five of the
-- seven things that it can grant, and a new five at the next coin; the wish taken is remembered.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local ASK = "May we make a wish at the well?"
local LISTEN = "(Listen to the water.)"
local BYE = "We are well, thank you."
local POWERS = {"a long life", "a full purse", "a fair wind home", "true friends", "a good harvest",
    "a quiet winter", "to see the sea"}
local OFFERED = 5

local function wishOf(power) return "I wish " .. (power == 7 and "" or "for ") .. POWERS[power] .. "." end

-- The wishes on offer, by their power, each checked against the variable that offers it.
local function offeredPowers()
    local offered = {}
    for power = 1, #POWERS do
        local shown = villagers.offered(wishOf(power)) ~= nil
        play.equal(Zorbelin_GetScriptVarInt(("WishPower%02d"):format(power)) == 1, shown,
            "the offer of power " .. power .. " against its variable")
        if shown then offered[#offered + 1] = power end
    end
    return offered
end

local function throwACoin()
    villagers.talk(FIGHTER, "acolyte")
    local gold = game:GetPartyGold()
    villagers.answer(ASK)
    play.waitFor("the coin to leave the purse", function() return game:GetPartyGold() == gold - 1 end, 100)
    -- The well makes its offer while the coin sinks, on the acolyte's next turns.
    play.frames(90)
    villagers.answer(LISTEN)
    local offered = offeredPowers()
    display.keep("wishes_offered")
    play.equal(#offered, OFFERED, "the wishes on offer")
    play.equal(#villagers.replies(), OFFERED, "the replies on offer")
    return offered
end

quest.begin()
-- The last of the five lies below the panel's edge, and the list scrolls to it.
local offered = throwACoin()
local first = {offered[#offered]}
Zorbelin_ScrollLists(-20) -- the wheel rolled over the replies
play.frames(2)
display.keep("wishes_scrolled")
villagers.answer(wishOf(first[1]))
play.waitFor("the wish to be heard", function() return Zorbelin_GetScriptVarInt("WellWish") == first[1] end, 100)
villagers.leave(BYE)

-- Another coin, another offer: the well draws anew, and the last wish is kept until another is made.
local second = throwACoin()
local last = second[1] ~= first[1] and second[1] or second[2]
villagers.answer(wishOf(last))
play.waitFor("the second wish", function() return Zorbelin_GetScriptVarInt("WellWish") == last end, 100)
villagers.leave(BYE)
play.quit()
