# Every package comes from the system (scripts/install-deps); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CURL REQUIRED)
# Compressed sheet answers are inflated by the game, off the frame thread.
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Ogg Vorbis sound files a designer puts in assets/sounds/.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# cpp-httplib: the local sheet server and loopback servers inside tests.
# Debian ships it as a compiled library whose header needs the package's
# defines, so it comes through pkg-config.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(REELHAVEN_TESTS OR REELHAVEN_FUZZ)
  find_package(GTest REQUIRED)
  # Certificates for TLS loopback servers in tests.
  find_package(OpenSSL REQUIRED)
  # Ogg Vorbis sound files made by tests.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
endif()
if(REELHAVEN_BENCH)
  find_package(benchmark REQUIRED)
  # The sheet benchmark's loopback server signs its own certificate.
  find_package(OpenSSL REQUIRED)
endif()
