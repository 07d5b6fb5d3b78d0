-- The further shots of the campaign's force missile and missile of patience, aimed by the player. Orsolya, a
-- battle-mage of the twelfth level made from the console, joins the protagonist at his side, before the foe. Chosen,
-- she casts the force missile from her spells' toolbar, which its key opens; once it strikes, the pointer waits for
-- the next shot's mark, and each click on the foe sends another missile, until she has no more and the pointer is
-- plain again. Then the missile of patience: at her level a launcher stands near the foe and shoots its first bolt
-- at him, then waits for a mark, and a click on him sends another; a right click ends it, and the pointer is plain
-- again. Cast once more, the next launcher starts as the first did, and ends by itself once its time is up.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local spell_scenes = require "spell_scenes"

local FOE, UNHURT = spell_scenes.FOE, spell_scenes.UNHURT
local MAGE, MAGE_NAME = "ORSOLYA", "Orsolya"
local FORCE_MISSILE, PATIENCE = "Force Missile", "Missile of Patience"
local PICK_OBJECT, PLAIN = 2, 0 -- pointer modes
local FLIGHT = 600 -- frames: a missile's or a bolt's, from its start to the foe
local MOST_SHOTS = 8 -- more than either spell gives at her level
local LAUNCHER_TIME = 1500 -- frames: far past the launcher's time, some 25 seconds
local LAUNCHER_READY = 90 -- frames: the launcher shows, turns to the foe and shoots its first bolt

local function looks() return spell_scenes.looks(FOE) end

-- The foe whole again, so that the next blow shows.
local function heal()
    local waited = 0
    play.waitFor("the foe to be whole", function()
        if waited % 10 == 0 then C:Eval(('HealToMaximum("%s")'):format(FOE), 0) end
        waited = waited + 1
        return looks() == UNHURT
    end, 300)
end

local function struck(what)
    play.waitFor(what .. " to strike the foe", function()
        local now = looks()
        return now ~= nil and now ~= UNHURT
    end, FLIGHT)
end

-- While the pointer waits for a mark it names nobody: the foe is made whole by word alone.
local function healUnseen()
    C:Eval(('HealToMaximum("%s")'):format(FOE), 0)
    play.frames(30)
end

-- A click on the foe while the pointer waits for the next shot's mark: the pointer is plain while the shot is made.
local function mark(what)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. what)
    play.clickOn(FOE, true)
    play.waitFor("the click to mark the foe for " .. what, function() return game:GetState() ~= PICK_OBJECT end, 60)
end

local function portraitOf(name)
    return play.waitFor(name .. "'s portrait", function()
        for slot = 0, 5 do
            if (Zorbelin_GetPortraitTooltip(slot) or ""):find(name, 1, true) then return slot end
        end
    end, 300)
end

local function button(tooltip)
    return play.waitFor("the button " .. tooltip, function()
        for slot = 0, 11 do
            local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
            if text and text:find(tooltip, 1, true) then return "actionBar" .. slot end
        end
    end)
end

-- Chosen, she opens her spells' toolbar by its key and readies the one named, and the pointer waits for its mark:
-- the foe.
local function castAtTheFoe(slot, spell)
    if Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") then
        menus.click("contextBarBack")
        play.waitFor("the weapons again", function() return not Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") end, 30)
    end
    Zorbelin_OnPortraitLClick(slot)
    play.frames(3)
    display.focus()
    display.send("key s")
    menus.waitForTop("WORLD_CONTEXT_BAR")
    display.keep("scenes_launcher_spells")
    menus.click(button(spell))
    play.frames(10)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode once " .. spell .. " is readied")
    play.clickOn(FOE, true)
end

-- The force missile's further shots, one for each click on the foe: the pointer waits for the next mark again as a
-- shot strikes, until the last, which leaves it plain and the foe wounded.
local function aimTheFurtherShots()
    local shots = 0
    while shots < MOST_SHOTS do
        healUnseen()
        mark("the further shot")
        shots = shots + 1
        display.keep("scenes_launcher_further_shot_" .. shots)
        local next = play.waitFor("the further shot to strike", function()
            if game:GetState() == PICK_OBJECT then return "another" end
            local now = looks()
            return now ~= nil and now ~= UNHURT and "the last"
        end, FLIGHT)
        if next == "the last" then return shots end
    end
    return shots
end

spell_scenes.start()
-- Made beside the foe, she steps over to the protagonist's side, out of the force missile's splash.
spell_scenes.place(MAGE, {x = spell_scenes.START.x + 60, y = spell_scenes.START.y + 40})
C:Eval(('ActionOverride("%s", JoinParty())'):format(MAGE), 0)
local mage = portraitOf(MAGE_NAME)

-- The force missile, and its further shots one by one.
heal()
castAtTheFoe(mage, FORCE_MISSILE)
play.waitFor("the force missile to strike, and the pointer to wait for the next mark", function()
    return game:GetState() == PICK_OBJECT
end, FLIGHT)
display.keep("scenes_launcher_force_missile")
local shots = aimTheFurtherShots()
play.check(shots < MOST_SHOTS, "the force missile's further shots never end")
play.equal(game:GetState(), PLAIN, "the pointer's mode once the force missile's shots are spent")

-- The missile of patience's launcher: its first bolt by itself, then one for each mark, until a right click; the
-- last bolt strikes the foe all the same.
heal()
castAtTheFoe(mage, PATIENCE)
play.frames(LAUNCHER_READY)
display.keep("scenes_launcher_first_bolt")
healUnseen()
mark("the launcher's bolt")
play.waitFor("the launcher to shoot, and wait for the next mark", function() return game:GetState() == PICK_OBJECT end,
    FLIGHT)
display.keep("scenes_launcher_bolt")
display.send("mousemove 200 120")
display.send("click 3")
play.waitFor("the right click to end the launcher", function() return game:GetState() == PLAIN end, 120)
struck("the launcher's last bolt")
display.keep("scenes_launcher_ended")

-- The next launcher starts as the first did: its first bolt strikes, and its time runs out.
heal()
castAtTheFoe(mage, PATIENCE)
play.waitFor("the second launcher to end by itself", function() return game:GetState() == PLAIN end, LAUNCHER_TIME)
struck("the second launcher's first bolt")
display.keep("scenes_launcher_timed_out")
play.quit()
