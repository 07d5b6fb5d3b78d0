// The actions that tell the story on the screen: lines in the log and over objects, chapters and text screens, movies,
// places revealed on the world map, experience from a variable, area music, and fades to and from a colour.
#include <algorithm>

#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "res/2da.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/front/chapter_screen.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/palette.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"

namespace {

using A = CAIAction;

constexpr uint32_t NO_NAME = UINT32_MAX;
constexpr uint32_t CREATURE_TEXT_COLOR = 0xD7C8A0;
constexpr uint32_t OBJECT_TEXT_COLOR = 0xFFB4B4;
constexpr uint32_t NO_NAME_COLOR = 0;
constexpr int TEXT_SOUND_CHANNEL = 7;
// How long a spoken line holds its speaker when it cannot be heard to end.
constexpr int16_t SILENT_LINE_TICKS = 100;
constexpr uint32_t WORLD_MAP = 0;
constexpr const char* OVERRIDE_COLUMN = "OVERRIDE";

bool IsAnyOf(int16_t id, std::initializer_list<int16_t> ids) { return std::ranges::find(ids, id) != ids.end(); }

uint32_t NameColorOf(const CGameSprite& creature) {
    return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
}

// The string's text, without the white space it begins with.
CString TextOf(uint32_t strref) {
    CString text = TalkTable().FetchText(strref);
    text.TrimLeft();
    return text;
}

// Who speaks the line, and in which colours.
struct Speaker {
    uint32_t nameRef = NO_NAME;
    LineStyle style;
};

Speaker SpeakerOf(const CGameAIBase& actor, const CGameAIBase& target) {
    const CAIAction& action = actor.m_curAction;
    const auto* creature = ObjectAs<CGameSprite>(&target);
    if (!creature) return {.style = {.nameColor = NO_NAME_COLOR, .textColor = OBJECT_TEXT_COLOR}};
    Speaker speaker{.style = {.nameColor = NameColorOf(*creature), .textColor = CREATURE_TEXT_COLOR}};
    if (action.OfType(A::DISPLAYSTRINGITEMCARRIER) && !action.m_sString1.IsEmpty()) {
        speaker.nameRef = CItem(CResRef(action.m_sString1.View())).GetGenericName();
    } else if (!IsAnyOf(action.m_nActionID,
                        {A::DISPLAYSTRINGNAMELESS, A::DISPLAYSTRINGOVERHEADNAMELESS, A::DISPLAYSTRINGNAMELESSFORCED})) {
        speaker.nameRef = creature->GetNameRef();
    }
    return speaker;
}

// Whether the line floats over the target, goes to the log, or both.
CMessageDisplayTextRef::FloatMode ModeOf(const CGameAIBase& actor, const CGameAIBase& target) {
    using Mode = CMessageDisplayTextRef::FloatMode;
    const int16_t id = actor.m_curAction.m_nActionID;
    const bool overhead =
        IsAnyOf(id, {A::DISPLAYSTRINGOVERHEAD, A::DISPLAYSTRINGOVERHEADPLAIN, A::DISPLAYSTRINGOVERHEADNAMELESS});
    const bool floatOnly = id == A::DISPLAYSTRINGOVERHEADONLY;
    if (target.GetAIType().m_nEA == CAIObjectType::EA_PC) return overhead ? Mode::LOG_AND_FLOAT : Mode::LOG_ONLY;
    if (target.GetObjectType() == CGameObject::TYPE_AREA_AI) return floatOnly ? Mode::FLOAT_ONLY : Mode::LOG_ONLY;
    if (!ObjectAs<CGameSprite>(&actor)) return floatOnly ? Mode::FLOAT_ONLY : Mode::LOG_AND_FLOAT;
    return overhead ? Mode::LOG_AND_FLOAT : Mode::LOG_ONLY;
}

// Every member who carries the item speaks the line; none is an error.
int16_t DisplayStringByCarriers(CGameAIBase& actor) {
    const CResRef item(actor.m_curAction.m_sString1.View());
    int16_t result = CGameAIBase::ACTION_ERROR;
    for (const int32_t id : Game().m_party.members) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member) continue;
        if (member->FindItemPersonal(item) < 0 && member->FindItemBags(item) < 0) continue;
        result = actor.DisplayString(member);
    }
    return result;
}

