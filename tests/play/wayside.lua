-- Those by the crossroads' roads whose figures turn in ways that the others' do not, met from the first saved game over
-- the world map. In the north-west a trapper's mate lies asleep in the files of his figure's sleep; the trapper beside
-- him nods off, sinking down in those same files as his figure does when it falls, starts up again by his rising played
-- forwards, and, struck, fights and falls. The phantom there takes the party's blows and no harm, and stands. The hedge
-- warlock north of the east road, struck, fights back with his blows and his shots by turns, chosen by chance, his robe
-- purple in the one and gold in the other, and falls. Back by the snares, the brigand's kin, figures of the older kind:
-- the cudgeler stands ready with both hands on his staff and strikes from the files of two-handed blows, the bowman
-- shoots from those of a bow's shot. What the trappers' and the brigands' pictures are, the program says of the one
-- under the pointer when asked in its debug mode; what the warlock looks like, the screen shows.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local grove = require "grove"
local log = require "log"
local quest = require "quest"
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
-- the message log, which is read from empty. The pointer is put on him for it, on his feet or higher up, where one of
-- the party in front of him hides less of him: the files' names tell whose they are, and they begin with `files`.
local HEIGHTS = {0, -20, -32, -10} -- pixels above where the pointer finds him
local function pictures(name, files)
    for _, height in ipairs(HEIGHTS) do
        Zorbelin_HoverMouseOverObject(name)
        play.frames(1)
        local x, y = Zorbelin_GetMousePosition()
        if height ~= 0 then
            display.send(("mousemove %d %d"):format(x, y + height))
            play.frames(1)
        end
        worldMessageBoxText = ""
        display.send("key ctrl+5")
        play.frames(1)
        local said = log.text()
        local body, rest = said:match("Base Res Ref: (%w+)([^\n]*)")
        local sequence, frame = said:match("Sequence: (%-?%d+), Frame: (%-?%d+)")
        if body and sequence and body:find(files or "", 1, true) == 1 then
            return {body = body, weapon = rest:match("Weapon: (%w+)"), sequence = tonumber(sequence),
                    frame = tonumber(frame)}
        end
    end
end

local PLAIN = 30 -- pixels of a colour about one: he is plainly dressed in it

local looks = 0 -- of a wait, made so far

-- The party is sent at one by the action bar's attack, as often as a player who sees it stand about would. In the
-- thick of a fight the bar may change under the pointer: a right click puts the pointer back for the next time.
local function setUpon(name)
    if not pcall(crossroads.attack, name) then
        display.send("mousemove 600 740")
        display.send("click 3")
        play.frames(10)
    end
end

-- One who strikes back fights on until he falls; the party is sent at him again now and then.
local function fightOut(name)
    looks = 0
    play.waitFor("the " .. name .. " to fall", function()
        if looks % 300 == 0 then setUpon(name) end
        looks = looks + 1
        return fallenOf(name) > 0
    end, PATIENCE)
end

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
local sleeping = pictures("sleeper", "POAC")
play.check(sleeping ~= nil, "the program tells the sleeper's pictures")
play.equal(sleeping.body, "POACG16", "the sleeper's file")
play.check(inAction(sleeping, SLEEP_ACTION), "the sleeper lies in his sleep's sequences: " .. sleeping.sequence)

-- ---- The trapper nods off: he sinks down in those files too, as his figure falls but in the last fight.
local nodding
play.waitFor("the trapper to nod off", function()
    local now = pictures("dozer", "POAC")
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
    local now = pictures("dozer", "POAC")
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
looks = 0
play.waitFor("the trapper to fall", function()
    if looks % 300 == 0 then setUpon("dozer") end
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
worldMessageBoxText = ""
setUpon("phantom")
looks = 0
play.waitFor("the party's blows on the phantom", function()
    looks = looks + 1
    if looks % 300 == 0 then setUpon("phantom") end
    return log.linesWith("Min Damage") >= 4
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
    if looks % 30 == 0 then setUpon("warlock") end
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
fightOut("warlock")
quest.rest()

-- ---- Back by the snares, the brigand's kin, figures of the older kind. The cudgeler, at rest, looks about him with both
-- hands on his staff; struck, he stands ready between his blows in the two-handed ready pose, the fourth group of his
-- first file, and lays about him from the files of the two-handed blows, and so does his staff.
grove.walkTo(crossroads.BY_THE_SIGN)
grove.walkTo(BY_THE_PHANTOM)
grove.walkTo(BY_THE_TRAPPER)
local ONE_HANDED_READY, TWO_HANDED_READY = 1, 3 -- of the groups of eight sequences in the first file
local function inGroup(now, group) return now.sequence >= 8 * group and now.sequence < 8 * group + 8 end
local calm = pictures("cudgeler", "BRIG")
play.check(calm ~= nil, "the program tells the cudgeler's pictures")
play.check(calm.body:match("^BRIG1G1E?$"), "the cudgeler's file at rest: " .. calm.body)
play.check(calm.weapon and calm.weapon:match("^BRWSTG1E?$"), "the cudgeler's staff at rest: " .. tostring(calm.weapon))
local TWO_HANDED_BLOWS = {A2 = true, A4 = true, A6 = true}
local blow, ready
looks = 0
play.waitFor("the cudgeler's two-handed blow and ready pose", function()
    if looks % 100 == 0 then setUpon("cudgeler") end
    looks = looks + 1
    local now = pictures("cudgeler", "BRIG")
    if not now then return false end
    local suffix = now.body:match("^BRIG%d(A%d)E?$")
    if suffix then
        play.check(TWO_HANDED_BLOWS[suffix], "the cudgeler's blow is from a two-handed file: " .. now.body)
        blow = now
    elseif now.body:match("^BRIG1G1E?$") then
        play.check(not inGroup(now, ONE_HANDED_READY), "the cudgeler stands ready as if with one hand")
        if inGroup(now, TWO_HANDED_READY) then ready = now end
    end
    return blow and ready
end, PATIENCE / 4)
play.check(ready.weapon and ready.weapon:match("^BRWSTG1E?$"),
    "the cudgeler's staff as he stands ready: " .. tostring(ready.weapon))
play.equal(blow.weapon, "BRWST" .. blow.body:sub(6), "the cudgeler's staff in his blow")
display.keep("wayside_cudgeler_blow")

fightOut("cudgeler")
-- The wounded are made whole before the next fight.
quest.rest()

-- The bowman, struck, shoots back, from the file of a bow's shot, and his bow from its own.
local shot
looks = 0
play.waitFor("the bowman's shot", function()
    if looks % 100 == 0 then setUpon("bowman") end
    looks = looks + 1
    local now = pictures("bowman", "BRIG")
    if now and now.body:match("^BRIG%dSAE?$") then shot = now end
    return shot
end, PATIENCE / 4)
play.equal(shot.weapon, "BRWBW" .. shot.body:sub(6), "the bowman's bow in his shot")
display.keep("wayside_bowman_shot")
fightOut("bowman")

play.quit()
