// The spell books and the journal, as their menus call them through `mageScreen`, `priestScreen` and
// `journalScreen`.
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/ingame/journal_screen.h"
#include "screens/ingame/priest_spell_screen.h"
#include "screens/ingame/wiz_spell_screen.h"

void BindBookScreens(lua_State* L) {
    using Wiz = CScreenWizSpell;
    LuaClass<Wiz, CTavoshEngine>(L)
        .Method("MemorizeSpell", &Wiz::MemorizeSpell)
        .Method("UnmemorizeSpell", &Wiz::UnmemorizeSpell)
        .Method("SequenceSpell", &Wiz::SequenceSpell)
        .Method("UnSequenceSpell", &Wiz::UnSequenceSpell)
        .Method("DoneSequencingSpells", &Wiz::DoneSequencingSpells)
        .Method("CancelSequencingSpells", &Wiz::CancelSequencingSpells)
        .Method("EraseKnownSpell", static_cast<void (Wiz::*)(CResRef)>(&Wiz::EraseKnownSpell))
        // A position of 0 or below names no stored spell.
        .Method("OnDispellButtonClick",
                [](Wiz& book, int32_t entry) { book.OnDispellButtonClick(static_cast<uint32_t>(entry)); })
        .Method("SpellAllowedForContingency",
                [](Wiz&, int32_t level, CString spell) { return Wiz::SpellAllowedForContingency(level, spell); })
        .Method("SetSpellLevel", &Wiz::SetSpellLevel)
        .Method("GetSpellLevel", &Wiz::GetSpellLevel);

    using Priest = CScreenPriestSpell;
    LuaClass<Priest, CTavoshEngine>(L)
        .Method("MemorizeSpell", &Priest::MemorizeSpell)
        .Method("UnmemorizeSpell", &Priest::UnmemorizeSpell)
        .Method("SetSpellLevel", &Priest::SetSpellLevel)
        .Method("GetSpellLevel", &Priest::GetSpellLevel);

    // It has no member of its own: a script reaches only those of the engines.
    const LuaClass<CScreenJournal, CTavoshEngine> journal(L);
}
