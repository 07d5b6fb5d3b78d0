-- A word to the straw man, by clicks: the fighter goes up to him and speaks to him, and he only puzzles over the
-- words, but Maud the fowler comes over from the shore and talks to the fighter herself. Asked, she leaves a sack of
-- grain at the smith's shop, and the smith's stall has it for sale; then she strolls off along the shore to feed the
-- ducks, and comes back to her place, where the pointer finds her again. Asked once more, she takes the grain back,
-- and the stall has none.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"
local villagers = require "villagers"

local FIGHTER = 0
local SPOKEN = "Tobin's straw man? He'll not answer you"
local SELL = "Would you sell some at the smith's shop?"
local UNSELL = "Take your grain back from the smith's, Maud"
local BYE = "Good day, Maud."
local SMITH_TRADE = "Show me what you have."
local MAUD = "Maud"
local HER_PLACE = {x = 1040, y = 630} -- on the pond's north shore
local SACK = 5 -- handfuls
local STROLL = 3600 -- frames: a few strolls along the shore, and the way back
local LOOKS = 30 -- frames between looks

local function global(name) return Zorbelin_GetScriptVarInt(name) end

-- The fighter speaks to the straw man, and Maud answers for him.
local function speakToTheStrawMan()
    villagers.talk(FIGHTER, "strawman")
    play.waitFor("Maud's answer for the straw man", function() return villagers.said(SPOKEN) end, 300)
end

-- The grain on the smith's stall, and how many handfuls its sack holds, or nil.
local function grainAtTheSmiths()
    store.visit(FIGHTER, "fighter", "smith", SMITH_TRADE)
    menus.waitForTop("STORE_BUYSELL")
    local _, row = store.find("storeItems", "GRAIN")
    store.leave()
    return row
end

local function lookAtMaud()
    Zorbelin_LookAtObjectInWorld("fowler")
    play.frames(5)
end

quest.begin()
play.equal(grainAtTheSmiths(), nil, "the grain at the smith's before Maud is asked")

speakToTheStrawMan()
villagers.answer(SELL)
villagers.leave(BYE)
play.waitFor("Maud's grain for the shop", function() return global("MaudSells") == 2 end, 300)

-- Off along the shore, and back.
play.waitFor("Maud's stroll", function() return global("MaudStrolls") == 2 end, 300)
local away = false
play.waitFor("Maud back from her stroll", function()
    play.frames(LOOKS)
    lookAtMaud()
    if global("MaudStrolls") ~= 0 then
        away = away or not play.standsNear(MAUD, HER_PLACE)
        return false
    end
    return true
end, STROLL / LOOKS)
play.check(away, "Maud never strayed from her place")
lookAtMaud()
display.keep("straw_words_back")
play.check(play.standsNear(MAUD, HER_PLACE), "Maud is not back at her place")

local grain = play.check(grainAtTheSmiths(), "no grain at the smith's")
play.equal(grain.item.charges or SACK, SACK, "the handfuls in the sack at the smith's")

speakToTheStrawMan()
villagers.answer(UNSELL)
villagers.leave(BYE)
play.waitFor("Maud's grain taken back", function() return global("MaudSells") == 0 end, 300)
play.equal(grainAtTheSmiths(), nil, "the grain at the smith's once Maud has taken it back")
play.quit()
