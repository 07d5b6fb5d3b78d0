-- The poses of the poacher south of the crossroads' road, a person drawn in a monster's files, one file for each of his
-- actions: he lies low in his blue coat; struck, he drops as if dead, gets up again by playing his fall backwards, and
-- fights with his knife drawn over him, his coat turned purple side out for his blows. What the pictures are, the program
-- says of the one under the pointer when asked in its debug mode; what they look like, the screen shows.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local grove = require "grove"
local log = require "log"
local play = require "play"

local PATIENCE = 1800 -- frames: a walk across a place, or a fight of some rounds
local BOX = 80 -- pixels: what is looked at about the poacher
local DOWN_THE_ROAD = {x = 820, y = 400} -- west of the poacher
local FALL_ACTION = 4 -- the monster's action of falling, nine sequences of it, one a direction

-- What the program says of the pictures of the one under the pointer: the body's file, the weapon's, and the body's
-- sequence and frame, in the message log, which is read from empty. The pointer is put on him for it; nil when it
-- finds nobody there, as over one out of the view or fallen, and the callers look again as they wait.
local function pictures(name)
    Zorbelin_HoverMouseOverObject(name or "poacher")
    play.frames(1)
    _G.worldMessageBoxText = ""
    display.send("key ctrl+5")
    play.frames(1)
    local said = log.text()
    local body, rest = said:match("Base Res Ref: (%w+)([^\n]*)")
    local sequence, frame = said:match("Sequence: (%-?%d+), Frame: (%-?%d+)")
    if body and sequence then
        return {body = body, weapon = rest:match("Weapon: (%w+)"), sequence = tonumber(sequence),
                frame = tonumber(frame)}
    end
end

-- How many pixels about the poacher are plainly blue, and how many plainly purple, which none of the party wears, with
-- the view on him; and what the program says of his pictures then, a frame or two before the screen is read.
local function look()
    Zorbelin_LookAtObjectInWorld("poacher")
    play.frames(2)
    Zorbelin_HoverMouseOverObject("poacher")
    play.frames(1)
    local x, y = Zorbelin_GetMousePosition()
    local now = pictures()
    local blue, purple = 0, 0
    for _, row in ipairs(display.rows(x - BOX / 2, y - BOX, BOX, BOX + BOX / 2)) do
        for at = 1, #row, 4 do
            local b, g, r = row:byte(at, at + 2)
            if b >= r + 50 and b >= g + 40 then blue = blue + 1 end
            if r >= g + 50 and b >= g + 50 and math.abs(r - b) < 50 then purple = purple + 1 end
        end
    end
    return now, blue, purple
end

-- Whether a file is one of the poacher's first group, or of his second.
local function ofGroup(body, group) return body:match("^POACG" .. group .. "%d?$") ~= nil end

crossroads.reach()
-- Down the road, where he comes into sight.
grove.walkTo(DOWN_THE_ROAD)
display.send("mousemove 600 740") -- on the action bar, out of the way

-- ---- Lying low, he stands in his own files' first group, the ready pose in the file without a digit, in blue.
Zorbelin_LookAtObjectInWorld("poacher")
play.frames(10)
display.keep("figure_poses_poacher")
local calm = pictures()
play.check(calm ~= nil, "the program tells the poacher's pictures")
play.check(ofGroup(calm.body, 1), "the poacher's file at rest is of his first group: " .. calm.body)
play.equal(calm.weapon, "POACG1SW", "the poacher's knife at rest")
local _, blue, purple = look()
play.check(blue >= 40 and purple < blue / 4, ("the poacher's coat is blue (%d blue, %d purple pixels)"):format(blue, purple))

