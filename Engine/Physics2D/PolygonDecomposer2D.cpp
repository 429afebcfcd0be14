/*
 * Turns an outline into convex polygons small enough for one ColliderShape2D each. Decompose drops
 * needless corners, looks for crossing edges and makes the order counter-clockwise; a convex
 * outline is then emitted directly, while others are cut into triangles that are merged into
 * larger pieces. An outline that crosses itself, or on which the cutting gets stuck, yields its
 * convex hull and a false result. Pieces are loops of indices into one cleaned corner list, so
 * shared edges are found by comparing integers, not coordinates.
 */
#include "Engine/Physics2D/PolygonDecomposer2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero on a line. (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise outlines. j trails i and starts at the last corner,
// so the closing edge is counted too.
double SignedArea(const std::vector<Vector2>& p) {
    double a = 0.0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        a += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    }
    return a * 0.5;
}

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    float extent = 0.0f;
    for (Vector2 p : in) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // Float spacing grows with the coordinates, so the tolerance does too: an extent of 100 gives
    // 1e-4. The floor of 1 keeps it above zero for tiny outlines.
    const float eps = std::max(extent, 1.0f) * 1e-6f;
    std::vector<Vector2> p;
    for (Vector2 v : in) {
        if (!p.empty() && std::fabs(v.x - p.back().x) <= eps && std::fabs(v.y - p.back().y) <= eps) continue;
        p.push_back(v);
    }
    // The outline closes by itself, so a last point that repeats the first is dropped.
    while (p.size() > 1 && std::fabs(p.front().x - p.back().x) <= eps && std::fabs(p.front().y - p.back().y) <= eps) {
        p.pop_back();
    }
    // Removing a corner gives its neighbours a new line to be tested against, and the loop steps
    // past the corner that moves into the gap; passes repeat until one removes nothing.
    bool removed = true;
    while (removed && p.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            const float len = std::max((c - a).Magnitude(), eps);
            // Cross is base times height, so this compares b's distance from the line a-c with
            // eps. A spike that returns to its start (a equals c) gives zero and goes as well.
            if (std::fabs(Cross(a, b, c)) <= eps * len) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return p;
}

// Whether two edges that share no corner cross or touch.
bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // Each value tells on which side of one edge an end of the other lies. Opposite signs for both
    // pairs mean a true crossing; a zero means a point on the line, which counts only within the
    // edge's bounds.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
        ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f))) {
        return true;
    }
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0.0f && onSegment(c, d, a)) || (d2 == 0.0f && onSegment(c, d, b)) ||
           (d3 == 0.0f && onSegment(a, b, c)) || (d4 == 0.0f && onSegment(a, b, d));
}

bool IsSimple(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Needs a counter-clockwise loop that does not cross itself: a five-pointed star drawn in one
// stroke also turns left at every corner. Straight corners are accepted.
bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& loop) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(p[static_cast<size_t>(loop[i])], p[static_cast<size_t>(loop[(i + 1) % n])],
                  p[static_cast<size_t>(loop[(i + 2) % n])]) < 0.0f) {
            return false;
        }
    }
    return true;
}

// The loop must hold at most ColliderShape2D::kMaxPoints corners; the count is not checked here.
void Emit(const std::vector<Vector2>& p, const std::vector<int>& loop, std::vector<ColliderShape2D>& out) {
    ColliderShape2D s;
    s.Type = ColliderShape2D::Kind::Polygon;
    s.Count = static_cast<int>(loop.size());
    for (size_t i = 0; i < loop.size(); ++i) s.Points[i] = p[static_cast<size_t>(loop[i])];
    out.push_back(s);
}

