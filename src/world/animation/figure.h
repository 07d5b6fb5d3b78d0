// What all but two of the animation types are: a stack of layers that go through the same poses. A type describes
// itself in tables and a FigureStyle, and overrides a step where no table will do.
#pragma once

#include <deque>
#include <span>

#include "world/animation/animation_type.h"
#include "world/animation/figure_tables.h"
#include "world/animation/layer.h"

class FigurePass;

class FigureAnimation : public CGameAnimationType {
public:
    // ---- figure.cpp

    int16_t SetSequence(int16_t sequence) override;
    void ChangeDirection(int16_t direction) override;
    void IncrementFrame() override;
    void DecrementFrame() override;

    bool IsBeginningOfSequence() const override { return Body().Cell().GetCurrentFrame() == 0; }
    bool IsEndOfSequence() const override { return Body().Cell().IsEndOfSequence(); }
    bool IsEndOfTwitchSequence() const override { return Body().Cell().IsEndOfTwitchSequence(); }
    bool IsMirroring() const override { return DrawsMirrored(); }
    bool GetCurrentSequenceAndFrame(int16_t& sequence, int16_t& frame) const override;
    bool GetCurrentResRef(CString& body, CString& weapon, CString& shield, CString& helmet) const override;
    CString GetAnimationResRef(uint8_t range) const override;

    // ---- figure_colors.cpp

    const CVidPalette* GetAnimationPalette(uint8_t range) const override;
    void SetColorRange(uint8_t range, uint8_t value) override;
    void SetColorRangeAll(uint8_t value) override;
    void SetColorEffect(uint8_t effectType, uint8_t range, uint32_t color, uint8_t period) override;
    void SetColorEffectAll(uint8_t effectType, uint32_t color, uint8_t period) override;
    void ClearColorEffects(uint8_t range) override;
    void ClearColorEffectsAll() override;

    // ---- figure_drawing.cpp

    void CalculateFxRect(CRect& rFx, CPoint& ptReference, int posZ) override;
    void CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int posZ) override;
    void Render(CZorbelin& view, const AnimationDraw& draw) override;

