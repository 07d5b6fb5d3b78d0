-- The greater undoing in the campaign, laid by a script on the new protagonist: the heartening gives him ten more hit
-- points, which his portrait shows, and the hallowed glow is set about him; the undoing ends that magic, and bids the
-- glow's picture finish, and his portrait shows his own hit points again. Heartened once more, he takes up the
-- barrier, whose first pulse hands him a dispel of its own, and the heartening is gone again.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local play = require "play"

local NAME = "Undoer"
local PROTAGONIST = 0 -- the portrait slot
local HEARTENING = 10 -- hit points
local PATIENCE = 300 -- frames

local function lay(spell) C:Eval(('ApplySpellNamed("%s", Myself)'):format(spell), PROTAGONIST) end
local function most() return select(2, play.hitPoints(PROTAGONIST)) end

campaign_start.newGame(NAME)
play.frames(20)
local own = most()
lay("WL3HALE")
lay("WL3GLOW")
play.waitFor("the heartening", function() return most() == own + HEARTENING end, PATIENCE)
lay("WL3UNDOA")
play.waitFor("the undoing", function() return most() == own end, PATIENCE)
lay("WL3HALE")
play.waitFor("the heartening again", function() return most() == own + HEARTENING end, PATIENCE)
lay("WL3BARR")
play.waitFor("the barrier's pulse", function() return most() == own end, PATIENCE)
play.quit()
