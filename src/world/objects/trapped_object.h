// What doors, containers and regions have in common: an outline, a trap with its script, perhaps a lock, and their ways
// with clicks and with effects.
#pragma once

#include <optional>

#include "world/area/file/area_records.h"
#include "world/objects/ai_base.h"
#include "world/objects/outline.h"

struct TrapStatus;

class TrappedObject : public CGameAIBase {
public:
    static constexpr uint32_t UNPICKABLE = 100;  // as a lock's or a trap's difficulty
    static bool IsKind(uint8_t type) { return type == TYPE_CONTAINER || type == TYPE_DOOR || type == TYPE_TRIGGER; }

    virtual const ObjectOutline& GetOutline() const = 0;
    CRect GetBounding() const override { return GetOutline().bounds; }

    // ---- Lock and trap

    virtual bool IsLocked() const { return false; }
    // The bit of m_flags that locks it, 0 for what has no lock; and the flags as they would be with the lock so.
    virtual uint32_t GetLockFlag() const { return 0; }
    uint32_t FlagsLocked(bool locked) const { return locked ? m_flags | GetLockFlag() : m_flags & ~GetLockFlag(); }
    // Percent; UNPICKABLE is never beaten. The text tells why, when its lock cannot be picked.
    virtual uint32_t GetLockDifficulty() const { return 0; }
    virtual uint32_t GetNotPickableText() const { return UINT32_MAX; }

    bool IsTrapped() const { return m_trap.armed != 0; }
    bool HasKnownTrap() const { return IsTrapped() && m_trap.detected != 0; }
    bool HasFlag(uint32_t anyFlag) const { return (m_flags & anyFlag) != 0; }
    // Plain setters: nobody else hears of the change.
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void SetTrapActivated(uint16_t armed) { m_trap.armed = armed; }
    void SetTrapDetected(uint16_t detected) { m_trap.detected = detected; }
    // Whether the trap arms itself again after it went off, and whether a search can find it at all.
    virtual bool TrapResets() const = 0;
    virtual bool CanTrapBeFound() const { return true; }
    // A region switched off or shut behind its door keeps its trap out of anybody's hands.
    virtual bool IsTrapInReach() const { return true; }
    // What its scripts hear when its trap goes off in somebody's hands.
    virtual int16_t GetTrapFiredTrigger() const { return CAITrigger::OPENED; }
    TrapStatus GetStatus() const;
    // Locks or unlocks it for `by` (with `extraFlags` added), and disarms its trap: its own scripts hear UNLOCKED or
    // DISARMED, every machine the new state. A door's lock changes at once, a container's when the message runs.
    void ChangeLock(const CGameAIBase& by, bool locked, uint32_t extraFlags = 0);
    void Disarm(const CGameAIBase& by);
    // Tells every machine of the lock and trap as they are now, in the message of this kind of object.
    void SendStatusFrom(int32_t sourceId) const;
    void SendStatus() const { SendStatusFrom(m_nId); }
    void ApplyStatus(const TrapStatus& status);
    // Has the outline shown for that many updates, on every machine.
    void SetDrawPoly(int16_t ticks);
    void HideOutlineOn(int16_t triggerId) override;

    void AIUpdate() override;
    bool CompressTime(uint32_t ticks) override;
    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
    void SetCursor(int32_t hoverTicks) override;
    void OnActionButton(CPoint point) override;
    // They keep no effects: the few that mean something to them are carried out at once.
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow) override;

    uint32_t m_flags = 0;
    AreaFileTrap m_trap;
    int16_t m_nDrawPoly = 0;
    CResRef m_key;
    CResRef m_scriptName;

protected:
    static constexpr uint32_t COLOR_PLAIN = 0xFFFF00;
    static constexpr uint32_t COLOR_ACTIONABLE = 0x00FF00;
    static constexpr uint32_t COLOR_MARKED = 0xFF00FF;
    static constexpr uint32_t COLOR_TRAPPED = 0x0000FF;

    // Takes what the three kinds of record have alike.
    TrappedObject(uint8_t type, const auto& record)
        : CGameAIBase(type),
          m_flags(record.flags),
          m_trap(record.trap),
          m_key(record.key),
          m_scriptName(record.script) {
        m_szScriptName = record.name;
        LoadScript(SCRIPT_LEVEL_OVERRIDE, record.script);
    }
    template <class Record>
    Record WithPresentState(Record record) const {
        record.flags = m_flags;
        record.trap = m_trap;
        record.key = m_key;
        return record;
    }

    // `event` goes to the trap's script if there is a trap, and else `harmlessEvent`.
    void SpringTrap(int16_t event, int16_t harmlessEvent, const CAIObjectType& by);

    // ---- The pointer

    // False while it is as good as the ground under it.
    virtual bool AnswersPointer() const { return true; }
    virtual bool CanBeBashed() const { return IsLocked(); }
    virtual bool CanBeDisarmed() const { return HasKnownTrap(); }
    virtual bool TakesSpells() const { return true; }
    // Over it when no order waits; nothing for the ground's.
    virtual std::optional<int> GetOwnCursor() const = 0;
    // A click when no order waits; most do nothing unless somebody is selected.
    virtual void Use(CPoint point) = 0;
    virtual void OrderBashing(const CAIAction& bash);
    bool IsUnderPointer() const;
    // The cursor of the order that waits for its target, if one does.
    static std::optional<int> WaitingOrder();
    bool IsPointedAt(CPoint point) const;

    // ---- Drawing and dumping

    bool ShowsIcon() const;
    // A sequence of the icons, which are numbered as the cursors are.
    void RenderIcon(int sequence, CPoint center) const;
    void DumpPlace(const CString& title, const CString& message) const;
    void DumpLock(uint32_t difficulty) const;
    void DumpTrap() const;
    static void DumpLine(const CString& line);
    static const char* YesNo(bool value) { return value ? "TRUE" : "FALSE"; }

    // ---- Effects

    virtual void Knock(const CGameEffect&) {}
    // Engine mode 3: unlocks, unless magic fails where the caster stands.
    void KnockInCampaign(const CGameEffect& effect, uint32_t lockFlag);
    void ShowLine(uint32_t strref) const;
    void ShowNotPickable(uint32_t ownText) const;

private:
    // The cursor of the waiting order, if it can be carried out on this.
    std::optional<int> GetOrderCursor(int order) const;
    void TakeOrder(int order, CPoint point);

    void CarryOut(const CGameEffect& effect, int depth);
    void Summon(const CGameEffect& effect);
    void CastSpell(const CGameEffect& effect, bool atPoint);
    void FindTrap(const CGameEffect& effect);
};
