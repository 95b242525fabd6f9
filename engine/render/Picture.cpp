/*
 * Converts between PNG files and tightly packed RGBA rows by way of SDL surfaces. Loading checks
 * the header, decodes, converts to one pixel format and copies the rows out. Saving encodes into a
 * string through a custom SDL stream, then hands the finished bytes to WriteFileAtomic, so a
 * failed encoding never touches the file.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/content/ImageFile.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string& BufferOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

// A stream that appends what is written to it to `out`; it reads nothing, and seeks only to tell where it is.
SDL_RWops* MemoryWriter(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // Only a pointer is kept, so the string must outlive the stream.
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(BufferOf(s).size()); };
  stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    // A zero offset from the current position or from the end is a question about position. Both
    // answers are the length, as writes only append.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("a memory writer cannot seek");
    return static_cast<Sint64>(BufferOf(s).size());
  };
  stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, std::size_t size, std::size_t count) -> std::size_t {
    BufferOf(s).append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes: 4 objects of 8 bytes append 32 bytes and return 4.
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    // Frees the stream alone; the string stays with the caller.
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

Result<Picture> LoadPicture(const std::filesystem::path& file) {
  if (Result<PictureSize> size = ReadPngSize(file); !size) return size.GetStatus();
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) return Status::Failure("cannot read picture", file.string(), IMG_GetError());
  // RGBA32 means the bytes lie in the order r, g, b, a in memory on either endianness, as
  // Picture::Pixel expects.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Status::Failure("cannot convert picture", file.string(), SDL_GetError());
  Picture p{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  // A surface's pitch may exceed width * 4, so rows are copied one by one, leaving any padding
  // behind.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.rgba[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  return p;
}

Status SavePng(const Picture& picture, const std::filesystem::path& file) {
  // The surface only borrows the pixels; IMG_SavePNG does not write through it.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                        picture.height, 32, picture.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  // Encoded in memory and written as a whole: the image library does not report a write that fails.
  std::string png;
  SDL_RWops* out = surface ? MemoryWriter(png) : nullptr;
  // The last argument makes SDL_image close the stream, which frees it through the close callback,
  // so `out` must not be used afterwards.
  if (!out || IMG_SavePNG_RW(surface.get(), out, 1) != 0)
    return Status::Failure("cannot write picture", file.string(), IMG_GetError());
  if (Status written = WriteFileAtomic(file, png); !written)
    return Status::Failure("cannot write picture", file.string(), written.Why());
  return {};
}

}  // namespace engine
