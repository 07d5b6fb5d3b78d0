-- Choosing the spells that a knot of words ties, and changing one's mind: the knot, cast on the mage, opens her book
-- for its spells; the fog chosen and clicked again goes back to the book, ready as before; and Cancel leaves the
-- book with nothing tied and every spell as it was. Tied again round the ward alone, a spell that a creature takes, the
-- knot is let go by the word that aims at a creature: the ward goes to the fighter, and the word is spent.
-- display

local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local KNOT = 2203 -- the knot of words, as the scripts number the spell
local FOG, WARD = "Choking Fog", "Ember Ward"
local LOOSE = "Loose the Knot"
local ABILITIES = "Special Abilities"
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local MAGE_NAME = "Isolde"
local SECOND_LEVEL = 1

local function known(name)
    return play.waitFor("the slot of " .. name, function()
        for slot = 0, 11 do
            local spell = _G.bookKnown(slot)
            if spell and Zorbelin_FetchString(spell.name) == name then return "mageKnown" .. slot end
        end
    end)
end

local function chosen() return #(_G.sequencerSpells or {}) end

-- The names of the spells tied in the mage's record.
local function tied()
    local names = {}
    for _, stored in ipairs((_G.characters[_G.id] or {}).sequencerSpells or {}) do
        for _, spell in pairs(stored.spells or {}) do names[#names + 1] = Zorbelin_FetchString(spell.name) end
    end
    return table.concat(names, ", ")
end

quest.begin()
C:Eval(("ReallyForceSpell(Myself, %d)"):format(KNOT), MAGE)
play.waitFor("the book to choose the knot's spells",
    function() return Zorbelin_GetCurrentScreenName() == "MAGE" and _G.bookMode == 1 end, 600)
play.frames(2)
menus.click("mageLevel" .. SECOND_LEVEL)
local _, ready = member.copiesInBook(FOG)
play.check(ready > 0, "no fog ready in the book")

menus.click(known(FOG))
play.waitFor("the fog chosen", function() return chosen() == 1 end, 30)
play.equal(select(2, member.copiesInBook(FOG)), ready - 1, "the fog's ready copies once chosen")
menus.click("mageChosen0")
play.waitFor("the fog given back", function() return chosen() == 0 end, 30)
play.waitFor("the fog ready again", function() return select(2, member.copiesInBook(FOG)) == ready end, 30)

menus.click(known(FOG))
play.waitFor("the fog chosen again", function() return chosen() == 1 end, 30)
menus.click("mageChoiceCancel")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)
play.choose(MAGE)
menus.press("w")
menus.waitForTop("MAGE")
play.equal(tied(), "", "the spells tied after Cancel")
menus.click("mageLevel" .. SECOND_LEVEL)
play.waitFor("the fog ready after Cancel", function() return select(2, member.copiesInBook(FOG)) == ready end, 30)
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- ---- The ward alone in the knot, let go at the fighter.
local function said(text) return (_G.worldMessageBoxText or ""):find(MAGE_NAME .. "^-: ^0xffbed7d7 " .. text, 1, true) end
C:Eval(("ReallyForceSpell(Myself, %d)"):format(KNOT), MAGE)
play.waitFor("the book to choose the knot's spells again",
    function() return Zorbelin_GetCurrentScreenName() == "MAGE" and _G.bookMode == 1 end, 600)
play.frames(2)
menus.click("mageLevel" .. SECOND_LEVEL)
menus.click(known(WARD))
play.waitFor("the ward chosen", function() return chosen() == 1 end, 30)
menus.click("mageChoiceDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(5)
play.choose(MAGE)
menus.click(play.actionBarButton(ABILITIES))
play.frames(3)
menus.click(play.actionBarButton(LOOSE))
play.frames(3)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the word of a knot that a creature takes")
play.clickOn("fighter")
play.waitFor("the word's chant", function() return said(LOOSE) end, 600)
play.waitFor("the ward cast from the knot", function() return said(WARD) end, 300)
play.choose(MAGE)
menus.press("w")
menus.waitForTop("MAGE")
play.equal(tied(), "", "the spells tied after the word")
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.choose(MAGE)
menus.click(play.actionBarButton(ABILITIES))
play.frames(3)
play.check(not (function()
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(LOOSE, 1, true) then return true end
    end
end)(), "the word is on offer after the knot is let go")
play.quit()
