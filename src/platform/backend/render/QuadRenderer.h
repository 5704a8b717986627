#pragma once
// Draws a QuadBatch: one program for flat quads (pictures, plain colour, text, rounded and
// radially filled rectangles), one for lit balls. Both are GLSL 330 core written within what
// GLSL ES 3.00 also offers. Each program does at most one texture read: a software
// rasteriser runs every branch of a shader, so a shader that did all would cost the most on
// every pixel.
#include <string>
#include <vector>

namespace eng {

class QuadBatch;
class TextureAtlas;

class QuadRenderer {
  public:
    QuadRenderer();
    ~QuadRenderer();
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    /// False when the shaders did not compile or link; the reason is in `error()`.
    bool ok() const { return flat_ != 0 && sphere_ != 0; }
    const std::string& error() const { return error_; }
    /// Draws the batch, each run reading the uploaded atlas its slots name (an index into
    /// `sheets`) on texture unit 0; returns the draw calls made.
    int draw(const QuadBatch& batch, const std::vector<const TextureAtlas*>& sheets);

  private:
    unsigned program(const char* fragment);
    unsigned flat_ = 0, sphere_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int flatTexel_ = -1, sphereTexel_ = -1;
    size_t indexQuads_ = 0;
    std::string error_;
};

} // namespace eng
