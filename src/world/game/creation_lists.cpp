// CZorGame: what character creation offers to choose from, besides what the rule tables give.
#include "foundation/files.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "world/game/game.h"

namespace {

constexpr std::string_view PORTRAITS_FOLDER = "home:/portraits";
constexpr std::string_view PORTRAIT_PATTERN = "*.bmp";

}  // namespace

CStringList CZorGame::GetScripts() const { return dimmGetAllOfType(RES_BS); }

// A sound set is the sounds of one name with a last letter for each line: "ELFM01A", "ELFM01B" are the set "ELFM01".
CStringList CZorGame::GetSounds() const {
    CStringList sets;
    for (CString name : dimmGetAllOfType(RES_WAV)) {
        if (name.GetLength() < 2) continue;
        name = CString(name.View().substr(0, name.GetLength() - 1));
        name.MakeUpper();
        if (sets.empty() || sets.back() != name) sets.push_back(std::move(name));
    }
    return sets;
}

// Each picture is one of a pair or trio that differ in their last letter, the size; all of them are listed.
CStringList CZorGame::GetPortraits() const {
    CStringList portraits;
    for (const FileInfo& file : CFileFind(JoinPath(PORTRAITS_FOLDER, PORTRAIT_PATTERN))) {
        const std::string_view stem = StemOf(file.name.View());
        if (file.isFolder || stem.empty() || stem.size() > CResRef::SIZE) continue;
        CString name(stem);
        portraits.push_back(name.MakeUpper());
    }
    return portraits;
}
