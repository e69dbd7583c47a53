# What each recipe builds, named once for the desktop (CMakeLists.txt) and the browser
# (cmake/Web.cmake). A new game folder is one line in COURTSIDE_GAME_FOLDERS; a new platform is
# a folder of backends (platform/<name>) and an entry folder (app/<name>).

# The game itself, one folder a line.
set(COURTSIDE_GAME_FOLDERS
  scenes
  core
  boot
  gameplay
  data
  profile
  ui
  audio
  ads
  analytics
  experiments
  services
)

# The engine, UI toolkit, renderer, audio and SDK stand-ins every build has; each recipe adds
# its own backends' folder (platform/desktop, platform/web).
set(COURTSIDE_PLATFORM_FOLDERS
  platform/engine
  platform/ui
  platform/render
  platform/audio
  platform/sdk
)

# Every .cpp under the folders given; adding a file needs no edit here.
function(courtside_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# app/*.cpp: what every entry shares (start-up, driver, renderer start, frame statistics); each
# recipe adds its own entry folder (app/desktop, app/web).
function(courtside_app_sources out)
  file(GLOB shared CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
  set(${out} ${shared} PARENT_SCOPE)
endfunction()
