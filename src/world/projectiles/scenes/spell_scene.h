// The frame that the campaign's spell scenes share (engine mode 3): the test that ends a scene when the party dies or
// a cut-scene begins or ends, the handshake for the game freeze, the waits for the screen to turn dark or light, and
// the bookkeeping of what the scene changes in the view, so that no way out leaves the player a view that stays wrong.
//
// A scene holds one by value and changes the view only through it. Abort undoes each change it made but the view's
// place, which it leaves where the scene had it, as a finished scene does; End sets what a finished scene sets
// (centring on, the pointer and the markers that it hid shown, the tint going back) and brings back only what the
// scene asks for. Both lift the scene's own freeze, and both may run more than once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "res/res_ref.h"

class CGameArea;
class CGameObject;
class CScreenRangeFlashTint;
class CZorbelin;
enum class RangeFlashType : uint8_t;

class CSpellScene {
public:
    // The update mask of an object that waits for the freeze: it asks again every sixteenth tick.
    static constexpr uint8_t FREEZE_ASKING_MASK = 90;
    // Most waits on the tint give up after so many runs.
    static constexpr uint16_t TINT_WAIT_RUNS = 75;

    // What End brings back as it was when the scene saved it.
    enum Saved : uint8_t {
        SAVED_NONE = 0,
        SAVED_ZOOM = 0x1,
        SAVED_VIEW = 0x2,  // the view's position
        SAVED_BRIGHTNESS = 0x4,
        SAVED_GAMMA = 0x8,
        SAVED_VIEW_PORT = 0x10,
    };

    // Takes the game's cut-scene status, the brightness and the gamma as they are now: the scene compares the first
    // and brings back the others.
    CSpellScene();

    // The scene runs in that area on behalf of that object. Without an area it changes nothing.
    void Attach(CGameArea* area, int32_t ownerId);
    CGameArea* GetArea() const { return m_area; }
    CZorbelin* GetView() const;

    // ---- Its course

    // The party dies, or a cut-scene starts or ends, after the scene was made.
    bool IsAbortRequested() const;
    // The next abort test gives yes, whatever the game does.
    void RequestAbort() { m_abortRequested = true; }
    bool CutSceneAtStart() const { return m_cutSceneAtStart; }
    // Whether the scene has ended, one way or the other.
    bool IsOver() const { return m_over; }

    // ---- The freeze

    // True once the scene may go on: it holds the freeze, or a cut-scene runs that holds the game still for it.
    // Otherwise it asks for the freeze and waits with FREEZE_ASKING_MASK.
    bool TakeFreeze(CGameObject& owner);
    bool HoldsFreeze() const;
    // Only the scene's own freeze, and only while it holds it.
    void ReleaseFreeze();

    // ---- The view, each change noted once with the value it replaced

    void HideMarkers();
    void HidePointer();
    void StopCentering();
    // Forced, as zoom requests are while the game is frozen.
    void SetZoom(float zoom);
    // The same, with `before` as the zoom that the ends give back, where the scene read it earlier than its first zoom.
    void SetZoom(float zoom, float before);
    void SetViewPosition(CPoint position);
    // `speed` as CScreenWorld::StartScroll takes it; a destination of (-1, -1) stops the scroll. Only while the
    // scene's area is the one shown: the world screen scrolls the shown area's view, which a scene elsewhere would
    // send to a place of another area.
    void StartScroll(CPoint destination, int16_t speed);
    // The view may scroll past the edges of the area.
    void SetFreeScroll(bool free);
    void SetFog(bool enabled);
    void SetWallClipping(bool enabled);
    // A picture in place of the scenery; no name gives the area's own back.
    void SetBackground(const CResRef& picture);
    // The part of the screen that the view takes.
    void SetViewPort(const CRect& rect);
    // The creature leaves the stage until the scene shows it again, or ends.
    void HoldCreature(int32_t id);
    void ShowCreature(int32_t id);
    void ShowHeldCreatures();
    const std::vector<int32_t>& GetHeldCreatures() const { return m_held; }

    // ---- Tint, brightness and gamma

