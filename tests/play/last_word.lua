-- The scrolls of the stunning word, of holding and of the last word, by clicks, in the cellar's fight. In the village
-- the priest takes the first from the conjurer's barrel and readies it, and the thief takes the other two and readies
-- the scroll of holding. Down at the vermin's hole the priest reads hers at a giant rat, and the log tells that it is
-- stunned. The thief reads his at the kobold archer, and the log tells that the kobold is held: while it lasts none of
-- his arrows hits. Then the thief readies the second and reads
-- it at him, and the kobold, who has far fewer than sixty hit points, falls at the word.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local cellar = require "cellar"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, PRIEST = 2, 3 -- the portrait slots
local QUICK_SLOT = "personal2" -- the third quick slot of each
local HOLDING, LAST_WORD, STUNNING_WORD = "Scroll of holding", "Scroll of the last word", "Scroll of the stunning word"
local KOBOLD = "kobold"
local READING = 90 -- frames: the walk into reach, the reading and the word's landing
local WATCHED = 150 -- frames the held kobold is watched, well within the hold's half minute
local FALLING = 90 -- frames: the kobold's fall

local function reading() return member.holding(THIEF, QUICK_SLOT) end

-- The priest has room in her pack for the scroll alone, so she swaps it with what her quick slot holds, by hand.
local function priestReadiesTheStunningWord()
    barrel.open(PRIEST)
    barrel.take("SCSTUNW", "the scroll of the stunning word")
    barrel.close()
    play.choose(PRIEST)
    inventory.open()
    local place = play.check(member.packSlotOf("SCSTUNW"), "the scroll of the stunning word in the priest's pack")
    inventory.click(place)
    inventory.click(QUICK_SLOT)
    inventory.click(place)
    play.equal(inventory.itemIn(QUICK_SLOT) and inventory.itemIn(QUICK_SLOT).res:upper(), "SCSTUNW",
        "the scroll in the priest's quick slot")
    play.equal(inventory.itemIn(place) and inventory.itemIn(place).res:upper(), "UNCURSE",
        "the scroll of lifting in her pack")
    play.check(not inventoryHolding, "the priest's inventory left something on the pointer")
    inventory.close()
end
local function readAtTheKobold(scroll)
    member.useAt(THIEF, scroll, function() play.clickOn(KOBOLD, true) end, reading(), READING)
end
local function koboldHits() return log.linesWith("Hit by Kobold archer") end
-- The game's count of the kobolds that fell.
local function koboldsFallen() return Zorbelin_GetScriptVarInt("kobold_Dead_Kaputz") end

quest.begin()
priestReadiesTheStunningWord()
barrel.open(THIEF)
barrel.take("SCHOLDC", "the scroll of holding")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, "SCHOLDC", "the scroll of holding", "BASILSK", "the basilisk's eyes")
barrel.open(THIEF)
barrel.take("SCLASTW", "the scroll of the last word")
barrel.close()

cellar.downToTheLair()
member.useAt(PRIEST, STUNNING_WORD, cellar.atAStandingRat, member.holding(PRIEST, QUICK_SLOT), READING)
play.waitFor("a rat to be stunned", function() return log.said("Giant rat: Stunned") end, 60)
display.keep("last_word_stunned")

readAtTheKobold(HOLDING)
play.waitFor("the kobold to be held", function() return log.said("Kobold archer: Held") end, 60)
display.keep("last_word_held")
local hits = koboldHits()
play.frames(WATCHED)
play.equal(koboldHits(), hits, "the held kobold's hits")
play.equal(koboldsFallen(), 0, "the kobolds fallen before the word")

member.moveItem(THIEF, "SCLASTW", "the scroll of the last word", member.findInPack(THIEF, "SCLASTW", LAST_WORD),
    QUICK_SLOT)
readAtTheKobold(LAST_WORD)
play.waitFor("the kobold to fall", function() return koboldsFallen() == 1 end, FALLING)
display.keep("last_word_spoken")
play.quit()
