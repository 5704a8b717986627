#pragma once
// UI text rendered with SDL2_ttf into a text atlas, cached by content, size, wrap and
// alignment. When the atlas is full it is emptied and the texts come back as they are used.
#include "platform/render/QuadBatch.h"
#include "platform/ui/Ui.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class TextureAtlas;

struct TextRequest {
    std::string text;
    int pixelSize = 24;
    bool bold = false;
    int wrapWidth = 0; ///< pixels; 0 breaks lines only at line breaks
    UiText::Align align = UiText::Align::Center;
};

class TextCache {
  public:
    /// `beforeClear` runs before a full atlas is emptied, to draw what still uses it.
    TextCache(TextureAtlas& atlas, std::function<void()> beforeClear);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text's place in the atlas (its pixel size included), or nullptr when it cannot be
    /// drawn (no font, empty text).
    const AtlasSlot* get(const TextRequest& request);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
