-- A script of the game's that a slip of the pen has broken: it cannot be read, so none of it runs.
fa4BrokenScriptRan = true
if then
