/*
 * Maps a scroll offset to the range of items in view and keeps one holder bound to each of them.
 * Holders move between visible_, keyed by item index, and spare_, where they wait inactive with
 * itemIndex -1; all_ records those ever made. UpdateVisible is the centre: scrolling, new counts
 * and the frame update all end there, and it retires holders before it takes any. References to
 * objects are weak, so each use goes through Live and a destroyed holder is simply replaced.
 * Exceptions from the callbacks are logged and do not stop the grid.
 */
#include "engine/ui/scroll_grid.h"

#include "engine/core/time.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine::ui {
namespace {

// An object marked destroyed may still be held by someone, so a successful lock alone is not
// enough.
Object* Live(const std::weak_ptr<Object>& w) {
    auto o = w.lock();
    return o && !o->destroyed() ? o.get() : nullptr;
}

}  // namespace

void ScrollGrid::Awake() {
    content();
}

Object* ScrollGrid::content() const {
    if (Object* c = Live(content_))
        return c;
    if (!object())
        return nullptr;
    // Made on first use, and again if the old one was destroyed. It hangs from the viewport's top
    // edge with its pivot there, so a positive y position moves it up by exactly the scroll
    // offset.
    Object* c = Object::Create("Content", object());
    auto* r = RectOf(c);
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {0, 0};
    const_cast<ScrollGrid*>(this)->content_ = c->weak_from_this();
    return c;
}

float ScrollGrid::ViewportHeight() const {
    auto* r = object() ? object()->GetComponent<RectTransform>() : nullptr;
    return r ? r->rect().height : 0;
}

