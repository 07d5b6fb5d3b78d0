// When a creature dies, the party reacts: each member the death table names says its line, or one of the sounds the
// table lists plays, and failing both some member says something general. The lines, and the ambiance, wait in one
// queue and play one at a time, each after the one before has had its length.
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/creature/sprite.h"
#include "world/creature/voice/voice.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"

namespace {

// In the campaign the companions mourn the protagonist with lines of their own, and one of them is heard.
constexpr const char* PROTAGONIST = "zorurezi";
constexpr int CAMPAIGN_SOUND_RANGE = 6000;
constexpr int CAMPAIGN_SOUND_CHANNEL = 8;
constexpr uint8_t REACTION_CHANNEL = 7;

struct Listed {
    CResRef sound;
    int32_t speakerId = NO_OBJECT;
};

CString ScriptName(const CGameSprite& creature) { return ToUpper(creature.m_szScriptName.View()); }

CDeathSound Line(CGameSprite& speaker, uint8_t group) {
    const int sound = speaker.GetSound(group);
    return {.m_nDelay = speaker.GetLength(sound),
            .m_nSpeakerId = speaker.GetId(),
            .m_nSoundIndex = static_cast<int16_t>(sound)};
}

void PlayAtOnce(const CResRef& name) {
    CSound sound(name, CAMPAIGN_SOUND_RANGE, CAMPAIGN_SOUND_CHANNEL, false, CSound::HIGHEST_PRIORITY);
    sound.SetFireForget(true);
    sound.Play();
}

}  // namespace

void CScreenWorld::StartDeathReaction(const CString& deadName) {
    CZorGame& game = Game();
    std::list<CDeathSound>& queue = m_banter.m_lDeathSounds;
    if (queue.empty()) queue.push_back({.m_nDelay = DEATH_SOUND_DELAY, .m_bStarted = true});

    const C2DArray& table = Rules().Table(CRuleTables::DEATH_SOUNDS);
    const CString dead = ToUpper(deadName.View());
    const bool protagonistDied = IsCampaignMode() && EqualsNoCase(deadName.View(), PROTAGONIST);
    std::vector<Listed> listed;
    std::vector<Listed> revivals;
    bool found = false;
    for (const int32_t id : std::vector(game.m_party.members)) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member || !member->Orderable(false)) continue;
        const CString name = ScriptName(*member);
        if (!IsCampaignMode() && name == dead) continue;
        if (protagonistDied && g_OVK) {
            const auto character = COstravelle::OVGetCharacterIDFromScriptName(member->m_szScriptName.View());
            revivals.push_back({g_OVK->GetZorureziRevivalReaction(character), id});
        }
        const CString& cell = table.GetAt(dead.View(), name.View());
        if (cell == CRuleTables::DEATH_SOUND_ENABLED) {
            queue.push_back(Line(*member, SpriteVoiceGroups::SOUND_REACT_TO_DIE_SPECIFIC));
            found = true;
        } else if (cell != CRuleTables::DEATH_SOUND_DISABLED) {
            for (const std::string_view sound : Split(cell.View(), ','))
                if (!sound.empty()) listed.push_back({CResRef(sound), id});
            found = true;
        }
    }

    if (!listed.empty()) {
        const Listed& pick = listed[CUtil::UtilRandInt(static_cast<int32_t>(listed.size()))];
        if (!IsCampaignMode()) {
            queue.push_back({.m_nSpeakerId = pick.speakerId, .m_soundResRef = pick.sound});
        } else {
            PlayAtOnce(pick.sound);
            if (!revivals.empty()) {
                const Listed& mourner = revivals[CUtil::UtilRandInt(static_cast<int32_t>(revivals.size()))];
                queue.push_back({.m_nSpeakerId = mourner.speakerId, .m_soundResRef = mourner.sound});
            }
        }
    }
    if (found) return;

    const int32_t id = game.GetCharacterId(CUtil::UtilRandInt(game.GetNumCharacters()));
    auto* member = FindObject<CGameSprite>(id);
    if (member && member->Orderable(false) && ScriptName(*member) != dead)
        queue.push_back(Line(*member, SpriteVoiceGroups::SOUND_REACT_TO_DIE_GENERAL));
}

void CScreenWorld::HandleDeathReaction() {
    std::list<CDeathSound>& queue = m_banter.m_lDeathSounds;
    if (queue.empty()) return;
    CDeathSound& head = queue.front();
    if (head.m_bStarted) {
        if (head.m_nDelay <= 0)
            queue.pop_front();
        else
            --head.m_nDelay;
        return;
    }
    head.m_bStarted = true;
    const int32_t speaker = head.m_nSpeakerId;
    if (Game().GetCharacterPortraitNum(speaker) < 0) return;
    if (head.m_soundResRef.IsValid()) {
        CMessagePlaySoundRef line(head.m_soundResRef, true, speaker, speaker);
        line.m_channel = REACTION_CHANNEL;
        line.m_positioned = true;
        PostMessage(std::move(line));
    } else {
        PostMessage(CMessageVerbalConstant(head.m_nSoundIndex, false, CResRef(), speaker, speaker));
    }
    if (head.m_pTrigger)
        PostMessage(CMessageSetTrigger(*std::exchange(head.m_pTrigger, std::nullopt), speaker, speaker));
}
