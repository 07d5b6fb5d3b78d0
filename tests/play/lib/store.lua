-- The village's keepers and their stores, as a player works them: walking up to a keeper and talking, the store's
-- panels by the chooser's buttons, and rows of a panel's list by clicks, scrolled into view first.

local display = require "display"
local menus = require "menus"
local play = require "play"

local store = {}

local NEAR = 150 -- pixels on the screen
local VISIBLE_ROWS = 6
local CHOOSER_BUTTONS = 5

-- Where the pointer rests on a named thing, on the screen.
local function screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- The chosen member walks towards the keeper, half the way at a time, until it stands near: the keeper may be in the
-- fog at first. The click is the real mouse's.
local function talking() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end

local function walkUpTo(member, keeper)
    for _ = 1, 8 do
        if talking() then return end -- a click fell on the keeper, and they talk
        Zorbelin_LookAtObjectInWorld(member)
        play.frames(3)
        local from, to = screenPointOf(member), screenPointOf(keeper)
        if math.abs(to.x - from.x) + math.abs(to.y - from.y) < NEAR then return end
        display.send("mousemove %d %d", math.floor((from.x + to.x) / 2), math.floor((from.y + to.y) / 2))
        display.send("click 1")
        play.frames(10)
        for _ = 1, 300 do
            play.frames()
            if talking() or not Zorbelin_IsPlayerMoving() then break end
        end
    end
    error("cannot get near " .. keeper)
end

-- The replies on offer, by their text.
local function offered(text)
    for _, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
        if choice.text:find(text, 1, true) then return choice.text end
    end
end

-- A click on the way to the keeper may fall on a villager passing by, who talks instead: his talk is over once the
-- party takes its last reply, which takes leave of him, and the walk begins again.
local VISITS = 3
local PASSER_BY = 120 -- frames: a keeper's replies are on offer long before

local function keeperTalks(reply)
    for _ = 1, PASSER_BY do
        if offered(reply) then return true end
        play.frames()
    end
    return false
end

local function leaveTheTalk()
    local choices = _G.worldPlayerDialogChoices or {}
    menus.select(play.check(choices[#choices], "a reply to take leave of a passer-by").text)
    play.waitFor("the passer-by's talk to end", function() return not talking() end, 300)
    play.frames(5)
end

-- The chosen member (by portrait slot and script name) talks to the keeper and takes the reply that opens the store;
-- the store's first panel is then on top.
function store.visit(slot, member, keeper, reply)
    for _ = 1, VISITS do
        play.choose(slot)
        walkUpTo(member, keeper)
        if not talking() then
            play.choose(slot)
            menus.click("actionBar0") -- talk
            play.clickOn(keeper)
        end
        menus.waitForTop("WORLD_DIALOG")
        if keeperTalks(reply) then break end
        leaveTheTalk()
    end
    menus.select(play.waitFor("the reply " .. reply, function() return offered(reply) end))
    play.waitFor("the store", function() return Zorbelin_GetCurrentScreenName():sub(1, 6) == "STORE_" end)
    play.frames(5)
end

-- Leaves by the chooser's button, back into the world.
function store.leave()
    menus.click("storeDone")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(5)
end

-- The chooser's button that leads to a panel, by its panel id.
function store.openPanel(id)
    for button = 0, CHOOSER_BUTTONS - 1 do
        if storeScreen:GetPanelButtonPanelId(button) == id then
            menus.click("storeChooser" .. button)
            play.frames(3)
            return
        end
    end
    error("no button for the panel " .. id)
end

-- The rows of a list of the table store, counted from 1.
function store.rows(list) return _G.store and _G.store[list] or {} end

-- The first row of a list whose item is this resource, and its number from 1.
function store.find(list, res, test)
    for index, row in ipairs(store.rows(list)) do
        if row.item and row.item.res and row.item.res:upper() == res and (not test or test(row)) then
            return index, row
        end
    end
end

-- Scrolls the list until its row (from 1) shows, by the buttons beside it, and gives the slot that shows it.
function store.show(list, index, prefix)
    for _ = 1, #store.rows(list) do
        local top = _G.storeListTop(list)
        if index - 1 < top then
            menus.click(prefix .. "Up")
        elseif index - 1 >= top + VISIBLE_ROWS then
            menus.click(prefix .. "Down")
        else
            return prefix .. "Slot" .. (index - 1 - top)
        end
        play.frames(2)
    end
    error("the row " .. index .. " of " .. list .. " never shows")
end

-- A click on the row of that item, which selects it or lets it go.
function store.click(list, prefix, res, test)
    local index = play.check(store.find(list, res, test), "no " .. res .. " in " .. list)
    menus.click(store.show(list, index, prefix))
    play.frames(2)
end

-- The row of the healing panel (its number from 1) that casts this spell, known by the spell's icon.
function store.findHealing(spell)
    for index, row in ipairs(store.rows("healingSpells")) do
        if row.icon and row.icon:upper() == spell .. "B" then return index end
    end
end

return store
