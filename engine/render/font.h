#pragma once
// A font file (TrueType or OpenType) opened at the sizes asked for, and text rasterised into a
// texture. Catalogue entry: {"file": "fonts/ComicNeue-Bold.otf"}.

#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/reflect/asset_kind.h"
#include "engine/render/texture.h"

struct _TTF_Font;

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int size = 48;  // pixels
  Color32 color{255, 255, 255, 255};
  int outline = 0;  // pixels around every glyph; 0: none
  Color32 outlineColor{60, 30, 60, 255};
  TextAlign align = TextAlign::Center;  // of the lines against each other
  int wrapWidth = 0;                    // pixels; longer lines break at spaces. 0: only at '\n'
};

class Font {
 public:
  /// Opens nothing yet; load() checks that the file opens.
  explicit Font(std::string file) : file_(std::move(file)) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// None when the file is missing, unreadable or not a font: what is wrong, with the path,
  /// goes to `why` when given, else to the log.
  static std::shared_ptr<Font> load(const std::string& file, std::string* why = nullptr);

  /// `text` (UTF-8, lines split at '\n') in `style`, on transparent pixels; none for empty
  /// text or when SDL_ttf fails (logged). Row 0 is the bottom line, like every texture.
  std::shared_ptr<Texture> render(const std::string& text, const TextStyle& style);

 private:
  /// The font at `size`, opened on first use; none when it does not open (logged once a size).
  _TTF_Font* at(int size);
  _TTF_Font* open(int size, std::string& why);

  std::string file_;
  std::map<int, _TTF_Font*> sizes_;
};

template <>
struct AssetKind<Font> {
  static constexpr const char* name = "font";
};

}  // namespace eng
