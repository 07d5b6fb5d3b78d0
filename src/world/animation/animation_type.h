// How a creature looks: the images, colours and sounds that go with its animation id. An id's highest digit chooses one
// of nineteen types, which takes its particulars from the INI resource named after the id, or else from a built-in row.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "foundation/geometry.h"
#include "video/bitmap.h"
#include "world/animation/sequence_sounds.h"
#include "world/animation/sequences.h"

class CMemINI;
class CMemINISection;
class CVidCell;
class CVidPalette;
class CZorbelin;
class DescriptionKeys;
enum class DrawTone : uint8_t;
struct AnimColorData;

// Rows of the gradient bitmap for metal, minor cloth, main cloth, skin, leather, armour and hair.
using ColorRangeValues = std::array<uint8_t, 7>;
// Of a weapon's ability: how often it slashes, backslashes and jabs, and whether it is a bow, a crossbow or a sling.
using AttackWeights = std::array<uint16_t, 6>;

// One draw of a figure. CGameAnimationType::Place fills in the first five members.
struct AnimationDraw {
    CPoint pos;          // of the feet
    int32_t posZ = 0;    // negative in the air
    CRect rFx;           // from CalculateFxRect,
    CPoint ptReference;  // as is this
    CRect rGCBounds;     // from CalculateGCBoundsRect

    uint32_t flags = 0;  // RENDER_...
    uint32_t tint = RGB_WHITE;
    bool dither = false;          // it shows through the walls in front of it
    uint8_t transparency = 0;     // 0 is solid
    bool unlockWithRect = false;  // the surface is unlocked with its rectangle and the world point of its corner
};

class CGameAnimationType : protected SpriteDirections, protected SpriteSequences {
public:
    static constexpr const char* ROUND_BASE = "RNDBASE";
    static constexpr int MAX_ATTACKS_PER_ROUND = 5;
    static constexpr uint8_t SLOW_MOVE_SCALE = 6;
    static constexpr uint8_t DEFAULT_PERSONAL_SPACE = 3;
    static constexpr uint8_t DEFAULT_COLOR_BLOOD = 47;
    static constexpr uint8_t NO_CHUNKS = 255;  // as the colour of chunks: the body never flies apart

    // A colour range is one of these plus one of CVidPalette's seven ranges.
    static constexpr uint8_t RANGE_BODY = 0x00;
    static constexpr uint8_t RANGE_WEAPON = 0x10;
    static constexpr uint8_t RANGE_SHIELD = 0x20;
    static constexpr uint8_t RANGE_HELMET = 0x30;

    // The sound lists after those of the sequences up to SEQ_SLEEP.
    enum SoundList : int16_t { SOUND_BATTLE_CRY = SEQ_SLEEP + 1, SOUND_SELECTION, SOUND_FALL, SOUND_LIST_COUNT };

    // Both come from the options. With MIRROR_BAM, animations made from then on do without their east-facing files.
    static inline int32_t ROUND_LENGTH = 100;  // ticks
    static inline bool MIRROR_BAM = false;

    // Never null. The last two arguments are for the campaign's figures (0xF000 and up).
    static std::unique_ptr<CGameAnimationType> SetAnimationType(uint16_t id, const ColorRangeValues& colors,
                                                                int16_t direction,
                                                                const AnimColorData* colorData = nullptr,
                                                                bool translucent = false);

    virtual ~CGameAnimationType();
    CGameAnimationType(const CGameAnimationType&) = delete;
    CGameAnimationType& operator=(const CGameAnimationType&) = delete;

    uint16_t GetAnimationId() const { return m_animationID; }

    // ---- The description (description.cpp)

    CString Marshal();
    // False unless the resource has a general section and one for this type.
    bool Unmarshal(const CResRef& name);
    bool Unmarshal(const CMemINISection* general);

    // ---- What the creature is like

    bool CanLieDown() const { return m_canLieDown; }
    virtual bool DetectedByInfravision() const { return m_detectedByInfravision; }
    bool IsInvulnerable() const { return m_invulnerable; }
    virtual bool GetAboveGround() const { return true; }
    uint8_t GetColorBlood() const { return m_colorBlood; }
    uint8_t GetColorChunks() const { return m_colorChunks; }
    uint8_t GetListType() const { return m_listType; }
    virtual void SetListType(uint8_t) {}

    // ---- Size and movement

    uint8_t GetPersonalSpace() const { return m_personalSpace; }
    // Around the feet: `right` and `bottom` are the half axes.
    virtual const CRect& GetEllipseRect() const { return m_ellipseRect; }
    // 0 until the figure has first been measured, unless the description gives it.
    int32_t GetHeightOffset() const { return m_heightOffset; }
    // From the feet, one for each two directions from DIR_S on.
    using NeckOffsets = std::array<CPoint, DIR_COUNT / 2>;
    CPoint GetNeckOffsets(int16_t direction) const;
    void SetNeckOffsets(const NeckOffsets& offsets) { m_neckOffsets = offsets; }

