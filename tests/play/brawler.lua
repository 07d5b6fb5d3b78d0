-- The draughts of the left hand and of the brawler, from the conjurer's barrel by the inn, drunk by the fighter by
-- clicks, and read in his record. With his shield put away and his blade in its place, the left hand makes his off
-- hand's THAC0 two the better than once its minute is over, and his sword's no better. With his sword, his THAC0 and his harm are what they were; with his sword and his blade put away in his pack,
-- so that he fights with his bare fists, the record's breakdown names his fists' bonus, two to hit and three to harm,
-- and once the draught's minute is over it names none, and his THAC0 is two the worse and his harm three the less.
-- display

local barrel = require "barrel"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local TO_HIT, HARM = 2, 3
local LEFT_TO_HIT = 2
local FIST_TO_HIT, FIST_HARM = "Fist Bonus: -" .. TO_HIT, "Fist Bonus: +" .. HARM
local SECOND = 15 -- game ticks
local BRAWLING = 60 * SECOND
local LOOK_AGAIN = 30 -- frames between two looks at his record
local PATIENCE = 2000 -- looks: far more than a minute

local function standing()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return {thac0 = record.THAC0.current, offHand = record.THAC0.offhand, least = record.damage.min,
                most = record.damage.max,
                details = (record.damage.details or "") .. "\n" .. (record.THAC0.details or "")}
    end)
end

quest.begin()
barrel.open(FIGHTER)
barrel.take("POTLEFT", "the draught of the left hand")
barrel.take("POTFIST", "the draught of the brawler")
barrel.close()

-- ---- The left hand
member.packAway(FIGHTER, "SHIELD", "the shield", "shield0")
member.moveItem(FIGHTER, "BLADE", "the blade", "weapon1", "shield0")
member.useFromPack(FIGHTER, "POTLEFT")
local lefty = timer:GetCurrentTime()
local leftHanded = standing()
play.check(leftHanded.offHand, "his record shows no off hand with the blade in it")
-- The minute over, his statistics are rebuilt without it.
local twoHanded
play.waitFor("a minute after the left hand", function()
    play.frames(LOOK_AGAIN)
    twoHanded = standing()
    return timer:GetCurrentTime() - lefty > BRAWLING + SECOND and twoHanded.offHand ~= leftHanded.offHand
end, PATIENCE)
play.equal(leftHanded.offHand, twoHanded.offHand - LEFT_TO_HIT, "his off hand's THAC0 with the left hand")
play.equal(leftHanded.thac0, twoHanded.thac0, "his sword's THAC0 with the left hand")

-- ---- The brawler
local armed = standing()
member.useFromPack(FIGHTER, "POTFIST")
local armedBrawler = standing()
for _, what in ipairs({"thac0", "least", "most"}) do
    play.equal(armedBrawler[what], armed[what], "his " .. what .. " with his sword and the draught")
end

member.packAway(FIGHTER, "SWORD", "the sword", "weapon0")
member.packAway(FIGHTER, "BLADE", "the blade", "shield0")
local fists = standing()
local brawling = timer:GetCurrentTime()
play.check(fists.details:find(FIST_TO_HIT, 1, true), "his record's to-hit with the draught: " .. fists.details)
play.check(fists.details:find(FIST_HARM, 1, true), "his record's harm with the draught: " .. fists.details)

play.waitFor("a minute after the draught", function()
    play.frames(LOOK_AGAIN)
    return timer:GetCurrentTime() - brawling > BRAWLING + SECOND and standing().thac0 ~= fists.thac0
end, PATIENCE)
local bare = standing()
play.equal(bare.thac0, fists.thac0 + TO_HIT, "his THAC0 with his fists once the draught is spent")
play.equal(bare.least, fists.least - HARM, "his least harm with his fists once the draught is spent")
play.equal(bare.most, fists.most - HARM, "his most harm with his fists once the draught is spent")
play.check(not bare.details:find("Fist Bonus", 1, true), "his record once the draught is spent: " .. bare.details)
play.quit()
