-- Those by the crossroads' roads whose figures turn in ways that the others' do not, met from the first saved game over
-- the world map. In the north-west a trapper's mate lies asleep in the files of his figure's sleep; the trapper beside
-- him nods off, sinking down in those same files as his figure does when it falls, starts up again by his rising played
-- forwards, and, struck, fights and falls. The phantom there takes the party's blows and no harm, and stands. The hedge
-- warlock north of the east road, struck, fights back with his blows and his shots by turns, chosen by chance, his robe
-- purple in the one and gold in the other. What the trappers' pictures are, the program says of the one under the
-- pointer when asked in its debug mode; what the warlock looks like, the screen shows.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local grove = require "grove"
local log = require "log"
local play = require "play"

local PATIENCE = 1800 -- frames: a walk across a place, or a fight of some rounds
local FIGURE = {width = 40, height = 64, up = 44} -- pixels: the box looked at about the pointer on one
local BY_THE_TRAPPER = {x = 260, y = 130} -- east of him and his mate
local BY_THE_WARLOCK = {x = 880, y = 350}
local BY_THE_PHANTOM = {x = 230, y = 290}
local SLEEP_ACTION = 6 -- of the trapper's figure: nine sequences of it, one a direction
local NINE = 9

local function fallenOf(name) return Zorbelin_GetScriptVarInt(name .. "_Dead_Kaputz") end

-- What the program says of the pictures of the one under the pointer: the body's file and its sequence and frame, in
-- the message log, which is read from empty. The pointer is put on him for it.
local function pictures(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(1)
    _G.worldMessageBoxText = ""
    display.send("key ctrl+5")
    play.frames(1)
    local said = log.text()
    local body = said:match("Base Res Ref: (%w+)")
    local sequence, frame = said:match("Sequence: (%-?%d+), Frame: (%-?%d+)")
    if body and sequence then return {body = body, sequence = tonumber(sequence), frame = tonumber(frame)} end
end

local PLAIN = 30 -- pixels of a colour about one: he is plainly dressed in it

local function inAction(now, action) return now.sequence >= NINE * action and now.sequence < NINE * action + NINE end

-- The pixels about one, with the view on him, that pass each test, by name.
local function colours(name, tests)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(1)
    local x, y = Zorbelin_GetMousePosition()
    display.send("mousemove 600 740") -- on the action bar, out of the way
    play.frames(1)
    local counts = {}
    for what, is in pairs(tests) do
        counts[what] = display.count({x = x - FIGURE.width / 2, y = y - FIGURE.up, width = FIGURE.width,
                                      height = FIGURE.height}, is)
    end
    return counts
end

crossroads.reach()

-- ---- The trapper's mate lies asleep in the files of his figure's sleep, the last frame of its sequence held.
grove.walkTo(BY_THE_PHANTOM)
grove.walkTo(BY_THE_TRAPPER)
display.send("mousemove 600 740")
Zorbelin_LookAtObjectInWorld("sleeper")
play.frames(10)
display.keep("wayside_sleeper")
local sleeping = pictures("sleeper")
play.check(sleeping ~= nil, "the program tells the sleeper's pictures")
play.equal(sleeping.body, "POACG16", "the sleeper's file")
play.check(inAction(sleeping, SLEEP_ACTION), "the sleeper lies in his sleep's sequences: " .. sleeping.sequence)

-- ---- The trapper nods off: he sinks down in those files too, as his figure falls but in the last fight.
local nodding
play.waitFor("the trapper to nod off", function()
    local now = pictures("dozer")
    if now and now.body == "POACG16" and inAction(now, SLEEP_ACTION) then nodding = now end
    play.frames(4)
    return nodding
end, PATIENCE / 6)
Zorbelin_LookAtObjectInWorld("dozer")
play.frames(2)
display.keep("wayside_trapper_nodding")

-- He starts up by his rising, played forwards: its frames count up from the first, and he stands.
local frames, risen = {}, nil
play.waitFor("the trapper to wake", function()
    local now = pictures("dozer")
    if not now then return false end
    if now.body == "POACG17" then
        if frames[#frames] ~= now.frame then frames[#frames + 1] = now.frame end
    elseif #frames > 0 and now.body ~= "POACG16" then
        risen = now
    end
    return risen
end, PATIENCE)
local rising = #frames >= 3
for i = 2, #frames do
    rising = rising and frames[i] > frames[i - 1]
end
play.check(rising, "the trapper's rising played forwards: frames " .. table.concat(frames, ", "))

-- Struck, he is wide awake, fights back and falls.
local looks = 0
play.waitFor("the trapper to fall", function()
    if looks % 300 == 0 then crossroads.attack("dozer") end
    looks = looks + 1
    return fallenOf("dozer") > 0
end, PATIENCE)
play.frames(30)
display.keep("wayside_trapper_fallen")

-- ---- The phantom takes the party's blows, and no harm.
grove.walkTo(BY_THE_PHANTOM)
Zorbelin_LookAtObjectInWorld("phantom")
play.frames(10)
display.keep("wayside_phantom")
_G.worldMessageBoxText = ""
crossroads.attack("phantom")
looks = 0
play.waitFor("the party's blows on the phantom", function()
    looks = looks + 1
    if looks % 300 == 0 then crossroads.attack("phantom") end
    return log.linesWith("Min Damage") >= 6
end, PATIENCE)
play.equal(fallenOf("phantom"), 0, "how often the phantom has fallen")
play.check(play.standsNear("Phantom", {x = 170, y = 230}), "the phantom stands at its place")

-- ---- The warlock, struck, fights back: his robe purple in his blows, gold in his shots, brown between; none of the
-- party wears either colour.
local WARLOCK_LOOKS = {
    purple = function(r, g, b) return r >= g + 50 and b >= g + 50 and math.abs(r - b) < 50 end,
    gold = function(r, g, b) return r >= b + 80 and g >= b + 60 and math.abs(r - g) < 60 end,
}
-- He keeps away from the wild ones up the track: the party goes round by the road.
grove.walkTo(crossroads.BY_THE_SIGN)
grove.walkTo(BY_THE_WARLOCK)
local calm = colours("warlock", WARLOCK_LOOKS)
display.keep("wayside_warlock")
play.check(calm.purple < PLAIN and calm.gold < PLAIN,
    ("the warlock's robe is neither purple nor gold at rest (%d purple, %d gold pixels)"):format(calm.purple, calm.gold))
local blows, shots = 0, 0
looks = 0
play.waitFor("the warlock's blows and shots", function()
    if looks % 30 == 0 then crossroads.attack("warlock") end
    looks = looks + 1
    play.check(fallenOf("warlock") == 0, ("the warlock fell first, after %d blows and %d shots"):format(blows, shots))
    local now = colours("warlock", WARLOCK_LOOKS)
    if now.purple >= PLAIN and now.gold < PLAIN then
        blows = blows + 1
        if blows == 1 then display.keep("wayside_warlock_blow") end
    elseif now.gold >= PLAIN and now.purple < PLAIN then
        shots = shots + 1
        if shots == 1 then display.keep("wayside_warlock_shot") end
    end
    return blows >= 2 and shots >= 2
end, PATIENCE / 4)
display.keep("wayside_warlock_fighting")
play.quit()
