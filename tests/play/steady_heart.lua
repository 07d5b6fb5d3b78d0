-- A companion's heart, and the draught that steadies it. The gardener and the fisher join the party; the fisher drinks
-- the draught of the steady heart. When the party's name falls to the lowest, the gardener's heart breaks and he
-- leaves the party, while the fisher, as unhappy, stays with it. The fighter, as unhappy, can still talk to Hob.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0 -- the portrait slot
local GARDENER, FISHER = "Tobin", "Wenna"
local PATIENCE = 900 -- frames
local LOWEST_NAME = 1

local function eval(line) C:Eval(line, 0) end
local function inParty(name)
    for slot = 0, game:GetNumCharacters() - 1 do
        if (Zorbelin_GetPortraitTooltip(slot) or ""):find(name, 1, true) then return true end
    end
    return false
end

quest.begin()
local party = game:GetNumCharacters()
eval('ActionOverride("gardener",JoinParty())')
eval('ActionOverride("fisher",JoinParty())')
play.waitFor("the two in the party", function() return game:GetNumCharacters() == party + 2 end, PATIENCE)
play.check(inParty(GARDENER) and inParty(FISHER), "the gardener and the fisher on the portraits")
eval('GiveItemCreate("ST2CALM","fisher",1,0,0)')
eval('ActionOverride("fisher",UseItem("ST2CALM",Myself))')
play.frames(30)

eval(("ReputationSet(%d)"):format(LOWEST_NAME))
play.waitFor("the gardener's leaving", function() return game:GetNumCharacters() == party + 1 end, PATIENCE)
play.check(not inParty(GARDENER), "the gardener stays in the party")
-- Each of his thinking steps gives an unhappy companion a chance in six to speak his heart: ten seconds are
-- enough for the fisher to have had his chance many times over.
play.frames(300)
play.check(inParty(FISHER), "the fisher left the party")
play.equal(game:GetNumCharacters(), party + 1, "the party with the fisher")
display.keep("steady_heart")

-- A heart at its breaking point sighs as its owner begins to talk, and the talk goes on.
talk.to("hob", FIGHTER)
play.check(#talk.replies() > 0, "no replies to Hob")
play.quit()