    // The view's current tint colour: that of a running tint flash, else its light.
    uint32_t GetTintColor() const;
    // A tint that runs from the current colour toward black by the steps, and holds or bounces as `type` says. It
    // replaces the view's tint flash. It never restores itself by the clock: the scene does.
    void Darken(RangeFlashType type, uint32_t cycles, int32_t stepRed, int32_t stepGreen, int32_t stepBlue,
                int32_t objectId1 = -1, int32_t objectId2 = -1, uint8_t exemption = 0, bool restoreStarted = true);
    // A tint flash of the scene's own making in place of the view's; an abort takes it away like Darken's.
    void ReplaceTint(std::shared_ptr<CScreenRangeFlashTint> tint);
    // The same toward a limit colour other than black, and ending by itself at the game tick `endTick` (0: never).
    void DarkenTo(uint32_t limit, RangeFlashType type, uint32_t cycles, int32_t stepRed, int32_t stepGreen,
                  int32_t stepBlue, uint32_t endTick, int32_t objectId1, int32_t objectId2, uint8_t exemption,
                  bool restoreStarted);
    // Turns the view's tint flash, if any, back toward the light it began in.
    void RestoreTint();
    // Each counts a run on `runs`, and is true while the scene is to wait: while the tint is not yet black, or not
    // yet back to the light it began in, and for no more than `limit` runs.
    bool WaitDark(uint16_t& runs, uint16_t limit = TINT_WAIT_RUNS) const;
    bool WaitLight(uint16_t& runs, uint16_t limit = TINT_WAIT_RUNS) const;
    // Reads brightness and gamma again, for the flashes and the restore that come after.
    void SaveLight();
    uint8_t GetSavedBrightness() const { return m_brightness; }
    float GetSavedGamma() const { return m_gamma; }
    // The light is as saved.
    bool LightIsSaved() const;
    // The brightness and gamma flashes are the scene's from now on, and an abort stops them.
    void OwnFlashes() { m_ownsFlashes = true; }
    // For a scene that never takes the view from the character it follows: its end leaves centring as it finds it,
    // where switching it on would give back a follow that something else still holds off.
    void KeepCentering() { m_keepsCentering = true; }

    // ---- Movies

    // A movie that the scene readied, or any other, is still to start or still plays.
    static bool MovieRunning();

    // ---- The ends

    // Undoes every change that the scene made, and lifts its freeze: left as a broken-off scene had them, the pointer,
    // the markers, the fog, the zoom, a tint that holds, the light and the creatures it took off the stage would stay
    // so for the rest of the game. It leaves the view's place, which is the player's to move and centring's, and a
    // tint or a flash that runs out by itself.
    void Abort();
    // Centring on (unless the scene keeps it), the pointer and the markers shown if the scene hid them, the tint going
    // back, the values named in `saved` as they were saved, held creatures shown, and the scene's freeze lifted.
    void End(uint8_t saved);
    // The same for a scene that leaves the tint, the pointer and the markers to others: it only switches centring on,
    // brings back what `saved` names, shows the held creatures and lifts its freeze.
    void EndKeepingTint(uint8_t saved);

private:
    // The values before the scene's first change of each.
    struct Before {
        bool markers = false;
        bool pointer = false;
        bool centering = false;
        bool zoom = false;
        bool view = false;
        bool freeScroll = false;
        bool fog = false;
        bool wallClipping = false;
        bool background = false;
        bool viewPort = false;
        bool tint = false;
    };

    void RestoreLight() const;
    void RestoreViewPosition() const;

    CGameArea* m_area = nullptr;
    int32_t m_ownerId = -1;
    bool m_cutSceneAtStart = false;
    bool m_abortRequested = false;
    bool m_freezeAsked = false;
    bool m_over = false;
    bool m_ownsFlashes = false;
    bool m_keepsCentering = false;

    Before m_changed;
    bool m_markersHidden = false;
    bool m_pointerShown = true;
    float m_zoom = 1.0f;
    CPoint m_viewPosition;
    bool m_freeScroll = false;
    bool m_fog = true;
    bool m_wallClipping = true;
    CRect m_viewPort;
    uint8_t m_brightness = 0;
    // Kept whole, where some scenes keep only its whole part: a player's gamma below 1 would come back as 0, a black
    // screen for good, and any other would lose its fraction.
    float m_gamma = 1.0f;
    std::vector<int32_t> m_held;
};
