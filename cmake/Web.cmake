# The browser build (emscripten, preset "web"). The same game and platform sources as the desktop,
# with the web backends of platform/web in place of platform/desktop's, app/web/WebMain.cpp in
# place of app/desktop, and SDL2 and its companions from scripts/web-deps.
#
# Output: build/web/site/ — index.html, courtside.js + .wasm, courtside.data (the first frame's
# assets) with its loader, courtside-home.data and courtside-later.data (the rest) with theirs, the manifest, the service worker and the icons. scripts/web serves it.

set(COURTSIDE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2 family built by scripts/web-deps")
if(NOT EXISTS "${COURTSIDE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in ${COURTSIDE_WEB_DEPS}: run scripts/web-deps")
endif()
set(COURTSIDE_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${COURTSIDE_SITE})

# Header-only libraries come from Debian's own headers. Only their folders are put on the include
# path, never /usr/include itself, whose C library headers are not emscripten's.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

add_library(courtside_web_deps INTERFACE)
target_include_directories(courtside_web_deps SYSTEM INTERFACE
  ${COURTSIDE_WEB_DEPS}/include/SDL2 ${COURTSIDE_WEB_DEPS}/include ${host_headers})
target_compile_definitions(courtside_web_deps INTERFACE FMT_HEADER_ONLY)
# emscripten 3.1.6's C++ library predates parts of C++20 the game uses: platform/web/compat fills
# them in (coroutines under their C++20 names, float from_chars, <=> on std::array). Its
# containers have no constexpr constructors, so constinit cannot be checked and is dropped; those
# tables are then set up before main by ordinary static initialisation.
target_include_directories(courtside_web_deps BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/platform/web/compat)
target_compile_definitions(courtside_web_deps INTERFACE "constinit=")
# Coroutines hand over by tail call (symmetric transfer), which wasm has as an extension every
# current browser runs. clang 14 also crashes splitting some of our coroutines at -O2/-O3, so the
# preset builds at -Os (smaller too).
target_compile_options(courtside_web_deps INTERFACE -mtail-call)
target_link_options(courtside_web_deps INTERFACE -mtail-call)
# C++ exceptions are caught as on the desktop (the JSON reader, the standard library and the
# file system throw on bad input), with WebAssembly's own exception instructions rather than
# emscripten's emulation through JS: smaller and faster, and every browser that has tail calls has
# them. Compile and link flag both; the link takes the C++ library built the same way
# (emscripten's -except variants). The SDL family is C and needs nothing.
target_compile_options(courtside_web_deps INTERFACE -fwasm-exceptions)
target_link_options(courtside_web_deps INTERFACE -fwasm-exceptions)
foreach(lib SDL2_mixer SDL2_ttf freetype SDL2_image SDL2)
  target_link_libraries(courtside_web_deps INTERFACE ${COURTSIDE_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# platform: the folders every build has, and the browser's backends in place of the desktop's
courtside_sources(PLATFORM_SOURCES ${COURTSIDE_PLATFORM_FOLDERS} platform/web)
add_library(courtside_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(courtside_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(courtside_platform PUBLIC courtside_web_deps)
# Assets are packed at /assets of the page's file system, where the asset lookup finds them
# (the working folder is /).

courtside_sources(GAME_SOURCES ${COURTSIDE_GAME_FOLDERS})
add_library(courtside_game STATIC ${GAME_SOURCES})
target_link_libraries(courtside_game PUBLIC courtside_platform)

# Art at three quarters of its size: the page draws at most at twice a phone's CSS width (780 px
# for the 1080-unit screen, 72 %), so the full size shows nothing more and is a third more bytes.
set(COURTSIDE_ART_PERCENT 75)
include(${CMAKE_SOURCE_DIR}/cmake/Assets.cmake)
# The sound synthesiser is built for node here: let it write the real build tree.
target_link_options(courtside_sfxgen PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)

# app: the driver and the renderer's start-up as on the desktop, with the page's entry (app/web)
courtside_app_sources(APP_SOURCES)
courtside_sources(ENTRY_SOURCES app/web)
add_executable(courtside ${APP_SOURCES} ${ENTRY_SOURCES})
# SDL's audio code calls emscripten's autoResumeAudioContext (resumes sound on the first gesture).
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_libraries(courtside PRIVATE courtside_game)
set_target_properties(courtside PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${COURTSIDE_SITE})
target_link_options(courtside PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sINCOMING_MODULE_JS_API=print,printErr,canvas,setStatus,monitorRunDependencies,locateFile,preRun,postRun,onRuntimeInitialized,onAbort,noInitialRun,instantiateWasm
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
  -sTOTAL_STACK=1048576 -sASSERTIONS=0)
add_dependencies(courtside courtside_assets)

# --- the site ------------------------------------------------------------------------------
# Assets, with the two fonts the text renderer uses, in one package beside the script.
set(font_dir /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${font_dir}/${font})
    message(FATAL_ERROR "${font_dir}/${font} missing: run scripts/bootstrap (fonts-dejavu-core)")
  endif()
endforeach()
set(packed ${CMAKE_BINARY_DIR}/packed)
# Three packages (web/first-screen.txt): the first frame's art with the fonts and data, there
# before the game starts; the home screen's, fetched by the page as soon as the game runs; the
# rest, fetched once the home screen is up. The game draws and plays what is still on its way as
# nothing until its package lands.
set(home ${CMAKE_BINARY_DIR}/packed-home)
set(later ${CMAKE_BINARY_DIR}/packed-later)
add_custom_command(
  OUTPUT ${COURTSIDE_SITE}/courtside.data ${COURTSIDE_SITE}/courtside-data.js
         ${COURTSIDE_SITE}/courtside-home.data ${COURTSIDE_SITE}/courtside-home.js
         ${COURTSIDE_SITE}/courtside-later.data ${COURTSIDE_SITE}/courtside-later.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packed}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${COURTSIDE_ASSET_OUT} ${packed}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${font_dir}/DejaVuSans.ttf ${font_dir}/DejaVuSans-Bold.ttf ${packed}/fonts
  COMMAND ${CMAKE_COMMAND} -DDIR=${packed} -DCACHE=${CMAKE_BINARY_DIR}/sprite-cache -DMIXER=${COURTSIDE_WEB_DEPS}/lib/libSDL2_mixer.a -P ${CMAKE_SOURCE_DIR}/cmake/WebShrinkAssets.cmake
  COMMAND python3 ${CMAKE_SOURCE_DIR}/cmake/WebSplitAssets.py ${packed} ${home} ${later} ${CMAKE_SOURCE_DIR}/web/first-screen.txt
          /usr/share/emscripten/tools/file_packager.py ${COURTSIDE_SITE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${courtside_asset_outputs} ${CMAKE_SOURCE_DIR}/cmake/WebShrinkAssets.cmake
          ${CMAKE_SOURCE_DIR}/cmake/WebHalveMusic.py ${CMAKE_SOURCE_DIR}/cmake/WebSplitAssets.py
          ${CMAKE_SOURCE_DIR}/web/first-screen.txt
  COMMENT "Packing the assets for the page"
  VERBATIM)

# The page, manifest, service worker and icons; the worker's cache name carries a hash of the
# built files, so a new build replaces the offline copy.
file(GLOB web_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_command(
  OUTPUT ${COURTSIDE_SITE}/index.html ${COURTSIDE_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/web -DSITE=${COURTSIDE_SITE}
          -DRSVG=${RSVG_CONVERT} -DICON=${COURTSIDE_APP_ICON} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS ${web_files} ${COURTSIDE_APP_ICON} ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake courtside
          ${COURTSIDE_SITE}/courtside.data ${COURTSIDE_SITE}/courtside-data.js
          ${COURTSIDE_SITE}/courtside-home.data ${COURTSIDE_SITE}/courtside-home.js
          ${COURTSIDE_SITE}/courtside-later.data ${COURTSIDE_SITE}/courtside-later.js
  COMMENT "Writing the page"
  VERBATIM)
add_custom_target(courtside_site ALL DEPENDS ${COURTSIDE_SITE}/index.html ${COURTSIDE_SITE}/sw.js)

include(${CMAKE_SOURCE_DIR}/cmake/FuzzReplay.cmake)
