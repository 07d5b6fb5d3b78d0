-- The magic that parts the mage from herself and a companion from the party, by clicks, in the village. Read from her
-- quick slot, the scroll of the projected image sets her image beside her, and she stands entranced, the image's mark on
-- her record, until the image fades. Then her wand of banishing, pointed at the thief's portrait, sends him out of the
-- party and out of the world.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local MAGE_NAME = "Isolde"
local PARTY = 4
local ENTRANCED_ICON = "77"
local IMAGE_FRAMES = 2400 -- half a minute of the game's, with room to spare
local QUICK_SLOT = "personal2" -- her third quick slot
local SCROLL = "Scroll of the projected image"
local WAND = "Wand of banishing"

local function record() return _G.characters[_G.currentID] end

-- The name on the record that the character key opens once her portrait is clicked, and the marks on it: while she
-- stands entranced her image answers for her, and she cannot be chosen.
local function recordAtHerPortrait()
    play.choose(MAGE)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.frames(5)
    local name, mark = record().name, record().statusEffects[ENTRANCED_ICON] ~= nil
    member.leaveRecord()
    play.frames(5)
    return name, mark
end

local function entranced()
    local name, mark = recordAtHerPortrait()
    return name ~= MAGE_NAME or mark
end

local function charges() return member.charges(MAGE, QUICK_SLOT, "the wand of banishing in the mage's quick slot") end

quest.begin()
Zorbelin_LookAtObjectInWorld("mage")
play.check(not entranced(), "the mage's trance before the scroll")
member.readyFromPack(MAGE, QUICK_SLOT, "IMGSCRL", "the scroll of the projected image", "SLOWAND", "the wand of the snail")
play.choose(MAGE)
menus.click(play.actionBarButton(SCROLL))
play.waitFor("the mage's trance", function()
    play.frames(10)
    return entranced()
end, 20)
display.keep("departure_image")
play.equal(Zorbelin_GetNumCharacters(), PARTY, "the party beside the image")
play.waitFor("the image to fade", function()
    play.frames(60)
    return not entranced()
end, IMAGE_FRAMES / 60)
display.keep("departure_image_gone")

-- The scroll is gone, and the wand goes in its place.
member.moveItem(MAGE, "BANISH", "the wand of banishing", member.findInPack(MAGE, "BANISH", "the wand"), QUICK_SLOT)
Zorbelin_LookAtObjectInWorld("thief")
member.useAtPortrait(MAGE, WAND, THIEF, charges, 0)
play.waitFor("the thief to leave the party", function()
    play.frames(10)
    return Zorbelin_GetNumCharacters() == PARTY - 1
end, 30)
play.frames(30)
display.keep("departure_banished")
play.quit()
