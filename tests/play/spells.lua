-- The party's spells in the cellar's fight, by clicks and keys: the mage readies her darts from a quick-spell button,
-- the pointer turns to the casting one, and a click on a rat sends them; then she bursts embers at a point among the
-- vermin, and the priest closes the wounds of whoever is hurt, trying again should a bite break her prayer off.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Effect Text Level" 63 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PATIENCE = 1800 -- frames: a fight of some rounds
local MAGE, PRIEST = 1, 3 -- portrait slots
local PARTY = 4
local LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room
local MAGE_NAME = "Isolde"
local DARTS, EMBERS, MENDING = "Spark Darts", "Ember Burst", "Mend Wounds"
local DISRUPTED = "The spell is disrupted%."
-- Pointer modes and the casting pointer.
local PICK_POINT, PICK_OBJECT, CURSOR_CAST = 1, 2, 20
-- The fallen of each kind, counted by the flag of its creature file.
local FALLEN_RATS = "giantrat_Dead_Kaputz"

local function messages() return _G.worldMessageBoxText or "" end
local function said(text) return messages():find(text, 1, true) ~= nil end
-- The mage's line in the log for a spell: "Casts" before its name when she casts it from her memory.
local function chanted(text)
    return said(MAGE_NAME .. "^-: ^0xffbed7d7Casts " .. text) or said(MAGE_NAME .. "^-: ^0xffbed7d7 " .. text)
end

local choose, button, hitPoints = play.choose, play.actionBarButton, play.hitPoints

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name)
    play.clickOn(name, true)
    play.frames(3)
end

-- The view may have followed a rat away; the point is brought into it first, as a player scrolls back to the mage, or
-- the click would land on the bars about the world instead.
local function clickGround(point)
    Zorbelin_LookAtObjectInWorld("mage")
    play.frames(2)
    play.clickGround(point)
    play.frames(3)
end

-- Readies the chosen member's quick spell; the pointer then waits for its kind of target.
local function ready(slot, spell, mode)
    choose(slot)
    menus.click(button(spell))
    play.frames(3)
    play.equal(game:GetState(), mode, "the pointer's mode for " .. spell)
    play.equal(game:GetIconIndex(), CURSOR_CAST, "the pointer for " .. spell)
end

-- Into the cellar and through the door, and all of them up to the hole, where the vermin come out and set upon them.
quest.begin()
quest.travel("the cellar")
game:SelectAll()
play.openDoor("CELLDOOR")
game:SelectAll()
clickGround(LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
play.waitFor("the party to be set upon", function() return said("Attack Roll") end, PATIENCE)
choose(MAGE)
display.keep("spells_ready")

-- How hurt a rat looks under the pointer, once the pointer has rested on it; nil once none is left.
local function ratLooks()
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject("giantrat")
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("\n(.+)$")
end
local function ratsFallen() return Zorbelin_GetScriptVarInt(FALLEN_RATS) end
-- What a strike is measured against, and whether it has come: a rat fallen, or the rat looking otherwise.
local function beforeStrike()
    return {looks = play.waitFor("a rat to look at", ratLooks, PATIENCE / 6), fallen = ratsFallen()}
end
local function struck(before)
    if ratsFallen() > before.fallen then return true end
    local looks = ratLooks()
    return looks ~= nil and looks ~= before.looks
end

-- The darts at a rat: the pointer is an ordinary one again once the rat is picked, the chant begins, and the darts
-- fan out and come back to the rat, which they never miss.
local before = beforeStrike()
ready(MAGE, DARTS, PICK_OBJECT)
clickOn("giantrat")
play.equal(game:GetState(), 0, "the pointer's mode once the target is picked")
play.waitFor("the chant", function() return chanted(DARTS .. " : Giant rat") end)
for _, shot in ipairs({"spells_darts_out", "spells_darts_wide", "spells_darts_back"}) do
    play.frames(30)
    display.keep(shot)
end
play.waitFor("the darts to strike", function() return struck(before) end, PATIENCE / 6)

-- The embers at the vermin's feet, where the rats fight the fighter: they burst, and burn whoever stands there.
-- She has one copy of them: a bite as she begins breaks it off, and the log says so.
before = beforeStrike()
local disruptions = select(2, messages():gsub(DISRUPTED, ""))
ready(MAGE, EMBERS, PICK_POINT)
clickGround(LAIR)
play.equal(game:GetState(), 0, "the pointer's mode once the point is picked")
local embers = play.waitFor("the embers", function()
    if chanted(EMBERS) then return "chanted" end
    if select(2, messages():gsub(DISRUPTED, "")) > disruptions then return "disrupted" end
end)
if embers == "chanted" then
    for _, shot in ipairs({"spells_embers_fly", "spells_embers_burst", "spells_embers_burnt"}) do
        play.frames(10)
        display.keep(shot)
    end
    play.waitFor("the embers to burn", function() return struck(before) end, PATIENCE / 6)
else
    print("The embers were broken off by a bite.")
end

-- The priest mends whoever of the party is most hurt.
local function mostHurt()
    local slot, worst = nil, 0
    for member = 0, PARTY - 1 do
        local now, most = hitPoints(member)
        if now and now > 0 and most - now > worst then slot, worst = member, most - now end
    end
    return slot
end
-- A bite during her prayer breaks it off, and the log says so; she has a second copy to try again with.
local hurt = play.waitFor("a member to be hurt", mostHurt, 3 * PATIENCE)
local wounded = hitPoints(hurt)
for _ = 1, 2 do
    local disruptions = select(2, messages():gsub(DISRUPTED, ""))
    ready(PRIEST, MENDING, PICK_OBJECT)
    Zorbelin_OnPortraitLClick(hurt)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the member is picked")
    local outcome = play.waitFor("the wounds to close", function()
        if hitPoints(hurt) > wounded then return "mended" end
        if select(2, messages():gsub(DISRUPTED, "")) > disruptions then return "disrupted" end
    end, PATIENCE)
    if outcome == "mended" then break end
end
play.check(hitPoints(hurt) > wounded, "the wounds are as they were")
display.keep("spells_mended")
play.quit()
