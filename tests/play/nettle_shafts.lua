-- The draught of the nettle shafts, by clicks. In the village the thief takes it from the conjurer's barrel and drinks
-- it; in the cellar's fight he shoots at the rats, and once an arrow of his hits, the log tells that the rat it hit is
-- stung.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local archer = require "archer"
local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"

local THIEF = 2 -- the portrait slot
local STUNG = "Stung by a nettle shaft!"

archer.intoTheFight(function()
    barrel.fetch(THIEF, "POTSHFT", "the draught of the nettle shafts")
    member.useFromPack(THIEF, "POTSHFT")
end)
play.equal(log.linesWith(STUNG), 0, "the stings before he shoots")
archer.fightingUntil("a rat stung by his arrow", function() return log.linesWith(STUNG) > 0 end)
play.check(archer.shots() >= 1, "a rat was stung before he shot")
play.check(log.said("Giant rat: " .. STUNG), "the stung one is no rat: " .. log.text():sub(-400))
display.keep("nettle_shafts")
play.quit()
