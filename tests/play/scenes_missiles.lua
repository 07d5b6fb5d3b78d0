-- The campaign's spell missiles and the spells that touch or strengthen, none of which stops the world: each is cast by
-- the protagonist and seen to reach its target. The adder, the orb, the swarm, the force missile and its grenade, the
-- sling and the bow of the missile of patience, the touch that drains and the kiss that does, the draining touch that
-- fills him past his most, the taunt and the scorcher's beam strike the foe before him; embalming works on the walking
-- dead; the strength spells mend the friend at his side as they strengthen him, and so does the shroud of shadows as it
-- wraps him in its sphere. The touch that drains misses the Armoured Guard, whom only the luckiest throw reaches, and
-- fizzles. Then he walks aside when told to.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local play = require "play"
local spell_scenes = require "spell_scenes"

local START = spell_scenes.START
local ALLY, DEAD = "OVKALLY", "OVKDEAD"
local ONE_SHOT_LEVEL = 8
local SLING_LEVEL, BOW_LEVEL = 5, 9 -- below these and above, the missile of patience is a sling, a bow, a launcher

spell_scenes.start()
spell_scenes.place(ALLY, {x = START.x + 60, y = START.y + 40})
spell_scenes.place(DEAD, {x = START.x - 60, y = START.y - 60})

spell_scenes.play("SPWI920", "adder", {flies = true})
-- The orb and the touch roll to hit.
spell_scenes.play("SPWI921", "chromatic_orb", {flies = true, mayMiss = true})
-- Cast at a level too low for the further shots that a force missile gives, which a spell readied from the book
-- offers.
spell_scenes.play("SPWI405", "force_missile", {flies = true, level = ONE_SHOT_LEVEL})
spell_scenes.play("SPWI410", "force_grenade", {flies = true, level = ONE_SHOT_LEVEL})
spell_scenes.play("SPWI113", "missile_of_patience_sling", {flies = true, level = SLING_LEVEL})
spell_scenes.play("SPWI113", "missile_of_patience_bow", {flies = true, level = BOW_LEVEL})
spell_scenes.play("SPWI943", "vampiric_touch", {flies = true, mayMiss = true})
-- The draining touch, under the name by which the engine knows it, fills the protagonist past his most: what he
-- takes beyond what he lacks lasts a while as extra hit points.
do
    local DRAINED = 20 -- hit points
    C:Eval(('HealToMaximum("%s")'):format(spell_scenes.NAME), 0)
    play.frames(5)
    local _, most = play.hitPoints(0)
    spell_scenes.play("SPWI309", "wo5_draining_touch", {flies = true})
    play.waitFor("the drained health past the protagonist's most", function()
        local now, after = play.hitPoints(0)
        return after == most + DRAINED and now == after
    end, 60)
end
spell_scenes.play("WO4KISS", "wo4_zezars_kiss", {flies = true, mayMiss = true})
spell_scenes.play("SPWI946", "litany_of_curses", {flies = true})
spell_scenes.play("SPWI948", "scorcher", {flies = true})
spell_scenes.play("SPWI945", "embalming", {flies = true, target = DEAD})
-- The swarm stings on for a while: the last of the foe's.
spell_scenes.play("SPWI922", "swarm_curse", {flies = true})
spell_scenes.play("SPWI211", "strength", {flies = true, mends = true, target = ALLY})
spell_scenes.play("SPWI219", "power_of_one", {flies = true, mends = true, target = ALLY})
spell_scenes.play("SPWI406", "improved_strength", {flies = true, mends = true, target = ALLY})
-- The shadows close on the friend from afar, and the shroud they wrap him in mends him; a pale sphere of it stays
-- about him. When its rounds are over, a ring of shadows spreads out from him again, a mist about him as it starts
-- that the sphere's light never comes near, and is gone.
spell_scenes.play("SPWI947", "shroud_of_shadows", {flies = true, mends = true, target = ALLY})
do
    local WRAPPED = 200 -- frames: the last shadows are gone by then
    Zorbelin_HoverMouseOverObject(ALLY)
    play.frames(3)
    local x, y = Zorbelin_GetMousePosition()
    display.send("mousemove %d %d", 200, 120)
    play.frames(WRAPPED)
    local about = {x = x - 300, y = y - 250, width = 600, height = 400}
    local pale = display.count(about, function(red, green, blue) return red > 225 and green > 225 and blue > 240 end)
    play.check(pale > 40, "the shroud's sphere shows only " .. pale .. " pixels about the friend")
    local SPHERES_ROUNDS = 2400 -- frames: at most six rounds of his sphere
    local SPREADING, GONE = 600, 60 -- pale grey pixels close about him
    local close = {x = x - 120, y = y - 90, width = 240, height = 160}
    local function misty()
        return display.count(close, function(red, green, blue)
            return math.min(red, green, blue) > 190 and math.abs(red - green) < 25 and math.abs(green - blue) < 25
        end)
    end
    play.waitFor("the shadows to spread out from the friend", function() return misty() > SPREADING end,
                 SPHERES_ROUNDS)
    display.keep("scenes_shroud_of_shadows_spreading")
    play.waitFor("the spreading shadows to go", function() return misty() < GONE end, 200)
end
-- The touch that drains misses the Armoured Guard, whom only the luckiest throw reaches, and fizzles where it was aimed.
do
    local GUARD = "OVKGUARD"
    local TOUCHES = 4 -- a sure hit is one roll in twenty
    local TOUCHED = 300 -- frames: a cast, and the touch's roll
    spell_scenes.place(GUARD, {x = START.x - 60, y = START.y + 60})
    local missed = false
    for _ = 1, TOUCHES do
        C:Eval(('HealToMaximum("%s")'):format(GUARD), 0)
        play.frames(5)
        C:Eval(('ReallyForceSpellNamed("SPWI943", "%s", 12)'):format(GUARD), 0)
        play.frames(TOUCHED)
        missed = spell_scenes.looks(GUARD) == spell_scenes.UNHURT
        if missed then break end
    end
    play.check(missed, "every touch reached the Armoured Guard")
end
spell_scenes.walkAside()

play.quit()
