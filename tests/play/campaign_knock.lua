-- The knock of opening in the campaign, at the inn's iron-bound crate in the start area. The crate is locked: the
-- protagonist, no thief, goes up to it at a click, and it stays shut. He casts the knock at it: the lock slips, the
-- crate's outline shows on the ground for a moment and goes out again, and the lid stays down, as the campaign has it,
-- until a click of his lifts it and shows the coins inside.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Opener"
local BOX = "Strongbox"
local BEFORE_THE_BOX = {x = 436, y = 454} -- world points: where one stands to open it
local PATIENCE = 900 -- frames: a walk there
local AROUND = 50 -- screen pixels to either side of the crate's middle
local OUTLINED = 20 -- pixels of the outline's pure colour, seen
local FLASH = 600 -- frames: the cast, and the round that the outline shows, with room to spare

local function isOpen() return Zorbelin_GetCurrentScreenName() == "WORLD_CONTAINER" end

-- How much of an outline shows about the crate, with the view on it and the pointer away.
local function outlineShown() return display.outlineAbout(BOX, AROUND) end

campaign_start.newGame(NAME)
play.frames(20)

-- Locked: he walks up, and the lid stays down.
play.choose(0)
play.clickOn(BOX, true)
play.waitFor(NAME .. " at the crate", function() return play.standsNear(NAME, BEFORE_THE_BOX) end, PATIENCE / 150)
play.frames(60)
play.check(not isOpen(), "the locked crate opened")
local before = outlineShown()
play.check(before < OUTLINED, "the crate is outlined before the knock: " .. before)

-- The knock: the outline shows a moment, and the crate is still shut.
C:Eval(('ReallyForceSpellNamed("SPWI985", "%s", 12)'):format(BOX), 0)
play.waitFor("the knock to show the crate", function() return outlineShown() >= OUTLINED end, FLASH / 10)
display.keep("campaign_knock")
play.check(not isOpen(), "the knock opened the crate")
play.waitFor("the outline to go out", function()
    play.frames(20)
    return outlineShown() < OUTLINED
end, FLASH / 20)

-- Unlocked, it opens at a click, and shows its coins.
play.choose(0)
play.clickOn(BOX, true)
play.waitFor("the crate to open", isOpen, PATIENCE)
menus.waitForTop("WORLD_CONTAINER")
local coins = _G.containerItem(0)
play.equal(coins and coins.res and coins.res:upper(), "MISC07", "what the crate holds")
menus.click("containerClose")
play.waitFor("the world", function() return not isOpen() end)
play.quit()
