#!/usr/bin/env bash
# Builds the C libraries of the browser build (SDL2, FreeType, SDL2_ttf,
# SDL2_image, SDL2_mixer) with Emscripten from Debian's source packages, into
# a cache outside the clone: a later build on the same machine reuses them.
#
#   scripts/lib/web-libraries.sh        prints the install prefix on stdout
#
# The cache is $REELHAVEN_WEB_CACHE, else $XDG_CACHE_HOME/reelhaven/web, else
# ~/.cache/reelhaven/web. Sources are fetched with apt-get into a private
# source list (the system's apt lists are left alone); the prefix is named
# after the source package versions, the compiler's version and this
# script's own hash, so a change of any of them builds afresh beside the old.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CACHE="${REELHAVEN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/reelhaven/web}"
PACKAGES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
JOBS="${REELHAVEN_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

say() { echo "web-libraries: $*" >&2; }

mkdir -p "$CACHE/src"
exec 9>"$CACHE/.lock"
flock 9  # one builder at a time per cache

fetch_sources() {
  local apt="$CACHE/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
  cat >"$apt/sources.list.d/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    compgen -G "$CACHE/src/${pkg}_*.dsc" >/dev/null || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "fetching Debian sources: ${missing[*]}"
  apt-get "${opts[@]}" -qq update >&2
  (cd "$CACHE/src" && apt-get "${opts[@]}" -qq source --download-only "${missing[@]}" >&2)
}

# The newest fetched .dsc of a package: its "name_version".
dsc_of() {
  ls "$CACHE/src/$1"_*.dsc | sort -V | tail -n 1
}

unpack() {  # unpack PKG DIR: the upstream tree with Debian's patches applied
  local dsc; dsc="$(dsc_of "$1")"
  rm -rf "$2"
  dpkg-source --no-check -x "$dsc" "$2" >/dev/null
}

fetch_sources

key="$(for pkg in "${PACKAGES[@]}"; do basename "$(dsc_of "$pkg")" .dsc; done | tr '\n' '+')"
key+="emcc-$(emcc -dumpversion)+$(sha256sum "$HERE/web-libraries.sh" | cut -c1-12)"
PREFIX="$CACHE/prefix/$(echo "$key" | sha256sum | cut -c1-16)"
if [ -f "$PREFIX/.done" ]; then
  echo "$PREFIX"
  exit 0
fi

say "building into $PREFIX ($key)"
WORK="$CACHE/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"

cmake_lib() {  # cmake_lib PKG [cmake options...]
  local pkg="$1"; shift
  local started=$SECONDS
  unpack "$pkg" "$WORK/$pkg"
  emcmake cmake -S "$WORK/$pkg" -B "$WORK/$pkg-build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >"$WORK/$pkg.log" 2>&1 ||
    { tail -n 40 "$WORK/$pkg.log" >&2; say "configuring $pkg failed"; exit 1; }
  cmake --build "$WORK/$pkg-build" -j "$JOBS" >>"$WORK/$pkg.log" 2>&1 &&
    cmake --install "$WORK/$pkg-build" >>"$WORK/$pkg.log" 2>&1 ||
    { tail -n 40 "$WORK/$pkg.log" >&2; say "building $pkg failed"; exit 1; }
  say "$pkg built in $((SECONDS - started)) s"
}

cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# stb and nanosvg are inside SDL2_image: PNG, JPEG and SVG need no other library.
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
# WAV built in, Ogg through stb_vorbis inside SDL2_mixer.
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

rm -rf "$WORK"
touch "$PREFIX/.done"
echo "$PREFIX"
