-- The action bar's right clicks, by the mouse. On an entry of the mage's spell chooser a right click shows what the
-- spell is; on one of her quick spells it offers her memorised spells for that slot, and the one chosen takes it; on
-- a formation button of the whole party's bar it offers the formations for that button, and the one chosen is the
-- party's.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local SPELLS = "Cast a Spell"
local DARTS, FOG, EMBERS = "Spark Darts", "Choking Fog", "Ember Burst"

local function tooltips()
    local texts = {}
    for slot = 0, 11 do texts[#texts + 1] = actionBarTooltip and actionBarTooltip[slot] or "" end
    return table.concat(texts, " | ")
end

local function find(tooltip)
    for slot = 0, 11 do
        local text = actionBarTooltip and actionBarTooltip[slot]
        if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
    end
end

local function rightClick(name)
    display.moveTo(name)
    display.send("click 3")
    play.frames(3)
end

quest.begin()

-- ---- A chooser's entry: what the spell is.

play.choose(MAGE)
menus.click(play.actionBarButton(SPELLS))
play.frames(3)
rightClick(play.actionBarButton(FOG))
menus.waitForTop("POPUP_DETAILS")
play.equal(popupDetailsText("name"), FOG, "the spell shown")
play.check(popupDetailsText("description") ~= "", "the spell has no description")
display.keep("right_clicks_details")
menus.click("popupDetailsDone")
play.waitFor("the world", function() return not Zorbelin_IsMenuOnStack("POPUP_DETAILS") end)

-- ---- A quick spell: her memorised spells for the slot, and the fog takes the embers' place.

play.choose(MAGE)
rightClick(play.actionBarButton(EMBERS))
play.waitFor("her spells for the slot", function() return find("F6 : Frost Fan") end, 30)
play.check(not find(SPELLS), "the chooser for the slot offers the spell chooser")
display.keep("right_clicks_quick_spell")
menus.click(play.actionBarButton(FOG))
play.waitFor("her bar again", function() return find(SPELLS) end, 30)
play.check(find("I : " .. FOG) and not find(EMBERS), "her quick spells are " .. tooltips())
play.check(find("I : " .. DARTS), "the darts left their slot: " .. tooltips())

-- ---- A formation button of the party's bar: the formations for that button, and the party takes the one chosen.

game:SelectAll()
play.waitFor("the party's bar", function() return find("Formation") end, 30)
local formationButton = play.actionBarButton("Formation")
rightClick(formationButton)
-- The formations' buttons keep the tooltips that were there before: only their pictures change.
play.frames(5)
display.keep("right_clicks_formations")
-- The fourth button, which the party's bar leaves empty, is the fourth formation.
local CHOSEN = 3
play.check(game:GetFormation() ~= CHOSEN, "the party stands in the fourth formation already")
menus.click("actionBar" .. CHOSEN)
play.frames(5)
play.equal(game:GetFormation(), CHOSEN, "the party's formation")
play.check(find("Attack") and find("Formation"), "the party's bar is not back: " .. tooltips())
play.quit()
