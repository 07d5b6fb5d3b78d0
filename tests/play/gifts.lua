-- Wenna the fisher on the village's shore: she gives the party a share of her market coins and an old amulet that came
-- up in her net, once; she takes the amulet back when they will not have it, and sells it to the smith; and she rows
-- them over the river to the crossroads for a fare, and stays there.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local store = require "store"
local villagers = require "villagers"

local FIGHTER = 0
local GIFT = "Any luck on the water?"
local BACK = "We would rather not carry a river's find about. Have your amulet back."
local FERRY = "Could you row us over to the crossroads?"
local PAY = "Here are your five coins."
local FARE = 5
local BYE = "Good fishing."
local COINS = 30
local AMULET = "AMULET"

-- World points: where those who come along the road appear at the crossroads, and Old Aldous's gap in the village,
-- which lies close to it.
local CROSSROADS_ARRIVAL = {x = 930, y = 392}
local ELDER = {x = 952, y = 402}
local WENNA_OVER_THE_RIVER = {x = 880, y = 430}
local SMITH_TRADE = "Show me what you have."

-- The pack's slot of the fighter's that holds the amulet, or nil, as the inventory shows it.
local function amuletSlot()
    play.choose(FIGHTER)
    inventory.open()
    local slot = member.packSlotOf(AMULET)
    inventory.close()
    return slot
end

quest.begin()
local gold = game:GetPartyGold()
play.check(not amuletSlot(), "the fighter carries an amulet at the start")

villagers.talk(FIGHTER, "fisher")
play.check(villagers.offered(GIFT) and not villagers.offered(BACK), "the replies are " ..
    table.concat(villagers.replies(), " | "))
villagers.answer(GIFT)
display.keep("gifts_given")
villagers.leave(BYE)
play.waitFor("the coins", function() return game:GetPartyGold() == gold + COINS end)
play.check(amuletSlot(), "the amulet is not in the fighter's pack")

-- Once given is given: she offers no more, and takes the amulet back.
villagers.talk(FIGHTER, "fisher")
play.check(villagers.offered(BACK) and not villagers.offered(GIFT), "the replies are " ..
    table.concat(villagers.replies(), " | "))
villagers.answer(BACK)
villagers.leave(BYE)
play.waitFor("the amulet to go back", function()
    play.frames(30)
    return not amuletSlot()
end, 10)
play.equal(game:GetPartyGold(), gold + COINS, "the party's gold once the amulet is back")

-- She sells it to the smith, whose store has it on offer.
store.visit(FIGHTER, "fighter", "smith", SMITH_TRADE)
play.check(store.find("storeItems", AMULET), "the smith has no amulet for sale")
display.keep("gifts_at_the_smith")
store.leave()

-- Over the river: the screen goes dark, and the party stands where the road comes into the crossroads, with no elder in
-- a gap beside them.
villagers.talk(FIGHTER, "fisher")
villagers.answer(FERRY)
villagers.leave(PAY)
play.waitFor("the crossroads", function()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(3)
    return play.standsNear("Brann", CROSSROADS_ARRIVAL)
end, 12)
play.check(not play.whoIsAt(ELDER):find("Aldous"), "the elder stands beside the party")
play.equal(game:GetPartyGold(), gold + COINS - FARE, "the party's gold over the river")
-- She has come along.
display.keep("gifts_ferried")
play.check(play.standsNear("Wenna", WENNA_OVER_THE_RIVER), "Wenna is not at the crossroads")
play.quit()
