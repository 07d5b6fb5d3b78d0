-- The end of the campaign of engine mode 3 in death, by keys. The console's line sets what the story's scripts set when
-- the protagonist is lost for good: the death panel comes up over a world that stands still, with the campaign's own
-- word on it.
-- sample: sample3
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local cheat_console = require "cheat_console"
local display = require "display"
local menus = require "menus"
local play = require "play"

local LOST_FOR_GOOD = 1 -- the story's first ending in death
local LAST_WORD = "This time the dead keep you."

campaign_start.newGame("Mortal")
play.frames(20)
cheat_console.run(('C:SetGlobal("Game_Over", "GLOBAL", %d)'):format(LOST_FOR_GOOD))
menus.waitForTop("WORLD_DEATH")
play.check(menus.waitForText(LAST_WORD), "the campaign's word on the panel")
display.keep("campaign_game_over")
local now = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), now, "the game's time behind the panel")
play.quit()
