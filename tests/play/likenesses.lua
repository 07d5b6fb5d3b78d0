-- Likenesses and changed bodies, by clicks, in the village. The fighter takes the scrolls of the decoy and of the
-- simulacrum from the conjurer's barrel by the inn, the mage leaves two things of hers there for the wand of the
-- changeling and the scroll of the projected image, and the thief takes the draught of the beast's shape. Back where
-- they began, the fighter readies the scroll of the decoy in place of the scroll of the stone ward and reads it: a
-- likeness of him stands beside him, which the pointer names as it names anyone outside the party (without his hit
-- points), and he himself goes unseen, his figure faint. The scroll of the simulacrum sets a second likeness of him
-- there. The mage points the wand of the changeling at the smith by her fire: a hare sits where she stood, and she is
-- gone. The thief drinks the draught of the beast's shape from his pack: he has a giant rat's body, its strength on
-- his record, until the minute is up. Last the mage walks to open ground south of the well and reads the scroll of the
-- projected image, which sets an image of her beside her and holds her still under the mark of the held and out of
-- the player's hands until it goes.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME, THIEF_NAME, SMITH_NAME, HARE_NAME = "Brann", "Isolde", "Corvin", "Hilde the Smith", "Hare"
local QUICK_SLOT = "personal2" -- the third quick slot of each
local DECOY, SIMULACRUM, IMAGE = "Scroll of the decoy", "Scroll of the simulacrum", "Scroll of the projected image"
local CHANGELING = "Wand of the changeling"
local AT_THE_START = {x = 620, y = 560} -- where the first saved game puts the fighter
local BY_THE_FIRE = {x = 330, y = 680} -- where the smith keeps
local BY_THE_WELL = {x = 560, y = 600} -- open ground south of it, where the mage reads her scroll
local RAT_STRENGTH = 8
local HELD = "77" -- the mark of one whose projected image stands for her
local MINUTE = 60 * 15 -- game ticks
local LOOK_AGAIN = 300 -- frames: some 150 ticks of the game's clock
local PATIENCE = 3 * MINUTE * 2 / LOOK_AGAIN -- looks

-- The mage's record, reached from the fighter's by her portrait, since she may not be chosen herself.
local function mageRecord() return member.recordThrough(FIGHTER, FIGHTER_NAME, MAGE, MAGE_NAME) end

local function mageChosen()
    play.choose(FIGHTER)
    play.choose(MAGE)
    return (_G.characters[_G.id] or {}).name == MAGE_NAME
end

quest.begin()
play.equal(member.likenessesNear(FIGHTER_NAME, AT_THE_START), 0, "the points where a likeness of the fighter stands at first")

-- ---- The conjurer's wares, from his barrel by the inn; the mage makes room for hers.
barrel.open(FIGHTER)
barrel.take("SCDECOY", "the scroll of the decoy")
barrel.take("SCSIMUL", "the scroll of the simulacrum")
barrel.close()
barrel.open(MAGE)
barrel.leave("WATCHBD", "the badge of the watch")
barrel.leave("POTFELL", "the draught of fellowship")
barrel.take("CHNGWND", "the wand of the changeling")
barrel.take("SCIMAGE", "the scroll of the projected image")
barrel.close()
barrel.open(THIEF)
barrel.take("POTBRUT", "the draught of the beast's shape")
barrel.close()
-- The party back where it began, where the likenesses are looked for.
play.backTo(AT_THE_START, FIGHTER_NAME)

-- ---- The decoy and the simulacrum of the fighter.
member.readyFromPack(FIGHTER, QUICK_SLOT, "SCDECOY", "the scroll of the decoy", "STNWARD", "the scroll of the stone ward")
member.readAtOnce(FIGHTER, DECOY, QUICK_SLOT)
display.keep("likenesses_decoy")
local decoy = member.likenessesNear(FIGHTER_NAME, AT_THE_START)
play.check(decoy > 0, "no likeness of the fighter beside him")
play.equal(game:GetNumCharacters(), 4, "the party once the decoy stands")

member.moveItem(FIGHTER, "SCSIMUL", "the scroll of the simulacrum",
    member.findInPack(FIGHTER, "SCSIMUL", "the scroll of the simulacrum"), QUICK_SLOT)
member.readAtOnce(FIGHTER, SIMULACRUM, QUICK_SLOT)
display.keep("likenesses_simulacrum")
local both = member.likenessesNear(FIGHTER_NAME, AT_THE_START)
play.check(both > decoy, ("the likenesses of the fighter cover %d points, and %d before the simulacrum"):format(both, decoy))

-- ---- The changeling.

member.readyFromPack(MAGE, QUICK_SLOT, "CHNGWND", "the wand of the changeling", "SLOWAND", "the wand of the snail")
local smith = play.check(play.whereNear(SMITH_NAME, BY_THE_FIRE, 2), "the smith by her fire")
member.useAt(MAGE, CHANGELING, function() play.clickOn("smith", true) end,
    function() return member.charges(MAGE, QUICK_SLOT, "the wand of the changeling") or 0 end, 45)
display.keep("likenesses_changeling")
play.check(play.whereNear(HARE_NAME, smith, 1), "no hare where the smith stood")
play.check(not play.whereNear(SMITH_NAME, smith, 2), "the smith still stands by her fire")
-- ---- The beast's shape.
local strength = member.fromRecord(THIEF, THIEF_NAME, function(record) return record.attr.str.current end)
member.useFromPack(THIEF, "POTBRUT")
local drunk = timer:GetCurrentTime()
play.frames(10)
display.keep("likenesses_beast")
play.equal(member.fromRecord(THIEF, THIEF_NAME, function(record) return record.attr.str.current end), RAT_STRENGTH,
    "the strength of the thief in the giant rat's body")
play.waitFor("the thief's own body", function()
    play.frames(LOOK_AGAIN)
    local now = member.fromRecord(THIEF, THIEF_NAME, function(record) return record.attr.str.current end)
    return now == strength
end, PATIENCE)
play.check(timer:GetCurrentTime() - drunk > MINUTE - 30, "the beast's shape wore off early")

-- ---- The projected image of the mage, which holds her still and out of the player's hands while it lasts.
member.readyFromPack(MAGE, QUICK_SLOT, "SCIMAGE", "the scroll of the projected image", "CHNGWND",
    "the wand of the changeling")
play.choose(MAGE)
play.clickGround(BY_THE_WELL)
play.waitFor("the mage by the well", function() return play.standsNear(MAGE_NAME, BY_THE_WELL) end, 6)
member.readAtOnce(MAGE, IMAGE, QUICK_SLOT)
display.keep("likenesses_image")
play.check(member.likenessesNear(MAGE_NAME, BY_THE_WELL) > 0, "no image of the mage beside her")
play.check(mageRecord().statusEffects[HELD] ~= nil, "the mage's portrait is not marked as held by her image")
play.check(not mageChosen(), "the mage heeds the player while her image stands")

play.waitFor("the image to go", function()
    play.frames(LOOK_AGAIN)
    return mageChosen()
end, PATIENCE)
play.check(mageRecord().statusEffects[HELD] == nil, "the mage is still marked as held once her image has gone")
play.equal(member.likenessesNear(MAGE_NAME, BY_THE_WELL), 0, "the points where an image of the mage stands once it has gone")
play.quit()
