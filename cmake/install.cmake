# `cmake --install build` puts the game where a Linux desktop finds it: the binary,
# its menu entry, its icon at the usual sizes (drawn by the game itself), the
# AppStream metadata and the manual page (made from --help).
include(GNUInstallDirs)

set(CH_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)
set(CH_APP_ID org.cassettehighway.CassetteHighway)
configure_file(${CH_DIST_DIR}/${CH_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/${CH_APP_ID}.metainfo.xml @ONLY)

# The icons in the build tree too (build/share/icons), so that a game run from the
# build shows its window icon; the install draws its own copy.
set(CH_BUILD_ICON ${CMAKE_BINARY_DIR}/share/icons/hicolor/64x64/apps/cassette-highway.png)
add_custom_command(OUTPUT ${CH_BUILD_ICON}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:cassette-highway> -DOUT=${CMAKE_BINARY_DIR}/share
          -P ${CMAKE_SOURCE_DIR}/cmake/render-icons.cmake
  DEPENDS cassette-highway ${CMAKE_SOURCE_DIR}/cmake/render-icons.cmake
  COMMENT "Drawing the game's icon")
add_custom_target(icons DEPENDS ${CH_BUILD_ICON})

install(TARGETS cassette-highway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CH_DIST_DIR}/${CH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${CH_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(CODE "
  set(game \"$<TARGET_FILE:cassette-highway>\")
  set(share \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  message(STATUS \"Drawing the icons into: \${share}/icons/hicolor\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -DGAME=\${game} -DOUT=\${share}
                          -P \"${CMAKE_SOURCE_DIR}/cmake/render-icons.cmake\"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"the icons could not be drawn\")
  endif()
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_MANDIR}\")
    set(man \"\$ENV{DESTDIR}${CMAKE_INSTALL_MANDIR}/man6/cassette-highway.6\")
  else()
    set(man \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/cassette-highway.6\")
  endif()
  message(STATUS \"Writing the manual page: \${man}\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -DGAME=\${game} -DOUT=\${man}
                          -P \"${CMAKE_SOURCE_DIR}/cmake/manpage.cmake\"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"the manual page could not be written\")
  endif()
")
