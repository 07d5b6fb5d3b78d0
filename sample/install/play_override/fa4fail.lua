-- A script of the game's that fails half-way: what comes before the failure has run.
fa4FailingScriptBegan = true
error("the script gives up")
fa4FailingScriptEnded = true
