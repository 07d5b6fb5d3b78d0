// The root of everything that stands in an area: what it takes to be found, drawn and addressed.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "world/objects/object_id.h"
#include "world/script/object_type.h"

class CAITrigger;
class CGameArea;
class CVidMode;
struct AreaContents;

// What each of the search map's sixteen terrain codes costs to cross, or to see across.
using TerrainTable = std::array<uint8_t, 16>;
inline constexpr uint8_t TERRAIN_BLOCKED = 0xFF;

// One of an area's draw lists, and an object's node in it.
using DrawList = std::list<int32_t>;
using DrawListPosition = std::optional<DrawList::iterator>;

class CGameObject {
public:
    // Type codes. Bit 0 is set for the objects that run scripts.
    static constexpr uint8_t TYPE_NONE = 0x00;
    static constexpr uint8_t TYPE_AIBASE = 0x01;
    static constexpr uint8_t TYPE_SOUND = 0x10;
    static constexpr uint8_t TYPE_CONTAINER = 0x11;
    static constexpr uint8_t TYPE_SPAWNING = 0x20;
    static constexpr uint8_t TYPE_DOOR = 0x21;
    static constexpr uint8_t TYPE_STATIC = 0x30;
    static constexpr uint8_t TYPE_SPRITE = 0x31;
    static constexpr uint8_t TYPE_OBJECT_MARKER = 0x40;
    static constexpr uint8_t TYPE_TRIGGER = 0x41;
    static constexpr uint8_t TYPE_PROJECTILE = 0x50;
    static constexpr uint8_t TYPE_TILED_OBJECT = 0x51;
    static constexpr uint8_t TYPE_TEMPORAL = 0x60;
    static constexpr uint8_t TYPE_AREA_AI = 0x61;
    static constexpr uint8_t TYPE_FIREBALL = 0x70;
    static constexpr uint8_t TYPE_GAME_AI = 0x71;

    static constexpr uint8_t LIST_FRONT = 0;   // upright, drawn in depth order
    static constexpr uint8_t LIST_BACK = 1;    // flat on the ground
    static constexpr uint8_t LIST_FLIGHT = 2;  // above everything
    static constexpr uint8_t LIST_UNDER = 3;
    static constexpr uint8_t LIST_COUNT = 4;

    // Masks on the update counter: an object takes every frame, every second or every fourth.
    static constexpr uint8_t AI_SPEED_HASTED = 0;
    static constexpr uint8_t AI_SPEED_NORMAL = 1;
    static constexpr uint8_t AI_SPEED_SLOWED = 3;

    static constexpr int VISIBLE_DELAY = 7;
    static constexpr int CHUNK_DURATION = 31;

    static constexpr TerrainTable DEFAULT_TERRAIN_TABLE = {0xFF, 5, 5,    5, 5,    5,    5,    5,
                                                           0xFF, 5, 0xFF, 5, 0xFF, 0xFF, 0xFF, 5};
    static constexpr TerrainTable DEFAULT_VISIBLE_TERRAIN_TABLE = {0xFF, 5, 5,    5, 5, 5,    5, 5,
                                                                   5,    5, 0xFF, 5, 5, 0xFF, 5, 5};

    explicit CGameObject(uint8_t type = TYPE_NONE) : m_nObjectType(type) {}
    virtual ~CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // ---- Identity

    uint8_t GetObjectType() const { return m_nObjectType; }
    // TYPE_NONE takes any object, and TYPE_AIBASE any that runs scripts.
    bool IsOfType(uint8_t type) const {
        return type <= TYPE_AIBASE ? (m_nObjectType & type) == type : m_nObjectType == type;
    }
    int32_t GetId() const { return m_nId; }
    const CAIObjectType& GetAIType() const { return m_aiType; }
    // A new allegiance is written through these, so that the areas learn that their lists may hold it.
    void SetAIType(const CAIObjectType& type);
    void SetAIAllegiance(uint8_t allegiance);
    // Goes up whenever an object's allegiance changes or an object is registered, whose id may still stand in a list.
    static uint64_t AllegianceChanges() { return s_allegianceChanges; }
    static void NoteAllegianceChange() { ++s_allegianceChanges; }

