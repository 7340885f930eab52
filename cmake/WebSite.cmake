# The browser build's program and its static folder, build/web/site: the
# page (web/index.html), the loader, the .wasm, the packed assets and fonts,
# the web app's manifest, icons and service worker. scripts/web builds it.

# Sources that belong to the desktop only; their browser counterparts are in
# src/engine/platform/web/ (compiled only under Emscripten).
set(desktop_only_sources
  ${CMAKE_SOURCE_DIR}/src/engine/net/content_decoding.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/net/http_client.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/store/sqlite_key_value_store.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/store/wal_checkpointer.cpp)
# Source properties belong to a directory: mark them in every directory the
# targets are made in.
function(reelhaven_web_source_directories dir out)
  set(all "${dir}")
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    reelhaven_web_source_directories("${child}" grandchildren)
    list(APPEND all ${grandchildren})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
reelhaven_web_source_directories("${CMAKE_SOURCE_DIR}" source_dirs)
set_source_files_properties(${desktop_only_sources} DIRECTORY ${source_dirs} PROPERTIES HEADER_FILE_ONLY ON)

set(site "${CMAKE_BINARY_DIR}/site")
set(web "${CMAKE_SOURCE_DIR}/web")
set_target_properties(reelhaven PROPERTIES OUTPUT_NAME reelhaven SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
# The fonts the desktop takes from the system go into the packed file system
# at the same paths, so engine/platform/system_fonts.cpp finds them there.
set(fonts
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf)
# (SHELL: keeps CMake from merging the repeated flag.)
set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${fonts})
  list(APPEND packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(reelhaven PRIVATE
  ${packed}
  "SHELL:--pre-js ${web}/game.js"
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # SDL2's browser audio asks for these runtime functions (in a file: their
  # names start with '$', which no build tool passes on unharmed).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/runtime_functions.json")
set_property(TARGET reelhaven APPEND PROPERTY LINK_DEPENDS "${web}/game.js" ${fonts})

# The rest of the folder: the page and the web app's files, with the build's
# id in the service worker so that a new build replaces the cached one.
add_custom_target(reelhaven_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DWEB=${web} -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSiteFiles.cmake
  DEPENDS reelhaven
  COMMENT "Assembling the web folder ${site}")
