-- Wards that a count of blows spends, and the prayer of mending kept off, let through and turned back, from the
-- conjurer's barrel by the inn, by clicks. The thief points the wand of nettles at the fighter's portrait, and the
-- portraits' hit points tell whom each bolt stung. Unguarded, the fighter is stung.
-- With the draught of mirrored images, five copies of him take five bolts and the sixth stings him; with the golem's
-- hide, two skins take two, the record bearing the stone's icon until they are spent; with the cloak and mail, the
-- cloak takes one, and the next stings him and wears the mail through, which takes the draught's mark off his
-- record; with the open eye, the eye catches one, the log says so, and the next stings him; with the mantle, which
-- turns most unmagical blows aside, the bolt lands on him alone. Then the thief points the wand of mending at him: with
-- the deaf ear it passes him by and the log says so; with the open ear it mends him; and with the returned prayer it
-- flies back and mends the thief, stung before by a rebounding bolt.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME = "Brann"
local NETTLES, NETTLES_RES, NETTLES_QUICK = "Wand of nettles", "GRDWAND", "personal0"
local MENDING, MENDING_RES, MENDING_QUICK = "Wand of mending", "MENDWND", "personal1"
local STONE_ICON, MAIL_ICON = "80", "39"
local IMAGES, SKINS = 5, 2
local EYE_CAUGHT = "The open eye catches the harm and closes"
local DEAF = "The mending falls on deaf ears"
local STUNG = "Stung by nettles"
local PATIENCE = 400 -- frames: far more than a bolt takes to fly

local function hp(slot) return (play.hitPoints(slot)) end
local function nettleCharges() return member.charges(THIEF, NETTLES_QUICK, "the wand of nettles in a quick slot") end
local function mendingCharges() return member.charges(THIEF, MENDING_QUICK, "the wand of mending in a quick slot") end
local function stone()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.statusEffects[STONE_ICON] ~= nil end)
end
local function mailed()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.statusEffects[MAIL_ICON] ~= nil end)
end

local pointing = member.pointings(THIEF, FIGHTER)

-- The thief points the wand of nettles at the fighter once: `stung` is the slot of whom its bolt should sting, or nil.
local function zap(stung, what) pointing.aim(NETTLES, nettleCharges, stung, -1, what) end

-- Bolts at the fighter until one stings him; how many did not, each of them stinging nobody.
local function boltsTaken(most, what)
    for taken = 0, most do
        local fighter, thief = hp(FIGHTER), hp(THIEF)
        member.useAtPortrait(THIEF, NETTLES, FIGHTER, nettleCharges, 0)
        local stung = pcall(play.waitFor, "a sting " .. what, function() return hp(FIGHTER) < fighter end,
                            pointing.quiet())
        play.equal(hp(THIEF), thief, "the thief's hit points " .. what)
        if stung then return taken end
    end
    return most + 1
end

local function mend(target, healed, what) pointing.aim(MENDING, mendingCharges, healed, 1, what) end

quest.begin()
barrel.fetch(THIEF, NETTLES_RES, "the wand of nettles")
member.readyFromPack(THIEF, NETTLES_QUICK, NETTLES_RES, "the wand of nettles", "VANISH", "the draught of vanishing")
barrel.open(THIEF)
barrel.leave("VANISH", "the draught of vanishing")
barrel.take(MENDING_RES, "the wand of mending")
barrel.close()
member.readyFromPack(THIEF, MENDING_QUICK, MENDING_RES, "the wand of mending", "RATBANE", "the ratbane")
barrel.open(FIGHTER)
for _, res in ipairs({"POTMIMG", "POTGOLM", "POTCLOK", "POTMNTL", "POTEYES", "POTDEAF"}) do barrel.take(res, res) end
barrel.close()

zap(FIGHTER, "unguarded")

member.useFromPack(FIGHTER, "POTMIMG")
play.equal(boltsTaken(IMAGES, "at his images"), IMAGES, "the bolts that his images took")

member.useFromPack(FIGHTER, "POTGOLM")
play.check(stone(), "no stone's icon on the fighter's record with the golem's hide")
play.equal(boltsTaken(SKINS, "at his golem's hide"), SKINS, "the bolts that his golem's hide took")
play.check(not stone(), "the stone's icon outlasted the golem's skins")

member.useFromPack(FIGHTER, "POTCLOK")
play.check(mailed(), "no mail's mark on the fighter's record with the cloak and mail")
zap(nil, "at his cloak")
play.check(mailed(), "the cloak took the mail's mark along")
zap(FIGHTER, "at his mail")
play.waitFor("the mail, worn through, to take its mark along", function() return not mailed() end, 30)

member.useFromPack(FIGHTER, "POTEYES")
local caught = log.linesWith(EYE_CAUGHT)
zap(nil, "at his open eye")
play.equal(log.linesWith(EYE_CAUGHT), caught + 1, "the log's lines of the eye that caught a bolt")
zap(FIGHTER, "once his eye has closed")

member.useFromPack(FIGHTER, "POTMNTL")
-- Whether the mantle turns the bolt aside rests on a saving throw of the thief's; that it lands on the fighter, and on
-- him alone, does not.
local stings = log.linesWith(STUNG)
local thief = hp(THIEF)
member.useAtPortrait(THIEF, NETTLES, FIGHTER, nettleCharges, 0)
play.waitFor("the bolt at his mantle", function() return log.linesWith(STUNG) > stings end, PATIENCE)
play.equal(hp(THIEF), thief, "the thief's hit points at the fighter's mantle")

member.useFromPack(FIGHTER, "POTDEAF")
local deaf = log.linesWith(DEAF)
mend(FIGHTER, nil, "at his deaf ear")
play.waitFor("the log to tell of the deaf ear", function() return log.linesWith(DEAF) > deaf end, 30)

barrel.open(FIGHTER)
for _, res in ipairs({"POTHEAR", "POTRTRN", "POTRBND"}) do barrel.take(res, res) end
barrel.close()
member.useFromPack(FIGHTER, "POTHEAR")
mend(FIGHTER, FIGHTER, "once he hears again")

member.useFromPack(FIGHTER, "POTRBND")
zap(THIEF, "rebounding from the fighter")
member.useFromPack(FIGHTER, "POTRTRN")
mend(FIGHTER, THIEF, "returned by the fighter")
play.quit()
