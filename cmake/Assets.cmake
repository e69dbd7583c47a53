# Game assets in the build tree, under COURTSIDE_ASSET_DIR (= ${CMAKE_BINARY_DIR}/assets):
#   sprites/<name>.png   every sprite of assets/art/sprites.txt, rasterised at its listed size
#                        (times COURTSIDE_ART_PERCENT / 100 when a recipe sets it; the game draws
#                        it at the listed size all the same)
#   sprites/sprites.txt  the manifest itself (the renderer reads sizes, 9-slice borders, points)
#   audio/<name>.wav     sound clips written by the synthesiser in tools/sfx
#   data/ configs/ settings/   copied from assets/
# Each output has its own rule, so touching one SVG re-rasterises only that sprite.

set(COURTSIDE_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(COURTSIDE_ART_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(COURTSIDE_SPRITE_MANIFEST ${COURTSIDE_ART_DIR}/sprites.txt)
# The game's one icon drawing: the window's (sprite app_icon), the installed menu entry's
# (cmake/Install.cmake) and the page's (cmake/WebSite.cmake) are rasterised from it.
set(COURTSIDE_APP_ICON ${COURTSIDE_ART_DIR}/ui/app_icon.svg)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run scripts/bootstrap (package librsvg2-bin)")
endif()

set(courtside_asset_outputs)

# --- sprites ---------------------------------------------------------------------------------
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${COURTSIDE_SPRITE_MANIFEST})
file(STRINGS ${COURTSIDE_SPRITE_MANIFEST} sprite_lines REGEX "^[^#]")
foreach(entry IN LISTS sprite_lines)
  string(REGEX REPLACE "[ \t]+" ";" fields "${entry}")
  list(LENGTH fields nfields)
  if(nfields LESS 4)
    message(FATAL_ERROR "sprites.txt: bad line '${entry}' (want: name file width height ...)")
  endif()
  list(GET fields 0 sprite_name)
  list(GET fields 1 sprite_file)
  list(GET fields 2 sprite_w)
  list(GET fields 3 sprite_h)
  set(svg ${COURTSIDE_ART_DIR}/${sprite_file})
  if(NOT EXISTS ${svg})
    message(FATAL_ERROR "sprites.txt: ${sprite_name} names a missing file ${sprite_file}")
  endif()
  set(png ${COURTSIDE_ASSET_OUT}/sprites/${sprite_name}.png)
  if(DEFINED COURTSIDE_ART_PERCENT)
    math(EXPR sprite_w "(${sprite_w} * ${COURTSIDE_ART_PERCENT} + 50) / 100")
    math(EXPR sprite_h "(${sprite_h} * ${COURTSIDE_ART_PERCENT} + 50) / 100")
  endif()
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -w ${sprite_w} -h ${sprite_h} -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Sprite ${sprite_name}"
    VERBATIM)
  list(APPEND courtside_asset_outputs ${png})
endforeach()
file(MAKE_DIRECTORY ${COURTSIDE_ASSET_OUT}/sprites)

add_custom_command(
  OUTPUT ${COURTSIDE_ASSET_OUT}/sprites/sprites.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${COURTSIDE_SPRITE_MANIFEST}
          ${COURTSIDE_ASSET_OUT}/sprites/sprites.txt
  DEPENDS ${COURTSIDE_SPRITE_MANIFEST}
  VERBATIM)
list(APPEND courtside_asset_outputs ${COURTSIDE_ASSET_OUT}/sprites/sprites.txt)

# --- data, configs and settings, copied file by file ---------------------------------------
foreach(dir data configs settings)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
       ${CMAKE_SOURCE_DIR}/assets/${dir}/*)
  foreach(rel IN LISTS files)
    set(dst ${COURTSIDE_ASSET_OUT}/${rel})
    add_custom_command(
      OUTPUT ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/${rel} ${dst}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/${rel}
      VERBATIM)
    list(APPEND courtside_asset_outputs ${dst})
  endforeach()
endforeach()

# --- sound clips -----------------------------------------------------------------------------
file(GLOB sfx_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfx/*.cpp)
if(sfx_sources)
  add_executable(courtside_sfxgen ${sfx_sources})
  target_include_directories(courtside_sfxgen PRIVATE ${CMAKE_SOURCE_DIR}/tools/sfx)
  set(sound_clips HitFar HitNear LoseJingle win BGM1)
  set(sound_outputs)
  foreach(clip IN LISTS sound_clips)
    list(APPEND sound_outputs ${COURTSIDE_ASSET_OUT}/audio/${clip}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${sound_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COURTSIDE_ASSET_OUT}/audio
    COMMAND courtside_sfxgen ${COURTSIDE_ASSET_OUT}/audio
    DEPENDS courtside_sfxgen
    COMMENT "Synthesising sound clips"
    VERBATIM)
  list(APPEND courtside_asset_outputs ${sound_outputs})
endif()

add_custom_target(courtside_assets ALL DEPENDS ${courtside_asset_outputs})

# --- the data tables built into the game too --------------------------------------------------
include(${CMAKE_SOURCE_DIR}/cmake/ShippedTables.cmake)
courtside_shipped_tables(courtside_game)
