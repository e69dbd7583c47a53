# The fuzz targets built with the browser build's compiler and flags, as corpus replayers run
# under node (fuzz/replay-web): the same game code, exceptions and 1 MiB stack as the page, so
# inputs that only the browser mishandles show up. fuzz/<Name>Fuzz.cpp ->
# build/web/fuzz/<Name>Fuzz.js (+ .wasm). Not part of the default build:
#   cmake --build --preset web --target courtside_fuzz_replayers
add_custom_target(courtside_fuzz_replayers)
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
foreach(src IN LISTS fuzz_targets)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} EXCLUDE_FROM_ALL ${src} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp ${CMAKE_SOURCE_DIR}/app/DriverLine.cpp)
  target_compile_definitions(${name} PRIVATE COURTSIDE_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/assets" COURTSIDE_FUZZ_TARGET="${name}")
  target_link_libraries(${name} PRIVATE courtside_game)
  # The page's stack size; overflowing it fails the run instead of overwriting memory.
  target_link_options(${name} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sTOTAL_STACK=1048576 -sASSERTIONS=1 -sSTACK_OVERFLOW_CHECK=2 -sWASM_ASYNC_COMPILATION=0)
  set_target_properties(${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(courtside_fuzz_replayers ${name})
endforeach()
