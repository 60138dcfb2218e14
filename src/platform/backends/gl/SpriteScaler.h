#pragma once
// UI sprites resampled on the processor to the size they are drawn at, so the renderer samples
// them one texel a pixel with the nearest filter. A software renderer pays for every texture
// fetch per pixel, and a trilinear fetch (two mip levels, four texels each) costs about twice a
// plain one; the menu's buttons and icons are drawn at 40 to 90 pixels from 128-pixel sprites.

#include "platform/engine/core/Image.h"

namespace engine::gl {

// `source` resampled to `width` x `height` (each at least 1): each axis in turn, averaging the
// source texels under each target texel where it shrinks (their share of it as weight) and
// interpolating between the two nearest where it grows. Colour and alpha are averaged alike, as
// a mipmap's levels are made.
Image ResampleImage(const Image& source, int width, int height);

}  // namespace engine::gl