protected:
    // Of an item.
    static constexpr uint32_t ITEM_TWO_HANDED = 0x2 | 0x1000;
    static constexpr uint32_t ITEM_LEFT_HAND = 0x80;
    static constexpr uint32_t ITEM_OFF_HAND = 0x400;
    enum Weight { WEIGHT_SLASH, WEIGHT_BACKSLASH, WEIGHT_JAB, WEIGHT_BOW, WEIGHT_CROSSBOW, WEIGHT_SLING };

    // The colour ranges that go with an item rather than with its wearer.
    static constexpr int MATERIAL_RANGES[] = {CVidPalette::RANGE_ARMOR, CVidPalette::RANGE_LEATHER,
                                              CVidPalette::RANGE_METAL};

    static constexpr const char* LIGHT_FALL_SOUND = "FAL_01B";
    static constexpr const char* HEAVY_FALL_SOUND = "FAL_03B";

    enum class Passes {
        One,
        EachLayer,
        EachPart,  // of a picture too large for one, so without margin or outline, which would show as seams
    };

    struct FigureStyle {
        std::span<const PoseRow> poses;
        Compass compass;
        Steps steps = Steps::Silent;

        Passes passes = Passes::One;
        std::span<const LayerOrderRow> order;  // empty: as the layers were added
        Blending blending = Blending::Ignored;
        uint32_t moreFlags = 0;
        bool softShadow = true;
        bool takesLight = true;
        bool hiddenByWalls = true;
        bool huge = false;  // CalculateFxRectMax doubles

        bool hasRanges = true;  // false: not even with another description

        // Which questions it answers.
        bool tellsFrame = true;
        bool tellsPalette = true;
        bool tellsResRef = true;
    };

    FigureAnimation(uint16_t id, const char* section, const FigureStyle& style);

    // ---- The steps of a type's constructor, in their order

    // Reads the description and answers null. Without one it takes the first row that has the id, with `traits` added
    // to the row's own, and answers that row, or an empty one.
    const BuiltInRow* Load(std::span<const BuiltInRow> rows, uint32_t traits = 0);
    void TakeSpeedFromRules();
    // The speed, the table of sounds and the ellipse.
    void Settle();
    // For files that have twins for the east, which MIRROR_BAM does without. The choice holds for the figure's life.
    void AllowEastFiles() { m_eastFiles = !MIRROR_BAM; }
    AnimationLayer& AddLayer(LayerRole role, size_t files, char eastSuffix = 0);
    // A layer with the files stem + "G1", stem + "G2" and so on.
    AnimationLayer& AddNumberedLayer(LayerRole role, const CString& stem, size_t files);
    AnimationLayer& AddItemLayer(LayerRole role, size_t files, bool useRanges);
    void ColorBody(const ColorRangeValues& colors);
    void RemoveShadow();
    void Start(const Pose& pose, int16_t direction);
    // All from AllowEastFiles on, for a body of numbered files with twins. A mirrored shadow would fall to the wrong
    // side, so without the twins it has none.
    void StartPlainBody(size_t files, const ColorRangeValues& colors, const Pose& pose, int16_t direction);

    // ---- Poses

    virtual Pose ChoosePose(int16_t sequence);
    // The layers are about to show it.
    virtual void OnPose(const Pose&) {}

    bool IsShowing(const Pose& pose) const { return pose.file == Body().m_file && pose.action == m_currentBamSequence; }
    bool FacesEast() const { return m_currentBamDirection > m_style.compass.lastWest; }
    bool DrawsMirrored() const override { return FacesEast() && !m_eastFiles; }
    // The direction that the files are asked for, but for Compass's odd reflections.
    int16_t GetShownDirection() const;
    void Face(AnimationLayer& layer) const;

    // ---- Layers

    AnimationLayer& Body() const { return *m_body; }
    // Null when the type has none.
    AnimationLayer* FindLayer(LayerRole role);
    const AnimationLayer* FindLayer(LayerRole role) const;
    bool IsDrawn(const AnimationLayer& layer) const;

    // Every change of an item begins with this.
    void TakeOff(AnimationLayer& item);
    void PutOn(AnimationLayer& item, size_t file, const ColorRangeValues& colors);

    static bool IsBlow(int16_t sequence) { return sequence >= SEQ_ATTACK_SLASH && sequence <= SEQ_ATTACK_JAB; }
    static CString NumberedFile(size_t file) { return CString("G") + char('1' + file); }

    FigureStyle m_style;
    std::deque<AnimationLayer> m_layers;

    CString m_resRef;  // what the files' names begin with
    bool m_splitBams = false;
    bool m_eastFiles = false;
    bool m_hideWeapons = false;
    bool m_weaponLeftHand = false;

    uint8_t m_currentBamSequence = 0;  // the action
    int16_t m_currentBamDirection = DIR_S;
    bool m_walking = false;
    // Whether the pose shows the items that are there.
    bool m_renderWeapons = true;
    bool m_renderHelmet = true;

private:
    void ApplyRow(const BuiltInRow& row, uint32_t traits);
    void TakePose(const Pose& pose);

    // Calls visit(layer, index of the range within it).
    void ForLayersOf(uint8_t range, const auto& visit);
    void ForAllRanges(const auto& visit);

    // Calls visit(layer) for the layers that the one picture of the figure shows, in the order they are drawn.
    void ForShownLayers(const auto& visit);
    void RenderAlone(CZorbelin& view, const AnimationDraw& draw, AnimationLayer& layer);
    void RenderAdded(CZorbelin& view, AnimationDraw draw, AnimationLayer& layer);
    void AddToPass(FigurePass& pass, const AnimationDraw& draw, AnimationLayer& layer);
    void EndPass(FigurePass& pass, const AnimationDraw& draw) const;

    AnimationLayer* m_body = nullptr;  // the first of them
};

// A name with the pose's split character, if it has one.
inline CString WithSplit(const CString& name, char split) { return split ? name + split : name; }
