// Short-lived pictures that play in an area: one cell of an effect animation, and composites of them that run on a
// timeline and may follow a creature.
//
//     CVisualEffect::Load("SPHEALIN", area, creature->GetPos(), creature->GetId(), {-1, -1}, 0, true, -1);
//
// A name is tried as a timeline (VEF), then as a single cell (VVC), then as a bare animation (BAM).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "foundation/containers.h"
#include "res/res.h"
#include "res/res_helper.h"
#include "res/res_ref.h"
#include "res/res_types.h"
#include "sound/sound.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/objects/game_object.h"

class CGameSprite;

// ---- Effect cells

// The record of a VVC resource after its eight bytes of signature, as the cell keeps it.
struct CVEFVidCellBase {
    static constexpr size_t RECORD_SIZE = 484;

    // Display flags. The others are drawing flags as they stand.
    static constexpr uint32_t DISPLAY_SECOND_ANIMATION = 1u << 2;  // drawn beneath the first
    static constexpr uint32_t DISPLAY_MIRROR = 1u << 4;            // left-right
    static constexpr uint32_t DISPLAY_MIRROR_UPDOWN = 1u << 5;
    static constexpr uint32_t DISPLAY_TINT = 1u << 16;  // by the area's light

    // Sequence flags.
    static constexpr uint32_t SEQUENCE_LOOPING = 1u << 0;
    static constexpr uint32_t SEQUENCE_LIT = 1u << 1;  // a spot of light on the ground
    static constexpr uint32_t SEQUENCE_ADJUST_HEIGHT = 1u << 2;
    static constexpr uint32_t SEQUENCE_DRAW = 1u << 3;
    static constexpr uint32_t SEQUENCE_CUSTOM_PALETTE = 1u << 4;
    static constexpr uint32_t SEQUENCE_DELETE = 1u << 5;      // its owner deletes it at the next update
    static constexpr uint32_t SEQUENCE_OVER_WALLS = 1u << 6;  // walls do not cover it
    static constexpr uint32_t SEQUENCE_FADES = 1u << 9;       // the first animation's dark colours are transparent

    static constexpr uint32_t OFFSET_ROTATES = 1u << 0;  // with the cell's direction

    static constexpr uint32_t DIRECTION_FACE_TARGET = 1u << 0;
    static constexpr uint32_t DIRECTION_OWNER_FACING = 1u << 1;
    static constexpr uint32_t DIRECTION_KEEP = 1u << 3;

    CResRef m_animation;
    CResRef m_secondAnimation;
    uint32_t m_displayFlags = 0;
    uint32_t m_unused1 = 0;
    uint32_t m_sequenceFlags = SEQUENCE_DRAW;
    uint32_t m_unused2 = 0;
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    uint32_t m_offsetFlags = 0;
    int32_t m_frameRate = 15;  // frames in 30 ticks
    int32_t m_directions = 0;  // 0 or 1 (a sequence a step), 8 or 16
    int32_t m_direction = 0;
    uint32_t m_directionFlags = 0;
    CResRef m_palette;  // a bitmap whose colours the first animation takes
    int32_t m_height = 0;
    int32_t m_lightWidth = 0;
    int32_t m_lightHeight = 0;
    uint32_t m_lightIntensity = 0;  // a grey level, in the low byte
    int32_t m_duration = -1;        // ticks; -1 or 0 for no end
    CResRef m_vvcName;              // the resource's own name, whatever the file says
    // Sequences count from 1; 0 is none. The first plays, then the second (looping, when the cell loops), then the
    // third ends it.
    int32_t m_firstSequence = 0;
    int32_t m_secondSequence = 0;
    int32_t m_currentSequence = 0;
    uint32_t m_continuous = 0;  // bit 0: plays its sequences one after the other; set by the owner
    CResRef m_startSound;
    CResRef m_durationSound;
    CResRef m_alphaAnimation;
    int32_t m_thirdSequence = 0;
    CResRef m_endSound;

    static void Fields(auto& io, auto& self) {
        io(self.m_animation, self.m_secondAnimation, self.m_displayFlags, self.m_unused1, self.m_sequenceFlags,
           self.m_unused2, self.m_offsetX, self.m_offsetY, self.m_offsetFlags, self.m_frameRate, self.m_directions,
           self.m_direction, self.m_directionFlags, self.m_palette, self.m_height, self.m_lightWidth,
           self.m_lightHeight, self.m_lightIntensity, self.m_duration, self.m_vvcName, self.m_firstSequence,
           self.m_secondSequence, self.m_currentSequence, self.m_continuous, self.m_startSound, self.m_durationSound,
           self.m_alphaAnimation, self.m_thirdSequence, self.m_endSound);
    }
};

