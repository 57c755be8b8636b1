#include "gameplay/detail/MaskBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/log/Assert.h"

namespace gameplay::detail {

using engine::Color32;
using engine::TexelRect;

namespace {

bool FitsSize(const std::vector<Color32>& pixels, int width, int height) {
    return width >= 0 && height >= 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

struct Box {
    int x0, y0, x1, y1;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box StrokeBox(Vector2Int a, Vector2Int b, int radius, int width, int height) {
    const int64_t r = radius;
    auto clampTo = [](int64_t v, int limit) { return static_cast<int>(std::clamp<int64_t>(v, 0, limit)); };
    return {clampTo(int64_t{std::min(a.x, b.x)} - r, width), clampTo(int64_t{std::min(a.y, b.y)} - r, height),
            clampTo(int64_t{std::max(a.x, b.x)} + r, width), clampTo(int64_t{std::max(a.y, b.y)} + r, height)};
}

int64_t ISqrt(int64_t v) {
    if (v <= 0) return 0;
    auto h = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (h > 0 && h * h > v) --h;
    while ((h + 1) * (h + 1) <= v) ++h;
    return h;
}

inline bool EraseIfOpaque(Color32& c) {
    if (c.a <= MaskBrush::kErasedAlpha) return false;
    c.a = 0;
    return true;
}

// Every opaque pixel of row[lo..hi] (inclusive) becomes transparent; returns how many.
// Works on whole 32-bit texels (alpha is the top byte in memory order r, g, b, a) so it vectorises.
int EraseSpan(Color32* row, int lo, int hi) {
    static_assert(sizeof(Color32) == 4, "Color32 must be four bytes");
    const uint32_t alphaShift = 24, keepColour = 0x00FFFFFFu;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(row + lo);
    const int count = hi - lo + 1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, bytes + 4 * i, 4);
        const uint32_t opaque = (v >> alphaShift) > MaskBrush::kErasedAlpha;
        n += static_cast<int>(opaque);
        v &= opaque ? keepColour : 0xFFFFFFFFu;
        std::memcpy(bytes + 4 * i, &v, 4);
    }
    return n;
}

// Real x-interval of a row.
struct Span {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool empty() const { return lo > hi; }
    void Merge(double l, double h) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
};

// Row spans of the capsules of radius r + 0.5 (outer) and r - 0.5 (inner) around a..b (a != b): the two
// end discs from the table, the strip between them from its two linear bounds.
class CapsuleRows {
public:
    CapsuleRows(Vector2Int a, Vector2Int b, const DiscTable& table)
        : a_(a), b_(b), table_(table), ax_(a.x), ay_(a.y), dx_(b.x - a.x), dy_(b.y - a.y) {
        len2_ = dx_ * dx_ + dy_ * dy_;
        const double len = std::sqrt(len2_);
        wOuter_ = (table.radius + 0.5) * len;
        wInner_ = table.radius >= 1 ? (table.radius - 0.5) * len : -1;
        invDx_ = dx_ != 0 ? 1.0 / dx_ : 0;
        invDy_ = dy_ != 0 ? 1.0 / dy_ : 0;
    }

    void Row(int y, Span& outer, Span& inner) const {
        outer = {};
        inner = {};
        Discs(a_, y, outer, inner);
        Discs(b_, y, outer, inner);
        // Along the segment: 0 <= (x - ax) dx + (y - ay) dy <= len2.
        double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        const double k = (y - ay_) * dy_;
        if (dx_ != 0) {
            const double x1 = ax_ - k * invDx_, x2 = ax_ + (len2_ - k) * invDx_;
            lo = std::min(x1, x2);
            hi = std::max(x1, x2);
        } else if (k < 0 || k > len2_) {
            return;
        }
        // Across it: |(x - ax) dy - (y - ay) dx| <= R * len.
        const double m = (y - ay_) * dx_;
        Strip(m, wOuter_, lo, hi, outer);
        if (wInner_ >= 0) Strip(m, wInner_, lo, hi, inner);
    }

private:
    void Discs(Vector2Int c, int y, Span& outer, Span& inner) const {
        const int64_t d = y >= c.y ? int64_t{y} - c.y : int64_t{c.y} - y;
        if (d > table_.radius) return;
        const double h = table_.outer[static_cast<size_t>(d)];
        outer.Merge(c.x - h, c.x + h);
        const double hi = table_.inner[static_cast<size_t>(d)];
        if (hi >= 0) inner.Merge(c.x - hi, c.x + hi);
    }
    void Strip(double m, double w, double lo, double hi, Span& into) const {
        if (dy_ != 0) {
            const double x1 = ax_ + (m - w) * invDy_, x2 = ax_ + (m + w) * invDy_;
            lo = std::max(lo, std::min(x1, x2));
            hi = std::min(hi, std::max(x1, x2));
        } else if (std::fabs(m) > w) {
            return;
        }
        if (lo <= hi) into.Merge(lo, hi);
    }

