#include "world/visuals/float_message.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/font.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/floating_text.h"

namespace {

constexpr int32_t AREA_TEXT_TICKS = 26;

// While an area's texts are updated, oldest first: for each owner, its rising texts updated so far this tick. A text
// that must look for its place looks at the older ones of its owner, which are exactly those, and in a fight there
// are thousands of others. The owners stay from tick to tick, so that their lists keep their room, and each text
// remembers where its owner's stands.
struct UpdatingFloaters {
    // What every text of the pass asks for, the same for all of them: nothing that they do changes it.
    struct Moment {
        int32_t now = 0;
        float zoom = 1.0f;
        const CGameArea* visible = nullptr;
        bool partyDying = false;
    };

    struct Owner {
        int32_t id = -1;
        std::vector<const CFloatMessage*> rising;
        // A rising text of this owner still waits for its place this tick: every later text of theirs waits behind
        // it, so it need not look. A creature struck faster than its numbers rise has a long queue of them.
        bool waiting = false;
        // Looked up once a tick for all its texts: nothing is deleted while they are updated.
        const CGameObject* object = nullptr;
        bool lookedUp = false;
    };

    const std::vector<std::unique_ptr<CFloatMessage>>* floaters = nullptr;
    Moment moment;
    std::vector<Owner> owners;
    std::unordered_map<int32_t, uint32_t> places;  // of the owners
    Owner* current = nullptr;                      // the owner of the text being updated

    void Begin(const std::vector<std::unique_ptr<CFloatMessage>>& list) {
        floaters = &list;
        moment = Now();
        for (Owner& owner : owners) {
            owner.rising.clear();
            owner.waiting = false;
            owner.lookedUp = false;
        }
    }
    // The owners with no rising text left go.
    void End() {
        floaters = nullptr;
        current = nullptr;
        if (std::erase_if(owners, [](const Owner& owner) { return owner.rising.empty(); }) == 0) return;
        places.clear();
        for (uint32_t place = 0; place < owners.size(); ++place) places.emplace(owners[place].id, place);
    }

    Owner& OwnerOf(int32_t id, uint32_t& place) {
        if (place < owners.size() && owners[place].id == id) return owners[place];
        const auto [found, added] = places.try_emplace(id, static_cast<uint32_t>(owners.size()));
        if (added) owners.push_back({.id = id});
        place = found->second;
        return owners[place];
    }

    const CGameObject* Find(int32_t id) {
        if (!current) return FindObject(id);
        if (!std::exchange(current->lookedUp, true)) current->object = FindObject(id);
        return current->object;
    }

    static Moment Now();
    // During a pass, its moment; a text updated on its own looks for itself.
    Moment Current() const { return floaters ? moment : Now(); }

    bool Waits() const { return current && current->waiting; }
    void Wait() {
        if (current) current->waiting = true;
    }
    // Whether the older texts of the one being updated are known: only for the visible area's list.
    bool Indexes(const std::vector<std::unique_ptr<CFloatMessage>>& list) const { return current && floaters == &list; }
};
UpdatingFloaters g_updating;

// The one text object through which texts with AS_AREA_TEXT show.
int32_t s_areaTextId = NO_OBJECT;

float VisibleZoom() {
    const CGameArea* area = HasGameObject() ? Game().GetVisibleArea() : nullptr;
    return area && area->GetView().m_fZoom > 0 ? area->GetView().m_fZoom : 1.0f;
}

UpdatingFloaters::Moment UpdatingFloaters::Now() {
    const CGameArea* area = HasGameObject() ? Game().GetVisibleArea() : nullptr;
    return {.now = static_cast<int32_t>(GameTime()),
            .zoom = VisibleZoom(),
            .visible = area,
            .partyDying = HasGameObject() && Game().m_scene.partyDeathTicks > 0};
}

bool Overlaps(const CRect& a, const CRect& b) {
    return a.left < b.right && a.right >= b.left && a.top < b.bottom && a.bottom >= b.top;
}

}  // namespace

