#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "net/messages/appearance_messages.h"
#include "res/dimm.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int32_t RESOLUTION_INC = 10;  // fraction bits of the precise position
constexpr size_t VEF_HEADER_SIZE = 24;
constexpr CPoint NO_POINT = {-1, -1};

CVEFVidCell* FindCell(int32_t id) { return dynamic_cast<CVEFVidCell*>(FindObject(id)); }

// One list of the timeline; a list that runs past the end of the file is left out.
void ReadComponents(ByteSpan file, uint32_t offset, uint32_t count, std::list<CVEFEvent>& components) {
    const uint64_t end = uint64_t{offset} + uint64_t{count} * CVEFEvent::RECORD_SIZE;
    if (end > file.size()) {
        Log("A visual effect's list of %u runs past its end", count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        ByteReader reader(file.subspan(offset + size_t{i} * CVEFEvent::RECORD_SIZE, CVEFEvent::RECORD_SIZE));
        CVEFEvent event;
        CVEFEvent::Fields(reader, event);
        event.m_name.MakeUpper();
        components.push_back(event);
    }
}

}  // namespace

CVisualEffect::CVisualEffect() { m_nAISpeed = AI_SPEED_HASTED; }

CVisualEffect::~CVisualEffect() {
    // The registry may be going too, when the game ends.
    if (!CZorGame::Instance()) return;
    for (const int32_t id : m_cellIds) {
        if (CVEFVidCell* cell = FindCell(id)) cell->Destroy();
    }
}

std::unique_ptr<CVisualEffect> CVisualEffectFile::GetVEF() {
    const std::span<uint8_t> bytes = m_file.DemandBytes();
    if (bytes.size() < VEF_HEADER_SIZE) {
        if (m_file.GetRes()) Log("The visual effect %s is too short", m_file.GetResRef().GetResRefStr().c_str());
        return nullptr;
    }
    ByteReader header(ByteSpan(bytes).subspan(8));
    uint32_t firstOffset = 0, firstCount = 0, secondOffset = 0, secondCount = 0;
    header(firstOffset, firstCount, secondOffset, secondCount);
    auto effect = std::make_unique<CVisualEffect>();
    ReadComponents(bytes, firstOffset, firstCount, effect->m_components);
    ReadComponents(bytes, secondOffset, secondCount, effect->m_components);
    return effect;
}

// ---- Starting

int32_t CVisualEffect::Load(CString name, CGameArea* area, CPoint position, int32_t targetId, CPoint targetPoint,
                            int32_t height, bool follow, int32_t speed) {
    if (!area) return NO_OBJECT;
    if (targetPoint == NO_POINT) targetPoint = position;
    const CResRef resource(name.View());

    std::unique_ptr<CVisualEffect> effect;
    std::unique_ptr<CVEFVidCell> cell;
    if (dimmResourceExists(resource, RES_VEF)) {
        CVisualEffectFile file(resource);
        effect = file.GetVEF();
    } else if ((cell = CVEFVidCell::FromName(resource))) {
        effect = std::make_unique<CVisualEffect>();
    }
    if (!effect) return NO_OBJECT;

    effect->m_targetPoint = targetPoint;
    effect->m_targetId = targetId;
    CVisualEffect* placed = Activate(std::move(effect), area, position, height, LIST_FRONT);
    if (!placed) return NO_OBJECT;
    if (cell) placed->AddCell(std::move(cell), LIST_FRONT, false);
    if (follow && targetId != NO_OBJECT) {
        placed->m_flags |= FLAG_FOLLOW_TARGET;
        placed->m_followMode = 1;
    }
    placed->m_speed = speed;
    return placed->GetId();
}

CVisualEffect* CVisualEffect::Activate(std::unique_ptr<CVisualEffect> effect, CGameArea* area, CPoint position,
                                       int32_t height, uint8_t listType) {
    if (!effect) return nullptr;
    CVisualEffect* placed = Game().GetObjectArray().Add(std::move(effect));
    if (!placed) return nullptr;
    placed->AddToArea(area, position, height, listType);
    placed->SetPrecisePos(position);
    placed->m_lastPos = position;
    return placed;
}

void CVisualEffect::SetPrecisePos(CPoint position) {
    m_precisePos = {position.x << RESOLUTION_INC, (position.y * 4 / 3) << RESOLUTION_INC};
}

