-- The protagonist's death, which in the campaign ends nothing: struck down in the start area with his companion at his
-- side, he wakes whole in the grove, where the start area's description sends him, rising from the slab in the
-- campaign's own figure; she stands a few steps off, and the story has counted his death. In that figure, coloured
-- from the campaign's gradients, he then walks, stands and strikes.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Risen"
local FOE = "OVKFOE"
-- Where the start area's description (ovk/data/areas/ar0100.ini) has him and the party wake.
local WAKE = {x = 820, y = 470}
local PARTY_WAKES = {x = 760, y = 520}
local WALK_TO = {x = 700, y = 470}
local DEATH = 3000 -- frames: the fall, the fade and the journey

local function look(name) display.keep("revival_" .. name) end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, 600)
play.frames(30)
play.equal(Zorbelin_GetScriptVarInt("Grove_Seen"), 0, "the grove seen before the journey")

-- ---- A blow beyond his hit points

C:Eval('InflictDamage("ZORUREZI", 500, 0)', 0)
play.frames(10)
look("fallen")
play.waitFor("him to wake in the grove", function() return Zorbelin_GetScriptVarInt("Grove_Seen") == 1 end, DEATH)
-- The screen fades in with the journey's end: a fade of 30 frames, not the dark that lets itself go after ten seconds.
play.waitFor("the grove to light up", function() return display.brightness(512, 300) > 40 end, 90)
play.frames(20)
look("waking")
play.equal(Zorbelin_GetScriptVarInt("Zorurezi_Deaths"), 1, "the deaths that the story counts")
play.equal(game:GetNumCharacters(), 2, "the party after his death")
local now, most = play.hitPoints(0)
play.check(now and now == most, ("he wakes with %s of %s hit points"):format(tostring(now), tostring(most)))
play.waitFor(NAME .. " to rise where he wakes", function() return play.standsNear(NAME, WAKE) end, 600)
play.check(play.standsNear("Zezar", PARTY_WAKES), "his companion does not stand where the party wakes")
look("risen")

-- ---- He walks, stands and strikes in his new figure.

play.choose(0)
play.clickGround(WALK_TO)
play.frames(12)
look("walking")
play.waitFor(NAME .. " to walk", function() return play.standsNear(NAME, WALK_TO) end, 300)
play.frames(40)
look("standing")

C:CreateCreature(FOE)
play.frames(30)
_G.currentCharacterTooltip = ""
local function looks()
    Zorbelin_HoverMouseOverObject(FOE)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("\n(.+)$")
end
local unhurt = play.waitFor("the foe to be seen", looks, 60)
play.clickOn(FOE, true)
play.frames(20)
look("striking")
play.waitFor(NAME .. " to strike the foe", function()
    local now = looks()
    if now == unhurt then play.clickOn(FOE) end
    return now ~= unhurt
end, 1800)
look("struck")

play.quit()