// One animated picture in an area. Its owner, a composite effect or a creature, moves and advances it; the area draws
// it.
class CVEFVidCell : public CGameObject, public CVEFVidCellBase {
public:
    enum Kind : uint8_t { KIND_NONE = 0, KIND_VVC = 1, KIND_BAM = 2 };
    enum SoundState : uint8_t { SOUND_START = 0, SOUND_DURATION = 1, SOUND_END = 2 };
    static constexpr int SOUND_CHANNEL = 2;

    // By direction: the rotation of the offset, in thousandths.
    static const std::array<int16_t, 16> OFFSET_FROMX_X;
    static const std::array<int16_t, 16> OFFSET_FROMY_X;
    static const std::array<int16_t, 16> OFFSET_FROMX_Y;
    static const std::array<int16_t, 16> OFFSET_FROMY_Y;

    CVEFVidCell();
    ~CVEFVidCell() override;

    // A cell that plays the animation alone, from its first sequence.
    static std::unique_ptr<CVEFVidCell> FromBam(const CResRef& animation);
    // The cell of a VVC of that name, else of a BAM; null when there is neither.
    static std::unique_ptr<CVEFVidCell> FromName(const CResRef& name);

    // Takes the record's fields, and makes the animations that it names.
    void CopyFromBase(const CVEFVidCellBase& record);

    // Registers the cell and places it. Null, with the cell gone, when the registry is full. A duration starts here.
    static CVEFVidCell* Activate(std::unique_ptr<CVEFVidCell> cell, CGameArea* area, CPoint position, int32_t height,
                                 uint8_t listType, int32_t startTick);

    // ---- What the owner calls each tick, in this order

    void SetDirection(CPoint ownerPosition, CPoint lastPosition, CPoint target, int16_t facing);
    void CalculatePos(CPoint ownerPosition);
    // Sets m_bFinished when the cell is done.
    void FrameAdvance(int32_t tick);

    static int16_t GetDirection(CPoint from, CPoint to, int16_t current);
    void SetDirectionSequence(int32_t direction);
    void PlaySound(const CResRef& name, bool loop, bool fireAndForget);
    // Takes the render settings of its name anew.
    void SetRenderType();

    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;
    bool CompressTime(uint32_t ticks) override;
    void Render(CGameArea* area, CVidMode* mode) override;

    bool IsMarkedForDeletion() const { return (m_sequenceFlags & SEQUENCE_DELETE) != 0; }
    // The name it is known by: its VVC's, or for a bare animation the animation's.
    const CResRef& GetName() const { return m_kind == KIND_VVC ? m_vvcName : m_animation; }

    std::unique_ptr<CVidCell> m_cell;  // a CVidCellFade when the record says so
    std::unique_ptr<CVidCell> m_secondCell;
    std::unique_ptr<CVidCell> m_alphaCell;
    CVidBitmap m_paletteBitmap;
    TerrainTable m_terrainTable = {0xFF, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0xFF, 5, 5, 0xFF, 5, 5};
    bool m_bFinished = false;
    int16_t m_nDirection = 0;
    CSound m_sound;
    Kind m_kind = KIND_NONE;
    SoundState m_soundState = SOUND_START;
    uint32_t m_renderMask = 0;
    uint32_t m_renderType = 0;
    int32_t m_priority = 0;

private:
    // Sequences a direction block holds: more when mirroring spares some.
    int32_t SequenceBlocks() const;
    bool Shown(const CGameArea& area) const;
    // The rectangle to draw into, and the point in it that goes to the cell's position.
    void CalculateFXRect(CRect& rect, CPoint& reference) const;
};

// A VVC resource, which gives its cell.
class CVEFVidCellFile {
public:
    explicit CVEFVidCellFile(const CResRef& name) : m_file(name) {}
    // Null when the file cannot be had; else a new cell, neither registered nor placed.
    std::unique_ptr<CVEFVidCell> GetVEFVidCell();

private:
    CResHelper<CResBinary, RES_VVC> m_file;
};

// ---- Composite effects

// One entry of a VEF timeline, read as it stands; its start tick moves on when it repeats.
struct CVEFEvent {
    static constexpr size_t RECORD_SIZE = 224;
    enum Kind : int32_t { KIND_CELL = 1, KIND_EFFECT = 2 };  // any other kind is a sound

    int32_t m_startTick = 0;
    int32_t m_unused = 0;
    int32_t m_repeat = 0;  // > 0: fires again that many ticks later
    int32_t m_kind = 0;
    CResRef m_name;
    int32_t m_flags = 0;  // bit 0: the cell it starts plays continuously

    static void Fields(auto& io, auto& self) {
        io(self.m_startTick, self.m_unused, self.m_repeat, self.m_kind, self.m_name, self.m_flags);
    }
};

