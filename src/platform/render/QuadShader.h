#pragma once
// The one shader program that draws every quad of a frame (GLSL 330 core, written within
// what GLSL ES 3.00 also offers), and the buffers that feed it.
#include <string>

namespace eng {

class QuadBatch;

class QuadShader {
  public:
    QuadShader();
    ~QuadShader();
    QuadShader(const QuadShader&) = delete;
    QuadShader& operator=(const QuadShader&) = delete;

    /// False when the shaders did not compile or link; the reason is in `error()`.
    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    /// Draws the batch with the image atlas on texture unit 0 and the text atlas on unit 1;
    /// returns the number of draw calls made.
    int draw(const QuadBatch& batch);

  private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexQuads_ = 0;
    std::string error_;
};

} // namespace eng
