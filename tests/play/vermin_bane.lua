-- The wares for a fight with vermin, from the conjurer's barrel by the inn, taken and readied in the village by
-- clicks by the fighter, and used in the cellar's fight as the vermin come out. The thief's basilisk's eyes turn the
-- kobold archer grey as stone, and the fighter's scroll of warm flesh, read at him, gives him his colours back. The
-- fighter's wand of the leash makes him his, for the player to order: the log says he is dominated. The wand of the
-- last breath fells a rat at once, and it is counted among the fallen. Last the fighter drinks the draught of the
-- blink, and stands by the rat that is left.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local cellar = require "cellar"
local log = require "log"
local member = require "member"
local play = require "play"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME = "Brann"
local FIRST, SECOND, THIRD = "personal0", "personal1", "personal2" -- the quick slots
local BASILISK, FLESH = "Basilisk's wand", "Scroll of warm flesh"
local LEASH, LAST_BREATH = "Wand of the leash", "Wand of the last breath"
local KOBOLD, RAT = "kobold", "Giant rat"
local STONE_GREY = 0.75 -- of his figure's red against its blue, at most, once he is stone
local LANDING = 90 -- frames: what a wand or a scroll does on landing
local PATIENCE = 1800 -- frames: a fight of some rounds

local function charges(slot, quick)
    return function() return member.charges(slot, quick, "the item in " .. quick) end
end
local function atTheKobold() play.clickOn(KOBOLD, true) end
local function fallenRats() return Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") end

-- How much redder than blue the kobold's figure is.
local function ruddiness()
    local red, blue = member.redAndBlue(KOBOLD)
    return red / math.max(blue, 1)
end

-- The fighter has the room in his pack for all of them, and readies them in his quick slots in place of his own.
cellar.intoTheLair(function()
    barrel.open(FIGHTER)
    barrel.take("SCFLESH", "the scroll of warm flesh")
    barrel.take("WNDLEAS", "the wand of the leash")
    barrel.take("WNDEND", "the wand of the last breath")
    barrel.take("POTBLNK", "the draught of the blink")
    barrel.close()
    member.readyFromPack(FIGHTER, THIRD, "SCFLESH", "the scroll of warm flesh", "STNWARD", "the stone ward")
    member.readyFromPack(FIGHTER, SECOND, "WNDLEAS", "the wand of the leash", "POTSTN", "his draught of stone")
    member.readyFromPack(FIGHTER, FIRST, "WNDEND", "the wand of the last breath", "POTION", "his healing draught")
end)

-- ---- Stone, and flesh again.
local living = ruddiness()
member.useAt(THIEF, BASILISK, atTheKobold, charges(THIEF, THIRD), LANDING)
local stone = ruddiness()
play.check(stone < living * STONE_GREY,
    ("the kobold's figure is as red against its blue, %.2f, as it was, %.2f, for all the stone"):format(stone, living))
member.useAt(FIGHTER, FLESH, atTheKobold, member.holding(FIGHTER, THIRD), LANDING)
play.waitFor("the kobold's colours back", function()
    play.frames(10)
    return math.abs(ruddiness() - living) < math.abs(stone - living) / 2
end, 30)

-- ---- The leash.
member.useAt(FIGHTER, LEASH, atTheKobold, charges(FIGHTER, SECOND), LANDING)
play.waitFor("the kobold to be dominated", function() return log.said("Kobold archer: Dominated") end, PATIENCE)

-- ---- The last breath.
local fallen = fallenRats()
member.useAt(FIGHTER, LAST_BREATH, cellar.atAStandingRat, charges(FIGHTER, FIRST), LANDING)
play.waitFor("the rat to fall", function() return fallenRats() > fallen end, LANDING)

-- ---- The blink, while a rat still stands.
local rat = play.whereNear(RAT, cellar.LAIR, 3)
if rat then
    member.useFromPack(FIGHTER, "POTBLNK")
    play.check(play.whereNear(FIGHTER_NAME, rat, 2), "the fighter does not stand by the rat after the blink")
end
play.quit()
