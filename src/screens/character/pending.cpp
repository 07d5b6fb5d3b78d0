#include "foundation/pending.h"
#include "screens/character/create_char_screen.h"

// clang-format off
void CScreenCreateChar::ImportGame(const CString& path) { NOT_YET_BUILT(); }
