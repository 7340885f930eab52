# The browser build (Emscripten, `cmake --preset web`, run by scripts/web):
# the same targets as cmake/Dependencies.cmake gives the desktop, made from
# the libraries scripts/lib/web-libraries.sh builds from Debian's sources and
# from the header-only forms of the system's nlohmann/json, fmt and spdlog.
set(REELHAVEN_WEB_LIBS "" CACHE PATH "Install prefix of the browser build's libraries (scripts/lib/web-libraries.sh)")
if(NOT EXISTS "${REELHAVEN_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "REELHAVEN_WEB_LIBS (\"${REELHAVEN_WEB_LIBS}\") holds no libraries: build with scripts/web")
endif()

# One thread (no cross-origin isolation needed), C++ exceptions as wasm
# exceptions, and none of emcc's own ports.
string(APPEND CMAKE_C_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_CXX_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fwasm-exceptions")

# The system's header-only libraries, through a folder that holds only them:
# /usr/include itself would put the host's C headers before Emscripten's.
set(web_headers "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann fmt spdlog)
  if(NOT EXISTS "${web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_headers}")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE "${web_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)

# SDL2 and its satellites, ahead of the old SDL headers emcc carries.
function(reelhaven_web_library name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${REELHAVEN_WEB_LIBS}/lib/${file}")
  target_include_directories(${name} INTERFACE "${REELHAVEN_WEB_LIBS}/include/SDL2")
endfunction()
reelhaven_web_library(SDL2::SDL2 libSDL2.a)
reelhaven_web_library(reelhaven_web_freetype libfreetype.a)
reelhaven_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE reelhaven_web_freetype SDL2::SDL2)
reelhaven_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE SDL2::SDL2)
reelhaven_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2::SDL2)

# Desktop-only packages: the browser has fetch instead of libcurl (and
# decodes compressed answers itself), IndexedDB
# instead of SQLite, and no threads; the local sheet server is not built. The
# sources that use them are left out in cmake/WebSite.cmake; these empty
# targets only let the shared target list configure. Without libvorbisfile the
# browser reads WAV sound files only (the decoder says so for an .ogg).
foreach(name CURL::libcurl ZLIB::ZLIB SQLite::SQLite3 Threads::Threads PkgConfig::HTTPLIB PkgConfig::VORBISFILE)
  add_library(${name} INTERFACE IMPORTED)
endforeach()
set(HTTPLIB_INCLUDE_DIR "")

# CMake knows no whole-archive link for Emscripten; wasm-ld has the flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
