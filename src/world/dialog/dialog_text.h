// What the dialogue's files and its conversation share: compiling its script texts, and the colours of its lines.
#pragma once

#include <string_view>

#include "foundation/string.h"
#include "world/script/script.h"

// Of the echo of a picked reply, and of script errors.
inline constexpr uint32_t DIALOG_ECHO_COLOR = 0xD7C8A0;

// What compiles of the text. With "Debug Mode" on, its errors are shown under the title.
CAICondition CompileDialogCondition(std::string_view text, const CString& errorTitle);
CAIResponse CompileDialogResponse(std::string_view text, const CString& errorTitle);
void ShowDialogErrors(const CString& title, const CString& errors);

class CGameSprite;

// Engine mode 3 marks its protagonist in the creature file's flags.
bool CarriesProtagonistMark(const CGameSprite& creature);
