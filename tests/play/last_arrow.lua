-- The thief's last arrow, by clicks, in the cellar's fight. In the village he splits his arrows until his quiver holds
-- a single one, and puts the rest in his pack. At the vermin's hole he shoots it at the foes: his quivers are empty,
-- and he takes up his dagger without being told to and goes at them with it; the arrows in his pack stay there.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local archer = require "archer"
local display = require "display"
local play = require "play"

local FIRST, SECOND = archer.FIRST, archer.SECOND
local DAGGER = "DAGGER"

local pack
archer.intoTheFight(function() pack = archer.splitDownToOne(true) end)
local kept = archer.arrows(pack)
play.check(kept > 1, "no arrows in his pack")

archer.fightingUntil("his shot", function() return archer.shots() >= 1 end)
play.frames(5)
local first, second, packed = archer.arrows(FIRST, SECOND, pack)
play.equal(first + second, 0, "the arrows in his quivers after his last one")
play.equal(packed, kept, "the arrows in his pack after his last shot")
display.keep("last_arrow_shot")

-- No arrow is left to shoot: the dagger comes to hand, and he goes at them with it.
archer.fightingUntil("a blow of his dagger", function() return archer.blows() >= 1 end)
play.equal(archer.shots(), 1, "his shots")
first, second, packed = archer.arrows(FIRST, SECOND, pack)
play.equal(first + second, 0, "the arrows in his quivers after his blow")
play.equal(packed, kept, "the arrows in his pack after his blow")
local inUse = archer.inUse()
local marked = {}
for slot, res in pairs(inUse) do marked[#marked + 1] = slot .. "=" .. res end
play.check(#marked == 1 and next(inUse) and inUse[next(inUse)] == DAGGER,
    "the slots in use are " .. table.concat(marked, ", "))
display.keep("last_arrow_dagger")
play.quit()
