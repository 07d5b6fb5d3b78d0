-- The action bar's right clicks, by the mouse. On an entry of the mage's spell chooser a right click shows what the
-- spell is; on one of her quick spells it offers her memorised spells for that slot, and the one chosen takes it. On
-- the fighter's quick weapon of one ability, or a quick item, it changes nothing; on a throwing knife of two it offers
-- both, and the throw chosen is his weapon, as his record's damage shows. On a formation button of the whole party's
-- bar it offers the formations for that button, and the one chosen is the party's.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- portrait slots
local FIGHTER_NAME = "Brann"
local KNIFE, SWORD, DRAUGHT = "Throwing knife", "Long sword", "Healing draught"
local THIRD_WEAPON_SLOT = 35
local THROWN_DAMAGE = 8 -- the most that the throw does, without the strength that a jab adds
local SPELLS = "Cast a Spell"
local DARTS, FOG, EMBERS = "Spark Darts", "Choking Fog", "Ember Burst"
local PICK_POINT = 1 -- the pointer's mode

local function tooltips()
    local texts = {}
    for slot = 0, 11 do texts[#texts + 1] = _G.actionBarTooltip and _G.actionBarTooltip[slot] or "" end
    return table.concat(texts, " | ")
end

local member = require "member"

local function find(tooltip)
    for slot = 0, 11 do
        local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
        if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
    end
end

local function rightClick(name)
    display.rightClick(name)
    play.frames(3)
end

quest.begin()

-- ---- A chooser's entry: what the spell is.

play.choose(MAGE)
menus.click(play.actionBarButton(SPELLS))
play.frames(3)
rightClick(play.actionBarButton(FOG))
menus.waitForTop("POPUP_DETAILS")
play.equal(_G.popupDetailsText("name"), FOG, "the spell shown")
play.check(_G.popupDetailsText("description") ~= "", "the spell has no description")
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
-- The spell chosen for the slot is readied at once, as from the slot itself; Escape puts it away.
play.equal(game:GetState(), PICK_POINT, "the pointer's mode for the fog")
display.send("key Escape")
play.waitFor("the ordinary pointer", function() return game:GetState() == 0 end, 30)

-- ---- The fighter's quick weapons and items: one ability leaves the bar as it is, two are offered.

play.choose(FIGHTER)
local bar = tooltips()
for _, quick in ipairs({SWORD, DRAUGHT}) do
    rightClick(play.actionBarButton(quick))
    play.frames(3)
    play.equal(tooltips(), bar, "his bar after a right click on " .. quick)
end

C:Eval('GiveItemCreate("knife", Myself, 1, 0, 0)', FIGHTER)
play.frames(10)
C:Eval(('XEquipItem("knife", Myself, %d, TRUE)'):format(THIRD_WEAPON_SLOT), FIGHTER)
play.choose(FIGHTER)
menus.click(play.actionBarButton(KNIFE))
play.frames(3)
local jab = member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.damage.max end)
play.choose(FIGHTER)
rightClick(play.actionBarButton(KNIFE))
play.waitFor("the knife's two ways", function() return not find(SWORD) end, 30)
display.keep("right_clicks_weapon")
menus.click("actionBar1")
play.waitFor("his bar again", function() return find(SWORD) end, 30)
local throw = member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.damage.max end)
play.equal(throw, THROWN_DAMAGE, "the most that the knife does once the throw is chosen")
play.check(jab ~= throw, "the jab does as much as the throw: " .. jab)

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
