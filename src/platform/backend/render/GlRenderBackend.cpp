#include "platform/render/GlRenderBackend.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Window.h"
#include "platform/backend/render/QuadRenderer.h"
#include "platform/backend/render/RenderTarget.h"
#include "platform/backend/render/TextureAtlas.h"
#include "platform/render/FrameChange.h"
#include "platform/render/TextCache.h"
#include "platform/render/Textures.h"
#include "platform/render/UiPass.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <map>
#include <utility>

namespace eng {

namespace {
constexpr int kPageSize = 2048, kImagePages = 15;
constexpr int kMsaaSamples = 4, kMsaaFromQuality = 3;

int glInt(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

} // namespace

struct GlRenderBackend::Impl {
    std::unique_ptr<Window> owned;
    Window& window;
    const int pageSize = std::min(kPageSize, glInt(GL_MAX_TEXTURE_SIZE));
    TextureAtlas atlas{pageSize, std::min(kImagePages, glInt(GL_MAX_ARRAY_TEXTURE_LAYERS) - 1)};
    QuadRenderer quads{pageSize};
    QuadBatch batch;
    TextCache texts{atlas, [this] { flush(); }};
    RenderTarget target;
    FrameChange change;
    Screen screen;
    Color background;
    bool started = false; ///< this frame has begun drawing into the target
    struct Named {
        unsigned version = 0;
        std::optional<AtlasSlot> slot;
    };
    std::map<std::string, Named> named;
    Textures* textures = nullptr;
    std::vector<std::string> unpainted; ///< pictures this frame asked for before they existed
    int samples = glInt(GL_MAX_SAMPLES) >= kMsaaSamples ? kMsaaSamples : 0;
    bool msaa = true;
    int calls = 0, lastCalls = 0;
    bool drawn = false;

    Impl(std::unique_ptr<Window> own, Window& w) : owned(std::move(own)), window(w) {}

    /// Clears the pixels about to be drawn again; the rest of the kept frame stays.
    void start(const PixelBox& box) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.width(), box.height());
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        started = true;
    }

    void flush() {
        // Drawn before the frame is complete (the text atlas is full): all of it is drawn.
        if (!started) start({0, 0, screen.width, screen.height});
        atlas.bind(0);
        calls += quads.draw(batch);
        batch.clear();
    }

    /// Puts new pictures into the atlas tallest first, which packs its shelves tighter than
    /// the order they are drawn in.
    void place(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        std::stable_sort(names.begin(), names.end(), [this](const auto& a, const auto& b) {
            return textures->image(a).height > textures->image(b).height;
        });
        for (const std::string& name : names)
            image(name);
    }

    const AtlasSlot* image(const std::string& name) {
        if (!textures->has(name)) return nullptr;
        if (!textures->painted(name)) {
            unpainted.push_back(name);
            return nullptr;
        }
        const unsigned version = textures->version(name);
        auto [it, fresh] = named.try_emplace(name);
        if (fresh || it->second.version != version) {
            // However the atlas places it, a new picture is not compared by its place.
            change.forget();
            it->second.version = version;
            const Image& img = textures->image(name);
            it->second.slot =
                img.empty() ? std::nullopt : atlas.add(TextureAtlas::Pool::Images, img);
            if (!img.empty() && !it->second.slot)
                logError("The texture atlas is full: cannot draw " + name);
        }
        return it->second.slot ? &*it->second.slot : nullptr;
    }
};

GlRenderBackend::GlRenderBackend(Window& window) : impl_(std::make_unique<Impl>(nullptr, window)) {}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Window> owned) {
    Window& w = *owned;
    impl_ = std::make_unique<Impl>(std::move(owned), w);
}

GlRenderBackend::~GlRenderBackend() {
    if (impl_) impl_->window.makeCurrent();
}

bool GlRenderBackend::ok() const {
    return impl_->quads.ok();
}
const std::string& GlRenderBackend::error() const {
    return impl_->quads.error();
}

bool GlRenderBackend::draw(Scene& scene, Textures& textures, const Screen& screen) {
    Impl& m = *impl_;
    m.window.makeCurrent();
    m.textures = &textures;
    m.calls = 0;
    m.screen = screen;
    if (m.target.begin(screen.width, screen.height, m.msaa ? m.samples : 0)) m.change.forget();
    const Camera* camera = scene.camera();
    m.background = camera ? camera->background : Color{0, 0, 0, 1};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Everything is premultiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m.started = false;
    const ImageLookup images = [&m](const std::string& name) { return m.image(name); };
    auto build = [&] {
        if (camera) buildWorldPass(scene, *camera, screen, images, m.batch);
        buildUiPass(
            scene, screen, images, [&m](const TextRequest& r) { return m.texts.get(r); }, m.batch);
    };
    build();
    if (!m.unpainted.empty()) {
        // Pictures seen for the first time (a new scene's, mostly) are painted together, while
        // the driver makes room for them, and the frame is built again from a clear screen.
        std::vector<std::string> fresh = std::exchange(m.unpainted, {});
        textures.paint(fresh, [&m] { m.atlas.reserve(); });
        m.place(std::move(fresh));
        m.batch.clear();
        m.started = false;
        build();
    }
    PixelBox box{0, 0, screen.width, screen.height};
    if (m.started) {
        // Drawn in parts: the next frame has nothing to be compared with.
        m.change.forget();
    } else {
        box = m.change.update(m.batch, screen, m.background);
        if (box.empty()) {
            m.batch.clear();
            return false;
        }
        m.start(box);
    }
    m.flush();
    glDisable(GL_SCISSOR_TEST);
    m.target.end(!m.window.offscreen(), box);
    m.lastCalls = m.calls;
    m.drawn = true;
    return true;
}

void GlRenderBackend::invalidate() {
    impl_->change.forget();
}

bool GlRenderBackend::screenshot(const std::string& path) {
    if (!impl_->drawn) {
        logError("No frame has been drawn yet: cannot write the screenshot " + path);
        return false;
    }
    impl_->window.makeCurrent();
    return writePng(impl_->target.read(), path);
}

void GlRenderBackend::setQuality(int level) {
    impl_->msaa = level >= kMsaaFromQuality;
}
int GlRenderBackend::drawCalls() const {
    return impl_->lastCalls;
}

void GlRenderBackend::finish() {
    impl_->window.makeCurrent();
    glFinish();
}

std::unique_ptr<RenderBackend> makeWindowRenderer(Window& window) {
    auto r = std::make_unique<GlRenderBackend>(window);
    if (!r->ok()) {
        logError("Cannot start the renderer: " + r->error());
        return nullptr;
    }
    return r;
}

std::unique_ptr<RenderBackend> makeOffscreenRenderer(Screen screen, std::string* error) {
    WindowOptions opts;
    opts.width = screen.width;
    opts.height = screen.height;
    opts.offscreen = true;
    std::string why;
    auto window = Window::open(opts, why);
    std::unique_ptr<GlRenderBackend> r;
    if (window) {
        r = std::make_unique<GlRenderBackend>(std::move(window));
        if (!r->ok()) why = r->error();
    }
    if (r && r->ok()) return r;
    logError("Cannot start the offscreen renderer: " + why);
    if (error) *error = why;
    return nullptr;
}

} // namespace eng