float ScrollGrid::ContentHeight() const {
    // Rounds up so that a partly filled row counts: 10 items in 3 columns give (10 + 2) / 3 = 4
    // rows, with 3 gaps between them.
    const int rows = itemCount_ > 0 ? (itemCount_ + columns_ - 1) / columns_ : 0;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

float ScrollGrid::maxScrollOffset() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

float ScrollGrid::normalizedPosition() const {
    const float max = maxScrollOffset();
    // Content that fits has no range to divide by and counts as being at the top.
    return max > 0 ? 1 - offset_ / max : 1;
}

void ScrollGrid::SetNormalizedPosition(float position) {
    SetScrollOffset((1 - std::clamp(position, 0.0f, 1.0f)) * maxScrollOffset());
}

void ScrollGrid::ScrollTo(int index) {
    const int row = std::max(0, index) / columns_;
    // With 3 columns, cells 100 high, spacing 10 and no padding, item 7 is in row 2, so the offset
    // is 220 before clamping.
    SetScrollOffset(padding.top + row * (cellSize.y + spacing.y));
}

void ScrollGrid::SetScrollOffset(float offset) {
    offset = std::clamp(offset, 0.0f, maxScrollOffset());
    // An unchanged offset, such as a drag against an end, raises no event.
    if (offset == offset_)
        return;
    offset_ = offset;
    // The holders are updated before the event, so listeners already find the cells for the new
    // offset.
    UpdateVisible();
    try {
        onScroll.Raise(offset_);
    } catch (const std::exception& e) {
        Log::Error("scroll grid '{}' listener failed: {}", object()->name(), e.what());
    }
}

void ScrollGrid::SetItemCount(int count) {
    itemCount_ = std::max(0, count);
    // A shorter list may end above the present offset. This clamp changes the offset without
    // raising onScroll.
    offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
    for (auto it = visible_.begin(); it != visible_.end();) {
        Object* h = Live(it->second);
        if (!h || it->first >= itemCount_) {
            if (h) {
                h->GetComponent<ScrollGridCell>()->itemIndex = -1;
                h->SetActive(false);
                spare_.push_back(it->second);
            }
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    // Rebinds the holders that stay; UpdateVisible then binds the ones that come into view.
    Refresh();
    UpdateVisible();
}

void ScrollGrid::SetColumns(int columns) {
    columns = std::max(1, columns);
    if (columns == columns_)
        return;
    columns_ = columns;
    // Every item may move: start the binding over.
    for (auto& [index, weak] : visible_) {
        if (Object* h = Live(weak)) {
            h->GetComponent<ScrollGridCell>()->itemIndex = -1;
            h->SetActive(false);
            spare_.push_back(weak);
        }
    }
    visible_.clear();
    offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
    UpdateVisible();
}

// bindItem runs inside this loop over visible_, so it must not call anything that changes that
// map, such as SetItemCount.
void ScrollGrid::Refresh() {
    for (auto& [index, weak] : visible_)
        if (Object* h = Live(weak))
            Bind(h, index);
}

// Returns an active holder, a spare one if possible, else a new one. Null means that there is no
// createHolder, or that it threw or returned null; callers must check.
Object* ScrollGrid::Take() {
    while (!spare_.empty()) {
        auto weak = spare_.back();
        spare_.pop_back();
        if (Object* h = Live(weak)) {
            h->SetActive(true);
            return h;
        }
    }
    if (!createHolder)
        return nullptr;
    Object* h = nullptr;
    try {
        h = createHolder(content());
    } catch (const std::exception& e) {
        Log::Error("scroll grid '{}' could not make a cell: {}", object()->name(), e.what());
    }
    if (!h)
        return nullptr;
    // createHolder may have put the object elsewhere, but Position counts on the content's
    // rectangle as parent.
    if (h->parent() != content())
        h->SetParent(content());
    RectOf(h);
    if (!h->GetComponent<ScrollGridCell>())
        h->AddComponent<ScrollGridCell>();
    all_.push_back(h->weak_from_this());
    if (onHolderCreated) {
        try {
            onHolderCreated(h);
        } catch (const std::exception& e) {
            Log::Error("scroll grid '{}' cell set-up failed: {}", object()->name(), e.what());
        }
    }
    return h;
}

void ScrollGrid::Bind(Object* holder, int index) {
    // Set before bindItem runs, so the callback can read the index from the cell. If the callback
    // throws, the holder still counts as bound and is not bound again until a refresh or a
    // recycle.
    holder->GetComponent<ScrollGridCell>()->itemIndex = index;
    Position(holder, index);
    ++binds_;
    if (!bindItem)
        return;
    try {
        bindItem(holder, index);
    } catch (const std::exception& e) {
        Log::Error("scroll grid '{}' could not bind item {}: {}", object()->name(), index,
                   e.what());
    }
}

void ScrollGrid::Position(Object* holder, int index) {
    auto* r = RectOf(holder);
    const int col = index % columns_, row = index / columns_;
    r->anchorMin = r->anchorMax = r->pivot = {0, 1};
    r->sizeDelta = cellSize;
    // Anchored at the content's top left, where y goes up, so rows lie at negative y. With 3
    // columns, cells of 100, spacing 10 and no padding, item 7 (column 1, row 2) is at 110, -220.
    r->SetAnchoredPosition({padding.left + col * (cellSize.x + spacing.x),
                            -(padding.top + row * (cellSize.y + spacing.y))});
}

void ScrollGrid::UpdateVisible() {
    Object* c = content();
    if (!c)
        return;
    offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
    auto* cr = RectOf(c);
    cr->sizeDelta = {0, ContentHeight()};
    cr->SetAnchoredPosition({0, offset_});

    const float stride = cellSize.y + spacing.y;
    const int rows = itemCount_ > 0 ? (itemCount_ + columns_ - 1) / columns_ : 0;
    int begin = 0, end = 0;
    // A stride of 0 or less cannot be divided by usefully; the range then stays empty and the
    // loops below put every holder aside.
    if (stride > 0 && rows > 0) {
        // With a stride and cell height of 100, no padding, offset 250 and a view of 300, first is
        // floor(1.5) + 1 = 2 and last is ceil(5.5) - 1 = 5. At offset 200 the range is 2 to 4:
        // rows that merely touch an edge are left out.
        const float view = ViewportHeight();
        // Rows that overlap the viewport, partly visible ones included.
        const int first = std::max(
            0, static_cast<int>(std::floor((offset_ - padding.top - cellSize.y) / stride)) + 1);
        const int last = std::min(
            rows - 1, static_cast<int>(std::ceil((offset_ + view - padding.top) / stride)) - 1);
        if (last >= first) {
            begin = first * columns_;
            // The last row may be short: 10 items in 3 columns end at 10, not 12.
            end = std::min((last + 1) * columns_, itemCount_);
        }
    }
    // Retiring comes first, so the holders that leave can serve the items that enter below and no
    // extra ones are made.
    for (auto it = visible_.begin(); it != visible_.end();) {
        Object* h = Live(it->second);
        if (h && it->first >= begin && it->first < end) {
            Position(h, it->first);  // the cell size or spacing may have changed
            ++it;
            continue;
        }
        if (h) {
            h->GetComponent<ScrollGridCell>()->itemIndex = -1;
            h->SetActive(false);
            spare_.push_back(it->second);
        }
        it = visible_.erase(it);
    }
    for (int i = begin; i < end; ++i) {
        if (visible_.count(i))
            continue;
        Object* h = Take();
        // The items left without a holder are tried again at the next call.
        if (!h)
            break;
        // Entered before binding, so HolderFor already finds the holder from within bindItem.
        visible_[i] = h->weak_from_this();
        Bind(h, i);
    }
}

Object* ScrollGrid::HolderFor(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : Live(it->second);
}

std::vector<Object*> ScrollGrid::visibleHolders() const {
    std::vector<Object*> out;
    for (auto& [index, weak] : visible_)
        if (Object* h = Live(weak))
            out.push_back(h);
    return out;
}

void ScrollGrid::OnDrag(const PointerEventData& e) {
    auto* r = object()->GetComponent<RectTransform>();
    if (!r)
        return;
    const float layoutHeight = r->rect().height;
    const float screenHeight = r->screenRect().height;
    if (!(layoutHeight > 0) || !(screenHeight > 0))
        return;
    // Dragging up pulls the content up: later rows come into view.
    SetScrollOffset(offset_ + e.delta.y * layoutHeight / screenHeight);
}

void ScrollGrid::Update() {
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0) {
        auto* r = object()->GetComponent<RectTransform>();
        // A positive wheel value lowers the offset, towards the top, and counts only with the
        // pointer over the viewport.
        if (r && r->screenRect().Contains(Input::mousePosition()))
            SetScrollOffset(offset_ - wheel * scrollSensitivity);
    }
    if (velocity.y != 0) {
        const float dt = static_cast<float>(Time::deltaTime());
        SetScrollOffset(offset_ + velocity.y * dt);
        // The power of dt makes the slowing independent of the frame rate: at 0.135, a speed of
        // 1000 is 135 after one second, however many frames that took.
        velocity.y *= std::pow(decelerationRate, dt);
        const bool atEnd =
            (velocity.y > 0 && offset_ >= maxScrollOffset()) || (velocity.y < 0 && offset_ <= 0);
        // Decay alone only approaches 0, so a fling slower than one unit per second is ended here.
        if (std::abs(velocity.y) < 1 || atEnd)
            velocity.y = 0;
    }
    // The cell size, spacing and padding are plain fields and the viewport can be resized, so the
    // layout is worked out anew each frame even without scrolling.
    UpdateVisible();
}

}  // namespace engine::ui
