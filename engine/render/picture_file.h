#pragma once
// Picture files as the engine reads them. A PNG says its size in its header; the asset build
// also writes what its pixels cover (coverage.h) into it as a private chunk, "coVr", right after
// the header, so that a picture loads without being decoded: only its first upload decodes it.
// Other readers skip such a chunk.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PictureHeader {
  int width = 0, height = 0;
  std::string coverage;  // the coverage chunk's text; empty when there is none
};

/// Reads the header of the PNG `file`, up to its first pixel data. False when the file is not
/// a PNG this can read; a coverage chunk that is damaged (its checksum) is left out.
bool readPictureHeader(const std::string& file, PictureHeader& out);

/// Pictures larger than this a side are refused, a PNG before it is decoded: a small file can
/// claim a picture of gigabytes, and renderers refuse textures far smaller than that anyway.
inline constexpr long kMaxPictureSide = 8192;

/// Decodes any picture file SDL_image reads into RGBA bytes, row 0 at the bottom (the texture
/// layout). On failure returns what is wrong with it (missing, unreadable, not an image, too
/// large, cannot decode), naming the file; empty when it worked.
std::string decodePicture(const std::string& file, int& width, int& height,
                          std::vector<std::uint8_t>& rgba);

/// Puts `text` into the PNG file held in `png` as its coverage chunk, in place of any before;
/// false, and `png` unchanged, when `png` does not start as a PNG does.
bool setCoverageChunk(std::vector<std::uint8_t>& png, const std::string& text);

}  // namespace eng
