-- The campaign's welcome, by clicks, when the title's options come before the first new game: the welcome shows in
-- their place and leads on to them, on the options screen; once they are done the title is back, and the new game
-- goes straight to the making of the protagonist, the welcome having been shown.
-- sample: sample3

local menus = require "menus"
local play = require "play"

menus.waitForTop("START")
menus.click("startOptions")
menus.waitForTop("WELCOME_MENU")
play.equal(e:GetActiveEngine(), startEngine, "the screen under the welcome")
play.equal(Zorbelin_GetINIValue("Program Options", "Never Show Nuisance OVK", 0), 1, "the welcome's option")

menus.click("welcomeContinue")
menus.waitForTop("OPTIONS")
play.equal(e:GetActiveEngine(), optionsScreen, "the screen under the options")
menus.click("optionsDone")
menus.waitForTop("START")
play.equal(e:GetActiveEngine(), startEngine, "the screen once the options are done")

menus.click("startNewGame")
menus.waitForTop("CHARGEN")
play.quit()
