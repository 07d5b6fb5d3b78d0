-- Commands for the shell, built in one place: every value that goes into one is quoted here, whatever it holds, so
-- that no text of the game's (a path, a name) becomes a command of its own.

local shell = {}

-- The text as one word of the shell: in single quotes, each of its own quotes closed, escaped and opened again.
function shell.quote(text) return "'" .. string.gsub(tostring(text), "'", "'\\''") .. "'" end

-- The command, with each "%s" of the template replaced by the next value, quoted; numbers, for "%d", stay numbers. The
-- template is the test's own.
function shell.command(template, ...)
    local values = table.pack(...)
    for index = 1, values.n do
        if type(values[index]) ~= "number" then values[index] = shell.quote(values[index]) end
    end
    return string.format(template, table.unpack(values, 1, values.n))
end

-- Whether the command ran and succeeded.
function shell.run(template, ...) return os.execute(shell.command(template, ...)) == true end

-- What the command wrote to its output.
function shell.read(template, ...)
    local pipe = assert(io.popen(shell.command(template, ...)))
    local text = pipe:read("*a")
    pipe:close()
    return text
end

return shell