CFloatMessage::CFloatMessage() : m_nExpiry(static_cast<int32_t>(GameTime()) + 45) { m_font.SetResRef(FONT); }

CFloatMessage::CFloatMessage(const CString& text, CPoint point, int32_t ownerId, uint32_t color, uint32_t flags,
                             FloatType type)
    : m_text(text), m_ptBase(point), m_ownerId(ownerId), m_color(color), m_type(type) {
    SetFXFlags(flags);
    m_nExpiry = static_cast<int32_t>(GameTime()) + NaturalTicks();
    m_font.SetResRef(FONT);
    m_font.SetPointSize(FONT_SIZE);
    Layout();
}

CFloatMessage::CFloatMessage(const CFloatMessage* other)
    : CFloatMessage(other->m_text, other->m_ptBase, other->m_ownerId, other->m_color, other->m_flags, other->m_type) {
    m_font.SetResRef(other->m_font.GetResRef());
    Layout();
}

int32_t CFloatMessage::NaturalTicks() const {
    return std::max(MIN_TICKS, static_cast<int32_t>(std::min<size_t>(m_text.GetLength(), INT32_MAX / 2)));
}

void CFloatMessage::Layout() {
    const int wrap = CVidMode::SCREENWIDTH * 250 / 640;
    const int width = m_font.GetStringLength(m_text, wrap);
    const int height = m_font.GetStringHeight(m_text, width + 1);
    m_rText = {0, 0, width + 1, height};
}

void CFloatMessage::SetText(const CString& text) {
    m_text = text;
    Layout();
}

void CFloatMessage::SetDuration(int32_t ticks) {
    m_nExpiry = static_cast<int32_t>(GameTime()) + (ticks < 0 ? NaturalTicks() : ticks);
}

void CFloatMessage::SetColor(uint32_t color) {
    m_color = color;
    m_bColorChanged = true;
}

// A text that does not fade in is opaque from the start, and only fades out.
void CFloatMessage::SetFXFlags(uint32_t flags) {
    m_flags = flags;
    if (m_bFadingIn && !m_bFadingOut && !m_bFadedOut) m_nFade = flags & FADE_IN ? INVISIBLE : OPAQUE;
}

CRect CFloatMessage::GetWorldRectNoRise() const {
    const int half = (m_rText.right - m_rText.left) / 2;
    return {m_ptBase.x + m_rText.left - half, m_ptBase.y + m_rText.top, m_ptBase.x + m_rText.right - half,
            m_ptBase.y + m_rText.bottom};
}

CRect CFloatMessage::GetWorldRect() const {
    const int lift = static_cast<int>(m_fRise + RISE_START);
    CRect rect = GetWorldRectNoRise();
    rect.top -= lift;
    rect.bottom -= lift;
    return rect;
}

CRect CFloatMessage::GetZoomedWorldRect() const { return ZoomedWorldRect(VisibleZoom()); }

CRect CFloatMessage::ZoomedWorldRect(float zoom) const {
    const CRect rect = GetWorldRect();
    const auto zoomed = [&](int value) { return static_cast<int>(value / zoom); };
    return {zoomed(rect.left), zoomed(rect.top), zoomed(rect.right), zoomed(rect.bottom)};
}

// The texts of one owner that rise go one after the other: a later one waits, ending later too, until the one before
// it has risen out of its way.
// Held behind its owner's waiting text, with its fade at rest, a text only follows its owner and ends a tick later:
// all that Update would do to it, without the rest of Update's way. A creature struck faster than its numbers rise
// queues them by the thousand, and nearly all are such, so this is kept short: the pass's moment comes from the
// caller's copy, which no text can change, and the owner from its entry, looked up once a tick.
[[gnu::always_inline]] inline bool CFloatMessage::StaysHeld(const int32_t now, const bool partyDying, auto& owner) {
    if (m_bPlaced || m_type == FloatType::Lasting || partyDying || !m_font.GetResRef().IsValid()) return false;
    // Its end, a tick later, is still to come.
    if (now > m_nExpiry || !FadeRests(now, static_cast<int32_t>(static_cast<uint32_t>(m_nExpiry) + 1))) return false;
    if (!std::exchange(owner.lookedUp, true)) owner.object = FindObject(m_ownerId);
    if (!owner.object) return false;
    m_ptBase = owner.object->GetPos();
    ++m_nExpiry;
    return true;
}

