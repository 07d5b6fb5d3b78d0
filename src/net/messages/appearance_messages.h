// Messages that change how a creature looks, and start and stop the visual effects on and around it.
#pragma once

#include <array>

#include "net/messages/message.h"
#include "world/creature/color_lists.h"

class CGameSprite;

struct CMessageAnimationChange final : ValueMessage<MSG_SUBTYPE_CMESSAGE_ANIMATION_CHANGE, uint16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

// The creature's own seven colours.
struct CMessageColorChange final : MessageOf<MSG_SUBTYPE_CMESSAGE_COLOR_CHANGE> {
    CMessageColorChange() = default;
    CMessageColorChange(const std::array<uint8_t, 7>& colors, bool apply, int32_t source, int32_t target)
        : MessageOf(source, target), m_colors(colors), m_apply(apply) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    std::array<uint8_t, 7> m_colors = {};
    bool m_apply = false;  // the figure takes them at once
};

struct CMessageColorReset final : MessageOf<MSG_SUBTYPE_CMESSAGE_COLOR_RESET> {
    using MessageOf::MessageOf;
    void Run() override;
};

// The colours that effects lay over those.
struct CMessageColorUpdate final : MessageOf<MSG_SUBTYPE_CMESSAGE_COLOR_UPDATE> {
    CMessageColorUpdate() = default;
    CMessageColorUpdate(const CGameSprite* creature, int32_t source, int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    CColorRanges m_ranges;
    CColorEffects m_effects;
};

struct CMessageSetPortraitLarge final : NameMessage<MSG_SUBTYPE_CMESSAGE_SET_PORTRAIT_LARGE> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageSetPortraitSmall final : NameMessage<MSG_SUBTYPE_CMESSAGE_SET_PORTRAIT_SMALL> {
    using NameMessage::NameMessage;
    void Run() override;
};

// What a protective or holding effect shows on a creature.
struct CMessageVisualEffect final : MessageOf<MSG_SUBTYPE_CMESSAGE_VISUAL_EFFECT> {
    enum Kind : uint8_t {
        BLUR,
        ENTANGLE,
        INVISIBILITY,
        MIRROR_IMAGES,
        SANCTUARY,
        MINOR_GLOBE,
        SHIELD_GLOBE,
        WEB_HOLD,
        GREASE_POOL,
        IMPROVED_INVISIBILITY,
        PAIN_MIRROR,
        GUARDIAN_MANTLE,
        ARMOR,
        CLOAK_OF_WARDING,
    };

    CMessageVisualEffect() = default;
    CMessageVisualEffect(Kind kind, uint8_t value, int32_t source, int32_t target)
        : MessageOf(source, target), m_kind(kind), m_value(value) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    Kind m_kind = BLUR;
    uint8_t m_value = 0;  // a switch or a count
};

// Bound to the target, if there is one. Whoever posts it has started the effect here already.
struct CMessageStartVEF final : MessageOf<MSG_SUBTYPE_CMESSAGE_START_VEF> {
    CMessageStartVEF() = default;
    CMessageStartVEF(const CResRef& effect, const CResRef& area, CPoint start, CPoint targetPoint, int16_t height,
                     int32_t source, int32_t target)
        : MessageOf(source, target),
          m_effect(effect),
          m_area(area),
          m_start(start),
          m_targetPoint(targetPoint),
          m_height(height) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_effect;
    CResRef m_area;
    CPoint m_start;
    CPoint m_targetPoint;
    int16_t m_height = 0;
};

struct CMessageAddVVCInternal final : NameMessage<MSG_SUBTYPE_CMESSAGE_ADD_VVC_INTERNAL> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageRemoveVVCInternal final : MessageOf<MSG_SUBTYPE_CMESSAGE_REMOVE_VVC_INTERNAL> {
    CMessageRemoveVVCInternal() = default;
    CMessageRemoveVVCInternal(const CResRef& name, uint8_t cellKind, int32_t source, int32_t target)
        : MessageOf(source, target), m_name(name), m_cellKind(cellKind) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_name;
    uint8_t m_cellKind = 0;  // whether the name is a VVC's or an animation's
};
