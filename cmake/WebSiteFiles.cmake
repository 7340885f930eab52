# cmake -DSITE=DIR -DWEB=DIR -DSOURCE=DIR -P WebSiteFiles.cmake: completes the
# web folder beside the linked game (reelhaven.js, .wasm, .data): the page,
# the manifest, icons drawn from the game's coin, and the service worker,
# all stamped with the build's id (a hash of the build's files).
cmake_minimum_required(VERSION 3.25)  # new policies: "@BUILD@" stays a plain text
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# The icons: the game's coin on the page's night colour, once with rounded
# corners and once full-bleed with the coin inside the safe circle of a
# maskable icon.
file(READ "${SOURCE}/assets/pictures/coin.svg" coin)
string(REGEX REPLACE "^[^>]*<svg[^>]*>" "" coin "${coin}")
string(REGEX REPLACE "</svg>[ \n]*$" "" coin "${coin}")
set(background
  "<defs><radialGradient id='night' cx='50%' cy='40%' r='70%'><stop offset='0' stop-color='#3b2470'/>"
  "<stop offset='1' stop-color='#140c24'/></radialGradient></defs>")
string(JOIN "" background ${background})
file(WRITE "${SITE}/icon.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512' viewBox='0 0 512 512'>${background}"
  "<rect width='512' height='512' rx='112' fill='url(#night)'/>"
  "<svg x='72' y='72' width='368' height='368' viewBox='0 0 256 256'>${coin}</svg></svg>\n")
file(WRITE "${SITE}/icon-maskable.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512' viewBox='0 0 512 512'>${background}"
  "<rect width='512' height='512' fill='url(#night)'/>"
  "<svg x='116' y='116' width='280' height='280' viewBox='0 0 256 256'>${coin}</svg></svg>\n")
foreach(icon "icon-192.png;icon.svg;192" "icon-512.png;icon.svg;512" "icon-maskable-512.png;icon-maskable.svg;512")
  list(GET icon 0 png)
  list(GET icon 1 svg)
  list(GET icon 2 size)
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${SITE}/${png}" "${SITE}/${svg}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot draw ${png}")
  endif()
endforeach()
file(REMOVE "${SITE}/icon.svg" "${SITE}/icon-maskable.svg")
configure_file("${WEB}/manifest.webmanifest" "${SITE}/manifest.webmanifest" COPYONLY)

# The build's id: the hash of everything the page loads.
set(built reelhaven.js reelhaven.wasm reelhaven.data)
set(hashes "")
foreach(file ${built} manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
file(SHA256 "${WEB}/index.html" hash)
string(APPEND hashes "${hash}")
file(SHA256 "${WEB}/sw.js" hash)
string(APPEND hashes "${hash}")
string(SHA256 BUILD "${hashes}")
string(SUBSTRING "${BUILD}" 0 16 BUILD)

file(READ "${WEB}/index.html" page)
string(REPLACE "@BUILD@" "${BUILD}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

set(FILES "\"index.html\", \"manifest.webmanifest\", \"icon-192.png\", \"icon-512.png\", \"icon-maskable-512.png\"")
foreach(file ${built})
  string(APPEND FILES ", \"${file}?v=${BUILD}\"")
endforeach()
file(READ "${WEB}/sw.js" worker)
string(REPLACE "@BUILD@" "${BUILD}" worker "${worker}")
string(REPLACE "@FILES@" "${FILES}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
file(WRITE "${SITE}/build-id.txt" "${BUILD}\n")
message(STATUS "Web folder ${SITE}, build ${BUILD}")