    virtual uint8_t GetMoveScale() const { return m_moveScale; }
    virtual uint8_t GetMoveScaleDefault() const { return m_moveScaleDefault; }
    void SetMoveScale(uint8_t scale) { m_moveScale = scale; }
    void ResetMoveScale() { m_moveScale = m_moveScaleDefault; }
    bool GetPathSmooth() const { return m_pathSmooth; }
    void SetPathSmooth(bool smooth) { m_pathSmooth = smooth; }
    virtual bool IsRunning() const { return false; }
    virtual void SetRunning(bool /*running*/, bool /*dropsDisguise*/) {}

    // ---- Sequences and frames

    // Answers the sequence that takes effect.
    virtual int16_t SetSequence(int16_t sequence) = 0;
    virtual void ChangeDirection(int16_t direction) = 0;
    virtual void IncrementFrame() = 0;
    virtual void DecrementFrame() {}

    virtual bool IsBeginningOfSequence() const { return true; }
    virtual bool IsEndOfSequence() const = 0;
    virtual bool IsEndOfTwitchSequence() const { return true; }
    virtual bool IsMirroring() const = 0;
    virtual bool GetAwakePlayInReverse() const { return true; }
    // Some types do not tell: these then answer false or -1, and leave their arguments alone.
    virtual bool GetCurrentSequenceAndFrame(int16_t& /*sequence*/, int16_t& /*frame*/) const { return false; }
    virtual bool GetCurrentResRef(CString& /*body*/, CString& /*weapon*/, CString& /*shield*/,
                                  CString& /*helmet*/) const {
        return false;
    }
    virtual int GetCurrentFrameId() const { return -1; }

    // ---- Fighting and casting

    // What a fighter does at that tick of a round.
    uint8_t GetAttackFrameType(uint8_t attacksPerRound, uint8_t speedFactor, uint8_t roundTime) const;
    // How many ticks before a spell's release conjuring gives way to casting.
    uint16_t GetCastFrame() const { return m_castFrame; }
    virtual int32_t GetCastHeight() const;
    virtual CPoint GetCastingOffset() const { return {}; }
    // Which of a monster's two ways of shooting SEQ_SHOOT shows.
    virtual void SetCurrentShootSequence(uint8_t /*action*/) {}
    virtual void SetCurrentShootSplit(char /*suffix*/) {}
    virtual bool GetUseStance() const { return false; }
    virtual void SetUseStance(bool) {}

    // ---- Equipment. `code` is the item's animation code, and an empty one takes the item off.

    virtual void EquipArmor(char /*level*/, const ColorRangeValues&) {}
    virtual void EquipHelmet(const CString& /*code*/, const ColorRangeValues&) {}
    virtual void EquipShield(const CString& /*code*/, const ColorRangeValues&) {}
    virtual void EquipWeapon(const CString& /*code*/, const ColorRangeValues&, uint32_t /*itemFlags*/,
                             const AttackWeights&) {}
    // The campaign's protagonist: 0 is no disguise.
    virtual void SetDisguise(int /*kind*/, bool /*stopActions*/, bool /*removeRobe*/) {}

    // For the paper doll. `range` is RANGE_BODY or one of its kin; null or empty for what is not shown.
    virtual const CVidPalette* GetAnimationPalette(uint8_t /*range*/) const { return nullptr; }
    virtual CString GetAnimationResRef(uint8_t /*range*/) const { return {}; }

    // ---- Colours. An effect's `kind` is one of PaletteAffect's.

    bool IsFalseColor() const { return m_falseColor; }
    virtual void SetColorRange(uint8_t /*range*/, uint8_t /*value*/) {}
    virtual void SetColorRangeAll(uint8_t /*value*/) {}
    virtual void SetWeaponColorRange(uint8_t /*range*/, uint8_t /*value*/) {}
    virtual void SetWeaponRangeMode(bool /*pulses*/) {}
    virtual void SetColorEffect(uint8_t /*kind*/, uint8_t /*range*/, uint32_t /*color*/, uint8_t /*period*/) {}
    virtual void SetColorEffectAll(uint8_t /*kind*/, uint32_t /*color*/, uint8_t /*period*/) {}
    virtual void ClearColorEffects(uint8_t /*range*/) {}
    virtual void ClearColorEffectsAll() {}
    void SetBrightest(bool brightest) { m_brightest = brightest; }
    void SetBrightestDesired(bool multiply) { m_multiplyBlend = multiply; }

    // ---- Drawing (drawing.cpp)

