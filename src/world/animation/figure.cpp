// FigureAnimation: how a figure is made, and how it goes through its poses.
#include "world/animation/figure.h"

#include <utility>

#include "foundation/util.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t SMALL_ELLIPSE = 12;
constexpr char EAST_SUFFIX = 'E';

constexpr BuiltInRow EMPTY_ROW{"xxxx"};

// Built-in figures that fight to a rhythm of their own, with that many attacks a round or fewer.
struct CombatRoundsRow {
    IdPattern ids;
    const char* stem;
    int count;
};
constexpr CombatRoundsRow COMBAT_ROUNDS[] = {
    {"7Dxx", "rbzomb", 2}, {"E41x", "rbF18_", 5}, {"E43x", "rbFr13_", 5}, {"E81x", "rbF22_", 2}, {"E83x", "rbF22_", 2}};

}  // namespace

FigureAnimation::FigureAnimation(uint16_t id, const char* section, const FigureStyle& style)
    : CGameAnimationType(id, section), m_style(style) {
    m_steps = style.steps;
    m_falseColor = style.hasRanges;
}

const BuiltInRow* FigureAnimation::Load(std::span<const BuiltInRow> rows, uint32_t traits) {
    if (Unmarshal(GetDescriptionName())) return nullptr;
    const BuiltInRow* row = FindRowOf(m_animationID, rows);
    if (!row) return &EMPTY_ROW;
    ApplyRow(*row, row->traits | traits);
    return row;
}

void FigureAnimation::ApplyRow(const BuiltInRow& row, uint32_t traits) {
    using enum BuiltInRow::Trait;

    m_resRef = row.name;
    m_moveScaleDefault = row.moveScale.value_or(m_moveScaleDefault);
    m_personalSpace = row.personalSpace.value_or(m_personalSpace);
    m_colorBlood = row.colorBlood.value_or(m_colorBlood);
    if (row.soundFreq) m_soundFreq = *row.soundFreq;
    if (row.palette) SetNewPalette(row.palette);
    if (row.soundRef) m_soundRef = row.soundRef;

    if (traits & OWN_COLORS && !(traits & FALSE_COLOR)) m_falseColor = false;
    if (traits & WHOLE_BODY) m_colorChunks = NO_CHUNKS;
    if (traits & SMALL) m_ellipse = SMALL_ELLIPSE;
    if (traits & SMOOTH) m_pathSmooth = true;
    if (traits & SPLIT) m_splitBams = true;
    if (traits & COLD) m_detectedByInfravision = false;
    if (traits & TRANSLUCENT) m_translucent = true;
    if (traits & LIGHT_SOURCE) m_lightSource = true;
    if (traits & BRIGHTEST) m_brightest = true;
    if (traits & INVULNERABLE) m_invulnerable = true;
    if (traits & UPRIGHT) m_canLieDown = false;
    if (traits & FLIES) m_listType = CGameObject::LIST_FLIGHT;
    if (traits & FALLS_SILENTLY) m_soundDeath = {};
    if (traits & FALLS_LIGHTLY) m_soundDeath = LIGHT_FALL_SOUND;
    if (traits & FALLS_HEAVILY) m_soundDeath = HEAVY_FALL_SOUND;

    if (const CombatRoundsRow* rounds = FindRowOf(m_animationID, COMBAT_ROUNDS)) {
        for (int i = 0; i < rounds->count; ++i) m_combatRounds[i].SetResRef(CString(rounds->stem) + char('1' + i));
    }
}

void FigureAnimation::TakeSpeedFromRules() {
    m_moveScale = m_moveScaleDefault = uint8_t(Rules().GetAnimationSpeed(m_animationID, m_moveScaleDefault));
}

void FigureAnimation::Settle() {
    TakeSpeedFromRules();
    if (!m_soundRef.IsValid()) m_soundRef = m_resRef;
    CalculateEllipseRect();
}

AnimationLayer& FigureAnimation::AddLayer(LayerRole role, size_t files, char eastSuffix) {
    AnimationLayer& layer = m_layers.emplace_back(role, files, m_eastFiles ? EAST_SUFFIX : eastSuffix);
    if (role == LayerRole::Body && !m_body) m_body = &layer;
    return layer;
}

AnimationLayer& FigureAnimation::AddNumberedLayer(LayerRole role, const CString& stem, size_t files) {
    AnimationLayer& layer = AddLayer(role, files);
    for (size_t file = 0; file < files; ++file) layer.Bind(file, stem + NumberedFile(file));
    return layer;
}

AnimationLayer& FigureAnimation::AddItemLayer(LayerRole role, size_t files, bool useRanges) {
    AnimationLayer& layer = AddLayer(role, files);
    layer.m_present = false;
    if (useRanges) layer.UseRanges();
    return layer;
}

void FigureAnimation::RemoveShadow() {
    m_style.softShadow = false;
    for (AnimationLayer& layer : m_layers) layer.RemoveShadow();
}

void FigureAnimation::Start(const Pose& pose, int16_t direction) {
    for (AnimationLayer& layer : m_layers) layer.m_file = pose.file;
    m_currentBamSequence = pose.action;
    ChangeDirection(direction);
}

void FigureAnimation::StartPlainBody(size_t files, const ColorRangeValues& colors, const Pose& pose,
                                     int16_t direction) {
    AllowEastFiles();
    AddNumberedLayer(LayerRole::Body, m_resRef, files);
    ColorBody(colors);
    if (!m_eastFiles) RemoveShadow();
    Start(pose, direction);
}

