-- Two of the campaign's planes bend the spells of those who stand on them. On the plane that halves what the spells of
-- the living give, the protagonist's touch gives his companion half the health it gives elsewhere, taken from his own,
-- and the embalmer's linen wraps him in half its hit points. On the plane whose dwellers may shake a spell off, the
-- companion either shakes off his touch, and nothing passes, or takes all it gives; and the same of the linen.
-- sample: sample3
-- display

local play = require "play"
local spell_scenes = require "spell_scenes"

local NAME = spell_scenes.NAME
local PROTAGONIST, COMPANION = "ZORUREZI", "ZEZAR" -- their script names
local HALVING_PLANE, SHAKING_PLANE = "AR0900", "AR1000"
local ARRIVAL = {x = 480, y = 460} -- where both planes are entered
local TOUCH, LINEN = "SPIN104", "SPWI103"
local WOUND = 12 -- hit points: more than any touch gives, once her armour has taken its part
local TOUCH_LEAST, TOUCH_MOST = 3, 6 -- two, and a die of four
local LINEN_LEAST, LINEN_MOST = 2, 8 -- two dice of four
local CAST = 300 -- frames: a cast, and its effect on the portraits

local function health(slot)
    local now, most = play.hitPoints(slot)
    return {now = now or 0, most = most or 0}
end

local function goTo(plane)
    for slot = 0, 1 do C:Eval(('LeaveAreaLUA("%s","",[%d.%d],0)'):format(plane, ARRIVAL.x, ARRIVAL.y), slot) end
    play.waitFor(NAME .. " on the plane " .. plane, function() return play.standsNear(NAME, ARRIVAL) end, 600)
    play.frames(30)
end

-- The touch from the protagonist at his wounded companion: what she gained, which is what he lost.
local function touch()
    C:Eval(('HealToMaximum("%s")'):format(COMPANION), 0)
    C:Eval(('HealToMaximum("%s")'):format(PROTAGONIST), 0)
    play.waitFor("both whole", function() return health(1).now == health(1).most and health(0).now == health(0).most end,
        60)
    C:Eval(('InflictDamage("%s", %d, 0)'):format(COMPANION, WOUND), 0)
    -- Her armour may take a part of the blow.
    play.waitFor("the companion wounded", function() return health(1).now <= health(1).most - TOUCH_MOST end, 60)
    local her, his = health(1).now, health(0).now
    C:Eval(('ReallyForceSpellNamed("%s", "%s", 1)'):format(TOUCH, COMPANION), 0)
    -- Nothing may pass: the cast is watched to its end.
    play.frames(CAST)
    local gained, lost = health(1).now - her, his - health(0).now
    -- What he gives is a blow to him, which his own resistance may lessen.
    play.check((gained > 0) == (lost > 0) and lost <= gained,
        ("the protagonist lost %d of the %d that his companion gained"):format(lost, gained))
    return gained
end

-- The linen on a member: how many hit points more he may hold.
local function linen(slot, target)
    local most = health(slot).most
    C:Eval(('ReallyForceSpellNamed("%s", "%s", 1)'):format(LINEN, target), 0)
    play.frames(CAST)
    return health(slot).most - most
end

local function within(value, least, most) return value >= least and value <= most end

spell_scenes.start()

goTo(HALVING_PLANE)
local halved = touch()
play.check(within(halved, math.floor(TOUCH_LEAST / 2), math.floor(TOUCH_MOST / 2)), "the halved touch gave " .. halved)
local wrapped = linen(0, PROTAGONIST)
play.check(within(wrapped, math.floor(LINEN_LEAST / 2), math.floor(LINEN_MOST / 2)), "the halved linen gave " .. wrapped)

goTo(SHAKING_PLANE)
local given = touch()
play.check(given == 0 or within(given, TOUCH_LEAST, TOUCH_MOST), "the touch that may be shaken off gave " .. given)
local held = linen(1, COMPANION)
play.check(held == 0 or within(held, LINEN_LEAST, LINEN_MOST), "the linen that may be shaken off gave " .. held)
play.quit()
