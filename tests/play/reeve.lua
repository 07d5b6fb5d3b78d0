-- Godric the reeve, by clicks: asked to take the measure of one of the party, he says in the message log what he sees
-- of whoever asked, a thing at a time: how hale and how strong, how clever and how rash, the level and the class, the
-- standing of the party, the weapon in hand and the bow, the helm, the shield, the armour and what the pack holds, what
-- the party carries and casts among them, and the charm that he knows himself but has forgotten how to cast. The
-- fourth to ask is told so. His drill leaves the fighter trained in the long blade, with a point to spend, a
-- hedge-warden and rash. His muster keeps where the party stands, takes his title, starts the day's count afresh,
-- unbars the gardener's gate and puts the conjurer's wares into the innkeeper's strongbox, and he sends the party back
-- there when asked. Told that the cellar's rats are out, he cries out and runs from the village for good, starting a
-- hare from the grass at his feet.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local MEASURE = "Take my measure, reeve."
local RATS = "The cellar's rats are out, Godric!"
local DONE = "There: that is my measure of you."
local DUTIES = "Have you any duties for us?"
local DRILL = "Drill me with the long sword, reeve."
local MUSTER = "Muster us where we stand."
local DISMISS = "Send us back to the muster."
local TITLE = "Reeve Godric"
local MAGE_NAME = "Isolde"
local AT_THE_MUSTER = {x = 500, y = 590}
local AWAY = {x = 700, y = 600}
local WALK = 900 -- frames: across the square
local POST = {x = 430, y = 630} -- where he stands
local FLEE = "Rats? Not I!"
local NAME = "Godric"
local LOOKING = 3000 -- frames: a look at a time, forty-odd of them
local RUNNING = 900 -- frames: he runs for eight seconds at most before he is gone
local LINES = {
    hale = "You could stand a beating.",
    frail = "A stiff wind would have you over.",
    steadfast = "You have the look of one who stands fast.",
    unknown = "The village has no good word for your company yet.",
    awake = "Wide awake, I see.",
    asleep = "You are asleep on your feet.",
    strong = "Arms like a smith's.",
    bookish = "Sharp as a tack, and bookish.",
    rash = "Not one to think twice, are you?",
    content = "Neither glad nor sorry to be here.",
    seasoned = "You have seen a fight or two.",
    weaver = "A mage of the second circle, if I am any judge.",
    green = "Not a day's pay earned on the road yet, though.",
    untaught = "Nobody ever drilled you with a long blade.",
    taught = "You have learnt all that your masters taught.",
    unsworn = "No order or guild has its mark on you.",
    marked = "Some magic clings to you.",
    odd = "There is something odd about you.",
    plain = "Not creeping about, nor singing: good.",
    archer = "You would rather shoot than close, I think.",
    warded = "No small magic would touch you.",
    leader = "You lead them, do you not?",
    hampered = "Something holds you back.",
    bow = "That is a good bow you carry.",
    sword = "A sword at your side.",
    staff = "A staff in hand, like mine.",
    quiver = "A full quiver.",
    helm = "Helm and shield, too.",
    laden = "Your pack will not take another thing.",
    armour = "And armour on your back.",
    armed = "Armed, at least.",
    barrel = "The conjurer's barrel by the inn still holds his dark wand.",
    impounded = "The conjurer's wares are safe in the innkeeper's strongbox.",
    potions = "You carry potions enough among you.",
    known = "You know what that sword of yours is.",
    fire = "One of you can throw fire: keep it from the thatch.",
    charm = "I learnt a charm as a boy, but it is long gone from my head.",
    ready = "My staff is ready if the rats come.",
    bruise = "It would raise a bruise on any of you.",
    telling = "And a telling one.",
    reach = "You stand within my staff's reach, mind.",
    door = "There is a shut door to bolt through if the rats come.",
    peace = "And no foe in sight, the dawn be thanked.",
    fourth = "More than three have asked me that today!",
}

-- What he says of any of the first saved game's party: none of them is wounded, asleep or under a spell, each is of the
-- second level with no experience yet and no kit, and the party's standing is the lowest; the staff in his hand reaches
-- whoever stands before him to talk. The barrel by the inn still holds the dark wand, three of the party carry a
-- healing potion, and the mage has the fire lance in her book. Nobody near whom he last saw is a foe; and the village's
-- one door, the gardener's gate, is locked, which no search for a door to go through counts, until the muster.
local EVERYONE = "armed awake barrel bruise charm content fire green known peace plain potions reach ready "
    .. "seasoned steadfast taught telling unknown unsworn untaught"
