// What the ways out of an area share: who goes along with the creature that leads, what the party is told when it may
// not go, the loading display, the saving of the area left behind, and the placing of each traveller in the area it
// comes to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/geometry.h"
#include "res/res_ref.h"

class CGameArea;
class CGameSprite;
class CGameTrigger;
class CString;

namespace travel {

// Engine strings of the notices.
inline constexpr uint32_t GATHER_NOTICE = 1004;
inline constexpr uint32_t NO_PERMISSION_NOTICE = 821;
inline constexpr uint32_t MEMBER_BUSY = 44;
inline constexpr uint32_t MEMBER_IN_STORE = 45;
inline constexpr uint32_t FAMILIAR_ALONE = 991;
inline constexpr uint32_t LOADING_CAPTION = 1311;
inline constexpr uint32_t TRAVEL_CAPTION = 1308;

// The input mode while the screen fades before a journey; the fade runs over so many steps.
inline constexpr int32_t TRANSITION_FADE_FRAMES = 20;

// Of a travel region's flags, these say who must come along: nobody but those sent to it (0), every member that is
// near (FLAG_PARTY_REQUIRED), or every member wherever it is, as long as somebody is near (both).
inline constexpr uint32_t GATHER_FLAGS = 0x4004;
inline constexpr uint32_t GATHER_NEAR = 0x4;
inline constexpr uint32_t GATHER_ANYWHERE = GATHER_FLAGS;
// Engine mode 3: a region with this cursor is a portal, whose sparkle shows on those who come through it.
inline constexpr uint32_t PORTAL_CURSOR = 48;

// Offsets of a formation come in cells times this.
inline constexpr int32_t OFFSET_MULTIPLIER = 1000;
// In a session the party always travels in this formation, each member in the place of its character slot.
inline constexpr int16_t SESSION_FORMATION = 6;

// ---- The company

// A party member or a familiar that takes orders.
bool MayLead(const CGameSprite& leader);
// The other party members in portrait order, and the familiars; the leader is left out of both.
std::vector<CGameSprite*> OtherMembers(const CGameSprite& leader);
std::vector<CGameSprite*> OtherFamiliars(const CGameSprite& leader);
// A living member that does not take orders is not there, unless another player controls it.
bool IsPresent(const CGameSprite& member);
// Within that squared range of the point, as travel measures it.
bool IsWithin(const CGameSprite& creature, CPoint point, int64_t range);
// A member that is in a conversation on another machine, or in a store, holds everybody back: it is said why.
bool HoldsBack(const CGameSprite& member);

// ---- What the party is told

// The notice is shown with its sound, unless the sound of the last one still plays.
void Notify(uint32_t engineString);

// ---- The journey

// The formation of a party that travels, turned to `facing` (of sixteen); at least seven places.
std::vector<CPoint> TravelOffsets(int16_t facing);

// The loading display while an area is loaded or the area left behind is saved.
class Progress {
public:
    static constexpr int32_t AREA_LOAD = 6'000'000;
    static constexpr int32_t AREA_SAVE = 3'000'000;

