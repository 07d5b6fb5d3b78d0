-- The cellar's fight, as the scripts that play it begin it: the party goes down into the inn's cellar, through the
-- door and up to the vermin's hole, where two giant rats and a kobold archer come out.

local play = require "play"
local quest = require "quest"

local cellar = {}

local PATIENCE = 1800 -- frames: a walk through the cellar
cellar.LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room

-- From the village into the cellar and through the door, and all of them up to the hole, where the vermin come out.
function cellar.downToTheLair()
    quest.travel("the cellar")
    game:SelectAll()
    play.openDoor("CELLDOOR")
    game:SelectAll()
    play.clickGround(cellar.LAIR)
    play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
end

-- The game continued, and down to the hole. `ready`, if given, is what the party does in the village before it goes.
function cellar.intoTheLair(ready)
    quest.begin()
    if ready then ready() end
    cellar.downToTheLair()
end

-- The name names one rat, which may be the one that fell: the player clicks a rat that he sees standing, about the
-- hole's mouth, where the one that is at the fighter is; only when none is there does he look for `orElse` by its
-- name. The chosen character is sent there.
local RAT = "Giant rat"
local function atAStanding(orElse)
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    local at = play.whereNear(RAT, cellar.LAIR, 2)
    if at then
        Zorbelin_ClickWorldAt(at.x, at.y)
    else
        play.clickOn(orElse, true)
    end
end

function cellar.atAStandingRat() atAStanding("giantrat") end

-- A rat that stands about the hole, or, once both have fallen, the kobold archer wherever he shoots from.
function cellar.atAStandingFoe() atAStanding("kobold") end

return cellar
