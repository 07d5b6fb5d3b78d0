-- The undoing, laid by a script on the mage: the heartening gives her ten more hit points, which her portrait shows;
-- the lesser undoing may end it or not, as its roll against her level falls; the greater ends it for certain, and she
-- has her own hit points again. Then the halving leaves her half of them.
-- display

local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local HEARTENING = 10 -- hit points
local PATIENCE = 300 -- frames

local function lay(spell) C:Eval(('ApplySpellNamed("%s", Myself)'):format(spell), MAGE) end
local function most() return select(2, play.hitPoints(MAGE)) end
local function now() return (play.hitPoints(MAGE)) end

quest.begin()
local own = most()
lay("WL3HALE")
play.waitFor("the heartening", function() return most() == own + HEARTENING end, PATIENCE)
lay("WL3UNDO")
play.frames(30)
play.check(most() == own or most() == own + HEARTENING, "the lesser undoing left her " .. most() .. " hit points")
lay("WL3UNDOA")
play.waitFor("the greater undoing", function() return most() == own end, PATIENCE)
local whole = now()
lay("WL3HALF")
play.waitFor("the halving", function() return now() == math.floor(whole / 2) end, PATIENCE)
play.equal(most(), own, "her most hit points once halved")
play.quit()
