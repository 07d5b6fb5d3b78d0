-- The campaign's area spells that the engine knows by their projectile, each cast by the protagonist at a foe before
-- him and seen to reach him: Pacify, which also holds him where he stands, Velka's Laughter, which reaches the men of
-- the other side and strikes him where he is held, the two kinds of rising hands, the holy wave, the sunburst, the
-- turning, the stinking cloud, the far curse, the heal transfer, the mob of skulls that fly in from the edges of sight,
-- the knock, and the cones of fire, colour and cold. The far blessing reaches only the caster's friends: cast at the
-- friend at his side, it mends him. The trap for men strikes him as a trap does, and the bolt of the dead and the
-- living by its second check. Last, the shattering burst, whose words the protagonist calls out as he casts it, strikes
-- the foe three times. None stops the world.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local play = require "play"
local spell_scenes = require "spell_scenes"

local START = spell_scenes.START
local FOE, ALLY = spell_scenes.FOE, "OVKALLY"

local FOE_NAME = "Hulking Foe"
local HOLD_AT = {x = START.x - 100, y = START.y - 40}
local AWAY = {x = START.x - 400, y = START.y + 20}

spell_scenes.start()
spell_scenes.place(ALLY, {x = START.x + 60, y = START.y + 40})

-- Pacified, the foe does not walk when told to.
C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(FOE, HOLD_AT.x, HOLD_AT.y), 0)
play.frames(60)
play.check(play.standsNear(FOE_NAME, HOLD_AT), "the foe did not walk to where he is pacified")
spell_scenes.play("SPWI950", "pacify", {flies = true})
C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(FOE, AWAY.x, AWAY.y), 0)
play.frames(90)
play.check(play.standsNear(FOE_NAME, HOLD_AT), "the foe walked while pacified")

local SPELLS = {
    {"SPWI951", "velkas_laughter"},
    {"SPWI952", "horrid_hands"},
    {"SPWI953", "tinted_hands"},
    {"SPWI954", "holy_wave"},
    {"SPWI955", "sunburst"},
    {"SPWI956", "turning"},
    {"SPWI957", "stinking_cloud"},
    {"SPWI958", "far_friends", {mends = true, target = ALLY}},
    {"SPWI959", "far_foes"},
    {"SPWI960", "heal_transfer"},
    {"SPWI961", "skull_mob"},
    {"SPWI962", "knock"},
    {"SPWI963", "burning_hands"},
    {"SPWI964", "color_spray"},
    {"SPWI965", "cone_of_cold"},
}
for _, row in ipairs(SPELLS) do
    local how = row[3] or {}
    how.flies = true
    spell_scenes.play(row[1], row[2], how)
end

-- The trap for men, whose bolt takes only men, strikes the foe once a trap's roll to hit comes up.
spell_scenes.play("CR4TRAP", "cr4_trap", {flies = true, mayMiss = true})
-- The bolt that takes the walking dead by its first check, and men by its second, strikes the foe, a man, by the
-- second.
spell_scenes.play("WO5TWIN", "wo5_twin_bolt", {flies = true})

-- The shattering burst lands at the foe and, after a breath, bursts at him three times, each a blow that leaves him
-- looking worse; violet flames run over the ground about him while it bursts, and are gone once it is over. As the
-- protagonist casts it, the aura of its school, alteration, swells at his feet: a glow that brightens the stones.
local BURSTS = 3
local SHATTERING_WORDS = spell_scenes.NAME .. ": Stone, break and burn!" -- as the burst is made
local BURSTING = 900 -- frames: the flight, the breath and three bursts, with room to spare
local AFTER = 150 -- frames: longer than a breath between two bursts
local VIEW = {x = 0, y = 0, width = 1024, height = 600}
local function isFlame(red, green, blue) return red > 180 and blue > 180 and green < 120 end
local function flames() return display.count(VIEW, isFlame) end
local function isAura(_, green, blue) return green > 220 and blue > 220 end

local healed = 0
play.waitFor("the foe to be whole", function()
    if healed % 10 == 0 then C:Eval(('HealToMaximum("%s")'):format(FOE), 0) end
    healed = healed + 1
    return spell_scenes.looks(FOE) == spell_scenes.UNHURT
end, 300)
play.waitFor("the pictures of the spells before to be gone", function()
    play.frames(10)
    return flames() == 0
end, 60)
-- The stones at his feet, where the pointer is not.
Zorbelin_HoverMouseOverObject(spell_scenes.NAME)
play.frames(3)
local x, y = Zorbelin_GetMousePosition()
local FEET = {x = x - 40, y = y, width = 80, height = 30}
display.send("mousemove %d %d", 200, 120)
play.frames(10)
local function aura() return display.count(FEET, isAura) end
play.check(aura() == 0, "the stones at his feet shine before the shattering burst")
C:Eval(('ReallyForceSpellNamed("SPWI949", "%s", 12)'):format(FOE), 0)
play.waitFor("the words of the shattering burst in the combat log",
    function() return _G.combatLogText():find(SHATTERING_WORDS, 1, true) end, 600)
local looks, burning, shining = {spell_scenes.UNHURT}, 0, 0
-- Each of the three bursts wounds him, but a wound need not take him into a worse look, and a saved throw halves it:
-- the bursts' time is watched whole, and he must have come to look worse at least once.
local watched = 0
while watched < BURSTING and #looks <= BURSTS do
    shining = math.max(shining, aura())
    local now = spell_scenes.looks(FOE)
    if now ~= looks[#looks] then looks[#looks + 1] = now end
    burning = math.max(burning, flames())
    if burning > 0 and #looks == 2 then display.keep("scenes_shattering_burst") end
    watched = watched + 6
end
play.check(#looks > 1, "the shattering burst never wounded the foe")
play.check(burning > 100, "the shattering burst showed only " .. burning .. " violet pixels")
play.check(shining > 50, "the aura of its casting brightened only " .. shining .. " pixels at his feet")
-- Each burst sends a spark from the caster after it, which may still be on its way when the last burst is seen: the
-- foe is measured once it has had time to land, and must look the same a while later.
play.frames(AFTER)
local settled = spell_scenes.looks(FOE)
play.frames(2 * AFTER)
play.equal(spell_scenes.looks(FOE), settled, "how the foe looks once the shattering burst is over")
play.equal(flames(), 0, "violet pixels once the shattering burst is over")
play.quit()
