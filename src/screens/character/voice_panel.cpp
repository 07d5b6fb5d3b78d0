// The voice panels' sets and their preview.
#include "screens/character/voice_panel.h"

#include <algorithm>
#include <optional>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "sound/sound_mixer.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t RECORD_LETTER_COUNT = 23;

// What the standard set says for each letter: the first line of a kind, or one of the lines after it.
struct DefaultLine {
    char letter;
    uint8_t kind;
    int32_t offset;
};
constexpr DefaultLine DEFAULT_LINES[] = {
    {'a', CGameSprite::SOUND_BATTLE_CRY, 0},    {'b', CGameSprite::SOUND_LEADER, 0},
    {'c', CGameSprite::SOUND_TIRED, 0},         {'d', CGameSprite::SOUND_BORED, 0},
    {'e', CGameSprite::SOUND_HURT, 0},          {'f', CGameSprite::SOUND_SELECT_COMMON, 0},
    {'g', CGameSprite::SOUND_SELECT_COMMON, 1}, {'h', CGameSprite::SOUND_SELECT_COMMON, 2},
    {'i', CGameSprite::SOUND_SELECT_ACTION, 0}, {'j', CGameSprite::SOUND_SELECT_ACTION, 1},
    {'k', CGameSprite::SOUND_SELECT_ACTION, 2}, {'l', CGameSprite::SOUND_DAMAGE, 0},
    {'m', CGameSprite::SOUND_DYING, 0},
};

// The sound slot that a letter of the standard set stands for; none for a letter without a line, or a kind that the
// rules do not voice.
std::optional<int32_t> DefaultSlot(int32_t letter) {
    const auto line =
        std::ranges::find(DEFAULT_LINES, letter, [](const DefaultLine& row) { return int32_t{row.letter}; });
    if (line == std::end(DEFAULT_LINES)) return std::nullopt;
    const SoundSlots slots = Rules().GetSoundSlots(line->kind);
    if (slots.first < 0 || slots.count <= 0) return std::nullopt;
    return slots.first + line->offset;
}

// The sound that a letter would play: of the standard set in row 0, else of the player's set of that name.
std::optional<CResRef> PreviewSound(int32_t row, const CString& set, int32_t letter, uint8_t gender) {
    if (row == 0) {
        const std::optional<int32_t> slot = DefaultSlot(letter);
        if (!slot) return std::nullopt;
        const uint32_t strref = Rules().GetCharacterSound(SOUND_SET_DEFAULT, static_cast<uint8_t>(*slot), gender);
        CResRef sound;
        if (!TalkTable().FetchSound(strref, sound)) return std::nullopt;
        return sound;
    }
    const CResRef sound((set + static_cast<char>(letter)).View());
    if (!dimmResourceExists(sound, RES_WAV)) return std::nullopt;
    return sound;
}

}  // namespace

int32_t NextPreviewLetter(PreviewLetters letters, int32_t code) {
    if (letters == PreviewLetters::Record) {
        const int32_t position = ((code - 'a' + 1) % RECORD_LETTER_COUNT + RECORD_LETTER_COUNT) % RECORD_LETTER_COUNT;
        return 'a' + position;
    }
    if (code >= 'a' && code < 'z') return code + 1;
    if (code == 'z') return '1';
    if (code >= '1' && code < '9') return code + 1;
    if (code == '9') return '0';
    if (code == '0') return '_';
    return 'a';
}

std::unique_ptr<std::vector<CString>> ListSoundSets() {
    auto sets = std::make_unique<std::vector<CString>>();
    sets->emplace_back(SOUND_SET_DEFAULT);
    for (const CString& set : Game().GetSounds()) sets->push_back(set);
    return sets;
}

CString SoundSetAt(const std::vector<CString>* sets, int32_t row) {
    return sets && row >= 0 && row < std::ssize(*sets) ? (*sets)[row] : CString();
}

void PlayNextPreview(const std::vector<CString>* sets, int32_t row, int32_t& letter, PreviewLetters letters,
                     const CGameSprite& creature) {
    g_pTavoshMivrel->GetSoundMixer()->StopAll();
    if (!sets || row < 0 || row >= std::ssize(*sets)) return;
    const uint8_t gender = creature.GetAIType().m_nGender;
    const int32_t start = letter;
    do {
        const int32_t tested = letter;
        letter = NextPreviewLetter(letters, tested);
        if (const std::optional<CResRef> sound = PreviewSound(row, (*sets)[row], tested, gender)) {
            CTavoshEngine::PlayGUISound(*sound);
            return;
        }
    } while (letter != start);
}

void SetSoundSet(CGameSprite& creature, const CString& name) {
    creature.m_customSoundSet = CResRef(EqualsNoCase(name.View(), SOUND_SET_DEFAULT) ? "" : name.View());
    FillSoundSlots(creature, name);
}

void FillSoundSlots(CGameSprite& creature, const CString& name) {
    const uint8_t gender = creature.GetAIType().m_nGender;
    for (int slot = 0; slot < CGameSprite::SOUND_SLOT_COUNT; ++slot) {
        if (slot == CZorGame::SOUND_BIOGRAPHY) continue;
        creature.m_baseStats.m_soundSet[slot] =
            Rules().GetCharacterSound(name.View(), static_cast<uint8_t>(slot), gender);
    }
}