void CFloatMessage::UpdateAll(const std::vector<std::unique_ptr<CFloatMessage>>& floaters) {
    g_updating.Begin(floaters);
    const UpdatingFloaters::Moment moment = g_updating.moment;
    for (const auto& floater : floaters) {
        const int32_t ownerId = floater->m_ownerId;
        UpdatingFloaters::Owner* const owner =
            ownerId == -1 ? nullptr : &g_updating.OwnerOf(ownerId, floater->m_ownerPlace);
        // Behind a text of its owner that waits, a text waits too and looks at no older one, nor does a later one.
        const bool behind = owner && owner->waiting;
        if (behind && floater->StaysHeld(moment.now, moment.partyDying, *owner)) continue;
        g_updating.current = owner;
        floater->Update();
        if (owner && floater->m_flags & RISE && !behind) owner->rising.push_back(floater.get());
    }
    g_updating.End();
}

bool CFloatMessage::FindPlace() {
    const CGameArea* area = Game().GetVisibleArea();
    if (!area) return true;
    const float zoom = g_updating.Current().zoom;
    const CRect own = ZoomedWorldRect(zoom);  // once: in a fight the list is long
    const auto inTheWay = [&](const CFloatMessage& other) {
        if (other.m_ownerId != m_ownerId || !(other.m_flags & RISE)) return false;
        const bool unsettled =
            !other.m_font.GetResRef().IsValid() || !other.m_bPlaced || other.m_ptBase == CPoint{-1, -1};
        return unsettled || Overlaps(own, other.ZoomedWorldRect(zoom));
    };
    // The older rising texts of this owner, gathered while the area updates them, or else all of the area's.
    if (g_updating.Indexes(area->GetFloaters()))
        return std::ranges::none_of(g_updating.current->rising,
                                    [&](const CFloatMessage* other) { return inTheWay(*other); });
    for (const auto& other : area->GetFloaters()) {
        if (other.get() == this) break;
        if (inTheWay(*other)) return false;
    }
    return true;
}

void CFloatMessage::Update() {
    const CGameObject* owner = m_ownerId == -1 ? nullptr : g_updating.Find(m_ownerId);
    if (!m_bPlaced) {
        if (m_ownerId == -1) {
            m_bPlaced = true;
        } else {
            if (!owner) {
                m_bDestroy = true;
                return;
            }
            m_ptBase = owner->GetPos();
            if (!m_font.GetResRef().IsValid()) {
                if (m_flags & RISE) g_updating.Wait();
                return;
            }
            m_bPlaced = !g_updating.Waits() && FindPlace();
            if (!m_bPlaced) {
                ++m_nExpiry;
                if (m_flags & RISE) g_updating.Wait();
            }
        }
    }

    const UpdatingFloaters::Moment moment = g_updating.Current();
    if (m_type == FloatType::Lasting) {
        const CGameArea* area = moment.visible;
        if (!area || area->m_input.m_idUnderPointer != m_ownerId) {
            m_bDestroy = true;
            return;
        }
    } else if (moment.now >= m_nExpiry) {
        m_bDestroy = true;
        return;
    }

    if (moment.partyDying) {
        m_flags &= FADE_OUT;
        m_bFadingIn = false;
        m_bFadingOut = true;
    }
    if (m_ownerId == -1) {
        m_nFade = OPAQUE;
        return;
    }
    if (!owner) return;
    if (m_flags & RISE && m_bPlaced) m_fRise += 1 / moment.zoom;
    m_ptBase = owner->GetPos();
    Fade(moment.now);
}

