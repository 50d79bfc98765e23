/*
 * Reads pictures from disk in two ways and edits one chunk of a PNG held in memory.
 * readPictureHeader() walks the chunks only as far as the pixel data, for the size and the
 * coverage text, and decodes nothing. decodePicture() has SDL_image decode the file and leaves
 * RGBA rows, bottom row first; it returns an empty string on success, else what went wrong.
 * setCoverageChunk() puts the text right behind the header chunk, where the walk meets it before
 * the pixels.
 */
#include "engine/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/png_file.h"
#include "engine/reflect/assets.h"

namespace eng {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The fifth byte is the string's closing zero; only four are compared or written.
constexpr char kCoverage[5] = "coVr";  // ancillary, private, safe to copy
// Longer than any coverage the engine writes (a few hundred bytes); a bigger one is not ours.
constexpr std::uint32_t kMaxCoverage = 1 << 16;

std::uint32_t bigEndian(const std::uint8_t* p) {
  // Widened before the shift: a byte of 0x80 or more shifted by 24 as an int would run into the
  // sign bit. Bytes 0, 0, 1, 0 give 256.
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::string quote(const std::string& file) {
  return "\"" + file + "\"";
}

std::string tooLarge(const std::string& file, long w, long h) {
  return "too large " + quote(file) + ": " + std::to_string(w) + " x " + std::to_string(h) +
         " pixels, at most " + std::to_string(kMaxPictureSide) + " a side";
}

// The size a PNG file's header claims; false when it is no PNG.
bool pngSize(SDL_RWops* rw, long& w, long& h) {
  if (!IMG_isPNG(rw)) return false;
  SDL_RWseek(rw, 16, RW_SEEK_SET);  // the signature, then the IHDR chunk's length and type
  w = static_cast<long>(SDL_ReadBE32(rw));
  h = static_cast<long>(SDL_ReadBE32(rw));
  // Back to the start, since the decoder reads from where the stream stands.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  return true;
}

// Whether the file starts like any format SDL_image knows.
bool looksLikeAnImage(SDL_RWops* rw) {
  using Detector = int (*)(SDL_RWops*);
  static const Detector detectors[] = {IMG_isAVIF, IMG_isICO, IMG_isCUR, IMG_isBMP, IMG_isGIF,
                                       IMG_isJPG,  IMG_isJXL, IMG_isLBM, IMG_isPCX, IMG_isPNG,
                                       IMG_isPNM,  IMG_isSVG, IMG_isQOI, IMG_isTIF, IMG_isXCF,
                                       IMG_isXPM,  IMG_isXV,  IMG_isWEBP};
  // A failed decode can leave the stream anywhere, and the detectors look at the bytes from its
  // current position.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  for (Detector is : detectors)
    if (is(rw)) return true;
  return false;
}

// The pixels of `s` as RGBA bytes in `out`, row 0 at the bottom: image files store the top row
// first. A PNG decodes to RGB or RGBA bytes, each row copied straight into its place; SDL
// converts anything else. False when it cannot.
bool toTextureRows(const SDL_Surface& s, std::vector<std::uint8_t>& out) {
  const auto rowBytes = static_cast<size_t>(s.w) * 4;
  out.resize(rowBytes * static_cast<size_t>(s.h));
  const Uint32 format = s.format->format;
  // Takes a row counted from the top and gives its place in `out`: of 4 rows, row 0 starts at 3 *
  // rowBytes.
  auto row = [&](int y) { return &out[static_cast<size_t>(s.h - 1 - y) * rowBytes]; };
  if (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32) {
    if (SDL_ConvertPixels(s.w, s.h, format, s.pixels, s.pitch, SDL_PIXELFORMAT_RGBA32, out.data(),
                          static_cast<int>(rowBytes)) != 0)
      return false;
    // SDL wrote the top row first, so the rows are swapped end for end in place. Of 5 rows, 0 and
    // 4 then 1 and 3 change places, and the middle one stays.
    for (int y = 0; y < s.h / 2; ++y) std::swap_ranges(row(y), row(y) + rowBytes, row(s.h - 1 - y));
    return true;
  }
  for (int y = 0; y < s.h; ++y) {
    const auto* in = static_cast<const std::uint8_t*>(s.pixels) +
                     static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
    std::uint8_t* to = row(y);
    if (format == SDL_PIXELFORMAT_RGBA32) {
      std::memcpy(to, in, rowBytes);
      continue;
    }
    for (int x = 0; x < s.w; ++x, in += 3, to += 4) {
      to[0] = in[0], to[1] = in[1], to[2] = in[2], to[3] = 255;
    }
  }
  return true;
}

}  // namespace

bool readPictureHeader(const std::string& file, PictureHeader& out) {
  out = {};
  const File in = openFile(file, "rb");
  if (!in) return false;
  auto read = [&](std::uint8_t* to, std::size_t size) {
    return std::fread(to, 1, size, in.get()) == size;
  };
  std::uint8_t head[8];
  if (!read(head, 8) || std::memcmp(head, kSignature, 8) != 0) return false;
  bool sized = false;
  // Each chunk: length, type, data, checksum of type and data.
  for (int chunk = 0; chunk < 64; ++chunk) {
    std::uint8_t lengthAndType[8];
    if (!read(lengthAndType, 8)) return false;
    const std::uint32_t length = bigEndian(lengthAndType);
    const char* type = reinterpret_cast<const char*>(lengthAndType + 4);
    if (chunk == 0) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      // The data and its checksum are read together, which leaves the file at the next chunk; this
      // checksum is not compared.
      std::uint8_t ihdr[13 + 4];
      if (!read(ihdr, sizeof ihdr)) return false;
      const std::uint32_t w = bigEndian(ihdr), h = bigEndian(ihdr + 4);
      // At most 32768 a side, so both values fit an int.
      if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
      sized = true;
      continue;
    }
    // A coverage chunk behind the first pixel data is not looked for.
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, kCoverage, 4) == 0 && length <= kMaxCoverage) {
      const std::size_t size = length;
      // Type, data and checksum in one buffer, because the checksum covers the type as well. With
      // 10 bytes of data it holds 18: the sum runs over the first 14 and is compared with the last
      // 4.
      std::vector<std::uint8_t> data(4 + size + 4);
      std::memcpy(data.data(), type, 4);
      if (!read(data.data() + 4, size + 4)) return false;
      if (pngCrc(data.data(), 4 + size) == bigEndian(data.data() + 4 + size))
        out.coverage.assign(reinterpret_cast<const char*>(data.data() + 4), size);
      else
        logWarning("texture: \"" + file + "\": its coverage chunk is damaged");
      continue;
    }
    // Skips the data and the 4 checksum bytes, also for a coverage chunk over the limit. Seeking
    // past the end of the file can succeed; the next read then fails.
    if (fseeko(in.get(), static_cast<off_t>(length) + 4, SEEK_CUR) != 0) return false;
  }
  return sized;
}

