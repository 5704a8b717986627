#include "platform/render/WorldPass.h"

#include "platform/Scene.h"
#include "platform/render/Renderers.h"

#include <algorithm>
#include <variant>

namespace eng {

namespace {
using Drawable = std::variant<const SpriteRenderer*, const MeshRenderer*, const LineRenderer*>;

struct Item {
    int layer, order;
    float depth;
    Drawable what;
};

/// World to clip space for the camera.
struct Projection {
    Vec2 centre, half;
    Vec2 pixelsPerUnit; ///< of the world, on the screen
    Vec2 operator()(const Vec3& w) const { return (Vec2(w) - centre) / half; }
    /// Length in pixels of a world vector lying in the table plane.
    float pixels(Vec2 d) const { return glm::length(d * pixelsPerUnit); }
};

/// Texture offsets are given with y up the picture; picture coordinates run down it.
Corners offsetUv(const Corners& uv, Vec2 offset) {
    Corners out = uv;
    for (auto& c : out)
        c += Vec2(offset.x, -offset.y);
    return out;
}

/// World shapes lie at any angle and place: their edges are faded in the shader, where a
/// multisampled frame would cost several times the memory.
QuadStyle feathered(QuadStyle s, Vec2 half) {
    s.mode |= kQuadFeathered;
    s.extra = Vec4(half, 0, 0);
    return s;
}

/// A flat rectangle of half size `h` in the object's x–y plane.
void flatQuad(const SceneObject& obj, Vec2 h, const Projection& proj, const Corners& uv,
              const QuadStyle& s, QuadBatch& batch) {
    const Corners local = {Vec2(-h.x, h.y), Vec2(h.x, h.y), Vec2(h.x, -h.y), Vec2(-h.x, -h.y)};
    Corners pos;
    for (int i = 0; i < 4; ++i)
        pos[i] = proj(obj.toWorld(Vec3(local[i], 0)));
    batch.add(pos, local, uv, feathered(s, h));
}

/// The pixels a flat rectangle of half size `h` covers, along its own sides.
ImageNeed flatNeed(const SceneObject& obj, Vec2 h, const Projection& proj) {
    const Vec3 o = obj.toWorld(Vec3(0)), x = obj.toWorld(Vec3(2 * h.x, 0, 0)),
               y = obj.toWorld(Vec3(0, 2 * h.y, 0));
    return {{proj.pixels(Vec2(x - o)), proj.pixels(Vec2(y - o))}};
}

void draw(const SpriteRenderer& r, const Projection& proj, const ImageLookup& images,
          QuadBatch& batch) {
    const Vec2 h = r.size * 0.5f;
    flatQuad(r.object(), h, proj, kUnitUv,
             imageStyle(images, r.sprite, r.color, flatNeed(r.object(), h, proj)), batch);
}

void draw(const MeshRenderer& r, const Projection& proj, const ImageLookup& images,
          QuadBatch& batch) {
    const Material& m = r.material;
    if (r.shape == MeshRenderer::Shape::Quad) {
        const Vec2 h(r.radius);
        flatQuad(r.object(), h, proj, offsetUv(kUnitUv, m.textureOffset),
                 imageStyle(images, m.texture, m.color, flatNeed(r.object(), h, proj)), batch);
        return;
    }
    // A ball always looks round in an orthographic view: a camera-facing square that the
    // shader lights and wraps with the texture, turned by the ball's rotation.
    const SceneObject& obj = r.object();
    const Vec3 scale = glm::abs(obj.lossyScale());
    const float radius = r.radius * std::max({scale.x, scale.y, scale.z});
    // The whole round of longitudes wraps the ball: half of it faces the viewer, as wide as
    // the ball's outline is long at its middle.
    const float around = 3.14159265f * proj.pixels(Vec2(2 * radius, 0));
    QuadStyle s = imageStyle(images, m.texture, m.color, {{around, around / 2}, true});
    const Vec3 c = obj.position();
    const Corners local = {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)};
    Corners pos;
    for (int i = 0; i < 4; ++i)
        pos[i] = proj(c + Vec3(local[i] * radius, 0));
    const Quat q = obj.rotation();
    s.mode |= kQuadSphere;
    s.extra = Vec4(q.x, q.y, q.z, q.w);
    const Vec2 offset(m.textureOffset.x, -m.textureOffset.y);
    batch.add(pos, local, {offset, offset, offset, offset}, s);
}

Vec2 perpendicular(Vec2 d) {
    return {-d.y, d.x};
}

void draw(const LineRenderer& r, const Projection& proj, const ImageLookup& images,
          QuadBatch& batch) {
    std::vector<Vec2> pts;
    for (const Vec3& p : r.points) {
        const Vec2 w(r.worldSpace ? p : r.object().toWorld(p));
        if (pts.empty() || glm::distance(pts.back(), w) > 1e-6f) pts.push_back(w);
    }
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    std::vector<Vec2> normal(n - 1), offset(n);
    std::vector<float> along(n, 0);
    for (size_t i = 0; i + 1 < n; ++i) {
        normal[i] = perpendicular(glm::normalize(pts[i + 1] - pts[i]));
        along[i + 1] = along[i] + glm::distance(pts[i], pts[i + 1]);
    }
    const float half = r.width * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = normal[i == 0 ? 0 : i - 1], b = normal[std::min(i, n - 2)];
        // Mitred joints; a very sharp turn falls back to a plain (slightly gapped) one.
        const Vec2 m = glm::normalize(a + b + Vec2(1e-6f, 0));
        const float k = glm::dot(m, b);
        offset[i] = k > 0.25f ? m * (half / k) : b * half;
    }
    // The sides and the two ends of the whole line fade, not the joints between segments nor
    // the meeting ends of a closed line.
    const float middle = along[n - 1] / 2;
    const bool closed = glm::distance(pts.front(), pts.back()) < 1e-4f;
    float length = 0;
    for (size_t i = 0; i + 1 < n; ++i)
        length += proj.pixels(pts[i + 1] - pts[i]);
    const ImageNeed need{{length, proj.pixels(Vec2(r.width, 0))}};
    const QuadStyle s = feathered(imageStyle(images, r.material.texture, r.material.color, need),
                                  Vec2(closed ? 1e9f : middle, half));
    for (size_t i = 0; i + 1 < n; ++i) {
        const float x0 = along[i] - middle, x1 = along[i + 1] - middle;
        const Corners local = {Vec2(x0, half), Vec2(x1, half), Vec2(x1, -half), Vec2(x0, -half)};
        const float u0 = along[i] / along[n - 1], u1 = along[i + 1] / along[n - 1];
        const Corners pos = {
            proj(Vec3(pts[i] + offset[i], 0)), proj(Vec3(pts[i + 1] + offset[i + 1], 0)),
            proj(Vec3(pts[i + 1] - offset[i + 1], 0)), proj(Vec3(pts[i] - offset[i], 0))};
        const Corners uv = {Vec2(u0, 0), Vec2(u1, 0), Vec2(u1, 1), Vec2(u0, 1)};
        batch.add(pos, local, offsetUv(uv, r.material.textureOffset), s);
    }
}