Pose FigureAnimation::ChoosePose(int16_t sequence) {
    for (const PoseRow& row : m_style.poses) {
        if (row.sequences.Contains(sequence)) return row.pose;
    }
    return {};
}

void FigureAnimation::TakePose(const Pose& pose) {
    for (AnimationLayer& layer : m_layers) {
        const bool stays = pose.traits & Pose::SHIELD_STAYS && layer.GetRole() == LayerRole::Shield;
        if (IsDrawn(layer) && !stays) layer.m_file = pose.file;
    }
    m_currentBamSequence = pose.action;
    OnPose(pose);
}

int16_t FigureAnimation::SetSequence(int16_t sequence) {
    const Pose pose = ChoosePose(sequence);
    const bool isNew = !IsShowing(pose);
    m_renderWeapons = !(pose.traits & Pose::NO_WEAPONS);
    m_renderHelmet = !(pose.traits & Pose::NO_HELMET);
    if (pose.file != Pose::UNCHANGED) {
        m_walking = sequence == SEQ_WALK;
        TakePose(pose);
    }
    ChangeDirection(m_currentBamDirection);

    const CVidCell& body = Body().Cell();
    const bool random = isNew && pose.traits & Pose::RANDOM_START;
    const int frame = random ? CUtil::UtilRandInt(uint8_t(body.GetSequenceLength(body.m_nCurrentSequence))) : 0;
    for (AnimationLayer& layer : m_layers) layer.Cell().FrameSet(frame);

    if (pose.traits & Pose::AS_READY) return SEQ_READY;
    if (sequence == SEQ_AWAKE && GetAwakePlayInReverse()) DecrementFrame();
    return IsBlow(sequence) ? int16_t{SEQ_ATTACK} : sequence;
}

void FigureAnimation::Face(AnimationLayer& layer) const {
    const Compass& compass = m_style.compass;
    int direction = m_currentBamDirection;
    if (FacesEast() && !layer.HasEastFiles()) {
        direction = ((m_walking ? compass.walkReflection : compass.reflection) - direction) & DIR_MASK;
    }
    const int slot = compass.slots == DIR_COUNT / 2 ? direction / 2 : direction;
    layer.Show(FacesEast(), uint16_t(m_currentBamSequence * compass.slots + slot));
}

int16_t FigureAnimation::GetShownDirection() const {
    return DrawsMirrored() ? int16_t(DIR_COUNT - m_currentBamDirection) : m_currentBamDirection;
}

void FigureAnimation::ChangeDirection(int16_t direction) {
    m_currentBamDirection = direction & DIR_MASK;
    for (AnimationLayer& layer : m_layers) Face(layer);
}

void FigureAnimation::IncrementFrame() {
    for (AnimationLayer& layer : m_layers) layer.Cell().FrameAdvance();
}

void FigureAnimation::DecrementFrame() {
    for (AnimationLayer& layer : m_layers) layer.Cell().FrameSet(layer.Cell().m_nCurrentFrame - 1);
}

bool FigureAnimation::GetCurrentSequenceAndFrame(int16_t& sequence, int16_t& frame) const {
    if (!m_style.tellsFrame) return false;
    sequence = int16_t(Body().Cell().m_nCurrentSequence);
    frame = Body().Cell().m_nCurrentFrame;
    return true;
}

bool FigureAnimation::GetCurrentResRef(CString& body, CString& weapon, CString& shield, CString& helmet) const {
    if (!m_style.tellsFrame) return false;
    const auto nameOf = [&](LayerRole role) {
        const AnimationLayer* layer = FindLayer(role);
        return layer && layer->m_present ? layer->Cell().GetResRef().GetResRefStr() : CString();
    };
    body = nameOf(LayerRole::Body);
    weapon = nameOf(LayerRole::Weapon);
    shield = nameOf(LayerRole::Shield);
    helmet = nameOf(LayerRole::Helmet);
    return true;
}

CString FigureAnimation::GetAnimationResRef(uint8_t range) const {
    return m_style.tellsResRef && range == RANGE_BODY ? m_resRef : CString();
}

const AnimationLayer* FigureAnimation::FindLayer(LayerRole role) const {
    for (const AnimationLayer& layer : m_layers) {
        if (layer.GetRole() == role) return &layer;
    }
    return nullptr;
}

AnimationLayer* FigureAnimation::FindLayer(LayerRole role) {
    return const_cast<AnimationLayer*>(std::as_const(*this).FindLayer(role));
}

bool FigureAnimation::IsDrawn(const AnimationLayer& layer) const {
    switch (layer.GetRole()) {
        case LayerRole::Weapon:
        case LayerRole::Shield: return layer.m_present && m_renderWeapons;
        case LayerRole::Helmet: return layer.m_present && m_renderHelmet;
        default: return true;
    }
}

void FigureAnimation::TakeOff(AnimationLayer& item) {
    for (const int range : MATERIAL_RANGES) item.ClearEffects(range);
    item.m_present = false;
}

void FigureAnimation::PutOn(AnimationLayer& item, size_t file, const ColorRangeValues& colors) {
    item.m_present = true;
    item.m_file = file;
    item.SetRanges(colors);
    Face(item);
    item.Cell().FrameSet(Body().Cell().m_nCurrentFrame);
}