int16_t Fade(CGameAIBase& actor, bool toColor) {
    const CAIAction& action = actor.m_curAction;
    PostMessage(CMessageFadeColor(toColor, static_cast<uint8_t>(action.m_ptDest.x),
                                  static_cast<uint8_t>(action.m_ptDest.y), static_cast<uint8_t>(action.m_nParam1),
                                  actor.GetId(), actor.GetId()));
    return CGameAIBase::ACTION_DONE;
}

void ResetChapterStatistics(const CZorGame& game) {
    const auto reset = [](int32_t id) {
        if (auto* creature = FindObject<CGameSprite>(id)) creature->m_stats.ResetChapterStats();
    };
    std::ranges::for_each(game.m_party.globalCreatures, reset);
    std::ranges::for_each(game.m_party.members, reset);
}

constexpr ActionRow ROWS[] = {
    {A::DISPLAYSTRINGITEMCARRIER, DisplayStringByCarriers},
};

}  // namespace

int16_t CGameAIBase::DisplayString(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    const auto text = static_cast<uint32_t>(m_curAction.m_nParam1);
    if (TextOf(text).IsEmpty()) return ACTION_DONE;
    const Speaker speaker = SpeakerOf(*this, *target);
    CMessageDisplayTextRef message(speaker.nameRef, text, speaker.style, GetId(), target->GetId());
    message.m_floatMode = ModeOf(*this, *target);
    message.m_showInDialog = m_curAction.OfType(A::DISPLAYSTRINGNAMELESSFORCED);
    message.m_playSound = true;
    PostMessage(std::move(message));
    return ACTION_DONE;
}

