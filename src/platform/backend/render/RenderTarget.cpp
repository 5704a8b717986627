#include "platform/backend/render/RenderTarget.h"

#include <GL/glcorearb.h>
#include <algorithm>

namespace eng {

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    GLuint fbo = fbo_, rb = rb_;
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &rb);
    fbo_ = rb_ = 0;
}

bool RenderTarget::begin(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (inWindow_) {
        // A back buffer of another size holds no frame of ours.
        const bool fresh = w != w_ || h != h_;
        w_ = w;
        h_ = h;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        return fresh;
    }
    const bool fresh = w != w_ || h != h_ || !fbo_;
    if (fresh) {
        release();
        w_ = w;
        h_ = h;
        GLuint f = 0, r = 0;
        glGenFramebuffers(1, &f);
        glGenRenderbuffers(1, &r);
        glBindRenderbuffer(GL_RENDERBUFFER, r);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, f);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r);
        fbo_ = f;
        rb_ = r;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    return fresh;
}

void RenderTarget::end(bool toWindow) {
    if (inWindow_) return;
    if (toWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // No swap ends an offscreen frame and waits for it: without this a software driver
        // queues frame after frame, and the memory of each with them.
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::read() const {
    Image img(w_, h_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    if (inWindow_) glReadBuffer(GL_BACK);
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
