-- The pain mirror in the campaign, from the console. A gilded rat comes up by the protagonist, a foe of two hit points.
-- The mirror is forced on him, and a wound of three that he takes from himself is thrown back at every foe about him:
-- the rat falls, though nobody struck it. That one blow spends the mirror: a second rat by him, and a second wound,
-- and the rat stands.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local play = require "play"

local NAME = "Mirrored"
local RAT, RAT_NAME = "GILDRAT", "Gilded Rat"
local WOUND = 3
local LANDING = 120 -- frames: a forced spell's landing, and the blow thrown back
local FALL = 600 -- frames: the fall and the fade

-- The pointer on it names it while it stands.
local function ratStands()
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(RAT)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):find(RAT_NAME, 1, true) ~= nil
end

local function ratBy() C:Eval(('CreateCreatureObject("%s", Myself, 0)'):format(RAT), 0) end
local function force(spell) C:Eval(('ReallyForceSpellNamed("%s", Myself, 1)'):format(spell), 0) end

-- He wounds himself, and the wound lands.
local function wound(what)
    local before = play.hitPoints(0)
    force("EFHURT")
    play.waitFor("the wound " .. what, function() return play.hitPoints(0) < before end, LANDING)
    play.equal(play.hitPoints(0), before - WOUND, "his hit points after the wound " .. what)
end

campaign_start.newGame(NAME)
play.frames(20)
ratBy()
play.waitFor("the rat to be seen", ratStands, 60)
force("EFPAIN")
play.frames(LANDING)
wound("in the mirror")
play.waitFor("the rat to fall", function()
    play.frames(10)
    return not ratStands()
end, FALL / 16)

ratBy()
play.waitFor("the second rat to be seen", ratStands, 60)
wound("once the mirror is spent")
play.frames(LANDING)
play.check(ratStands(), "the second rat fell to a spent mirror")
play.quit()
