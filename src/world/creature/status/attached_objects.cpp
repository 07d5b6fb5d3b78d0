// The pictures that ride on a creature. It owns at most ten, and lets only a few of them be lively at once.
#include "foundation/random.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

using Attached = CProjectileOVKSpriteAttachedObject;

constexpr uint8_t LOOP_UNTIL_ASKED = 2;
constexpr uint8_t LOOP_FOR_EVER = 3;

void Recount(SpriteAttachedObjects& attached) {
    attached.activeCount = 0;
    for (int entry = 0; entry < attached.count; ++entry) {
        if (attached.entries[entry] && attached.entries[entry]->m_bActive) ++attached.activeCount;
    }
}

// A picture that is put aside for another no longer shows: without this the creature would go on counting it, and
// after a few replacements keep every further picture hidden.
void Replace(SpriteAttachedObjects& attached, std::unique_ptr<Attached>& entry, std::unique_ptr<Attached> object) {
    if (entry && entry->m_visible && attached.shownCount > 0) --attached.shownCount;
    entry = std::move(object);
}

}  // namespace

void CGameSprite::AddAttachedObject(std::unique_ptr<Attached> object) {
    if (!object) return;
    object->m_pos = GetPos();
    object->m_nHeight = m_nHeight;
    object->m_pArea = GetArea();
    object->m_pView = GetArea() ? &GetArea()->GetView() : nullptr;
    object->m_precisePos = {GetPos().x << Attached::RESOLUTION_INC, (GetPos().y << Attached::RESOLUTION_INC) * 4 / 3};

    SpriteAttachedObjects& attached = m_status.m_attachedObjects;
    const auto entries = std::span(attached.entries).first(attached.count);
    if (object->m_kind != Attached::NO_KIND) {
        for (auto& entry : entries) {
            if (entry && entry->m_kind == object->m_kind) {
                Replace(attached, entry, std::move(object));
                return Recount(attached);
            }
        }
    }

    if (attached.count < SpriteAttachedObjects::MAX_ENTRIES) {
        const bool crowded = object->m_bActive && attached.activeCount >= SpriteAttachedObjects::MAX_ACTIVE;
        const bool quiet = object->m_loopKind != LOOP_UNTIL_ASKED && object->m_loopKind != LOOP_FOR_EVER;
        if (crowded && !quiet) {
            // One of the lively ones calms down to make room.
            int entry = RandMod(SpriteAttachedObjects::MAX_ENTRIES);
            for (int visited = 0; visited < attached.count;
                 ++visited, entry = (entry + 1) % SpriteAttachedObjects::MAX_ENTRIES) {
                Attached* other = attached.entries[entry].get();
                if (other && other->m_bActive) {
                    other->m_bActive = false;
                    break;
                }
            }
        }
        attached.entries[attached.count++] = std::move(object);
        return Recount(attached);
    }

    // The first of them gives way to it.
    for (auto& entry : entries) {
        if (entry) {
            entry->AskToFinish();
            Replace(attached, entry, std::move(object));
            return Recount(attached);
        }
    }
    // No room and nobody gives way: the object is not attached, and goes with this call.
}

uint8_t CGameSprite::RemoveAllAttachedWithId(uint8_t id) {
    SpriteAttachedObjects& attached = m_status.m_attachedObjects;
    for (int entry = 0; entry < attached.count; ++entry) {
        Attached* object = attached.entries[entry].get();
        if (object && (id == Attached::NO_KIND || object->m_kind == id)) object->AskToFinish();
    }
    return attached.count;
}
