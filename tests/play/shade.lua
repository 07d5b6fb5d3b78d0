-- The draught of the shade in the cellar's fight, by clicks. In the village the fighter drinks it from his pack; at the
-- vermin's hole he goes at a rat, and the vermin's teeth and arrows meet nothing that they can harm: the message log
-- tells of a rat's or a kobold archer's weapon that does him no harm, whichever chance lets strike first, and his
-- portrait keeps every hit point that he went down with.
-- display
-- start: --set "Program Options" Tooltips 1

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"

local FIGHTER = 0 -- the portrait slot
local INEFFECTIVE = {"Giant rat: The weapon does no harm.", "Kobold archer: The weapon does no harm."}
local PATIENCE = 1800 -- frames: a fight of some rounds, well within the draught's two minutes

local whole
cellar.intoTheLair(function()
    whole = play.hitPoints(FIGHTER)
    member.useFromPack(FIGHTER, "POTSHAD")
end)

local function ineffective() return log.said(INEFFECTIVE[1]) or log.said(INEFFECTIVE[2]) end
cellar.sendUntil("a weapon that does no harm", FIGHTER, ineffective, PATIENCE)
display.keep("shade_ineffective")
play.frames(150)
play.equal(play.hitPoints(FIGHTER), whole, "the fighter's hit points")
play.quit()
