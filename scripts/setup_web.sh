#!/usr/bin/env bash
# Prepares the browser build: installs Debian's emscripten, chromium, npm and brotli (with what
# scripts/setup.sh installs), then builds the game's libraries for WebAssembly from Debian's own
# source packages: SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype and Box2D. They are built once
# into a cache folder outside the clone, keyed by the source package versions, emscripten's
# version and this recipe, and reused by every later run on the same machine.
#
#   export SALON_WEB_DEPS="$(bash scripts/setup_web.sh)"
#
# Prints the dependency prefix (what the web preset reads from SALON_WEB_DEPS) on stdout; what it
# is doing goes to stderr. The cache lives in $SALON_WEB_CACHE, else
# ${XDG_CACHE_HOME:-~/.cache}/sparkle-salon-web. Run as root when something must be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "setup_web: $*" >&2; }

packages=(emscripten chromium dpkg-dev brotli)
command -v npm >/dev/null || packages+=(nodejs npm)

bash scripts/setup.sh >&2
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    say "$1; run this script as root"
    exit 1
  fi
}

# apt-get source needs deb-src lines; add them next to the deb lines of Debian's own archive.
sources_list=/etc/apt/sources.list.d/sparkle-salon-src
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  need_root "Debian's source packages are not enabled"
  say "enabling Debian's source packages ($sources_list.*)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$sources_list.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$sources_list.list"
  fi
  apt-get update -qq >&2
fi

if [ ${#missing[@]} -gt 0 ]; then
  need_root "missing packages: ${missing[*]}"
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
header_only=(nlohmann-json3-dev libglm-dev libtweeny-dev)

# The version apt-get source fetches: the one in the name of the .dsc it would download.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null |
    sed -n "s/^'[^']*\/$1_\([^']*\)\.dsc'.*/\1/p" | head -n 1 | sed 's/%2[bB]/+/g'
}

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
jobs=${SALON_JOBS:-$(nproc)}

# Static libraries only, no threads (pages are not cross-origin isolated), and only the formats
# the game reads: PNG through SDL_image's built-in stb decoder, OGG through SDL_mixer's
# stb_vorbis, so no libpng, zlib or libvorbis is needed.
build_deps() {
  local src=$1 prefix=$2 work=$3
  local common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
                -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  one() {
    local name=$1 dir=$2
    shift 2
    say "building $name"
    cmake -S "$src/$dir" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
      { say "building $name failed; its log: $work/$name.log"; tail -n 30 "$work/$name.log" >&2; return 1; }
  }
  # SDL without video frames (YUV), run-length-encoded colour keys or blits from palettes, which
  # the game never makes; the software renderer and its blending blits stay, for pages without
  # WebGL.
  one sdl2 libsdl2-[0-9]* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0"
  # Only what the game's one font (OpenType with CFF outlines) needs; the other formats' drivers
  # and renderers are a tenth of the download.
  printf 'FT_USE_MODULE( %s )\n' "FT_Driver_ClassRec, cff_driver_class" \
    "FT_Module_Class, psaux_module_class" "FT_Module_Class, psnames_module_class" \
    "FT_Module_Class, pshinter_module_class" "FT_Module_Class, sfnt_module_class" \
    "FT_Renderer_Class, ft_smooth_renderer_class" "FT_Renderer_Class, ft_raster1_renderer_class" \
    >"$(echo "$src"/freetype-[0-9]*)/include/freetype/config/ftmodule.h"
  one freetype freetype-[0-9]* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  one sdl2_ttf libsdl2-ttf-[0-9]* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  local image_off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    image_off+=("-DSDL2IMAGE_$f=OFF")
  done
  one sdl2_image libsdl2-image-[0-9]* -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON "${image_off[@]}"
  one sdl2_mixer libsdl2-mixer-[0-9]* -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF
  one box2d box2d-[0-9]* -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # The header-only libraries come from the installed Debian packages, with their package files,
  # so that nothing of the build machine's /usr reaches the browser build.
  say "copying the header-only libraries"
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/tweeny "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
}

key_text=""
for p in emscripten "${header_only[@]}"; do key_text+="$p $(dpkg-query -W -f='${Version}' "$p") "; done
for s in "${sources[@]}"; do
  version=$(source_version "$s")
  [ -n "$version" ] || { say "no source package $s"; exit 1; }
  key_text+="$s $version "
done
key_text+="recipe $(declare -f build_deps | sha256sum | cut -c1-12)"
key=$(echo "$key_text" | sha256sum | cut -c1-16)

cache=${SALON_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sparkle-salon-web}
dir=$cache/deps-$key
mkdir -p "$cache"
# Another build of the same cache (a second clone, a parallel test run) waits here.
exec 9>"$cache/.lock"
flock 9

if [ -f "$dir/ready" ]; then
  say "libraries from the cache: $dir"
  echo "$dir/prefix"
  exit 0
fi

say "building the libraries for WebAssembly into $dir ($key_text)"
start=$SECONDS
rm -rf "$dir"
mkdir -p "$dir/src" "$dir/work"
(
  cd "$dir/src"
  for s in "${sources[@]}"; do
    say "fetching the source of $s $(source_version "$s")"
    apt-get source -qq "$s" >"$dir/work/source-$s.log" 2>&1 ||
      { say "apt-get source $s failed:"; cat "$dir/work/source-$s.log" >&2; exit 1; }
  done
)
(cd "$dir/src" && build_deps "$dir/src" "$dir/prefix" "$dir/work")
echo "$key_text" > "$dir/versions.txt"
rm -rf "$dir/src" "$dir/work"
touch "$dir/ready"
say "libraries built in $((SECONDS - start)) s"
echo "$dir/prefix"
