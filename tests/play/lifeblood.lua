-- Hit points traded and lent, by clicks, in the village. The thief takes the scroll of the exchange from the
-- conjurer's barrel and reads it at the fighter's portrait: each now has what the other had. Then he takes the scroll
-- of the lent strength and reads it at the wounded fighter: the fighter is healed by the share of his most that his
-- hit points name, and the thief loses that share of his own most.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local SWAP = "Scroll of the exchange"
local SHARE = "Scroll of the lent strength"
local SHARE_PERCENT = 50 -- the share that the scroll names, in hundredths; no more counts than the fighter has hit points
local AFTER = 30 -- frames once a scroll is read

local function reading() return member.holding(THIEF, QUICK_SLOT) end

quest.begin()
barrel.open(THIEF)
barrel.take("SCSWAP", "the scroll of the exchange")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, "SCSWAP", "the scroll of the exchange", "BASILSK", "the basilisk's eyes")

local fighterBefore, fighterMost = play.hitPoints(FIGHTER)
local thiefBefore, thiefMost = play.hitPoints(THIEF)
play.check(fighterMost > thiefMost, "the fighter bears no more than the thief")
play.check(fighterBefore ~= thiefBefore, "the fighter and the thief begin alike")
member.useAtPortrait(THIEF, SWAP, FIGHTER, reading(), AFTER)
play.equal(play.hitPoints(FIGHTER), thiefBefore, "the fighter's hit points once they were traded")
-- Traded as they stand: the thief may hold more than his most, as the fighter may once strength is lent him.
play.equal(play.hitPoints(THIEF), fighterBefore, "the thief's hit points once they were traded")

barrel.open(THIEF)
barrel.take("SCSHARE", "the scroll of the lent strength")
barrel.close()
member.moveItem(THIEF, "SCSHARE", "the scroll of the lent strength", member.findInPack(THIEF, "SCSHARE", SHARE),
    QUICK_SLOT)
local fighterWounded = play.hitPoints(FIGHTER)
local thiefNow = play.hitPoints(THIEF)
local share = math.min(SHARE_PERCENT, fighterWounded)
member.useAtPortrait(THIEF, SHARE, FIGHTER, reading(), AFTER)
play.equal(play.hitPoints(FIGHTER), fighterWounded + math.floor(fighterMost * share / 100),
    "the fighter's hit points once strength was lent him")
play.equal(play.hitPoints(THIEF), thiefNow - math.floor(thiefMost * share / 100),
    "the thief's hit points once he lent strength")
play.quit()
