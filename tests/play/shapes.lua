-- The shapes of spells in the cellar's fight, by clicks: as the vermin come out, the mage opens her spells on the
-- action bar and fans frost over the rats, which chills each one in the fan; then she joins herself to the kobold
-- archer by a lance of fire, which follows him where he goes and burns him. Pictures of the fan and of the lance are
-- kept.
-- display
-- start: --set "Game Options" "Effect Text Level" 63

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a fight of some rounds
local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local SPELLS = "Cast a Spell"
local FAN, LANCE = "Frost Fan", "Fire Lance"
-- Pointer modes.
local PICK_POINT, PICK_OBJECT = 1, 2
-- Where the mage steps back to from the lair, whence she aims the fan where the rats come out.
local STEP_BACK = {x = cellar.LAIR.x - 110, y = cellar.LAIR.y - 70}
local FAN_AIM = cellar.LAIR

local said, linesWith = log.said, log.linesWith
local function hitsOn(name) return linesWith(name .. ": Hit by " .. MAGE_NAME .. " for") end
local function chanted(spell) return said(MAGE_NAME .. ": Casts " .. spell) or said(MAGE_NAME .. ":  " .. spell) end

-- From the bar's spells, as a player picks one: the pointer then waits for its kind of target.
local function ready(spell, mode)
    play.choose(MAGE)
    menus.click(play.actionBarButton(SPELLS))
    play.frames(3)
    menus.click(play.actionBarButton(spell))
    play.frames(3)
    play.equal(game:GetState(), mode, "the pointer's mode for " .. spell)
end

cellar.intoTheLair()

-- The fan, at the rats as they come out: she steps back out of the press and aims it where they are, and it reaches
-- whoever is in it.
play.choose(MAGE)
play.clickGround(STEP_BACK)
play.frames(90) -- her few steps back
local ratsHit = hitsOn("Giant rat")
ready(FAN, PICK_POINT)
play.clickGround(FAN_AIM)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once the point is picked")
play.waitFor("the fan", function() return chanted(FAN) end, PATIENCE / 6)
play.waitFor("the fan to chill a rat", function() return hitsOn("Giant rat") > ratsHit end, PATIENCE / 6)
play.frames(6)
display.keep("shapes_fan")
play.frames(24)
display.keep("shapes_fan_later")

-- The lance, at the kobold: it follows him, and burns him more than once while it lasts.
local kobold = hitsOn("Kobold archer")
local function fell() return Zorbelin_GetScriptVarInt("kobold_Dead_Kaputz") > 0 end
play.frames(60)
ready(LANCE, PICK_OBJECT)
play.clickOn("kobold", true)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once the kobold is picked")
play.waitFor("the lance", function() return chanted(LANCE) end, PATIENCE / 6)
play.waitFor("the lance to burn the kobold", function() return hitsOn("Kobold archer") > kobold end, PATIENCE / 6)
play.frames(10)
display.keep("shapes_lance")
play.frames(30)
display.keep("shapes_lance_later")
-- A kobold that the first burns have killed is burnt no more, as a player would see too.
play.waitFor("the lance to burn him again", function() return hitsOn("Kobold archer") > kobold + 1 or fell() end, 300)
play.quit()
