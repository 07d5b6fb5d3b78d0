#include <array>
#include <unordered_set>

#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "net/host/host_messages.h"
#include "res/dimm.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/area/file/area_file.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/ai_base.h"
#include "world/rules/move_list.h"
#include "world/script/script.h"

namespace {

constexpr uint32_t REDRAW_INTERVAL = 250;  // milliseconds
constexpr uint32_t STATUS_INTERVAL = 1000;

// Each object once: those that are listed, those that wait to be, and the creatures on their way to other areas.
std::vector<CGameObject*> ObjectsToWrite(const CGameArea& area) {
    std::vector<CGameObject*> objects;
    std::unordered_set<int32_t> taken;
    const auto take = [&](const auto& ids, bool mustBeHere) {
        for (const int32_t id : ids) {
            CGameObject* object = FindObject(id);
            if (object && (!mustBeHere || object->GetArea() == &area) && taken.insert(id).second)
                objects.push_back(object);
        }
    };
    for (const auto list :
         {CGameObject::LIST_FLIGHT, CGameObject::LIST_UNDER, CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        if (list == CGameObject::LIST_BACK) take(area.m_writeBack.m_lMoveListArrivals, false);
        take(area.m_lVertical[list], true);
        take(area.m_lPendingAdd[list], true);
    }
    return objects;
}

// The loader makes the area's two markers first, then the objects of the file kind by kind, and the script holder
// last. Each list of the file holds its kind in the order written.
class LoadOrder {
public:
    explicit LoadOrder(const AreaContents& file) : m_file(file), m_sizes(Sizes()) {}

    // After each object has written itself: the kind that it wrote.
    void Note(int32_t id) {
        const std::array<size_t, KINDS> sizes = Sizes();
        for (size_t kind = 0; kind < KINDS; ++kind) {
            for (size_t written = m_sizes[kind]; written < sizes[kind]; ++written) m_kinds[kind].push_back(id);
        }
        m_sizes = sizes;
    }

    std::vector<int32_t> Take(int32_t scriptHolder) {
        std::vector<int32_t> order(MARKERS, NO_OBJECT);
        for (const std::vector<int32_t>& kind : m_kinds) order.insert(order.end(), kind.begin(), kind.end());
        order.push_back(scriptHolder);
        return order;
    }

private:
    static constexpr size_t KINDS = 9;
    static constexpr size_t MARKERS = 2;

    std::array<size_t, KINDS> Sizes() const {
        return {m_file.actors.size(),       m_file.doors.size(),           m_file.regions.size(),
                m_file.tiledObjects.size(), m_file.spawnPoints.size(),     m_file.sounds.size(),
                m_file.statics.size(),      m_file.projectileTraps.size(), m_file.containers.size()};
    }

    const AreaContents& m_file;
    std::array<size_t, KINDS> m_sizes;
    std::array<std::vector<int32_t>, KINDS> m_kinds;
};

CResRef AreaScriptName(const CGameArea& area) {
    const auto* holder = FindObject<CGameAIBase>(area.m_nAIId);
    const CAIScript* script = holder ? holder->m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT].get() : nullptr;
    return script ? script->m_cResRef : CResRef();
}

}  // namespace

std::optional<Bytes> CGameArea::MarshalToBytes(bool showProgress) {
    constexpr int32_t WHOLE = CZorGame::PROGRESSBAR_AREA_ADDITIONAL;
    if (showProgress) ProgressBarCallback(0, true);
    if (IsSessionClient()) {
        ProgressBarCallback(WHOLE, false);
        return std::nullopt;
    }

    const bool master = Game().m_pMasterArea == this;
    m_writeBack.m_lMoveListArrivals.clear();
    if (master) {
        Game().GetWaitingMoves().Marshal(this);
        Game().GetDelayedMoves().Marshal(this);
    }

    AreaContents file{.header = m_header,
                      .songs = m_songs,
                      .restEncounters = m_restEncounters,
                      .script = AreaScriptName(*this),
                      .extraName1 = m_resRefAlt1,
                      .extraName2 = m_resRefAlt2,
                      .explored = m_visibility->Marshal(),
                      .variables = m_variables.Marshal(),
                      .entrances = m_entrances,
                      .notes = m_notes->Marshal()};
    file.header.lastSaved = m_header.lastSaved = GameTime() / TICKS_PER_SECOND;

    const std::vector<CGameObject*> objects = ObjectsToWrite(*this);
    const auto count = static_cast<int32_t>(objects.size());
    const int32_t share = WHOLE / (count + 1);
    LoadOrder order(file);
    for (CGameObject* object : objects) {
        object->MarshalInto(file);
        order.Note(object->GetId());
        if (showProgress) ProgressBarCallback(share, false);
    }
    m_writeBack.m_lLoadOrder = order.Take(m_nAIId);
    std::optional<Bytes> bytes = file.Write();
    if (showProgress) ProgressBarCallback(WHOLE - share * count, false);

    if (master) {
        Game().GetWaitingMoves().PostMarshal();
        Game().GetDelayedMoves().PostMarshal();
    }
    return bytes;
}

bool CGameArea::Marshal() {
    const std::optional<Bytes> bytes = MarshalToBytes(false);
    if (!bytes || !dimmServiceFromMemory(m_resRef, RES_ARE, *bytes)) return false;
    // A machine that loads the area from now on reads these bytes, and makes its objects in their order.
    if (IsSessionHost()) Game().GetRemoteObjectArray().RenumberAreaObjects(*this, m_writeBack.m_lLoadOrder);
    return true;
}

void CGameArea::ProgressBarCallback(int32_t amount, bool reset) {
    const uint32_t now = ClockMilliseconds();
    g_pTavoshMivrel->m_progressBar.AddActionProgress(amount);
    if (reset || now - m_writeBack.lastStatusTime >= STATUS_INTERVAL) {
        m_writeBack.lastStatusTime = now;
        if (InSession()) HostMessages().SendProgressBarStatus(g_pTavoshMivrel->m_progressBar);
    }
    if (reset || now - m_writeBack.lastRedrawTime >= REDRAW_INTERVAL) {
        m_writeBack.lastRedrawTime = now;
        g_pTavoshMivrel->GetSoundMixer()->UpdateMusic();
        g_pTavoshMivrel->m_bRedrawRequested = true;
    }
}
