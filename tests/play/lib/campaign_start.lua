-- A new game of the campaign of engine mode 3, by clicks and keys: past the campaign's greeting and through character
-- creation, a human fighter of the given name, until he wakes in the start area. A test that keeps pictures gives the
-- function that keeps one, and gets the greeting's.
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local talk = require "talk"

local campaign_start = {}

campaign_start.START = {x = 620, y = 560}
local PROTAGONIST = "ZORUREZI" -- his script name

local function leave(button, menu)
    menus.click(button)
    play.waitFor("the menu " .. menu .. " to close", function() return Zorbelin_GetCurrentScreenName() ~= menu end)
    play.frames()
end

local function next(menu)
    menus.waitForTop("CHARGEN")
    menus.click("chargenNext")
    menus.waitForTop(menu)
end

local function choose(text, chosen)
    local before = chosen()
    menus.select(text)
    play.waitFor("the row " .. text, function() return chosen() ~= before end, 30)
end

function campaign_start.newGame(name, look)
    menus.waitForTop("START")
    display.focus()
    menus.click("startNewGame")
    -- The campaign greets its first new game.
    menus.waitForTop("WELCOME_MENU")
    if look then look("welcome") end
    menus.click("welcomeContinue")
    menus.waitForTop("CHARGEN")

    next("CHARGEN_GENDER")
    menus.click("genderMale")
    leave("genderDone", "CHARGEN_GENDER")
    menus.waitForTop("CHARGEN_PORTRAIT")
    leave("portraitDone", "CHARGEN_PORTRAIT")
    next("CHARGEN_RACE")
    choose("Human", function() return _G.chargen_races_row end)
    leave("racesDone", "CHARGEN_RACE")
    next("CHARGEN_CLASS")
    choose("Fighter", function() return _G.chargen_class_row end)
    leave("classDone", "CHARGEN_CLASS")
    if Zorbelin_GetCurrentScreenName() == "CHARGEN_KIT" then leave("kitDone", "CHARGEN_KIT") end
    next("CHARGEN_ALIGNMENT")
    choose("Neutral good", function() return _G.chargen_alignment_row end)
    leave("alignmentDone", "CHARGEN_ALIGNMENT")
    next("CHARGEN_ABILITIES")
    leave("abilityDone", "CHARGEN_ABILITIES")
    next("CHARGEN_PROFICIENCIES")
    -- Every slot into the first weapons that take them.
    for row = 1, #_G.chargen.proficiency do
        while _G.chargen.extraProficiencySlots > 0 do
            local before = _G.chargen.extraProficiencySlots
            local entry = _G.chargen.proficiency[row]
            menus.select(Zorbelin_FetchString(entry.name) .. "  " .. string.rep("+", entry.value or 0))
            menus.click("proficiencyPlus")
            if _G.chargen.extraProficiencySlots == before then break end
        end
    end
    leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
    menus.waitForTop("CHARGEN")
    next("CHARACTER_COLOR")
    leave("colorDone", "CHARACTER_COLOR")
    menus.waitForTop("CHARGEN_CUSTOMSOUNDS")
    leave("customSoundDone", "CHARGEN_CUSTOMSOUNDS")
    next("CHARGEN_NAME")
    display.click("charNameEditArea")
    play.waitFor("the name's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
    display.send("type %s", name)
    play.waitFor("the name typed", function() return _G.charNameEdit == name end)
    menus.click("nameDone")
    menus.waitForTop("CHARGEN")
    play.check(createCharScreen:IsChargenComplete(), "the protagonist is not complete")
    menus.click("chargenAccept")
    menus.waitForTop("CHARGEN_DIFFICULTY")
    menus.click("difficultyNormal")
    play.waitFor("the start area", function() return e:GetActiveEngine() == worldScreen end, 1800)
    -- The action bar brings the portraits over it.
    menus.waitForTop("WORLD_PORTRAITS")
    menus.item("actionBar0")
    play.waitFor(name .. " at the start", function() return play.standsNear(name, campaign_start.START) end, 60)
end

-- The screen goes black before a journey, and lights up in the new area.
function campaign_start.arrive(what)
    play.waitFor(what .. " to light up", function() return talk.litPoints() >= 2 end, 1800)
    play.frames(30)
end

-- The screen holds the player's orders while it fades out before a journey, and gives them back on arrival. He
-- scrolls to the way out, as it may lie out of sight, clicks it and goes to it; the view follows him only once the
-- click has come in, as it would land elsewhere on the ground under a view that has moved. With `mayBeShut` it answers whether
-- he came through, for a way that may lie behind a locked door; without, it fails the test, once `look` (if any) has
-- kept the scene.
local WALK_TO_THE_WAY_OUT = 900 -- frames: across a room, on a loaded machine

function campaign_start.travel(region, what, mayBeShut, look)
    play.clickOn(region, true)
    play.frames(2)
    Zorbelin_LookAtObjectInWorld(PROTAGONIST)
    for _ = 1, WALK_TO_THE_WAY_OUT do
        if Zorbelin_GetInCutsceneMode() then
            play.waitFor("the journey to " .. what, function() return not Zorbelin_GetInCutsceneMode() end, 600)
            campaign_start.arrive(what)
            return true
        end
        play.frames()
    end
    if mayBeShut then return false end
    if look then look("on_the_way_to_" .. region) end
    error("waited in vain for the fade to " .. what)
end

-- The draught made in the protagonist's pack and drunk, until `shows` (given his red and blue as the view shows them
-- about him) says that what it brings is there.
local LOOKS = 120 -- three frames apart

local function untilItShows(order, what, shows)
    order()
    for _ = 1, LOOKS do
        play.frames(3)
        if shows(member.redAndBlue(PROTAGONIST)) then return end
    end
    play.check(false, what .. " never showed on his figure")
end

function campaign_start.drink(res, what, shows)
    untilItShows(function()
        C:Eval(('CreateItem("%s", 1, 0, 0)'):format(res), 0)
        play.frames(10)
        C:Eval(('UseItem("%s", Myself)'):format(res), 0)
    end, what, shows)
end

-- The same with a spell of that resource that he casts at himself, as a script would have him.
function campaign_start.castAtHimself(res, what, shows)
    untilItShows(function() C:Eval(('ReallyForceSpellNamed("%s", Myself, 1)'):format(res), 0) end, what, shows)
end

return campaign_start
