// The opcodes that carry the effect of an effect file instead of changing the creature themselves: applied at once,
// delivered by the creature's weapon hits, or applied again and again as time passes.
#pragma once

#include "world/effects/effect.h"

class CGameEffectApplyEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectCurseApplyEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectMeleeEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectRangeEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectRepeatingApplyEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// An effect file may hold an effect that runs another file's effect in place, and a file can lead back to itself.
// Each such run holds one of these while it lasts; beyond the limit it is refused, and the caller ends its effect.
class CEffectFileNesting {
public:
    static constexpr int MAX_DEPTH = 8;

    CEffectFileNesting() : m_entered(s_depth < MAX_DEPTH) {
        if (m_entered) ++s_depth;
    }
    ~CEffectFileNesting() {
        if (m_entered) --s_depth;
    }
    CEffectFileNesting(const CEffectFileNesting&) = delete;
    CEffectFileNesting& operator=(const CEffectFileNesting&) = delete;

    explicit operator bool() const { return m_entered; }

private:
    static inline int s_depth = 0;  // effects run on the game's thread alone
    bool m_entered;
};