    void Start(int32_t total, uint32_t travelCaption = 0xF00000 + TRAVEL_CAPTION);
    // Filled; it stays on until it is switched off, as an arrival in a session waits for the others under it.
    void Complete();
    void Off();
    bool IsOn() const { return m_on; }

private:
    bool m_on = false;
};

// The area is written into the working set, unless it may not be saved, or this is a client, or it was written
// already since the party came. True when it was written now.
bool SaveAreaLeft(CGameArea* area, Progress& progress, bool showProgress);

// Nearest to `cell` where the creature can stand in the area, looking first towards `direction` (-1 all round).
CPoint NearestOpenCell(const CGameSprite& creature, const CGameArea& area, CPoint cell, int16_t direction);
CPoint CellCentre(CPoint cell);
// Into the area at the point: lying when it is dead and can lie down, else standing and turned to `facing`. True when
// it stands.
bool Place(CGameSprite& creature, CGameArea& area, CPoint point, int16_t facing);
// Out of its area, without being freed and without forgetting what it does, unless it was told to.
void StepOut(CGameSprite& creature);

enum class Arrival { None, Lying, Standing };
// The one way a traveller goes from the area it stands in to another: it steps out while the game knows that an area
// change is under way, and is placed at the centre of the cell that `cellFor` chooses once it is out. A creature in no
// area is left out of all of them.
Arrival MoveIntoArea(CGameSprite& creature, CGameArea& destination, int16_t facing,
                     const std::function<CPoint()>& cellFor);
// The other machines learn where a creature of this player's went, unless it is nowhere.
void AnnounceMove(CGameSprite& creature);

// A party member or a familiar taken out of its area into another, as a party travels: its cell is found by the offset
// from the entrance, within sight of the one placed before it. The first area left behind is saved once.
class CompanyMove {
public:
    CompanyMove(CGameSprite& leader, CGameArea& destination, CPoint entryCell, int16_t facing, Progress& progress,
                bool progressForLoad);
    using Arrival = travel::Arrival;
    // A creature that is in no area is left where it is.
    Arrival Move(CGameSprite& member, CPoint offset);
    bool SavedAnArea() const { return m_saved; }

private:
    CPoint ChooseCell(const CGameSprite& member, CPoint offset) const;

    CGameSprite& m_leader;
    CGameArea& m_destination;
    CPoint m_entryCell;
    int16_t m_facing;
    Progress& m_progress;
    bool m_progressForLoad;
    bool m_saved = false;
    std::optional<CPoint> m_previousCell;
};

// The view of the area follows the creature that came into it from `from`, and the selection follows the view; one that
// moved within its own area has the view centred on it. `sizeView` gives the view of an area not on screen the new size
// first.
void FollowArrival(CGameSprite& creature, CGameArea& destination, const CGameArea* from, bool sizeView);
// A party member of this player's who leaves the area on screen for another takes the screen with it.
void FollowIntoView(const CGameSprite& creature, const CGameArea* from, CGameArea& destination);

// The weather and the area's sounds are told that the party leaves; a journey that does not happen brings them back
// to the area on screen.
void LeaveWeather();
void LeaveSound();
void RestoreSoundAndWeather();

// Before the party goes, the game is saved in the autosave slot.
void Autosave();

// The party goes through the region to the entrance in the destination: those who take part, in formation, then the
// familiars. `gather` is the region's rule for who must come along, and the party member who arrives standing shows
// the portal's sparkle with `arrivalEffect`. Nothing is undone of a journey that fails.
int16_t TravelParty(CGameSprite& leader, int32_t regionId, const CResRef& destination, const CString& entrance,
                    uint32_t gather, bool arrivalEffect);
// A global creature goes to the point in the area, which is loaded if need be: the scripted exit once nothing holds it
// back, and the host's move of it for every player.
int16_t MoveByScript(CGameSprite& creature, const CResRef& area, CPoint point, int16_t facing,
                     const CResRef& parchment);
// Whether a creature goes with its party through the region: all do when the region gathers them, else those who were
// sent to it.
bool TakesPart(const CGameSprite& member, int32_t regionId, uint32_t gather);

// The protagonist's familiars are sent after it, each on a scripted exit of the same journey.
void SendFamiliarsAfterProtagonist(const CGameSprite& protagonist, const CResRef& area, CPoint point, int16_t facing,
                                   const CResRef& parchment, bool local);
// The travel region that the creature makes for when it leaves for that area: the one it made for before, while that
// still leads there, else the nearest. Null when there is none.
CGameTrigger* TransitionTo(CGameSprite& creature, const CResRef& area);

// Engine mode 3: the area that the party goes on from, to somewhere else, is left for good.
void MarkLeft(CGameArea* area, const CResRef& destination);

}  // namespace travel
