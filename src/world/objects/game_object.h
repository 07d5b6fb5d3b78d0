// The root of every object that is placed in an area.
#pragma once

class CAITrigger;

class CGameObject {
public:
    virtual ~CGameObject() = default;

    // Only scriptable objects have answers. Negation is the caller's business.
    virtual bool EvaluateStatusTrigger(const CAITrigger&) { return false; }
};