float depthOf(const SpriteRenderer& r) {
    return r.object().position().z;
}
float depthOf(const MeshRenderer& r) {
    return r.object().position().z;
}
float depthOf(const LineRenderer& r) {
    if (r.points.empty()) return r.object().position().z;
    float sum = 0;
    for (const Vec3& p : r.points)
        sum += r.worldSpace ? p.z : r.object().toWorld(p).z;
    return sum / float(r.points.size());
}

template <class R> void collect(const SceneObject& obj, std::vector<Item>& items) {
    for (auto* r : obj.getAll<R>())
        if (r->enabled())
            items.push_back(
                {sortingLayerIndex(r->sorting.layer), r->sorting.order, depthOf(*r), Drawable(r)});
}
} // namespace

void buildWorldPass(const Scene& scene, const Camera& camera, const Screen& screen,
                    const ImageLookup& images, QuadBatch& batch) {
    std::vector<Item> items;
    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        collect<SpriteRenderer>(*obj, items);
        collect<MeshRenderer>(*obj, items);
        collect<LineRenderer>(*obj, items);
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    const Vec2 half = camera.halfExtents(screen);
    const Projection proj{Vec2(camera.object().position()), half,
                          Vec2(float(screen.width), float(screen.height)) / (2.0f * half)};
    for (const Item& item : items)
        std::visit([&](auto* r) { draw(*r, proj, images, batch); }, item.what);
}

QuadStyle imageStyle(const ImageLookup& images, const std::string& name, const Color& color,
                     const ImageNeed& need) {
    QuadStyle s;
    s.slot = name.empty() ? nullptr : images(name, need);
    s.mode = s.slot ? kQuadImage : 0;
    s.color = color;
    return s;
}

} // namespace eng