    Vector2Int a_, b_;
    const DiscTable& table_;
    double ax_, ay_, dx_, dy_, len2_ = 0, wOuter_ = 0, wInner_ = 0, invDx_ = 0, invDy_ = 0;
};

// Smallest int >= v and largest int <= v for v already clamped to the texture range
// (std::ceil / std::floor are library calls without SSE4.1).
inline int CeilIn(double v) {
    int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}
inline int FloorIn(double v) {
    int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}

// The rule's test for a joined stroke, with the per-stroke terms worked out once (same float maths).
struct JoinedRule {
    JoinedRule(Vector2Int a, Vector2Int b, int radius)
        : ax(static_cast<float>(a.x)), ay(static_cast<float>(a.y)),
          dx(static_cast<float>(b.x - a.x)), dy(static_cast<float>(b.y - a.y)),
          r2(static_cast<float>(int64_t{radius} * radius)) {
        len2 = dx * dx + dy * dy;
    }
    // len2 > 0: a joined stroke that did not move erases nothing and never gets here.
    bool operator()(int px, int py) const {
        float t = ((static_cast<float>(px) - ax) * dx + (static_cast<float>(py) - ay) * dy) / len2;
        t = std::clamp(t, 0.0f, 1.0f);
        const float cx = ax + t * dx, cy = ay + t * dy;
        const float ex = px - cx, ey = py - cy;
        return ex * ex + ey * ey <= r2;
    }
    float ax, ay, dx, dy, r2, len2 = 0;
};

// Bounds of the changed pixels, kept as plain ints while the rows are worked.
struct Bounds {
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max();
    int x1 = std::numeric_limits<int>::min(), y1 = std::numeric_limits<int>::min();
    void Add(int lo, int hi, int y) {
        x0 = std::min(x0, lo);
        x1 = std::max(x1, hi + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
    }
    TexelRect Rect() const { return x1 > x0 ? TexelRect{x0, y0, x1, y1} : TexelRect{}; }
};

}  // namespace

void DiscTable::Build(int r) {
    radius = r;
    const size_t n = r >= 0 ? static_cast<size_t>(r) + 1 : 0;
    exact.assign(n, 0);
    outer.assign(n, 0);
    inner.assign(n, -1);
    const int64_t r2 = int64_t{r} * r;
    const double ro = r + 0.5, ri = r - 0.5;
    for (size_t d = 0; d < n; ++d) {
        const double dd = static_cast<double>(d);
        exact[d] = ISqrt(r2 - static_cast<int64_t>(d * d));
        outer[d] = std::sqrt(ro * ro - dd * dd);
        if (ri > 0 && dd <= ri) inner[d] = std::sqrt(ri * ri - dd * dd);
    }
}

int MaskBrush::ToPixel(float value) {
    if (!(value == value)) return 0;  // NaN
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

bool MaskBrush::Covers(Vector2Int a, Vector2Int b, bool joined, int radius, int px, int py) {
    if (!joined) {
        const int64_t ex = int64_t{px} - b.x, ey = int64_t{py} - b.y;
        return ex * ex + ey * ey <= int64_t{radius} * radius;
    }
    const JoinedRule rule(a, b, radius);
    return rule.len2 != 0 && rule(px, py);
}

EraseResult MaskBrush::EraseReference(std::vector<Color32>& pixels, int width, int height, Vector2Int a,
                                      Vector2Int b, bool joined, int radius) {
    EraseResult result;
    if (!TH_ASSERT(FitsSize(pixels, width, height), "mask pixels must hold width x height values")) return result;
    const Box box = StrokeBox(a, b, radius, width, height);
    if (box.empty() || (joined && a == b)) return result;
    for (int px = box.x0; px < box.x1; ++px) {
        for (int py = box.y0; py < box.y1; ++py) {
            Color32& c = pixels[static_cast<size_t>(px) + static_cast<size_t>(width) * py];
            if (c.a <= kErasedAlpha) continue;
            if (!Covers(a, b, joined, radius, px, py)) continue;
            c.a = 0;
            ++result.erased;
            result.changed.Include({px, py, px + 1, py + 1});
        }
    }
    return result;
}

EraseResult MaskBrush::Erase(std::vector<Color32>& pixels, int width, int height, Vector2Int a, Vector2Int b,
                             bool joined, int radius, BrushState* state) {
    EraseResult result;
    if (!TH_ASSERT(FitsSize(pixels, width, height), "mask pixels must hold width x height values")) return result;
    const Box box = StrokeBox(a, b, radius, width, height);
    if (box.empty() || radius < 0 || (joined && a == b)) return result;  // a stall keeps the clean disc
    // Far-off stroke ends lose float precision in the rule; the plain loop then stays exact.
    constexpr int kExactRange = 1 << 16;
    for (int v : {a.x, a.y, b.x, b.y}) {
        if (v > kExactRange || v < -kExactRange) {
            if (state) state->ForgetClean();
            return EraseReference(pixels, width, height, a, b, joined, radius);
        }
    }
    BrushState local;
    BrushState& st = state ? *state : local;
    if (st.brush.radius != radius) st.brush.Build(radius);
    const DiscTable& table = st.brush;
    const CleanDisc clean = st.clean;
    if (clean.radius >= 0 && st.cleanRows.radius != clean.radius) st.cleanRows.Build(clean.radius);

    // The rule's float maths is off by far less than half a pixel, so pixels of the capsule shrunk by
    // half a pixel are erased as a span, and only those of the rim up to half a pixel outside are tested.
    const CapsuleRows rows(a, b, table);
    const JoinedRule rule(a, b, radius);
    Bounds changed;
    Span outer, inner;

    for (int y = box.y0; y < box.y1; ++y) {
        Color32* row = pixels.data() + static_cast<size_t>(width) * y;
        int rowLo = 0, rowHi = 0, innerLo = 0, innerHi = -1;
        if (!joined) {
            // Disc: exact integer span, all of it inner.
            const int64_t dy = y >= b.y ? int64_t{y} - b.y : int64_t{b.y} - y;
            if (dy > radius) continue;
            const int64_t h = table.exact[static_cast<size_t>(dy)];
            rowLo = static_cast<int>(std::max<int64_t>(box.x0, b.x - h));
            rowHi = static_cast<int>(std::min<int64_t>(box.x1 - 1, b.x + h));
            innerLo = rowLo;
            innerHi = rowHi;
        } else {
            rows.Row(y, outer, inner);
            if (outer.empty()) continue;
            rowLo = CeilIn(std::max<double>(box.x0, outer.lo));
            rowHi = FloorIn(std::min<double>(box.x1 - 1, outer.hi));
            if (!inner.empty()) {
                innerLo = CeilIn(std::max<double>(rowLo, inner.lo));
                innerHi = FloorIn(std::min<double>(rowHi, inner.hi));
            }
        }
        if (rowLo > rowHi) continue;
        if (innerLo > innerHi) {
            innerLo = rowHi + 1;
            innerHi = rowHi;
        }
        // Works on [lo, hi] of the row: the inner part as a span, the rim pixel by pixel.
        auto work = [&](int lo, int hi) {
            if (lo > hi) return;
            int n = 0;
            for (int x = lo, e = std::min(hi, innerLo - 1); x <= e; ++x)
                if (row[x].a > kErasedAlpha && rule(x, y)) n += EraseIfOpaque(row[x]);
            const int sLo = std::max(lo, innerLo), sHi = std::min(hi, innerHi);
            if (sLo <= sHi) n += EraseSpan(row, sLo, sHi);
            for (int x = std::max(lo, innerHi + 1); x <= hi; ++x)
                if (row[x].a > kErasedAlpha && rule(x, y)) n += EraseIfOpaque(row[x]);
            if (n > 0) {
                result.erased += n;
                changed.Add(lo, hi, y);
            }
        };
        // Pixels of the clean disc hold no opaque pixel: only the parts of the row beside it are visited.
        int64_t cleanHalf = -1;
        if (clean.radius >= 0) {
            const int64_t dy = y >= clean.center.y ? int64_t{y} - clean.center.y : int64_t{clean.center.y} - y;
            if (dy <= clean.radius) cleanHalf = st.cleanRows.exact[static_cast<size_t>(dy)];
        }
        if (cleanHalf < 0) {
            work(rowLo, rowHi);
        } else {
            const int64_t cl = clean.center.x - cleanHalf, cr = clean.center.x + cleanHalf;
            work(rowLo, static_cast<int>(std::min<int64_t>(rowHi, cl - 1)));
            work(static_cast<int>(std::max<int64_t>(rowLo, cr + 1)), rowHi);
        }
    }
    result.changed = changed.Rect();
    // Every opaque pixel within r - 1 of b is gone now (the rule's float error is far below a pixel).
    st.clean = radius >= 1 ? CleanDisc{b, radius - 1} : CleanDisc{};
    return result;
}

int MaskBrush::CountOpaqueSamples(const std::vector<Color32>& pixels, int skip) {
    const size_t step = static_cast<size_t>(std::max(skip, 1));
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += step) count += pixels[i].a > kErasedAlpha;
    return count;
}

void MaskBrush::CopyRect(const std::vector<Color32>& from, std::vector<Color32>& to, int width,
                         const TexelRect& rect) {
    if (rect.empty()) return;
    if (!TH_ASSERT(from.size() == to.size(), "CopyRect: both buffers must have the same size")) return;
    if (!TH_ASSERT(width >= 0 && rect.x0 >= 0 && rect.x1 <= width && rect.y0 >= 0 &&
                       static_cast<size_t>(rect.y1) * static_cast<size_t>(width) <= from.size(),
                   "CopyRect: the rectangle must lie inside"))
        return;
    const size_t bytes = static_cast<size_t>(rect.width()) * sizeof(Color32);
    for (int y = rect.y0; y < rect.y1; ++y) {
        const size_t offset = static_cast<size_t>(width) * y + rect.x0;
        std::memcpy(to.data() + offset, from.data() + offset, bytes);
    }
}

}  // namespace gameplay::detail
