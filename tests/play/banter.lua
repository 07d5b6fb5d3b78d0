-- What the party says by itself, by clicks and keys, in the village. The mage and the thief wait together on the grass,
-- away from the others, and once the debug key calls for a banter one of them teases the other, who answers after the
-- line has had its time. Then the thief points the basilisk's wand at the mage's portrait: she turns to stone, and a
-- moment later he cries out for her, the one the death table says mourns her, and she leaves the party as stone. Last
-- the fighter's record sends the priest away: the pick-party panel offers everyone but the fighter, a portrait clicked
-- twice is let go again, and the one left behind walks out of the party once the panel is done. Given the experience
-- for a new level, the fighter shows its mark on his portrait.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1

local banter = require "banter"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- the portrait slots
local FIGHTER_NAME, PRIEST_NAME = "Brann", "Maren"
local WAND = "Basilisk's wand"
local PATIENCE = 900 -- frames
local NEXT_LEVEL = 6000 -- experience: enough for the sample's fighter to rise
local TEASE, PRAISE = banter.TEASE, banter.PRAISE
local MOURNING = "Corvin: Isolde! No, not you!"

local at = banter.at

quest.begin()

-- Nothing is said of itself while the two stand apart from each other and from the rest, or walk.
_G.worldMessageBoxText = ""
banter.together()

-- The debug key calls for a banter now: the table has words only for these two, so it is theirs.
display.send("key ctrl+i")
local exchange = play.waitFor("a banter", banter.begun, PATIENCE)
display.keep("banter_first_line")
play.waitFor("the answer", function() return at(exchange.answer) end, PATIENCE)
play.check(at(exchange.answer) > at(exchange.first), "the answer came before the line")
play.check(not at(exchange == TEASE and PRAISE.first or TEASE.first), "both banters were said")
display.keep("banter_answer")

-- The mage turned to stone: after a pause, the thief mourns her, and nobody else speaks for her.
play.choose(THIEF)
menus.click(play.actionBarButton(WAND))
play.frames(3)
Zorbelin_OnPortraitLClick(MAGE)
play.waitFor("the thief's cry", function() return at(MOURNING) end, PATIENCE)
display.keep("banter_mourning")
play.frames(120)
-- Their own words for whoever falls, by sample/strings/en_US/banter.txt: the fighter has words of his own besides.
local OTHERS_MOURNING = {
    [FIGHTER_NAME] = "We will mourn when the work is done.",
    [PRIEST_NAME] = "Rest now, and be at peace.",
}
for name, words in pairs(OTHERS_MOURNING) do
    play.check(not log.said(name .. ": " .. words), name .. " spoke of her: " .. log.text())
end

-- The fighter's record reforms the party. The panel holds the world still.
member.openRecord(FIGHTER, FIGHTER_NAME)
menus.click("recordReformParty")
menus.waitForTop("WORLD_PICKPARTY")
display.keep("banter_pick_party")
-- Stone, the mage has left the party; the two left besides the fighter are offered, the thief and then the priest.
play.equal(game:GetNumCharacters(), 3, "the party after the mage's fall")
local THIEF_OFFERED, PRIEST_OFFERED = 0, 1
local priest = worldScreen:GetPickPartyCharacterId(PRIEST_OFFERED)
play.check(worldScreen:GetPickPartyCharacterId(THIEF_OFFERED) ~= -1 and priest ~= -1, "the panel offers two")
play.equal(worldScreen:GetPickPartyCharacterId(2), -1, "the panel's third")
play.check(worldScreen:GetPickPartyPortrait(PRIEST_OFFERED) ~= "", "the priest's portrait on the panel")
play.check(worldScreen:IsPickPartyDoneButtonClickable(), "nobody has to leave, so the panel can be done at once")
local now = Zorbelin_GetGameTicks()
play.frames(30)
play.equal(Zorbelin_GetGameTicks(), now, "the game's time behind the panel")

-- The priest's portrait clicked twice is let go; a third time, it is she who is left behind.
local priestOnPanel = "pickParty" .. PRIEST_OFFERED
menus.click(priestOnPanel)
play.equal(worldScreen:GetPickPartyRemoveCharacterId(), priest, "the chosen")
menus.click(priestOnPanel)
play.equal(worldScreen:GetPickPartyRemoveCharacterId(), -1, "the chosen after a second click")
play.check(not worldScreen:IsPickPartyRemoveButtonClickable(), "the button to leave behind with nobody chosen")
menus.click(priestOnPanel)
menus.click("pickPartyRemove")
play.equal(worldScreen:GetPickPartyCharacterId(PRIEST_OFFERED), -1, "the panel's second after she was left behind")
menus.click("pickPartyDone")
menus.waitForTop("WORLD_ACTIONBAR")

play.waitFor("the priest to leave", function() return game:GetNumCharacters() == 2 end, PATIENCE)
for slot = 0, 1 do
    play.check(not (Zorbelin_GetPortraitTooltip(slot) or ""):find(PRIEST_NAME, 1, true), "the priest's portrait stays")
end
play.waitFor("the world to go on", function() return Zorbelin_GetGameTicks() > now end)
display.keep("banter_party_of_two")

-- The fighter comes to the experience of a new level: a gold mark comes into the top right corner of his portrait.
local CORNER = {x = 924, y = 94, width = 64, height = 20} -- of the fighter's portrait, on the screen
local function gold(red, green, blue) return red > 200 and green > 150 and blue < 90 end
play.equal(display.count(CORNER, gold), 0, "the gold on his portrait before")
C:Eval(("AddExperienceCreature(Myself, %d)"):format(NEXT_LEVEL), FIGHTER)
play.waitFor("the mark of a new level", function()
    play.frames(5)
    return display.count(CORNER, gold) > 10
end, 60)
display.keep("banter_level_up_mark")
play.quit()