bool CVisualEffect::AddCell(std::unique_ptr<CVEFVidCell> cell, uint8_t listType, bool continuous) {
    if (!cell) return false;
    m_renderMask |= cell->m_renderMask;
    if (continuous) cell->m_continuous |= 1;
    const CPoint at = {Saturated(int64_t{m_pos.x} + cell->m_offsetX), Saturated(int64_t{m_pos.y} + cell->m_offsetY)};
    const int32_t height = cell->m_height;
    CVEFVidCell* placed = CVEFVidCell::Activate(std::move(cell), m_pArea, at, height, listType, m_tick);
    if (placed) m_cellIds.push_back(placed->GetId());
    return placed != nullptr;
}

// ---- Ending

void CVisualEffect::End() {
    for (const int32_t id : std::exchange(m_cellIds, {})) {
        if (CVEFVidCell* cell = FindCell(id)) cell->Destroy();
    }
    // The creature's slot is free again for the next effect that follows it.
    if (auto* creature = FindObject<CGameSprite>(m_targetId);
        creature && creature->m_highlight.m_nVisualEffectId == m_nId) {
        creature->m_highlight.m_nVisualEffectId = NO_OBJECT;
    }
    Destroy();
}

bool CVisualEffect::ClaimTarget(CGameSprite& creature) {
    int32_t& holder = creature.m_highlight.m_nVisualEffectId;
    // An effect that has gone without saying so holds nothing.
    if (holder == NO_OBJECT || !FindObject(holder)) holder = m_nId;
    return holder == m_nId;
}

bool CVisualEffect::CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) {
    CGameObject::CanSaveGame(reason, restCheck, combatCheck);
    return true;
}

bool CVisualEffect::CompressTime(uint32_t) {
    if (m_flags & FLAG_KEEP) return true;
    End();
    return false;
}

// ---- Each tick

void CVisualEffect::AIUpdate() {
    const TimeStopState& timeStop = Game().m_timeStop;
    if (timeStop.IsActive() && timeStop.casterId != m_nId) return;

    CGameObject* target = FindObject(m_targetId);
    auto* creature = ObjectAs<CGameSprite>(target);
    if (target && m_followMode == 1) {
        if (creature && !ClaimTarget(*creature)) return End();
        m_targetPoint = target->GetPos();
    }
    const int16_t facing = creature ? creature->m_pose.m_nDirection : 0;
    if ((m_flags & FLAG_FOLLOW_TARGET) && !target) return End();

    Move(m_targetPoint);
    AdvanceCells(facing);
    RunComponents();

    ++m_tick;
    m_lastPos = m_pos;
    if (m_duration > 0 && m_duration < m_tick) return End();
    if (m_cellIds.empty() && m_components.empty() && !(m_flags & FLAG_KEEP)) return End();
}

void CVisualEffect::Move(CPoint target) {
    m_nDirection = CVEFVidCell::GetDirection(m_pos, target, m_nDirection);
    const int64_t dx = target.x - m_pos.x;
    const int64_t dy = 4 * target.y / 3 - 4 * m_pos.y / 3;
    const int64_t reach = int64_t{m_speed} + 1;
    if (dx * dx + 16 * dy * dy / 9 <= reach * reach) return;
    if (m_speed == -1) {
        m_pos = target;
        SetPrecisePos(target);
        return;
    }
    const auto d = static_cast<int64_t>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
    const CPoint step = d == 0 ? CPoint{1, 1}
                               : CPoint{static_cast<int32_t>((dx << RESOLUTION_INC) * m_speed / d),
                                        static_cast<int32_t>((dy << RESOLUTION_INC) * m_speed / d)};
    m_precisePos = m_precisePos + step;
    m_pos = {m_precisePos.x >> RESOLUTION_INC, (m_precisePos.y * 3 / 4) >> RESOLUTION_INC};
}

void CVisualEffect::AdvanceCells(int16_t facing) {
    for (const int32_t id : std::vector<int32_t>(m_cellIds)) {
        CVEFVidCell* cell = FindCell(id);
        if (!cell) {
            std::erase(m_cellIds, id);
            continue;
        }
        if (cell->IsMarkedForDeletion()) {
            if (cell->m_kind == CVEFVidCell::KIND_VVC || cell->m_kind == CVEFVidCell::KIND_BAM) {
                PostMessage(CMessageRemoveVVCInternal(cell->GetName(), cell->m_kind, id, m_targetId));
            }
            std::erase(m_cellIds, id);
            cell->Destroy();
            continue;
        }
        cell->SetDirection(m_pos, m_lastPos, m_targetPoint, facing);
        cell->CalculatePos(m_pos);
        if ((m_flags & FLAG_HEIGHT_FOLLOWS) && (cell->m_sequenceFlags & CVEFVidCellBase::SEQUENCE_ADJUST_HEIGHT)) {
            cell->m_nHeight = Saturated(int64_t{m_nHeight} + cell->m_height);
        }
        cell->FrameAdvance(m_tick);
        if (cell->m_bFinished) {
            std::erase(m_cellIds, id);
            cell->Destroy();
            StartNextQueued();
        }
    }
}

