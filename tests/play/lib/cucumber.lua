-- The automation script of the play tests: runs $PLAY_SCRIPT as a coroutine, up to its next wait in each frame.

local play = require "play"

local script = coroutine.create(function()
    assert(loadfile(os.getenv("PLAY_SCRIPT")))()
    play.quit()
end)

function tick_cucumber()
    local ok, message = coroutine.resume(script, play.TICK)
    if not ok then
        io.stderr:write("FAILED: ", debug.traceback(script, tostring(message)), "\n")
        os.exit(1)
    end
end
