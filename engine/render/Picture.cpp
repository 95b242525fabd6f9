/*
 * Moves pictures between image files and tightly packed RGBA bytes by way of SDL surfaces, which
 * are freed on every return path.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Result<Picture> LoadPicture(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) return Status::Failure("cannot read picture", file.string(), IMG_GetError());
  // RGBA32 means the bytes r, g, b, a in memory order on any platform, which is the order
  // Picture::At reads.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Status::Failure("cannot convert picture", file.string(), SDL_GetError());
  Picture p{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  // Rows are copied one by one because a surface's pitch may exceed its width in bytes: 3 pixels
  // fill 12 bytes, whatever the pitch.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.rgba[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  return p;
}

// The picture's rgba must hold width * height * 4 bytes, since the surface reads them in place
// with a pitch of width * 4.
Status SavePng(const Picture& picture, const std::filesystem::path& file) {
  // The surface only borrows the pixels; IMG_SavePNG does not write through it.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                        picture.height, 32, picture.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
    return Status::Failure("cannot write picture", file.string(), IMG_GetError());
  return {};
}

}  // namespace engine
