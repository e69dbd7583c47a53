# libFuzzer targets (preset "fuzz", clang): fuzz/<Name>Fuzz.cpp -> build/fuzz/fuzz/<Name>Fuzz.
# Only the sources the targets reach are compiled, so the fuzz build stays short in CI.
# Seed corpora: fuzz/corpus/<Name>/ (hand-made cases) plus the shipped assets listed below.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "the fuzz build needs clang (cmake --preset fuzz)")
endif()

set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
               -fno-omit-frame-pointer -g -O1)
# The engine core whole (the catalogue and the sheet check reach objects, coroutines and web
# requests through the configuration service) with the desktop backends it calls; of the game,
# only the readers under test.
file(GLOB fuzz_engine_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/engine/*.cpp)
set(fuzz_sources
  data/TinyReader.cpp data/ShopTables.cpp data/ShopDataConfig.cpp data/ShopOpponentData.cpp
  data/GameDataConfig.cpp data/ProgressionDataConfig.cpp data/GameConfigManager.cpp data/DataAssets.cpp data/ShippedTables.cpp
  data/FirebaseConfig.cpp data/AppVersion.cpp
  profile/UserRankingData.cpp profile/UserProgressionData.cpp profile/ProgressFile.cpp
  platform/sdk/remoteconfig/RemoteConfig.cpp
  platform/desktop/WebRequestCurl.cpp platform/desktop/SqlitePrefsBackend.cpp platform/desktop/PlayerPrefsSqlite.cpp
  platform/desktop/DataFolderXdg.cpp platform/desktop/DefaultRoute.cpp
  services/Location.cpp services/WorldTimeData.cpp
  app/DriverLine.cpp)
list(TRANSFORM fuzz_sources PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(courtside_fuzz_support STATIC ${fuzz_engine_sources} ${fuzz_sources})
target_include_directories(courtside_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(courtside_fuzz_support PUBLIC ${fuzz_flags})
target_link_libraries(courtside_fuzz_support PUBLIC
  nlohmann_json::nlohmann_json fmt::fmt CURL::libcurl SQLite::SQLite3 Threads::Threads)
include(${CMAKE_SOURCE_DIR}/cmake/ShippedTables.cmake)
courtside_shipped_tables(courtside_fuzz_support)

file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
foreach(src IN LISTS fuzz_targets)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_definitions(${name} PRIVATE COURTSIDE_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_libraries(${name} PRIVATE courtside_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
