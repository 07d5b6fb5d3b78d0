-- For the play tests of a journal that two machines share: the reference of the entry that holds a text, among the
-- journal's entries here.

local two_journal = {}

two_journal.NOTE = "Ask the smith about the ford's old stones."
two_journal.CHANGED_NOTE = "The smith knows nothing of the stones; ask the fisher."

function two_journal.entryWith(text)
    for strref in pairs(_G.journalEntries or {}) do
        if Zorbelin_FetchString(strref) == text then return strref end
    end
end

return two_journal