inline bool CFloatMessage::FadeRests(int32_t now, int32_t expiry) const {
    if (m_flags & FADE_IN && m_bFadingIn) return false;
    if (!(m_flags & FADE_OUT)) return true;
    return !m_bFadingOut &&
           (m_bFadedOut || m_nFade != OPAQUE || static_cast<uint32_t>(expiry) - static_cast<uint32_t>(now) > MIN_TICKS);
}

void CFloatMessage::Fade(int32_t now) {
    if (m_flags & FADE_IN && m_bFadingIn) {
        m_nFade -= FADE_STEP;
        if (m_nFade <= OPAQUE) {
            m_nFade = OPAQUE;
            m_bFadingIn = false;
        }
    } else if (m_flags & FADE_OUT) {
        if (m_bFadingOut) {
            m_nFade += FADE_STEP;
            if (m_nFade > INVISIBLE - 1) {
                m_nFade = INVISIBLE;
                m_bFadingOut = false;
                m_bFadedOut = true;
            }
        } else if ((!m_bFadingIn || !(m_flags & FADE_IN)) && !m_bFadedOut && m_nFade == OPAQUE &&
                   static_cast<uint32_t>(m_nExpiry - now) <= MIN_TICKS) {
            m_bFadingOut = true;
        }
    }
}

void CFloatMessage::Render() {
    if (m_bDestroy || !m_bPlaced || g_pTavoshMivrel->IsActive(Screen::Map)) return;
    const CGameSprite* owner = FindObject<CGameSprite>(m_ownerId);
    if (owner && !owner->m_presence.m_bRenderable) return;
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    const CZorbelin& view = area->GetView();

    if (m_bColorChanged) {
        m_font.SetColor(m_color);
        m_bColorChanged = false;
    }
    const CZorGame& game = Game();
    const bool seen = area->GetVisibility().IsVisible(m_ptBase);
    if (!seen && !(m_flags & (AS_AREA_TEXT | SHOW_IN_FOG)) && game.m_presentation.fogOfWar &&
        game.m_presentation.creatureVisibilityRules) {
        return;
    }
    const CRect shown = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    if (!GetWorldRect().Intersects(shown) || !shown.PtInRect(m_ptBase)) return;

    if (m_flags & AS_AREA_TEXT) {
        CGameText* text = CGameText::Find(s_areaTextId);
        const CGameText::Words words{m_text, m_ptBase, 0, AREA_TEXT_TICKS};
        if (text && text->GetArea() == area) {
            text->SetText(words);
        } else if ((text = CGameText::Create(*area, words))) {
            s_areaTextId = text->GetId();
        }
        m_bDestroy = true;
        return;
    }

    const float zoom = view.m_fZoom > 0 ? view.m_fZoom : 1.0f;
    const int half = (m_rText.right - m_rText.left) / 2;
    CRect box{m_ptBase.x + m_rText.left - half, m_ptBase.y + m_rText.top, m_ptBase.x + m_rText.right - half,
              m_ptBase.y + m_rText.bottom};
    if (box.left < 0) {
        box.OffsetRect(-box.left, 0);
    } else if (box.right > view.m_nAreaWidth) {
        box.OffsetRect(view.m_nAreaWidth - box.right, 0);
    }
    const CPoint shift = view.m_rectView.TopLeft() - view.m_ptViewPos;
    const auto toScreen = [&](int world, int offset) { return static_cast<int>((world + offset) / zoom); };
    const int height = box.Height();
    box.left = toScreen(box.left, shift.x);
    box.right = toScreen(box.right, shift.x);
    box.top = toScreen(box.top, shift.y) - static_cast<int>((m_fRise + RISE_START) / zoom);
    box.bottom = box.top + static_cast<int>(height / zoom);

    const int alpha = m_flags & (FADE_IN | FADE_OUT) ? INVISIBLE - m_nFade : 255;
    const DrawStateScope state;
    m_font.RenderTextWrap(m_text, box.left, box.top, box.Width(), box.Height(), box, FONT_ALIGN_CENTER,
                          FONT_ALIGN_START, false, false, alpha);
}