// The pixels are converted straight into `out`, so a picture is never held three times over.
std::string decodePicture(const std::string& file, int& width, int& height,
                          std::vector<std::uint8_t>& out) {
  if (std::string problem = Assets::fileProblem(file); !problem.empty()) return problem;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return "unreadable " + quote(file) + ": " + SDL_GetError();
  long claimedW = 0, claimedH = 0;
  // Checked before decoding, so a header claiming a huge size costs no memory for its pixels.
  if (pngSize(rw, claimedW, claimedH) &&
      (claimedW > kMaxPictureSide || claimedH > kMaxPictureSide)) {
    SDL_RWclose(rw);
    return tooLarge(file, claimedW, claimedH);
  }
  // The 0 leaves the stream open, as looksLikeAnImage() still needs it after a failure.
  SDL_Surface* raw = IMG_Load_RW(rw, 0);
  if (!raw) {
    // Copied at once, before the detectors can replace SDL's error text.
    const std::string why = IMG_GetError();
    const bool image = looksLikeAnImage(rw);
    SDL_RWclose(rw);
    return image ? "cannot decode " + quote(file) + ": " + why : "not an image " + quote(file);
  }
  SDL_RWclose(rw);
  // Formats other than PNG show their size only once decoded.
  if (raw->w > kMaxPictureSide || raw->h > kMaxPictureSide) {
    const std::string problem = tooLarge(file, raw->w, raw->h);
    SDL_FreeSurface(raw);
    return problem;
  }
  if (SDL_ISPIXELFORMAT_INDEXED(raw->format->format)) {  // a palette: SDL converts surfaces only
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    raw = rgba;
  }
  // Null here means the palette conversion failed; a failed load has returned above.
  if (!raw) return "cannot decode " + quote(file) + ": " + SDL_GetError();
  width = raw->w;
  height = raw->h;
  SDL_LockSurface(raw);
  const bool converted = toTextureRows(*raw, out);
  SDL_UnlockSurface(raw);
  SDL_FreeSurface(raw);
  if (!converted) return "cannot decode " + quote(file) + ": " + SDL_GetError();
  return {};
}

bool setCoverageChunk(std::vector<std::uint8_t>& png, const std::string& text) {
  // Signature, chunk length and type, the 13 bytes of IHDR data, checksum: 33 bytes.
  constexpr std::size_t kAfterHeader = 8 + 8 + 13 + 4;
  if (png.size() < kAfterHeader || std::memcmp(png.data(), kSignature, 8) != 0 ||
      std::memcmp(png.data() + 12, "IHDR", 4) != 0 || bigEndian(png.data() + 8) != 13)
    return false;
  // The new file is built apart and swapped in at the end, so `png` is unchanged whenever this
  // returns false.
  std::vector<std::uint8_t> out(png.begin(), png.begin() + kAfterHeader);
  putBigEndian(out, static_cast<std::uint32_t>(text.size()));
  // The checksum starts at the type and leaves out the length before it.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), kCoverage, kCoverage + 4);
  out.insert(out.end(), text.begin(), text.end());
  putBigEndian(out, pngCrc(out.data() + typeAt, 4 + text.size()));
  // The rest, without any coverage chunk written before.
  for (std::size_t at = kAfterHeader; at + 12 <= png.size();) {
    // A chunk at 33 with 10 bytes of data ends at 55; one that would run past the end of the file
    // makes the whole edit fail.
    const std::size_t next = at + 12 + bigEndian(png.data() + at);
    if (next > png.size()) return false;
    if (std::memcmp(png.data() + at + 4, kCoverage, 4) != 0)
      out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at),
                 png.begin() + static_cast<std::ptrdiff_t>(next));
    at = next;
  }
  png.swap(out);
  return true;
}

}  // namespace eng
