-- For the scripts with a "-- display" line: a real mouse and keyboard, and the picture on the X server's screen.
-- The window fills that screen, so its pixels are the interface's units.

local play = require "play"
local shell = require "shell"

local display = {}

-- Runs xdotool, and lets the program take what it has sent. It types letters beyond ASCII only in a locale of UTF-8,
-- and this one every machine has. Each "%s" of the commands is a word of its own, quoted for the shell.
function display.send(commands, ...)
    play.check(shell.run("LC_ALL=C.UTF-8 xdotool " .. commands, ...), "xdotool failed")
    play.frames(3)
end

-- The server's keyboard layout, such as "us" or "fr". A letter beyond ASCII reaches the program only from a key of
-- the layout: the key that xdotool borrows for it is given back before the program has looked it up.
function display.keyboard(layout)
    play.check(shell.run("setxkbmap %s", layout), "setxkbmap failed")
    play.frames(3)
end

-- There is no window manager to give the window the keyboard.
function display.focus()
    display.send("search --sync --name %s windowfocus --sync", play.gameName)
end

-- lib/window.c does to the program's window what a desktop would; it is built on first use.
local windowTool
local function window(command, ...)
    if not windowTool then
        windowTool = os.getenv("PLAY_SCREEN") .. "/window"
        local source = os.getenv("CUCUMBER_TEST_ROOT") .. "/window.c"
        play.check(shell.run("cc -O -o %s %s -lX11", windowTool, source), "window.c did not build")
    end
    local id = shell.read("xdotool search --name %s", play.gameName):match("^[^\n]+")
    play.check(id, "no window of the program")
    local words = {windowTool, command, id, ...}
    for index, word in ipairs(words) do words[index] = shell.quote(word) end
    return table.concat(words, " ")
end

-- Drops a file on the program's window, as a file manager would. The program answers the drop in its frames, so the
-- tool runs beside them, and tells how it ended in a file.
function display.drop(path)
    local ended = os.getenv("PLAY_SCREEN") .. "/drop.ended"
    os.remove(ended)
    os.execute(("(%s; echo $? >%s) &"):format(window("drop", path), shell.quote(ended)))
    local status = play.waitFor("the drop of " .. path, function() return play.read(ended) end)
    play.equal(tonumber(status), 0, "how the drop of " .. path .. " ended")
    play.frames(3)
end

-- Asks the program's window to close, as its close button does.
function display.closeWindow()
    play.check(os.execute(window("close")), "the window was not asked to close")
end

-- A point of a named item: its centre, or so far across it (0 to 1).
function display.pointOn(name, across)
    local x, y, width, height = Zorbelin_GetAreaScreen(name)
    return math.floor(x + width * (across or 0.5)), math.floor(y + height / 2)
end

function display.moveTo(name, across)
    display.send("mousemove %d %d", display.pointOn(name, across))
end

function display.click(name, across)
    display.moveTo(name, across)
    display.send("click 1")
end

-- A click of the right button, the formation button, on a named item.
function display.rightClick(name, across)
    display.moveTo(name, across)
    display.send("click 3")
end

