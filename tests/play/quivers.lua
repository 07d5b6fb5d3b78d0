-- The thief's first quiver running out, by clicks, in the cellar's fight. In the village he splits his arrows until
-- his first quiver holds a single one and the rest lie in his second. At the vermin's hole he shoots at the foes: his
-- first arrow is his last of that quiver, which is empty afterwards, and he shoots on from the second without being
-- told to, which holds fewer with each shot.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local archer = require "archer"
local display = require "display"
local play = require "play"

local FIRST, SECOND = archer.FIRST, archer.SECOND

archer.intoTheFight(archer.splitDownToOne)
local kept = archer.arrows(SECOND)
play.check(kept > 1, "no arrows in his second quiver")

archer.fightingUntil("his first shot", function() return archer.shots() >= 1 end)
play.frames(5)
local first, second = archer.arrows(FIRST, SECOND)
play.equal(first, 0, "the arrows in his first quiver after his last one from it")
-- The next shot may be under way already.
play.check(second == kept or second == kept - 1, "his second quiver holds " .. second .. " of " .. kept .. " arrows")
display.keep("quivers_first_empty")

-- He goes on shooting, now from the second.
archer.fightingUntil("his further shots", function() return archer.shots() >= 3 end)
play.frames(5)
first, second = archer.arrows(FIRST, SECOND)
play.equal(first, 0, "the arrows in his first quiver later on")
play.check(second < kept and second > 0, "his second quiver holds " .. second .. " of " .. kept .. " arrows")
local inUse = archer.inUse()
play.check(inUse[SECOND] and not inUse[FIRST], "his second quiver is not the one in use")
display.keep("quivers_second")
play.quit()
