-- The campaign's area spells that the engine knows by their projectile, each cast by the protagonist at a foe before
-- him and seen to reach him: Pacify, which also holds him where he stands, Velka's Laughter, which reaches the men of
-- the other side and strikes him where he is held, the two kinds of rising hands, the holy wave, the sunburst, the
-- turning, the stinking cloud, the far curse, the heal transfer, the mob of skulls that fly in from the edges of sight,
-- the knock, and the cones of fire, colour and cold. The far blessing reaches only the caster's friends: cast at the
-- friend at his side, it mends him. None stops the world.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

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
play.quit()