void CVisualEffect::StartNextQueued() {
    if (!m_nameQueue) return;
    if (!m_queueStarted) {
        m_queueStarted = true;
        m_nextQueued = 0;
    }
    if (m_nextQueued >= m_nameQueue->size()) return;
    auto name = std::next(m_nameQueue->begin(), static_cast<std::ptrdiff_t>(m_nextQueued++));
    std::unique_ptr<CVEFVidCell> cell = CVEFVidCell::FromBam(CResRef(name->View()));
    AddCell(std::move(cell), LIST_FRONT, true);
}

void CVisualEffect::RunComponents() {
    for (auto it = m_components.begin(); it != m_components.end();) {
        CVEFEvent& event = *it;
        if (event.m_startTick > m_tick) {
            ++it;
            continue;
        }
        switch (event.m_kind) {
            case CVEFEvent::KIND_CELL:
                AddCell(CVEFVidCell::FromName(event.m_name), LIST_FRONT, (event.m_flags & 1) != 0);
                break;
            case CVEFEvent::KIND_EFFECT: {
                const CPoint target = m_targetPoint == NO_POINT ? m_pos : m_targetPoint;
                Load(CString(event.m_name.View()), m_pArea, m_pos, m_targetId, target, m_nHeight, false, -1);
                const CResRef area = m_pArea ? m_pArea->m_resRef : CResRef();
                PostMessage(CMessageStartVEF(event.m_name, area, m_pos, m_targetPoint, static_cast<int16_t>(m_nHeight),
                                             m_nId, m_targetId));
                break;
            }
            default: {
                CSound sound;
                sound.SetResRef(event.m_name);
                sound.SetChannel(SOUND_CHANNEL, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
                sound.SetFireForget(true);
                sound.Play(m_pos.x, m_pos.y, 0);
                break;
            }
        }
        // An event whose next time lies past the last tick the effect can count never comes again.
        if (event.m_repeat > 0 && event.m_startTick <= INT32_MAX - event.m_repeat) {
            event.m_startTick += event.m_repeat;
            ++it;
        } else {
            it = m_components.erase(it);
        }
    }
}

// ---- A creature's overlays

bool CVisualEffect::CheckAndAdd(const CResRef& name) {
    for (const int32_t id : m_cellIds) {
        CVEFVidCell* cell = FindCell(id);
        if (!cell) continue;
        if (cell->m_vvcName == name || (!cell->m_vvcName.IsValid() && cell->m_animation == name)) {
            cell->m_sequenceFlags &= ~CVEFVidCellBase::SEQUENCE_DELETE;
            m_renderMask |= cell->m_renderMask;
            return true;
        }
    }
    if (!m_pArea) return true;
    AddCell(CVEFVidCell::FromName(name), LIST_FRONT, false);
    return false;
}

void CVisualEffect::Remove(const CResRef& name, uint8_t kind) {
    if (kind != CVEFVidCell::KIND_VVC && kind != CVEFVidCell::KIND_BAM) return;
    for (const int32_t id : m_cellIds) {
        CVEFVidCell* cell = FindCell(id);
        if (!cell || (kind == CVEFVidCell::KIND_VVC ? cell->m_vvcName : cell->m_animation) != name) continue;
        std::erase(m_cellIds, id);
        cell->Destroy();
        return;
    }
}

void CVisualEffect::SetAllDelete() {
    for (const int32_t id : m_cellIds) {
        if (CVEFVidCell* cell = FindCell(id)) cell->m_sequenceFlags |= CVEFVidCellBase::SEQUENCE_DELETE;
    }
    m_renderMask = 0;
}

void CVisualEffect::SetRenderMask() {
    for (const int32_t id : m_cellIds) {
        if (CVEFVidCell* cell = FindCell(id)) cell->m_renderMask = m_renderMask;
    }
}
