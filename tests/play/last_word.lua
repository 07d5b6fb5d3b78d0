-- The scrolls of the stunning word, of unmaking, of holding and of the last word, by clicks, in the cellar's fight. In
-- the village the priest takes the first from the conjurer's barrel and readies it, the mage the scroll of unmaking,
-- and the thief takes the other two and readies the scroll of holding. Down at the vermin's hole the priest reads hers
-- at a giant rat, and the log tells that it is stunned; the mage reads hers at a rat, which falls at once. The thief
-- reads his at the kobold archer, and the log tells that the kobold is held: while it lasts none of his arrows hits.
-- Then the thief readies the second and reads it at him, and the kobold, who has far fewer than sixty hit points,
-- falls at the word.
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

local MAGE, THIEF, PRIEST = 1, 2, 3 -- the portrait slots
local QUICK_SLOT = "personal2" -- the third quick slot of each
local HOLDING, LAST_WORD, STUNNING_WORD = "Scroll of holding", "Scroll of the last word", "Scroll of the stunning word"
local UNMAKING = "Scroll of unmaking"
local KOBOLD = "kobold"
local READING = 90 -- frames: the walk into reach, the reading and the word's landing
local WATCHED = 150 -- frames the held kobold is watched, well within the hold's half minute
local FALLING = 90 -- frames: the kobold's fall

local function reading() return member.holding(THIEF, QUICK_SLOT) end

-- The priest and the mage have room in their packs for the scroll alone, so each swaps hers with what her quick slot
-- holds, by hand.
local function readiesBySwapping(slot, res, what, heldRes, heldWhat)
    barrel.open(slot)
    barrel.take(res, what)
    barrel.close()
    play.choose(slot)
    inventory.open()
    local place = play.check(member.packSlotOf(res), what .. " in the pack")
    inventory.click(place)
    inventory.click(QUICK_SLOT)
    inventory.click(place)
    play.equal(inventory.itemIn(QUICK_SLOT) and inventory.itemIn(QUICK_SLOT).res:upper(), res, what .. " readied")
    play.equal(inventory.itemIn(place) and inventory.itemIn(place).res:upper(), heldRes, heldWhat .. " in the pack")
    play.check(not _G.inventoryHolding, "the inventory left something on the pointer")
    inventory.close()
end

-- The game's counts of the kobolds and of the rats that fell.
local function koboldsFallen() return Zorbelin_GetScriptVarInt("kobold_Dead_Kaputz") end
local function ratsFallen() return Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") end

local function readAtTheKobold(scroll)
    member.useAt(THIEF, scroll, function() play.clickOn(KOBOLD, true) end, reading(), READING)
end
local function koboldHits() return log.linesWith("Hit by Kobold archer") end

quest.begin()
readiesBySwapping(PRIEST, "SCSTUNW", "the scroll of the stunning word", "UNCURSE", "the scroll of lifting")
readiesBySwapping(MAGE, "SCUNMAK", "the scroll of unmaking", "SLOWAND", "the wand of the snail")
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
-- The mage's scroll: the rat she reads it at falls at once.
local rats = ratsFallen()
member.useAt(MAGE, UNMAKING, cellar.atAStandingRat, member.holding(MAGE, QUICK_SLOT), READING)
play.waitFor("the rat to be unmade", function() return ratsFallen() > rats end, FALLING)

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