-- ---- Struck, he drops as if dead: his fall's file, and the fall's sequences in it.
local function attack(name) crossroads.attack(name or "poacher") end
attack()
local fallen
play.waitFor("the poacher to drop", function()
    local now = pictures()
    if now and now.body == "POACG14" then fallen = now end
    return fallen
end, PATIENCE / 7)
-- The party, taken in, steps back from him.
play.clickGround(DOWN_THE_ROAD)
play.check(fallen.sequence >= 9 * FALL_ACTION and fallen.sequence < 9 * FALL_ACTION + 9,
    "the poacher's fall shows its sequences: " .. fallen.sequence)
Zorbelin_LookAtObjectInWorld("poacher")
play.frames(2)
display.keep("figure_poses_shamming")

-- ---- He lies still, in his twitch's file; then he gets up by his fall played backwards: the frames of the fall's file
-- count down to the first, and he stands.
local lay, frames, risen = false, {}, nil
play.waitFor("the poacher to get up", function()
    local now = pictures()
    if not now then return false end
    if now.body == "POACG15" then
        lay = true
    elseif lay and now.body == "POACG14" then
        if frames[#frames] ~= now.frame then frames[#frames + 1] = now.frame end
    elseif lay and #frames > 0 then
        risen = now
    end
    return risen
end, PATIENCE / 7)
local falling = #frames >= 2
for i = 2, #frames do
    falling = falling and frames[i] < frames[i - 1]
end
play.check(falling,
    "the poacher's fall played backwards: frames " .. table.concat(frames, ", "))

-- ---- He fights: his blows come from the second group's files, his knife's too, and his coat is purple for them.
-- He comes at the party; it is sent at him again now and then, until he falls.
local blows, calmPurple, blowPurple, calmLooks, blowLooks = 0, 0, 0, 0, 0
local knives = {}
local looks = 0
play.waitFor("the poacher to fall", function()
    if Zorbelin_GetScriptVarInt("poacher_Dead_Kaputz") > 0 then return true end
    looks = looks + 1
    if looks % 15 == 0 then attack() end
    local now, _, purpleNow = look()
    if now and ofGroup(now.body, 2) then
        blows, blowPurple, blowLooks = blows + 1, blowPurple + purpleNow, blowLooks + 1
        knives[now.weapon or "none"] = true
        if blows == 1 then display.keep("figure_poses_blow") end
    elseif now and ofGroup(now.body, 1) and now.body ~= "POACG14" then
        calmPurple, calmLooks = calmPurple + purpleNow, calmLooks + 1
    end
end, 3 * PATIENCE / 20)
play.check(blows >= 1, "the poacher's blows were seen")
play.check(knives.POACG2SW, "the poacher's knife in his blows")
play.check(calmLooks > 0 and blowPurple / blowLooks >= calmPurple / calmLooks + 60,
    ("the poacher's coat purple in his blows (%d purple pixels a look in blows, %d between)"):format(
        blowLooks > 0 and math.floor(blowPurple / blowLooks) or 0,
        calmLooks > 0 and math.floor(calmPurple / calmLooks) or 0))

-- ---- His brother, by the giant, is drawn from the same files, but his figure's blows and shots are chosen by chance alone: struck,
-- he fights back with each of them in turn, the shots from the files of the second group's fourth and fifth actions.
local SWINGS = {POACG2 = true, POACG21 = true, POACG22 = true, POACG23 = true, POACG24 = true}
local swung, kinds = {}, 0
local function shot() return swung.POACG23 or swung.POACG24 end
-- The party is sent at him again now and then, from wherever the poacher's fall left it.
looks = 0
play.waitFor("the snarer's blows and shots", function()
    if looks % 30 == 0 then attack("snarer") end
    looks = looks + 1
    local now = pictures("snarer")
    if now and SWINGS[now.body] and not swung[now.body] then
        swung[now.body] = true
        kinds = kinds + 1
    end
    return kinds >= 3 and shot()
end, 3 * PATIENCE / 4)
Zorbelin_LookAtObjectInWorld("snarer")
display.keep("figure_poses_snarer")
play.quit()