local EXPECTED = {
    -- The fighter leads the party: seventeen of strength, thirty hit points, a sword, mail, helm and shield.
    [FIGHTER] = "armour hale helm leader strong sword",
    -- The mage: seventeen of intelligence, six hit points and a staff, a mage of the second level.
    [MAGE] = "bookish frail staff weaver",
    -- The thief: ten of wisdom, the bow in hand with thirty arrows, and leather; what he carries his strength
    -- allows, and the saved game has left him rested.
    [THIEF] = "archer armour bow quiver rash",
    -- The priest, the fourth to ask: her staff in hand.
    [PRIEST] = "fourth staff",
}

local function without(words, gone)
    local kept = {}
    for word in words:gmatch("%S+") do
        if not gone:find("%f[%w]" .. word .. "%f[%W]") then kept[#kept + 1] = word end
    end
    return table.concat(kept, " ")
end

local function heard()
    local found = {}
    for key, line in pairs(LINES) do
        if villagers.said(line) then found[#found + 1] = key end
    end
    table.sort(found)
    return table.concat(found, " ")
end

local function sorted(words)
    local list = {}
    for word in words:gmatch("%S+") do list[#list + 1] = word end
    table.sort(list)
    return table.concat(list, " ")
end

-- Whether the pointer finds him anywhere in the area, the view turned to him first.
local function nameAbout()
    _G.currentCharacterTooltip = ""
    Zorbelin_LookAtObjectInWorld("reeve")
    play.frames(2)
    Zorbelin_HoverMouseOverObject("reeve")
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

local function stillAbout() return nameAbout():find(NAME, 1, true) ~= nil end

local function measure(slot)
    _G.worldMessageBoxText = ""
    villagers.talk(slot, "reeve")
    villagers.leave(MEASURE)
    play.waitFor("the measure of the member in slot " .. slot, function() return villagers.said(DONE) end, LOOKING)
    return heard()
end

local function duty(slot, reply)
    villagers.talk(slot, "reeve")
    villagers.answer(DUTIES)
    villagers.leave(reply)
end

local function walk(slot, point, name)
    play.choose(slot)
    play.clickGround(point)
    play.waitFor(name .. " to stand there", function() return play.standsNear(name, point) end, WALK / 150)
end

quest.begin()
for slot = FIGHTER, PRIEST do
    play.equal(measure(slot), sorted(EVERYONE .. " " .. EXPECTED[slot]), "what he makes of the member in slot " .. slot)
end

-- Drilled, the fighter has a point in the long blade and one more to spend, the hedge-wardens' kit, and his wisdom is
-- knocked out of him; the reeve's word on his morale only settles it where it was, as any word on morale does. And the
-- day's count goes on.
duty(FIGHTER, DRILL)
play.equal(measure(FIGHTER),
    sorted(without(EVERYONE, "untaught taught unsworn") .. " " .. EXPECTED[FIGHTER] .. " rash fourth"),
    "what he makes of the fighter after the drill")

-- The muster keeps where the mage stands, wherever she goes after, and starts the count afresh under his title.
walk(MAGE, AT_THE_MUSTER, MAGE_NAME)
duty(FIGHTER, MUSTER)
play.equal(nameAbout(), TITLE, "the name on his roll")
walk(MAGE, AWAY, MAGE_NAME)
duty(FIGHTER, DISMISS)
play.waitFor("the mage back at the muster", function() return play.standsNear(MAGE_NAME, AT_THE_MUSTER) end, 8)
-- The count began afresh at the muster, so the thief is not told that others asked before him. And the muster unbarred
-- the gardener's gate, the one door there is, a door to bolt through now, and put the conjurer's wares out of his
-- barrel into the innkeeper's strongbox.
play.equal(measure(THIEF), sorted(without(EVERYONE, "barrel") .. " " .. EXPECTED[THIEF] .. " door impounded"),
    "what he makes of the thief after the muster")

-- Told of the rats, he runs, and is gone from the village.
play.check(stillAbout(), "the reeve is not about before he hears of the rats")
villagers.talk(FIGHTER, "reeve")
villagers.leave(RATS)
play.waitFor("his cry", function() return villagers.said(FLEE) end, 300)
play.check(play.whereNear("Hare", POST, 3), "no hare starts from the grass at his feet")
play.waitFor("the reeve to be gone", function() return not stillAbout() end, RUNNING / 8)
play.frames(60)
play.check(not stillAbout(), "the reeve is back")
play.quit()