-- Where a world point of the visible area lies on the screen, with the view where it is: the program's pointer is put
-- there, and read back.
function display.screenPointAt(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- A button pressed on one world point, dragged across the ground in a few steps to another, and let go there.
local function drag(button, from, to)
    local a, b = display.screenPointAt(from), display.screenPointAt(to)
    display.send("mousemove %d %d", a.x, a.y)
    display.send("mousedown %d", button)
    local STEPS = 4
    for step = 1, STEPS do
        display.send("mousemove %d %d", a.x + (b.x - a.x) * step / STEPS, a.y + (b.y - a.y) * step / STEPS)
    end
    display.send("mouseup %d", button)
end

-- The formation button's drag: the group chosen goes to the first point, in its formation turned to face the way of
-- the drag.
function display.formationDrag(from, to) drag(3, from, to) end

-- A box drawn with the left button across the ground, from one world point to the other corner: those of the
-- player's side who stand in it are chosen.
function display.dragBox(from, to) drag(1, from, to) end

-- The server keeps its screen in a file: a header of big-endian words, a colour table, and rows of blue, green, red
-- and an unused byte.
local function screenFile()
    return os.getenv("PLAY_SCREEN") .. "/Xvfb_screen0"
end

-- The rows of a rectangle of the screen, each a string of blue, green, red and an unused byte for each pixel.
function display.rows(x, y, width, height)
    local file = assert(io.open(screenFile(), "rb"))
    local header = file:read(80)
    local function word(index)
        local a, b, c, d = header:byte(index * 4 + 1, index * 4 + 4)
        return ((a * 256 + b) * 256 + c) * 256 + d
    end
    local headerSize, rowSize, colors = word(0), word(12), word(19)
    local rows = {}
    for row = 0, height - 1 do
        file:seek("set", headerSize + colors * 12 + (y + row) * rowSize + x * 4)
        rows[#rows + 1] = file:read(width * 4)
    end
    file:close()
    return rows
end

-- Red, green and blue.
function display.color(x, y)
    local blue, green, red = display.rows(x, y, 1, 1)[1]:byte(1, 3)
    return red, green, blue
end

-- How green the view is: over a grid of points of the world's part of the screen, the mean of how far green stands
-- above red and blue. The village's grass makes it green; fog, pale and grey, takes it away, and so does the grey of a
-- stopped hour.
function display.greenness()
    local sum, count = 0, 0
    for y = 40, 640, 40 do
        for x = 40, 880, 40 do
            local red, green, blue = display.color(x, y)
            sum, count = sum + green - (red + blue) / 2, count + 1
        end
    end
    return sum / count
end

-- The sum of red, green and blue.
function display.brightness(x, y)
    local red, green, blue = display.color(x, y)
    return red + green + blue
end

-- The light of a box of the screen ({x, y, width, height}): red, green and blue summed over every pixel, or over every
-- `every`th along each row; and how many pixels were summed.
function display.light(box, every)
    local sum, count = 0, 0
    for _, row in ipairs(display.rows(box.x, box.y, box.width, box.height)) do
        for at = 1, #row - 3, 4 * (every or 1) do
            sum = sum + row:byte(at) + row:byte(at + 1) + row:byte(at + 2)
            count = count + 1
        end
    end
    return sum, count
end

-- How many pixels of a box of the screen ({x, y, width, height}) answer `is(red, green, blue)`.
function display.count(box, is)
    local count = 0
    for _, row in ipairs(display.rows(box.x, box.y, box.width, box.height)) do
        for at = 1, #row - 3, 4 do
            local blue, green, red = row:byte(at, at + 2)
            if is(red, green, blue) then count = count + 1 end
        end
    end
    return count
end

-- The violet of a spell's fizzle, which neither the grass nor the party wears.
function display.isFizzleViolet(red, green, blue)
    return red > 110 and blue > 110 and green + 60 < red and green + 60 < blue
end

-- The pure blue or red of an object's outline, which neither the ground nor the figures wear.
function display.isOutline(red, green, blue)
    return (blue > 200 and red < 60 and green < 60) or (red > 200 and green < 60 and blue < 60)
end

-- How many pixels of an outline show within `around` screen pixels to either side of the middle of the object of that
-- script name, with the view on it and the pointer away.
function display.outlineAbout(name, around)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    display.send("mousemove %d %d", 900, 120)
    play.frames(3)
    return display.count({x = x - around, y = y - around, width = 2 * around, height = 2 * around}, display.isOutline)
end

-- A mouse button pressed and let go at a point of the screen: how the pointer there looked while the button was held,
-- and after, each once it stood still, drawn over a dark screen or not. A screen that takes the press draws the pointer
-- pressed while it is held, so each look is waited for until it differs from the one before: on a loaded machine the
-- press can reach the program some frames after it was sent. A press of the same button at the same point just after
-- another is a double click, which the front screens leave alone.
function display.pressAt(x, y, button)
    local box = {x = x - 8, y = y - 8, width = 40, height = 40}
    local function steady(what, unlike)
        local last
        return play.waitFor(what, function()
            local now = display.light(box)
            if now == last and now > 0 and now ~= unlike then return now end
            last = now
        end, 120)
    end
    display.send("mousemove %d %d", x, y)
    local up = steady("the pointer")
    display.send("mousedown %d", button)
    local held = steady("the pointer with the button held", up)
    display.send("mouseup %d", button)
    return held, steady("the pointer with the button let go", held)
end

-- For looking at: writes NAME.xwd into the folder that VANTGARD_PICTURES names, if it is set.
function display.keep(name)
    local folder = os.getenv("VANTGARD_PICTURES")
    if not folder then return end
    play.frames(2)
    assert(io.open(("%s/%s.xwd"):format(folder, name), "wb")):write(play.read(screenFile())):close()
end

-- How many pixels differ between two reads of the same rows (as `display.rows` gives them): by `least` or more of
-- red, green and blue together.
function display.changedPixels(before, after, least)
    local changed = 0
    for row, now in ipairs(after) do
        local was = before[row]
        for at = 1, #now, 4 do
            local difference = 0
            for part = 0, 2 do difference = difference + math.abs(now:byte(at + part) - was:byte(at + part)) end
            if difference >= least then changed = changed + 1 end
        end
    end
    return changed
end

-- The middle of a portrait down the right edge, by its slot.
function display.portraitAt(slot) return 956, 140 + 98 * slot end

-- A portrait dragged by the mouse onto another: down, away to the left, onto the other, up.
function display.dragPortrait(from, to)
    local x, y = display.portraitAt(from)
    display.send("mousemove %d %d", x, y)
    display.send("mousedown 1")
    display.send("mousemove %d %d", x - 150, y)
    display.send("mousemove %d %d", display.portraitAt(to))
    display.send("mouseup 1")
end

return display