struct CVisualEffectBase {
    static constexpr uint32_t FLAG_KEEP = 1u << 0;  // lasts through time compression, and with nothing to run
    static constexpr uint32_t FLAG_HEIGHT_FOLLOWS = 1u << 1;
    static constexpr uint32_t FLAG_FOLLOW_TARGET = 1u << 2;  // ends as soon as its target is gone

    int32_t m_followMode = 0;  // 1: sits on its target, and claims the creature's attached effect
    int32_t m_speed = -1;      // pixels a tick; -1 jumps
    int32_t m_duration = -1;   // ticks; -1 or 0 for no end
    uint32_t m_flags = FLAG_HEIGHT_FOLLOWS;
};

// An invisible object that owns a group of cells, moves them with itself and starts more on its timeline.
class CVisualEffect : public CGameObject, public CVisualEffectBase {
public:
    static constexpr int32_t MAX_FRAME_RATE = 30;
    static constexpr int SOUND_CHANNEL = 2;

    CVisualEffect();
    ~CVisualEffect() override;

    // Starts the effect of that name; its id, or -1 when there is none. A target point of (-1, -1) is the position.
    static int32_t Load(CString name, CGameArea* area, CPoint position, int32_t targetId, CPoint targetPoint,
                        int32_t height, bool follow, int32_t speed);

    // Registers it and places it. Null, with the effect gone, when the registry is full.
    static CVisualEffect* Activate(std::unique_ptr<CVisualEffect> effect, CGameArea* area, CPoint position,
                                   int32_t height, uint8_t listType);

    void AIUpdate() override;
    void Move(CPoint target);

    // For a creature's overlays: true when it holds that cell already, or stands in no area.
    bool CheckAndAdd(const CResRef& name);
    // Kind 1 matches the VVC name, kind 2 the animation's.
    void Remove(const CResRef& name, uint8_t kind);
    // Marks every cell for deletion, so that only what is attached again before the next update stays.
    void SetAllDelete();
    void SetRenderMask();
    // Starts the cell where the effect stands, as one of its own; false when there is none.
    bool AddCell(std::unique_ptr<CVEFVidCell> cell, uint8_t listType, bool continuous);

    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;
    bool CompressTime(uint32_t ticks) override;
    // An effect's settings are its creator's to set: nothing is taken from a record.
    void CopyFromBase(const CVisualEffectBase&) {}

    // Shows the animations one after the other. The list must outlast the effect.
    void SetNameQueue(const CStringList* names) { m_nameQueue = names; }

    std::vector<int32_t> m_cellIds;
    std::list<CVEFEvent> m_components;
    CPoint m_targetPoint = {-1, -1};
    int32_t m_targetId = NO_OBJECT;
    CPoint m_precisePos;  // 10 fraction bits, y stretched by 4/3
    CPoint m_lastPos;
    int32_t m_tick = 0;
    int16_t m_nDirection = 0;
    uint32_t m_renderMask = 0;

private:
    friend class CVisualEffectFile;

    void SetPrecisePos(CPoint position);
    // Ends the effect; the caller returns at once.
    void End();
    // Takes the creature's attached-effect slot; false when another effect holds it.
    bool ClaimTarget(CGameSprite& creature);
    void AdvanceCells(int16_t facing);
    void RunComponents();
    void StartNextQueued();

    const CStringList* m_nameQueue = nullptr;
    size_t m_nextQueued = 0;
    bool m_queueStarted = false;
};

// A VEF resource, which gives a composite effect with its timeline.
class CVisualEffectFile {
public:
    explicit CVisualEffectFile(const CResRef& name) : m_file(name) {}
    // Null when the file cannot be had; else a new effect, neither registered nor placed.
    std::unique_ptr<CVisualEffect> GetVEF();
    void ReleaseData() {}

private:
    CResHelper<CResBinary, RES_VEF> m_file;
};

// ---- Render settings by cell name

struct CVVCHashEntry {
    CResRef m_name;  // empty: a free slot
    int32_t m_priority = 0;
    uint32_t m_renderType = 0;
    uint32_t m_renderMask = 0;
};

// A few effect cells draw with fixed settings, found by the name of their VVC.
class CVVCHash {
public:
    static constexpr int32_t DEFAULT_PRIORITY = 0;
    static constexpr int32_t DEFAULT_SIZE = 100;
    static const std::array<uint32_t, 32> PRIME;

    CVVCHash();

    int32_t Hash(const CResRef& name) const;
    const CVVCHashEntry* FindKey(const CResRef& name) const;
    // False for an empty name.
    bool AddKey(const CVVCHashEntry& entry);
    int32_t GetPriority(const CResRef& name) const;
    void Resize(int32_t count);
    void Load();
    void ClearAll();

    int32_t GetSize() const { return static_cast<int32_t>(m_entries.size()); }

private:
    std::vector<CVVCHashEntry> m_entries;
};

// The game's one table.
CVVCHash& VVCHash();
