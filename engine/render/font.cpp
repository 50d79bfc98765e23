/*
 * Opens a font file through SDL_ttf, one handle per size, and turns styled text into a texture.
 * load() proves the file usable by opening it at 48 and keeps that handle for later text. render()
 * gets its handle from at(), draws the fill and, when asked, a wider outline under it, then copies
 * the rows bottom first into a Texture. Alignment and outline are state of the shared handle, so
 * render() sets both before it draws.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/reflect/assets.h"

namespace eng {

namespace {

bool ttfReady() {
  // TTF_Init counts its calls; asking TTF_WasInit first keeps repeated opens from raising that
  // count.
  return TTF_WasInit() != 0 || TTF_Init() == 0;
}

SDL_Surface* renderLines(TTF_Font* font, const std::string& text, Color32 c, int wrap) {
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {c.r, c.g, c.b, c.a},
                                                  static_cast<Uint32>(std::max(0, wrap)));
  if (!s) return nullptr;
  // RGBA32 means bytes in the order R, G, B, A on any machine, which is what render() copies at 4
  // bytes a pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

int wrappedAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Font::~Font() {
  for (auto& [size, f] : sizes_)
    if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::load(const std::string& file, std::string* why) {
  auto font = std::make_shared<Font>(file);
  std::string problem = Assets::fileProblem(file);
  if (problem.empty()) {
    TTF_Font* f = font->open(48, problem);
    if (f) font->sizes_[48] = f;
  }
  if (problem.empty()) return font;
  if (why)
    *why = std::move(problem);
  else
    logError("font: " + problem);
  return nullptr;
}

TTF_Font* Font::open(int size, std::string& why) {
  if (!ttfReady()) {
    why = std::string("SDL_ttf does not start: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
  if (!f) why = "cannot decode \"" + file_ + "\": " + TTF_GetError();
  return f;
}

TTF_Font* Font::at(int size) {
  // Clamped before the lookup, so sizes 0 and -5 share the entry of size 1.
  size = std::clamp(size, 1, 1000);
  if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
  std::string why;
  TTF_Font* f = open(size, why);
  if (!f) logError("font: " + why);
  // A failure is stored too, as null: later calls find it and neither try the file nor log again.
  sizes_[size] = f;
  return f;
}

std::shared_ptr<Texture> Font::render(const std::string& text, const TextStyle& style) {
  TTF_Font* font = text.empty() ? nullptr : at(style.size);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, wrappedAlign(style.align));
  TTF_SetFontOutline(font, 0);
  SDL_Surface* fill = renderLines(font, text, style.color, style.wrapWidth);
  SDL_Surface* out = nullptr;
  if (fill && style.outline > 0) {
    // The outlined glyphs are `outline` pixels larger on every side; the fill goes on top.
    TTF_SetFontOutline(font, style.outline);
    out = renderLines(font, text, style.outlineColor, style.wrapWidth);
    TTF_SetFontOutline(font, 0);
    if (out) {
      SDL_Rect at{style.outline, style.outline, fill->w, fill->h};
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(fill, nullptr, out, &at);
    }
  }
  // When the outline cannot be drawn, the plain fill is used instead.
  SDL_Surface* result = out ? out : fill;
  if (!result) {
    logError(std::string("font: cannot render text: ") + TTF_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(result->w, result->h);
  SDL_LockSurface(result);
  const size_t rowBytes = static_cast<size_t>(result->w) * 4;
  // The surface has its top row first, so with 10 rows texture row 0 takes surface row 9. Rows are
  // copied one by one because the surface's pitch may be wider than its pixels.
  for (int y = 0; y < result->h; ++y)
    std::memcpy(tex->data() + static_cast<size_t>(y) * rowBytes,
                static_cast<const std::uint8_t*>(result->pixels) +
                    static_cast<size_t>(result->h - 1 - y) * static_cast<size_t>(result->pitch),
                rowBytes);
  SDL_UnlockSurface(result);
  if (out) SDL_FreeSurface(out);
  SDL_FreeSurface(fill);
  tex->markAllDirty();
  return tex;
}

}  // namespace eng