    RemoteObjectId GetRemoteId() const { return {m_nOwnerPlayerId, m_nOwnerObjectId}; }
    void SetRemoteId(RemoteObjectId remote);
    // Whether this machine runs the object. Without a session it runs them all.
    bool IsControlledHere() const;

    // ---- Place

    // Does nothing for an object that is placed already.
    virtual void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType);
    virtual void RemoveFromArea();
    // Leaves the area and the registry. The object's memory lasts until the end of the frame.
    void Destroy();

    CGameArea* GetArea() const { return m_pArea; }
    CPoint GetPos() const { return m_pos; }
    uint8_t GetVertListType() const { return m_nVertListType; }
    DrawListPosition GetVertListPos() const { return m_posVertList; }
    void SetVertListPos(DrawListPosition position) { m_posVertList = position; }
    virtual bool OnSearchMap() const;

    // ---- Time

    // Whether this frame is the object's turn for AIUpdate.
    virtual bool DoAIUpdate(bool active, uint32_t counter);
    virtual void AIUpdate() {}
    // Game time was skipped. False when the object did not last through it.
    virtual bool CompressTime(uint32_t ticks);
    // When the answer is no, `reason` is the text that tells the player why.
    virtual bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck);
    static bool AllowSaving(uint32_t& reason);
    // Adds the object's record, if the area's file keeps one for it.
    virtual void MarshalInto(AreaContents&) {}
    // For clouds, fireballs and the like, which can be cleared from the air: the projectile they came from.
    virtual std::optional<uint16_t> GetLingeringProjectile() const { return std::nullopt; }

    // ---- Scripts and orders

    virtual bool EvaluateStatusTrigger(const CAITrigger&) { return false; }
    virtual int32_t GetTargetId() const { return NO_OBJECT; }
    virtual CPoint GetNextWaypoint() const { return m_pos; }
    // Where somebody at `from` walks to reach the object.
    virtual CPoint GetMoveDest(CPoint /*from*/) const { return GetNextWaypoint(); }
    // Sends the object on its way to the point; only what walks goes anywhere.
    virtual void SetTarget(CPoint /*point*/, bool /*rePath*/) {}

    // ---- Picture and pointer

    virtual void Render(CGameArea*, CVidMode*) {}
    virtual bool IsOver(CPoint) { return false; }
    virtual bool DoesIntersect(CRect) { return false; }
    // How strongly it draws a press that missed; nothing if it draws none.
    virtual std::optional<float> GetPickWeight() const { return 2.0f; }
    virtual void SetCursor(int32_t hoverTicks);
    virtual void OnActionButton(CPoint point);
    virtual void OnFormationButton(CPoint point);
    virtual void DebugDump(const CString& /*message*/, bool /*echoToScreen*/) {}

    uint8_t m_nObjectType = TYPE_NONE;
    int32_t m_nId = NO_OBJECT;
    CAIObjectType m_aiType = CAIObjectType::NOT_SPRITE;  // its allegiance changes through SetAIType
    uint8_t m_nAISpeed = AI_SPEED_NORMAL;

    CGameArea* m_pArea = nullptr;
    CPoint m_pos = {-1, -1};
    int32_t m_nHeight = 0;  // negative in the air
    uint8_t m_nVertListType = LIST_FRONT;
    DrawListPosition m_posVertList;
    int16_t m_nVisibleTimer = 0;  // above 0 while the party counts as seeing the object

    int32_t m_nOwnerPlayerId = 0;
    int32_t m_nOwnerObjectId = NO_OBJECT;

private:
    static inline uint64_t s_allegianceChanges = 0;
};
