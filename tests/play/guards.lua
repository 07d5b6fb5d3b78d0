-- The wand of nettles and the draughts that guard against it, from the conjurer's barrel by the inn, by clicks. The
-- thief readies the wand and points it at the fighter's portrait, and the portraits' hit points tell whom each bolt
-- stung. Unguarded, the fighter is stung, his record bears the sting's mark, the log says so and pale motes sparkle
-- up about him. Then he drinks one draught at a time, and the next bolt passes him by (the shunned bolt; the low
-- ward, of which the log says that he is unaffected; the plain ward; the ward against evocation; the nettle-proof),
-- or flies back and stings the thief (the rebounding bolt, the low mirror, the plain mirror), or stings the thief
-- while its mark stays on the fighter (the turned sting), or stings him without a mark, a word in the log or a
-- sparkle (the unmarked). Each of these lasts ten seconds, and the next is drunk once it is over. Last, the six
-- wards: the first three bolts fly back, the next three are caught, each spending a ward, and the seventh stings the
-- fighter.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME = "Brann"
local WAND, WAND_RES = "Wand of nettles", "GRDWAND"
local QUICK = "personal0" -- the thief's first quick slot, where his draught of vanishing was
local MARK = "102" -- the sting's mark among the record's icons
local STUNG = "Stung by nettles"
local UNAFFECTED = FIGHTER_NAME .. ": Unaffected by the magic"
local SECOND = 15 -- game ticks
local GUARDED = 10 * SECOND
local PATIENCE = 400 -- frames: far more than a bolt takes to fly
local SIX_WARDS = 6

local FIRST_TRIP = {"POTSHUN", "POTRBND", "POTLOWI", "POTLOWB", "POTPLNI", "POTPLNB"}
local SECOND_TRIP = {"POTEVOC", "POTSTNG", "POTUNMK", "POTNETL", "POTWRDS"}

local PICK_OBJECT = 2 -- the pointer's mode while an item waits for its target
-- Over his head and shoulders, where the motes climb, with the view centred on him.
local ABOUT_HIM = {x = 472, y = 240, width = 80, height = 90}
local SPARKLE_FRAMES = 45 -- its motes climb for as long
local SPARKLE = 20 -- of its pale blue motes, at the least that a player sees

local function isSparkle(red, green, blue) return blue >= 250 and green >= 200 and red >= 150 and red < 250 end
local function now() return timer:GetCurrentTime() end
local function hp(slot) return (play.hitPoints(slot)) end
local function charges() return member.charges(THIEF, QUICK, "the wand of nettles in the thief's quick slot") end
local function marked()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.statusEffects[MARK] ~= nil end)
end

local pointing = member.pointings(THIEF, FIGHTER)

-- The thief points the wand at the fighter once: `stung` is the slot of whom its bolt should sting, for one hit point,
-- or nil.
local function zap(stung, what)
    local before = pointing.aim(WAND, charges, stung, -1, what)
    if stung then play.equal(hp(stung), before[stung] - 1, "the hit points of the one stung " .. what) end
end

-- The fighter drinks the draught, the bolt does what `stung` says, and the draught is let run out.
local function guarded(res, stung, what)
    member.useFromPack(FIGHTER, res)
    local drunk = now()
    zap(stung, what)
    play.waitFor(what .. " to run out", function()
        play.frames(5)
        return now() - drunk > GUARDED + SECOND
    end, 2 * GUARDED)
end

-- The thief points the wand at the fighter with the view on him, until it stings him: the most pixels of the
-- sting's sparkle seen about him meanwhile. The inventory stays shut all the while, so that no frame goes unseen.
local function zapWatching(what)
    local before = hp(FIGHTER)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
    local most = 0
    play.choose(THIEF)
    menus.click(play.actionBarButton(WAND))
    play.frames(3)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the wand " .. what)
    play.everyFrame = function() most = math.max(most, display.count(ABOUT_HIM, isSparkle)) end
    Zorbelin_OnPortraitLClick(FIGHTER)
    play.waitFor("the sting " .. what, function() return hp(FIGHTER) < before end, PATIENCE)
    play.frames(SPARKLE_FRAMES)
    play.everyFrame = nil
    play.equal(hp(FIGHTER), before - 1, "the fighter's hit points " .. what)
    return most
end

local function fetch(list)
    barrel.open(FIGHTER)
    for _, res in ipairs(list) do barrel.take(res, res) end
    barrel.close()
end

quest.begin()
barrel.fetch(THIEF, WAND_RES, "the wand of nettles")
member.readyFromPack(THIEF, QUICK, WAND_RES, "the wand of nettles", "VANISH", "the draught of vanishing")

local stings = log.linesWith(STUNG)
zap(FIGHTER, "unguarded")
play.check(marked(), "no sting's mark on the fighter's record")
local sparkle = zapWatching("unguarded, watched")
play.check(sparkle >= SPARKLE, "the sting's sparkle showed only " .. sparkle .. " pixels")
play.waitFor("the log to tell of the sting", function() return log.linesWith(STUNG) > stings end, 30)

fetch(FIRST_TRIP)
guarded("POTSHUN", nil, "with the shunned bolt")
guarded("POTRBND", THIEF, "with the rebounding bolt")
local unaffected = log.linesWith(UNAFFECTED)
guarded("POTLOWI", nil, "with the low ward")
play.check(log.linesWith(UNAFFECTED) > unaffected, "the log does not say that the low ward kept the bolt off")
guarded("POTLOWB", THIEF, "with the low mirror")
guarded("POTPLNI", nil, "with the plain ward")
guarded("POTPLNB", THIEF, "with the plain mirror")

fetch(SECOND_TRIP)
guarded("POTEVOC", nil, "with the ward against evocation")

play.waitFor("the sting's mark to fade", function() return not marked() end, 20)
member.useFromPack(FIGHTER, "POTSTNG")
zap(THIEF, "with the turned sting")
play.check(marked(), "the turned sting took the mark off the fighter too")
play.waitFor("the turned sting to run out", function()
    play.frames(10)
    return not marked()
end, 2 * GUARDED / 10)
play.frames(GUARDED)

member.useFromPack(FIGHTER, "POTUNMK")
stings = log.linesWith(STUNG)
sparkle = zapWatching("with the unmarked")
play.check(sparkle < SPARKLE / 4, "the unmarked fighter's sting sparkled in " .. sparkle .. " pixels")
play.check(not marked(), "the sting's mark on the unmarked fighter's record")
play.equal(log.linesWith(STUNG), stings, "the log's stings once the unmarked fighter is stung")
play.frames(GUARDED)

guarded("POTNETL", nil, "with the nettle-proof")

member.useFromPack(FIGHTER, "POTWRDS")
for ward = 1, SIX_WARDS do zap(ward <= SIX_WARDS / 2 and THIEF or nil, "by the six wards' ward " .. ward) end
zap(FIGHTER, "once the six wards are spent")
play.quit()
