#include "platform/backend/render/RenderTarget.h"

#include <GL/glcorearb.h>
#include <algorithm>

namespace eng {

namespace {
void makeTarget(unsigned& fbo, unsigned& rb, int w, int h, int samples) {
    GLuint f = 0, r = 0;
    glGenFramebuffers(1, &f);
    glGenRenderbuffers(1, &r);
    glBindRenderbuffer(GL_RENDERBUFFER, r);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r);
    fbo = f;
    rb = r;
}
} // namespace

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    GLuint fbos[2] = {drawFbo_, resolveFbo_}, rbs[2] = {drawRb_, resolveRb_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(2, rbs);
    drawFbo_ = drawRb_ = resolveFbo_ = resolveRb_ = 0;
}

bool RenderTarget::begin(int w, int h, int samples) {
    w = std::max(1, w);
    h = std::max(1, h);
    const bool fresh = w != w_ || h != h_ || samples != samples_ || !resolveFbo_;
    if (fresh) {
        release();
        w_ = w;
        h_ = h;
        samples_ = samples;
        makeTarget(resolveFbo_, resolveRb_, w, h, 1);
        if (samples > 1) makeTarget(drawFbo_, drawRb_, w, h, samples);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_ ? drawFbo_ : resolveFbo_);
    glViewport(0, 0, w, h);
    return fresh;
}

void RenderTarget::end(bool toWindow, const PixelBox& c) {
    if (drawFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(c.x0, c.y0, c.x1, c.y1, c.x0, c.y0, c.x1, c.y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (toWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::read() const {
    Image img(w_, h_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint32_t> rows(img.pixels.size());
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run from the bottom.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            img.at(x, y) = rows[size_t(h_ - 1 - y) * w_ + x] | 0xFF000000u;
    return img;
}

} // namespace eng
