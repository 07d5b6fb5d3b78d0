-- Maud's dove and her grain, by clicks: the fighter who strokes the dove for the first time hears her cry over her
-- head and is pecked for two hit points, and Maud hushes the bird and counts the peck; stroked again, the dove knows
-- his hand, and nothing more is lost or counted. Asked whether the party may feed her, Maud sends him to the sack at
-- her feet, and a handful of grain goes from it into his pack. A script hands him a pouch and another handful, which
-- he puts into it; given back, both go, out of his pack and out of the pouch.
-- display
-- start: --set "Game Options" "Duplicate Floating Text" 1

local bags = require "bags"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local STROKE = "May I stroke her?"
local COO = "Croo! Croo!"
local PECKED = "she pecks a hand she doesn't know"
local KNOWN = "She knows your hand now"
local FEED = "May we feed her?"
local TAKE_GRAIN = "There's grain in the sack at my feet"
local BYE = "Good day, Maud."
local GIVE_BACK = "Here's your grain back, Maud."
local GIVEN_BACK = "You're an honest lot."
local PECK = 2 -- hit points
local PICKING = 600 -- frames: a few steps to the sack, and a stoop
local LOOKS = 20 -- frames between looks into the pack
local HANDED_BACK = 120 -- frames: the game's messages take the grain out of the pack within a few

-- Whether the fighter carries a handful of grain, as his inventory shows it.
local function carriesGrain()
    play.choose(FIGHTER)
    inventory.open()
    local place = member.packSlotOf("GRAIN")
    inventory.close()
    return place ~= nil
end

-- Whether the pouch in the fighter's pack holds grain, opened from his inventory.
local function pouchHoldsGrain(putIn)
    play.choose(FIGHTER)
    inventory.open()
    bags.open(play.check(member.packSlotOf("POUCH"), "the pouch in the fighter's pack"))
    if putIn then bags.put("GRAIN", "the second handful") end
    local held = bags.rowOf("storeItems", "GRAIN") ~= nil
    bags.close(FIGHTER)
    inventory.close()
    return held
end

-- Her later replies lie below the panel's edge, and the wheel rolls the list down to them.
local function answerBelow(text)
    Zorbelin_ScrollLists(-20)
    play.frames(2)
    villagers.answer(text)
end

-- The fighter asks Maud, and hears her reply, before he takes his leave.
local function askMaud(question, reply, what)
    villagers.talk(FIGHTER, "fowler")
    answerBelow(question)
    play.check(villagers.said(reply), what)
    villagers.leave(BYE)
end

local function pecks() return Zorbelin_GetScriptVarInt("DovePecks") end

quest.begin()
local hale, most = play.hitPoints(FIGHTER)
play.equal(hale, most, "the fighter's hit points at the start")

askMaud(STROKE, PECKED, "Maud does not hush her dove")
play.waitFor("the dove's cry", function() return villagers.said(COO) end)
play.waitFor("the peck", function() return play.hitPoints(FIGHTER) < hale end)
play.equal(play.hitPoints(FIGHTER), hale - PECK, "the fighter's hit points once pecked")
play.equal(pecks(), 1, "the pecks Maud counts")

askMaud(STROKE, KNOWN, "the dove does not know the fighter's hand")
play.frames(30)
play.equal(play.hitPoints(FIGHTER), hale - PECK, "the fighter's hit points once the dove knows him")
play.equal(pecks(), 1, "the pecks Maud counts once the dove knows the hand")

play.check(not carriesGrain(), "the fighter carries grain before he is sent for it")
askMaud(FEED, TAKE_GRAIN, "Maud does not send the fighter to her sack")
play.waitFor("the handful of grain in the fighter's pack", function()
    play.frames(LOOKS)
    return carriesGrain()
end, PICKING / LOOKS)

-- The second handful, in a pouch of its own.
C:Eval('GiveItemCreate("POUCH", Myself, 0, 0, 0)', FIGHTER)
play.waitFor("the pouch in the fighter's pack", function()
    play.frames(LOOKS)
    play.choose(FIGHTER)
    inventory.open()
    local held = member.packSlotOf("POUCH")
    inventory.close()
    return held
end, PICKING / LOOKS)
C:Eval('GiveItemCreate("GRAIN", Myself, 1, 0, 0)', FIGHTER)
play.waitFor("the second handful in the fighter's pack", function()
    play.frames(LOOKS)
    play.choose(FIGHTER)
    inventory.open()
    local count = 0
    for name in pairs(inventory.record().equipment) do
        local item = not name:find("^ground") and inventory.itemIn(name)
        if item and item.res:upper() == "GRAIN" then count = count + math.max(item.count or 1, 1) end
    end
    inventory.close()
    return count >= 2
end, PICKING / LOOKS)
play.check(pouchHoldsGrain(true), "the second handful is not in the pouch")
play.check(carriesGrain(), "the first handful left the pack with the second")

askMaud(GIVE_BACK, GIVEN_BACK, "Maud does not take the grain back")
play.waitFor("the grain out of the fighter's pack", function()
    play.frames(LOOKS)
    return not carriesGrain()
end, HANDED_BACK / LOOKS)
play.check(not pouchHoldsGrain(), "the pouch still holds grain")
play.quit()