void EmitConvex(const std::vector<Vector2>& p, std::vector<ColliderShape2D>& out) {
    // A fan from the first corner, each piece sharing an edge with the next.
    const int n = static_cast<int>(p.size());
    // Corner 0 and the starting corner a take two places in each piece. With room for 8 points, 10
    // corners give 0,1..7 and then 0,7,8,9.
    const int maxExtra = ColliderShape2D::kMaxPoints - 2;
    for (int a = 1; a < n - 1;) {
        const int b = std::min(a + maxExtra, n - 1);
        std::vector<int> loop{0};
        for (int i = a; i <= b; ++i) loop.push_back(i);
        Emit(p, loop, out);
        a = b;
    }
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear can be found (the outline crosses itself).
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& triangles) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vector2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)], c = p[static_cast<size_t>(ic)];
            // A straight or inward corner cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(p[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // Stored in outline order, so triangles stay counter-clockwise and neighbours run
            // along a shared edge in opposite directions, which MergeConvex relies on.
            triangles.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    triangles.push_back(idx);
    return true;
}

// Joins neighbouring pieces across their shared edge while the result stays convex and small enough.
void MergeConvex(const std::vector<Vector2>& p, std::vector<std::vector<int>>& pieces) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                auto& P = pieces[i];
                auto& Q = pieces[j];
                // The two shared corners are in both pieces but count once: two triangles make 3 +
                // 3 - 2 = 4 corners.
                if (P.size() + Q.size() - 2 > static_cast<size_t>(ColliderShape2D::kMaxPoints)) continue;
                for (size_t a = 0; a < P.size() && !merged; ++a) {
                    const int u = P[a], v = P[(a + 1) % P.size()];
                    for (size_t b = 0; b < Q.size(); ++b) {
                        if (Q[b] != v || Q[(b + 1) % Q.size()] != u) continue;
                        // P runs u -> v, Q runs v -> u: splice Q's other corners in between.
                        std::vector<int> loop;
                        for (size_t k = 0; k <= a; ++k) loop.push_back(P[k]);
                        // Starts at 2 to skip v and u, which P supplies. P = 0,1,2 and Q = 0,2,3
                        // share the edge 2 -> 0 and give 0,1,2,3.
                        for (size_t k = 2; k < Q.size(); ++k) loop.push_back(Q[(b + k) % Q.size()]);
                        for (size_t k = a + 1; k < P.size(); ++k) loop.push_back(P[k]);
                        if (IsConvex(p, loop)) {
                            P = std::move(loop);
                            // The erase shifts the later pieces and invalidates Q, so setting
                            // merged ends the loops and the search starts afresh.
                            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

// Monotone chain: after sorting by x, then y, one pass builds the lower side and a second the
// upper, giving counter-clockwise order. Points on a straight side are popped, so input all on one
// line returns just its two ends.
std::vector<Vector2> PolygonDecomposer2D::ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // t keeps the second pass from popping corners of the finished lower side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

bool PolygonDecomposer2D::Decompose(const std::vector<Vector2>& outline, std::vector<ColliderShape2D>& out) {
    std::vector<Vector2> p = Clean(outline);
    // An empty or flat outline adds no shapes but still counts as success, so the caller logs no
    // warning.
    if (p.size() < 3) return true;
    if (!IsSimple(p)) {
        std::vector<Vector2> hull = ConvexHull(p);
        if (hull.size() >= 3) EmitConvex(hull, out);
        return false;
    }
    // The convexity test and the ear clipping both take a left turn as outward; the hull above
    // already has that order.
    if (SignedArea(p) < 0.0) std::reverse(p.begin(), p.end());
    std::vector<int> all(p.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (IsConvex(p, all)) {
        EmitConvex(p, out);
        return true;
    }
    std::vector<std::vector<int>> pieces;
    // The triangles collect in a local list, so a failure midway leaves none of them in out beside
    // the hull.
    if (!Triangulate(p, pieces)) {
        std::vector<Vector2> hull = ConvexHull(p);
        if (hull.size() >= 3) EmitConvex(hull, out);
        return false;
    }
    MergeConvex(p, pieces);
    for (auto& piece : pieces) Emit(p, piece, out);
    return true;
}

}  // namespace Engine
