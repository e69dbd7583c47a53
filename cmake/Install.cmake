# The installed layout (cmake --install, and the Debian package through cmake/Package.cmake):
#   bin/courtside
#   share/courtside/             the build's asset folder (art, sounds, data tables, settings);
#                                the game finds it as <exe>/../share/courtside
#   share/courtside/screenshots/ two store screenshots drawn by the headless renderer at build time
#                                (the metainfo names none: it may only point at web addresses, and
#                                the game has no site of its own)
#   share/applications/courtside.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/courtside.png, rasterised from the game's one icon drawing,
#   and that drawing itself as share/icons/hicolor/scalable/apps/courtside.svg
# Fonts come from the system (fonts-dejavu-core).
include(GNUInstallDirs)

set(COURTSIDE_APP_ID com.courtside.tennis)
# The project's version: the package's, and the metainfo's release (Application::version() reports
# the same text).
set(COURTSIDE_VERSION ${PROJECT_VERSION})

set(COURTSIDE_DIST_SRC ${CMAKE_SOURCE_DIR}/dist/linux)
set(COURTSIDE_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${COURTSIDE_DIST_OUT}/icons ${COURTSIDE_DIST_OUT}/screenshots)

# --- icons ---------------------------------------------------------------------------------------
set(COURTSIDE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_outputs)
foreach(size IN LISTS COURTSIDE_ICON_SIZES)
  set(png ${COURTSIDE_DIST_OUT}/icons/courtside-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${COURTSIDE_APP_ICON}
    DEPENDS ${COURTSIDE_APP_ICON}
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME courtside.png)
endforeach()
install(FILES ${COURTSIDE_APP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME courtside.svg)

# --- screenshots: the game itself, headless with the off-screen renderer -------------------------
set(shots ${COURTSIDE_DIST_OUT}/screenshots/home.png ${COURTSIDE_DIST_OUT}/screenshots/rally.png)
add_custom_command(
  OUTPUT ${shots}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${COURTSIDE_DIST_OUT}/screenshot-data
  COMMAND $<TARGET_FILE:courtside> --headless --render --seed 7
          --data-dir ${COURTSIDE_DIST_OUT}/screenshot-data
          --script ${COURTSIDE_DIST_SRC}/screenshots.txt
          > ${COURTSIDE_DIST_OUT}/screenshot-run.log 2> ${COURTSIDE_DIST_OUT}/screenshot-run.err
  WORKING_DIRECTORY ${COURTSIDE_DIST_OUT}/screenshots
  DEPENDS courtside courtside_assets ${COURTSIDE_DIST_SRC}/screenshots.txt
  COMMENT "Store screenshots"
  VERBATIM)

add_custom_target(courtside_dist ALL DEPENDS ${icon_outputs} ${shots})

# --- desktop entry and metainfo ----------------------------------------------------------------
set(COURTSIDE_METAINFO ${COURTSIDE_DIST_OUT}/${COURTSIDE_APP_ID}.metainfo.xml)
configure_file(${COURTSIDE_DIST_SRC}/courtside.metainfo.xml.in ${COURTSIDE_METAINFO} @ONLY)

install(TARGETS courtside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${COURTSIDE_ASSET_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/courtside)
install(FILES ${shots} DESTINATION ${CMAKE_INSTALL_DATADIR}/courtside/screenshots)
install(FILES ${COURTSIDE_DIST_SRC}/courtside.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${COURTSIDE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# --- checks ------------------------------------------------------------------------------------
if(COURTSIDE_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME Install.DesktopEntryValidates
           COMMAND ${DESKTOP_FILE_VALIDATE} ${COURTSIDE_DIST_SRC}/courtside.desktop)
  add_test(NAME Install.MetainfoValidates
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-metainfo ${COURTSIDE_METAINFO} ${PROJECT_VERSION})
  add_test(NAME Install.MetainfoCheckRefusesBrokenCopies
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-metainfo-refuses ${COURTSIDE_METAINFO} ${PROJECT_VERSION})
  add_test(NAME Install.InstalledGamePlaysABotGame
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed-bot-game ${CMAKE_BINARY_DIR})
endif()
