// CZorGame: characters as files, for one game to give and another to take, and the biographies that go with them.
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "net/host/host_messages.h"
#include "res/dimm.h"
#include "res/mount.h"
#include "res/packages.h"
#include "res/tlk_table.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/character_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/host_authority.h"

namespace {

constexpr std::string_view CHARACTERS_FOLDER = "home:/characters";
constexpr std::string_view CHARACTER_EXTENSION = "chr";
constexpr std::string_view BIOGRAPHY_EXTENSION = "bio";

CString PathOf(std::string_view name, std::string_view extension) {
    return JoinPath(CHARACTERS_FOLDER, CString(name) + "." + extension);
}

// As a dropped package of characters would be named, so that another installation takes them in.
CString PackageOf(std::string_view name) {
    return CString("home:/") + name + (CMivrel::ENGINE_MODE == 2 ? ".tq2character" : ".tq1character");
}

// The resources of that name are the files just written, from now on.
void Reindex(std::string_view name) {
    for (const std::string_view extension : {CHARACTER_EXTENSION, BIOGRAPHY_EXTENSION}) {
        dimmScanOverrides(name, extension);
        dimmDump(dimmGetResObject(CResRef(name), extension == CHARACTER_EXTENSION ? RES_CHR : RES_BIO));
    }
}

// The text that came with the file becomes the biography of the character slot it is imported for.
void TakeBiography(CGameSprite& creature, std::string_view name, int32_t slot) {
    if (slot < 0 || slot >= MAX_PARTY_SIZE) return;
    const CBiographyFile file{CResRef(name)};
    const std::string_view text = AsText(file.GetBytes());
    if (text.empty()) return;
    const uint32_t reference = CZorGame::BiographyOfSlot(slot);
    CTlkFileOverride& strings = TalkTable().m_override;
    strings.Remove(reference);
    strings.Add(reference, {.text = CString(text)});
    creature.m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY] = reference;
}

}  // namespace

bool CZorGame::CharacterExport(int32_t id, const CString& name, int32_t package) {
    CGameSprite* creature = FindObject<CGameSprite>(id);
    if (!creature) return false;
    if (!IsCharacterFileName(name.View())) {
        Log("\"%s\" is no name for a character file", name.c_str());
        return false;
    }

    CharacterFile file;
    file.header.version =
        m_campaign.m_bExpansionPack ? CharacterFileHeader::VERSION_EXPANSION : CharacterFileHeader::VERSION;
    file.header.name = creature->GetName();
    Bytes full;
    creature->Marshal(file.record, full, false);
    uint16_t facing = 0;
    file.creature = creature->Marshal(facing, false);
    // Where it stood belongs to the game that it leaves.
    CSavedGamePartyCreature& record = file.record;
    record.flags = 0;
    record.partyPosition = CSavedGamePartyCreature::NOT_IN_PARTY;
    record.area = {};
    record.x = record.y = 0;
    record.viewX = record.viewY = 0;

    const CString biography = TalkTable().FetchText(creature->m_baseStats.m_soundSet[SOUND_BIOGRAPHY]);
    const CString character = PathOf(name.View(), CHARACTER_EXTENSION);
    const CString text = PathOf(name.View(), BIOGRAPHY_EXTENSION);
    if (!WriteFile(character, WriteCharacterFile(std::move(file))) || !WriteFile(text, AsBytes(biography.View()))) {
        Log("The character %s could not be exported", name.c_str());
        return false;
    }
    Reindex(name.View());

    // On a touch screen the player shares it as one file.
    if (package && g_pTavoshMivrel && g_pTavoshMivrel->IsTouchUI() &&
        !dimmZipFiles({character, text}, PackageOf(name.View()))) {
        Log("The character %s could not be packed", name.c_str());
    }
    return true;
}

int32_t CZorGame::CharacterImport(const CString& name, int32_t& version, int32_t slot) {
    version = 0;
    if (!IsCharacterFileName(name.View())) {
        Log("\"%s\" is no name of a character file", name.c_str());
        return NO_OBJECT;
    }
    const CCharacterFile holder{CResRef(name.View())};
    const ByteSpan bytes = holder.GetBytes();
    std::optional<CharacterFile> file = bytes.empty() ? std::nullopt : ReadCharacterFile(bytes);
    if (!file) {
        Log("The character %s cannot be imported", name.c_str());
        return NO_OBJECT;
    }
    const auto facing = static_cast<int16_t>(file->record.facing & 0xFFFF);
    CGameSprite* creature = CGameSprite::Create(file->creature, {}, facing, true);
    if (!creature) {
        Log("The character %s cannot be made", name.c_str());
        return NO_OBJECT;
    }
    creature->Unmarshal(file->record, false, false);
    TakeBiography(*creature, name.View(), slot);
    creature->FetchCommonStrings();
    version = VersionNumber(file->header.version);
    return creature->GetId();
}

CStringList CZorGame::GetImportCharacters() const { return dimmGetAllOfType(RES_CHR); }

void CZorGame::ChangeBiography(uint8_t slot, const CString& text) {
    if (slot >= MAX_PARTY_SIZE) return;
    const bool applying = InSession() && HostMessages().m_applying.m_bApplyingBiography;
    if (!ShareChange(applying, &CTavoshMessage::SendBiographyToServer, &CTavoshMessage::AnnounceBiography, slot, text))
        return;
    CGameSprite* creature = FindObject<CGameSprite>(GetCharacterSlot(slot));
    if (!creature) return;
    const uint32_t reference = BiographyOfSlot(slot);
    uint32_t& biography = creature->m_baseStats.m_soundSet[SOUND_BIOGRAPHY];
    CTlkFileOverride& strings = TalkTable().m_override;
    if (biography == reference) strings.Remove(reference);
    biography = reference;
    strings.Add(reference, {.text = text});
}
