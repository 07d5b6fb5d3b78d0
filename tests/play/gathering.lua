-- The draught of the gathering, by clicks, in the village. The thief takes it from the conjurer's barrel by the inn
-- and drinks it from his pack. Its spell sends a sign of its own by each way a spell's effect may go, and the members'
-- records show which reached whom: the drinker bears the signs of the caster alone, of the spell's missile, of the
-- whole area, of the caster's side and of his kind; his companions bear those of the area, of the side and of all but
-- the caster; nobody of the party bears the sign meant for all but the party, nor the one meant for no one.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"
local signs = require "signs"

local THIEF = 2 -- the portrait slot
local CAST = "Corvin:  Gathering : Corvin"

quest.begin()
signs.checkNone(signs.WAYS)

barrel.open(THIEF)
barrel.take("POTGATH", "the draught of the gathering")
barrel.close()
member.useFromPack(THIEF, "POTGATH")
play.waitFor("the spell told of", function() return log.said(CAST) end, 60)
play.frames(30)
display.keep("gathering_cast")

signs.check(THIEF, signs.WAYS)
play.quit()
