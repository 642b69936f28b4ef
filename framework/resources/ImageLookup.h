// The seam through which descriptions find pictures by name: the image manager's atlas frames first, then the engine's.
#pragma once

#include <functional>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

// The image manager's frame of a name, or null; installed by the image manager.
using ImageFrameLookup = std::function<engine::SpriteFrame*(const std::string& name)>;

// Installs the image manager's lookup; an empty function removes it.
void setImageFrameLookup(ImageFrameLookup lookup);
// The image manager's frame of that name, else the engine frame cache's; null when neither has one.
engine::SpriteFrame* findImageFrame(const std::string& name);
// A sprite of that frame, else of the image file `name`; null when neither exists (the engine logs)
// or when the file name is refused (isSafeDataPath).
IntrusivePtr<engine::Sprite> createImageSprite(const std::string& name);
