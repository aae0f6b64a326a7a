#pragma once

#include <string>
#include <utility>

#include "platform/graphics/Texture.h"
#include "platform/ui/SpriteLibrary.h"

namespace platform {

// A texture field that a scene file sets by picture name (anything `SpriteLibrary` knows: a
// built-in shape, a registered picture or an image file under the data folder). Code may also
// hand it a texture directly. An unknown name is logged by the library and leaves no texture.
class Picture {
public:
    Picture() = default;
    Picture(TexturePtr texture) : texture_(std::move(texture)) {}

    const TexturePtr& texture() const { return texture_; }
    operator const TexturePtr&() const { return texture_; }
    explicit operator bool() const { return texture_ != nullptr; }

    // Scene-file side (see `Field`): the stored name, and the look-up after it was read.
    std::string& sceneName() { return name_; }
    void Resolve() { texture_ = SpriteLibrary::Get(name_); }

private:
    std::string name_;
    TexturePtr texture_;
};

}  // namespace platform
