// The sounds of an animation's sequences: where they are read from, and how they are played.
#include "world/animation/sequence_sounds.h"

#include <algorithm>
#include <span>

#include "foundation/switch_string.h"
#include "foundation/util.h"
#include "res/2da.h"
#include "res/mem_ini.h"
#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

constexpr int PITCH_VARIANCE = 5;
constexpr int VOLUME_VARIANCE = 20;

using SoundLists = std::span<CSequenceSoundList, CGameAnimationType::SOUND_LIST_COUNT>;

constexpr std::string_view FRAME_SUFFIX = "_frame";

// A list's keys go by their first four letters, so "die" has no key for its frames. The attacks, which share theirs,
// need both keys in full.
struct ListKeys {
    std::string_view sounds;
    std::string_view frames;  // empty: any key of the same four letters
};
constexpr std::array<ListKeys, CGameAnimationType::SOUND_LIST_COUNT> LIST_KEYS = {{
    {"attack", "attack_frame"},
    {"awake"},
    {"cast"},
    {"conjure"},
    {"damage"},
    {"die"},
    {"head_turn"},
    {"ready"},
    {"shoot"},
    {"twitch"},
    {"walk"},
    {"attack_slash", "attack_slash_frame"},
    {"attack_backslash", "attack_backslash_frame"},
    {"attack_jab", "attack_jab_frame"},
    {"emerge"},
    {"hide"},
    {"sleep"},
    {"battle_cry"},
    {"selection"},
    {"fall"},
}};

bool NamesList(const CString& key, const ListKeys& list) {
    if (SWITCHSTRING(key) != SWITCHSTRING(list.sounds)) return false;
    return list.frames.empty() || key == list.sounds || key == list.frames;
}

// "walk=STEP1,STEP2" and "walk_frame=3,9" fill the same entries.
void ReadSection(const CMemINISection& section, SoundLists lists) {
    for (const CMemINIValue& entry : section) {
        const CString key = ToLower(entry.key);
        const auto found = std::find_if(LIST_KEYS.begin(), LIST_KEYS.end(),
                                        [&](const ListKeys& list) { return NamesList(key, list); });
        if (found == LIST_KEYS.end()) continue;

        std::vector<CSequenceSound>& sounds = lists[size_t(found - LIST_KEYS.begin())].m_sounds;
        std::string_view rest = entry.value;
        for (size_t i = 0;; ++i) {
            const std::string_view field = TakeWord(rest, ",");
            if (field.empty()) break;
            if (i == sounds.size()) sounds.emplace_back();
            if (key.Find(FRAME_SUFFIX) >= 0) {
                sounds[i].frame = ParseInt(field);
            } else {
                sounds[i].sound = field;
            }
        }
    }
}

// Each list has a line of names and a line of frames. Sounds without a frame of their own take the first one's.
void ReadTable(const CResRef& name, SoundLists lists) {
    C2DArray table;
    table.LoadLines(name);
    for (int list = 0; list < int(lists.size()) && 2 * list < table.GetHeight(); ++list) {
        std::string_view names = table.GetAt(0, 2 * list);
        std::string_view frames = table.GetAt(0, 2 * list + 1);
        std::vector<CSequenceSound>& sounds = lists[size_t(list)].m_sounds;
        for (std::string_view sound = TakeWord(names); !sound.empty(); sound = TakeWord(names)) {
            if (table.GetDefault() == sound) continue;
            const std::string_view frame = TakeWord(frames);
            sounds.push_back(
                {sound, frame.empty() && !sounds.empty() ? std::max(0, sounds[0].frame) : ParseInt(frame)});
        }
    }
}

}  // namespace

void CSequenceSoundList::PickSound() {
    m_played = false;
    const size_t index = size_t(CUtil::UtilRandInt(int32_t(m_sounds.size())));
    m_picked = IsEmpty() ? std::nullopt : std::optional(m_sounds[index]);
}

bool CSequenceSoundList::PlaySound(int frame, const CGameSprite& sprite) {
    if (m_played) return true;
    if (!m_picked || !m_picked->sound.IsValid() || (frame != AT_ONCE && frame != m_picked->frame)) return false;

    CSound sound;
    sound.SetResRef(m_picked->sound);
    sound.SetPitchVariance(PITCH_VARIANCE);
    sound.SetVolumeVariance(VOLUME_VARIANCE);
    sound.SetChannel(sprite.GetChannel(), sprite.GetArea() ? sprite.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.Play(sprite.GetPos().x, sprite.GetPos().y, 0);
    m_played = true;
    return true;
}

void CGameAnimationType::SetUpSounds() {
    CMemINI description;
    description.Load(GetDescriptionName());
    if (const CMemINISection* section = description.GetSection("sounds")) {
        ReadSection(*section, m_sequenceSounds);
    } else if (dimmResourceExists(m_soundRef, RES_2DA)) {
        ReadTable(m_soundRef, m_sequenceSounds);
    }
}

void CGameAnimationType::PickSound(int16_t list) {
    if (list >= 0 && list < SOUND_LIST_COUNT) m_sequenceSounds[size_t(list)].PickSound();
}

bool CGameAnimationType::PlaySound(CGameSprite& sprite) {
    SpritePose& pose = sprite.m_pose;
    if (pose.m_nSequence >= 0 && pose.m_nSequence <= SEQ_SLEEP) {
        int16_t bamSequence = 0;
        int16_t frame = 0;
        GetCurrentSequenceAndFrame(bamSequence, frame);
        m_sequenceSounds[size_t(pose.m_nSequence)].PlaySound(frame, sprite);
    }

    const auto playWaiting = [&](bool& pending, SoundList list) {
        if (!pending || !m_sequenceSounds[list].PlaySound(CSequenceSoundList::AT_ONCE, sprite)) return false;
        pending = false;
        return true;
    };
    return playWaiting(pose.m_bBattleCryPending, SOUND_BATTLE_CRY) ||
           playWaiting(pose.m_bSelectionSoundPending, SOUND_SELECTION);
}
