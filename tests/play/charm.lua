-- A charm in the cellar's fight, by clicks: as the vermin come out, the mage speaks the kindly word from her
-- quick-spell button at the kobold archer, who takes the party's side and shoots at the rats, while the rats go for
-- it and the fighter leaves it be. The message log says who attacks whom.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PATIENCE = 1800 -- frames: a fight of some rounds
local MAGE = 1 -- the portrait slot
local LAIR = {x = 540, y = 560} -- before the vermin's hole, in the cellar's near room
local CHARM = "Kindly Word"

-- The log's lines without their colours.
local function messages() return ((worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end
local function said(text) return messages():find(text, 1, true) ~= nil end

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name) play.clickOn(name, true) end
local clickGround = play.clickGround

local function choose(slot)
    Zorbelin_OnPortraitLClick(slot)
    play.frames(2)
end

-- The action bar's button whose tooltip names this, for whoever is chosen.
local function actionBarButton(what)
    return play.waitFor("the button of " .. what, function()
        for slot = 0, 11 do
            local text = actionBarTooltip and actionBarTooltip[slot]
            if text and text:find(what, 1, true) then return "actionBar" .. slot end
        end
    end)
end

-- How many lines of the log have this text.
local function linesWith(text)
    local count = 0
    for line in messages():gmatch("[^\n]+") do
        if line:find(text, 1, true) then count = count + 1 end
    end
    return count
end

-- Into the cellar and through the door, and all of them up to the hole, where the vermin come out.
quest.begin()
quest.travel("the cellar")
game:SelectAll()
play.clickOn("CELLDOOR")
play.frames(240)
game:SelectAll()
clickGround(LAIR)
play.waitFor("the vermin", function() return Zorbelin_GetScriptVarInt("CellarVermin") == 1 end, PATIENCE)
play.frames(30)
display.keep("charm_vermin")

-- The mage's third quick-spell button holds the charm that the first saved game gave it.
choose(MAGE)
local charm = actionBarButton(CHARM)
menus.click(charm)
clickOn("kobold")
play.waitFor("the kobold to be charmed", function() return said("Kobold archer: Charmed") end, PATIENCE)
display.keep("charm_cast")
local fighterOnKobold = linesWith("Brann: Attacks Kobold archer")

-- On the party's side, the kobold shoots at the rats and the rats go for it as for one of the party; the party
-- leaves it be.
play.waitFor("the kobold to turn on the rats", function() return said("Kobold archer: Attacks Giant rat") end, PATIENCE)
play.waitFor("the rats to turn on the kobold", function() return said("Giant rat: Attacks Kobold archer") end,
    PATIENCE)
display.keep("charm_fights_for_the_party")
play.equal(linesWith("Brann: Attacks Kobold archer"), fighterOnKobold, "the fighter's attacks on the charmed kobold")
play.quit()