    // The size of the current picture, and the point in it where the feet are.
    virtual void CalculateFxRect(CRect& rFx, CPoint& ptReference, int posZ) = 0;
    // Room for any of its pictures.
    virtual void CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int posZ);
    // The part of the world that a picture of that size covers.
    virtual CRect CalculateGCBoundsRect(CPoint pos, CPoint ptReference, int posZ, CSize size) const;
    // CalculateFxRect and CalculateGCBoundsRect in one.
    AnimationDraw Place(CPoint pos, int posZ);
    virtual void Render(CZorbelin& view, const AnimationDraw& draw) = 0;

    // An effect animation shows that file instead of its own.
    virtual void OverrideAnimation(const CResRef& /*name*/, bool /*useRangePalette*/) {}

    // ---- Sounds (sounds.cpp). The empty name is silence.

    virtual CResRef GetSndWalk(int16_t terrain) const;
    int32_t GetSndWalkFreq() const { return m_soundFreq; }
    virtual CResRef GetSndArmor() const { return {}; }
    CResRef GetSndDeath() const { return m_soundDeath; }
    CResRef GetSndReady() const;

    // `list` is a sequence or a SoundList.
    void PickSound(int16_t list);
    // Plays what the creature's sequence has at this frame. True when it also got out a battle cry or a selection
    // sound that the creature had waiting.
    bool PlaySound(CGameSprite& sprite);

    // The campaign's figures have a few sounds for each of their states instead.
    virtual bool GetActionSoundExists() const { return false; }
    virtual int GetActionSoundFiringFrame() const { return -1; }
    virtual CResRef GetActionSound() { return {}; }
    virtual void SetActionSoundExists(bool) {}
    virtual void SetActionSoundFiringFrame(int) {}
    virtual void SetActionSounds(std::span<const CResRef> /*sounds*/, int /*count*/) {}

    std::array<CSequenceSoundList, SOUND_LIST_COUNT> m_sequenceSounds;
    // What the creature last asked for, before its weapon chose the swing.
    int16_t m_requestedSequence = -1;

protected:
    // What a type makes of its description's walk sound.
    enum class Steps {
        Silent,
        TerrainIfMissing,  // a sound that does not exist gives way to the ground's
        Named,
        NamedOrFirstVariant,  // and "*" always gives the first of the ground's sounds
    };
    // What it makes of m_brightest, m_multiplyBlend and m_lightSource.
    enum class Blending {
        Ignored,
        AlwaysLit,  // blended, but still in the area's light
        SelfLit,
        SelfLitNoGlow,
    };

    // `section` is the name of the type's own section in a description.
    CGameAnimationType(uint16_t id, const char* section);

    // Lists the keys of that section, for reading and for writing.
    virtual void Describe(DescriptionKeys& keys) = 0;
    virtual bool ReadOwnSection(const CMemINI& description);
    CResRef GetDescriptionName() const;
    void DescribeNewPalette(DescriptionKeys& keys);
    void SetNewPalette(const CResRef& name);

    void CalculateEllipseRect();

    virtual bool DrawsMirrored() const { return IsMirroring(); }
    // The margin that an outline needs around a picture.
    void InflateFxRectForEffects(CRect& rFx, CPoint& ptReference) const;
    CRect DeflateFxRectForRender(CRect rFx) const;
    AnimationDraw WithPicture(AnimationDraw draw, const CRect& rFx, CPoint ptReference) const;
    DrawTone GetOutlineTone(uint32_t flags) const;
    void ApplyBlending(AnimationDraw& draw, Blending blending) const;
    // Mirroring and translucency. A soft shadow lets the ground show through.
    void ApplySurface(AnimationDraw& draw, bool softShadow) const;
    void ApplyNewPalette(CVidCell& cell) const;

    // One of the four sounds of a step on that ground.
    static CResRef PickTerrainStep(int16_t terrain);
    // The name's first six characters, and one of count - 1 letters or none.
    static CResRef PickVariant(std::string_view name, int count);

    uint16_t m_animationID = 0;

    uint8_t m_moveScaleDefault = 0;
    uint8_t m_moveScale = 0;
    bool m_pathSmooth = false;
    uint8_t m_personalSpace = DEFAULT_PERSONAL_SPACE;
    int32_t m_ellipse = 0;  // the half width before scaling; 0 goes by the personal space
    CRect m_ellipseRect;
    int32_t m_heightOffset = 0;
    NeckOffsets m_neckOffsets{};

    bool m_canLieDown = true;
    bool m_detectedByInfravision = true;
    bool m_invulnerable = false;
    uint8_t m_listType = 0;
    uint8_t m_colorBlood = DEFAULT_COLOR_BLOOD;
    uint8_t m_colorChunks = 0;

    uint16_t m_castFrame = 4;
    std::array<CVidBitmap, MAX_ATTACKS_PER_ROUND> m_combatRounds;

    bool m_falseColor = true;
    bool m_translucent = false;
    bool m_bSpriteOutline = false;
    bool m_brightest = false;
    bool m_multiplyBlend = false;
    bool m_lightSource = false;
    bool m_bNewPalette = false;
    CVidBitmap m_newPalette;  // its colour table stands in for the body's

    Steps m_steps = Steps::Silent;
    int32_t m_soundFreq = -1;
    CResRef m_soundDeath = "FAL_02B";
    CResRef m_soundRef;  // the table of sequence sounds
    CString m_walkSound;
    uint8_t m_walkSoundCount = 0;

private:
    void DescribeGeneral(DescriptionKeys& keys);
    void SetWalkSound(std::string_view name);
    void CountRefs();
    void SetUpSounds();

    const char* m_section;
};
