-- The wasp gloves in the cellar's fight, by clicks. In the village the fighter puts them on from his pack, and his
-- sword and blade away into it, for a sword's blow fells a rat before a sting has its second to bite in; the player
-- turns the party's own will off, so that the others leave the vermin to him. At the vermin's hole he goes at a rat
-- with his bare fists, which have no venom of their own, and the message log tells of the gloves' sting in the colour
-- of poison. Should both rats fall none the less, he goes at the kobold archer.
-- display
-- start: --set "Program Options" Tooltips 1

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local FIGHTER = 0 -- the portrait slot
local STINGS = ": Hit by Brann" -- on a rat or the kobold
local POISON = 0x76E4C7 -- the colour of poison's damage in the log
local PATIENCE = 1800 -- frames: a fight of some rounds

cellar.intoTheLair(function()
    member.moveItem(FIGHTER, "WASPGLV", "the wasp gloves", member.findInPack(FIGHTER, "WASPGLV", "the wasp gloves"),
        "gauntlets0")
    member.packAway(FIGHTER, "SWORD", "the sword", "weapon0")
    member.packAway(FIGHTER, "BLADE", "the blade", "weapon1")
    menus.press("a")
    play.check(not game:GetPartyAI(), "the party's own will is off")
end)

local function stung() return log.linesWith(STINGS, POISON) > 0 end
cellar.sendUntil("a sting", FIGHTER, stung, 3 * PATIENCE, cellar.atAStandingFoe)
display.keep("wasp_sting")
play.quit()
