-- The old jetty, by clicks: asked whether it will bear the party, Wenna leads the player's pointer out to the jetty's
-- end at her own pace and double-clicks there, and the fighter who asked walks out onto it, alone. Asked then which way
-- the crossroads lie, she turns the view west along the road, to where it leaves the village. Asked where to wait for
-- her boat, she sets the party out with clicks of her own: the priest to the landing stone and the thief to her nets,
-- each chosen alone first, the mage out to where the fighter stands, and the fighter back to her side; once the priest
-- stands still, she turns the view to him; and the mage, out on the jetty, stands between her and the landing.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local CHAT = "Tell us about the shore."
local JETTY_QUESTION = "Will the old jetty bear us?"
local SHOWING = "out you go, and see for yourself"
local BYE = "Good fishing."
local JETTY = {x = 760, y = 760} -- the world point that she sends the pointer to
local POINTER_PACE = 5 -- of her pointer: four pixels across and three down for each
local POINTER_FRAMES = 90 -- frames: her pointer's way out there
local WALK = 240 -- frames: his walk from beside her
local MAGE = 1
local ROAD = "What lies over the river?"
local WHICH_WAY = "Which way is it from here?"
local POINTING = "West along the road"
local WEST_ROAD = {x = 380, y = 560} -- the world point that she turns the view to
local SCROLL = 120 -- frames: the view's glide from the shore to the road
local CENTRE_SLACK = 16 -- interface pixels: how near the middle of the screen the view brings her point
local THIEF = 2
local WAIT_WHERE = "Where do we wait for the boat?"
local PLACING = "Let me set you out."
local IN_THE_WAY = "Can you see the landing from here?"
local BLOCKED = "Not with your mage standing square between me and it."
local LANDING = {x = 700, y = 780} -- where she right-clicks for the priest
local NETS = {x = 700, y = 640} -- and for the thief
local BESIDE_HER = {x = 830, y = 690}
local SETTING_OUT = 240 -- frames: her pointer's way round the party, eight clicks, which takes her some 110
local SETTLING = 600 -- frames: the priest's walk and the view's glide after him

-- How far the world point shows from the middle of the screen, as the pointer finds it.
local function fromMiddle(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local width, height = Zorbelin_GetScreenSize()
    return math.abs(x - math.floor(width / 2)), math.abs(y - math.floor(height / 2))
end

quest.begin()
villagers.talk(FIGHTER, "fisher")
villagers.answer(CHAT)
villagers.answer(JETTY_QUESTION)
play.check(villagers.said(SHOWING), "Wenna does not offer to show the jetty")
villagers.leave(BYE)
-- Her pointer goes out there a step at a time, at her pace, and then rests.
local path = {}
for _ = 1, POINTER_FRAMES do
    local x, y = Zorbelin_GetMousePosition()
    local last = path[#path]
    if not last or last.x ~= x or last.y ~= y then path[#path + 1] = {x = x, y = y} end
    play.frames()
end
play.check(#path >= 4, "the pointer took " .. (#path - 1) .. " steps")
for index = 2, #path do
    local dx, dy = math.abs(path[index].x - path[index - 1].x), math.abs(path[index].y - path[index - 1].y)
    play.check(dx <= 4 * POINTER_PACE and dy <= 3 * POINTER_PACE, ("a step of %d, %d pixels"):format(dx, dy))
end
play.frames(WALK)
-- Her double click sent him, and only him, for he was chosen alone when he went to talk.
play.check(play.whereNear("Brann", JETTY), "the fighter is not on the jetty")
for _, name in ipairs({"Isolde", "Corvin", "Maren"}) do
    play.check(not play.whereNear(name, JETTY), name .. " walked out onto the jetty too")
end
-- The road west lies far beyond the middle of the view while the party is on the shore; once she has pointed, the
-- view has come to rest on it.
local awayX = fromMiddle(WEST_ROAD)
play.check(awayX > 8 * CENTRE_SLACK, ("the road lies only %d pixels from the middle before she points"):format(awayX))
villagers.talk(MAGE, "fisher")
villagers.answer(ROAD)
villagers.answer(WHICH_WAY)
play.check(villagers.said(POINTING), "Wenna does not point the way")
villagers.leave(BYE)
play.frames(SCROLL)
local dx, dy = fromMiddle(WEST_ROAD)
play.check(dx <= CENTRE_SLACK and dy <= CENTRE_SLACK, ("the road lies %d, %d pixels from the middle"):format(dx, dy))

-- How far the one of that script name stands from the middle of the screen, as the pointer finds them.
local function awayFromMiddle(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local width, height = Zorbelin_GetScreenSize()
    return math.max(math.abs(x - math.floor(width / 2)), math.abs(y - math.floor(height / 2)))
end

villagers.talk(THIEF, "fisher")
villagers.answer(ROAD)
villagers.answer(WAIT_WHERE)
play.check(villagers.said(PLACING), "Wenna does not offer to set the party out")
villagers.leave(BYE)
-- The pointer is hers until she is done with it.
play.frames(SETTING_OUT)
play.waitFor("the view on the priest", function() return awayFromMiddle("priest") <= CENTRE_SLACK end, SETTLING / 2)
-- Each went where she clicked for them, and no one else followed: she chose each alone first.
play.check(play.whereNear("Maren", LANDING), "the priest is not on the landing")
play.check(play.whereNear("Corvin", NETS), "the thief is not by the nets")
play.check(play.whereNear("Isolde", JETTY), "the mage is not out on the jetty")
play.check(play.whereNear("Brann", BESIDE_HER, 2), "the fighter is not back beside her")
play.check(not play.whereNear("Brann", JETTY), "the fighter stayed on the jetty")
villagers.talk(THIEF, "fisher")
villagers.answer(ROAD)
villagers.answer(IN_THE_WAY)
play.check(villagers.said(BLOCKED), "Wenna sees past the mage")
villagers.leave(BYE)
play.quit()