// The first tick shows the line and starts its sound; the action then holds the actor until the sound has ended, or
// for a while when it cannot be heard.
int16_t CGameAIBase::DisplayStringWait(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    CAIAction& action = m_curAction;
    if (m_nActionTicks > 0) {
        CSoundMixer* mixer = g_pTavoshMivrel ? g_pTavoshMivrel->GetSoundMixer() : nullptr;
        const bool audible = Options().m_soundDialogVolume != 0 && mixer && mixer->GetMixerInitialized();
        if (audible && action.m_nParam2 != 0) return m_sound.IsSoundPlaying() ? ACTION_NORMAL : ACTION_DONE;
        return m_nActionTicks <= SILENT_LINE_TICKS ? ACTION_NORMAL : ACTION_DONE;
    }

    const auto strref = static_cast<uint32_t>(action.m_nParam1);
    STR_RES line;
    TalkTable().Fetch(strref, line);
    line.text.TrimLeft();
    if (line.sound.IsValid()) {
        const CGameArea* area = target->GetArea();
        m_sound.SetResRef(line.sound);
        m_sound.SetChannel(TEXT_SOUND_CHANNEL, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
        m_sound.Play(target->GetPos().x, target->GetPos().y, 0);
        action.m_nParam2 = 1;
        PostMessage(CMessagePlaySoundRef(line.sound, false, GetId(), target->GetId()));
    }
    if (line.text.IsEmpty()) return ACTION_NORMAL;

    Speaker speaker = SpeakerOf(*this, *target);
    const bool floats = !ObjectAs<CGameSprite>(this) || action.OfType(A::DISPLAYSTRINGWAIT);
    if (target->GetAIType().m_nEA != CAIObjectType::EA_PC) speaker.style.textColor = OBJECT_TEXT_COLOR;
    CMessageDisplayTextRef message(speaker.nameRef, strref, speaker.style, GetId(), target->GetId());
    message.m_floatMode = floats ? CMessageDisplayTextRef::LOG_AND_FLOAT : CMessageDisplayTextRef::LOG_ONLY;
    PostMessage(std::move(message));
    return ACTION_NORMAL;
}

int16_t CGameAIBase::DisplayStringPoint(CGameArea* area, uint32_t text, CPoint point) {
    if (!area || area->m_nAIId == NO_OBJECT) return ACTION_ERROR;
    PostMessage(CMessageDisplayTextRefPoint(text, point, GetId(), area->m_nAIId));
    if (m_curAction.OfType(A::DISPLAYSTRINGPOINTLOGGED)) {
        CMessageDisplayTextRef logged(NO_NAME, text, {.nameColor = NO_NAME_COLOR, .textColor = OBJECT_TEXT_COLOR},
                                      GetId(), GetId());
        logged.m_showInDialog = true;
        logged.m_playSound = true;
        PostMessage(std::move(logged));
    }
    return ACTION_DONE;
}

// The host, or a game without a session, moves the story on; a client asks the host to.
int16_t CGameAIBase::IncrementChapter() {
    CZorGame& game = Game();
    CVariable* chapter = game.GetVariables().FindKey(CZorGame::CHAPTER_GLOBAL);
    const CResRef text(m_curAction.m_sString1.View());
    if (IsSessionClient()) {
        HostMessages().SendChapterRequestToServer(static_cast<uint8_t>(chapter ? chapter->m_nValue + 1 : 1), text);
        return ACTION_DONE;
    }
    ResetChapterStatistics(game);
    // A game without the variable has no chapters to count, and does not begin to count them.
    if (chapter) ++chapter->m_nValue;
    CScreenChapter* screen = g_pTavoshMivrel->GetEngineChapter();
    if (IsSessionHost()) {
        if (screen) screen->StartChapterMultiplayerHost(static_cast<uint8_t>(chapter ? chapter->m_nValue : 0), text);
    } else if (!m_curAction.m_sString1.IsEmpty() && screen) {
        screen->StartChapter(text);
        g_pTavoshMivrel->SelectEngine(screen);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::StartTextScreen() {
    const CString& name = m_curAction.m_sString1;
    CScreenChapter* screen = g_pTavoshMivrel->GetEngineChapter();
    if (IsSessionHost()) {
        if (screen) screen->StartTextScreenMultiplayerHost(CResRef(name.View()));
    } else if (IsSessionClient()) {
        HostMessages().SendTextScreenRequestToServer(CResRef(name.View()));
    } else if (!name.IsEmpty() && screen) {
        g_pTavoshMivrel->SelectEngine(screen);
        screen->StartTextScreen(name);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::AddExperiencePartyGlobal() {
    const CString name = ToUpper(m_curAction.m_sString1.View());
    const CString scope = ToUpper(m_curAction.m_sString2.View());
    // "GLOBAL", "LOCALS" and "MYAREA" must be exactly that, and any other scope is the name of an area.
    const CVariableHash* table = FindVariableTable(scope, this);
    Game().AddPartyXP(table ? table->PeekValue(name.View(), 0) : 0);
    return ACTION_DONE;
}

// A movie that is not there may still be played by its sound alone, as the table of movie sounds says.
int16_t CGameAIBase::StartMovie() {
    const CResRef movie(m_curAction.m_sString1.View());
    const C2DArray& sounds = Rules().Table(CRuleTables::MOVIE_SOUND_OVERRIDE);
    const bool soundOnly = sounds.GetAt(OVERRIDE_COLUMN, movie.View()) != sounds.GetDefault();
    if (!dimmResourceExists(movie, RES_WBM) && !soundOnly && !CPlatform::CanPlayMovies()) return ACTION_ERROR;
    WorldScreen().ReadyMovie(movie, false, true);
    return ACTION_DONE;
}

int16_t CGameAIBase::RevealAreaOnMap() {
    const CResRef area(m_curAction.m_sString1.View());
    const bool reveal = m_curAction.OfType(A::REVEALAREAONMAP);
    Game().GetWorldMap().EnableArea(WORLD_MAP, area, reveal);
    Game().FeedBack(CZorGame::FEEDBACK_MAPREVEALED, 0);
    HostMessages().SendMapWorldRevealArea(area, reveal);
    return ACTION_DONE;
}

int16_t CGameAIBase::FadeToColor() { return Fade(*this, true); }
int16_t CGameAIBase::FadeFromColor() { return Fade(*this, false); }

int16_t CGameAIBase::StartMusic() {
    CGameArea* area = GetArea();
    if (!area) return ACTION_ERROR;
    area->PlaySong(static_cast<int16_t>(m_curAction.m_nParam1), static_cast<uint32_t>(m_curAction.m_nParam2), true);
    return ACTION_DONE;
}

ActionRows TextActions() { return ROWS; }
