-- A decoy felled, by clicks, in the village. The fighter reads the scroll of the decoy where the party began, and his
-- figure goes faint beside his likeness; the thief points the wand of unmaking, from the conjurer's barrel, at the
-- likeness. It falls and is gone long before its minute is out, and the fighter keeps every hit point; his own
-- unseen minute runs on, so that his figure stays faint.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME, FIGHTER_SCRIPT = "Brann", "fighter"
local QUICK_SLOT = "personal2" -- the fighter's third quick slot
local WAND_SLOT = "personal2" -- the thief's third quick slot
local DECOY = "Scroll of the decoy"
local WAND = "Wand of unmaking"
local AT_THE_START = {x = 620, y = 560} -- where the first saved game puts the fighter
local MINUTE = 60 * 15 -- game ticks
local BOLT = 60 -- frames: the bolt's flight, and what it does on landing
-- The red of the view of his figure: faint below this share of what it was before (as the decoy's own test has it).
local FAINT = 0.94
local LOOKS = 6 -- looks over the points about him, of some 75 frames each, for the fallen decoy to go

-- Where the pointer names the fighter about his place: only his likeness, while he is unseen.
local function likenessAt()
    for dy = -48, 48, 24 do
        for dx = -64, 64, 32 do
            local at = {x = AT_THE_START.x + dx, y = AT_THE_START.y + dy}
            if play.whoIsAt(at) == FIGHTER_NAME then return at end
        end
    end
end

quest.begin()
barrel.open(FIGHTER)
barrel.take("SCDECOY", "the scroll of the decoy")
barrel.close()
barrel.open(THIEF)
barrel.take("UNMKWND", "the wand of unmaking")
barrel.close()
play.backTo(AT_THE_START, FIGHTER_NAME)
member.readyFromPack(FIGHTER, QUICK_SLOT, "SCDECOY", "the scroll of the decoy", "STNWARD", "the scroll of the stone ward")
member.readyFromPack(THIEF, WAND_SLOT, "UNMKWND", "the wand of unmaking", "BASILSK", "the basilisk's eyes")
local hale = play.hitPoints(FIGHTER)
local whole = member.redAndBlue(FIGHTER_SCRIPT)

member.readAtOnce(FIGHTER, DECOY, QUICK_SLOT)
local read = timer:GetCurrentTime()
play.frames(30)
local likeness = play.check(likenessAt(), "no likeness of the fighter beside him")

local function charges() return member.charges(THIEF, WAND_SLOT, "the wand of unmaking in the thief's quick slot") end
member.useAt(THIEF, WAND, function() play.clickGround(likeness) end, charges, BOLT)
play.waitFor("the felled decoy to go", function()
    play.frames(30)
    return member.likenessesNear(FIGHTER_NAME, AT_THE_START) == 0
end, LOOKS)
play.check(log.said(FIGHTER_NAME .. ": Hit by Corvin"), "the bolt never struck the decoy")
play.check(timer:GetCurrentTime() - read < MINUTE / 2, "the decoy went only when its minute was out")
play.equal(play.hitPoints(FIGHTER), hale, "the fighter's hit points once his decoy fell")
local after = member.redAndBlue(FIGHTER_SCRIPT)
play.check(after < whole * FAINT,
    ("the red of the fighter's figure went from %d to %d once his decoy fell"):format(whole, after))
play.quit()
