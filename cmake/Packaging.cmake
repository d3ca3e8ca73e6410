# Install layout, desktop integration and the Debian package.
#   cmake --install build --prefix DIR     the game under DIR (bin/, share/stride, menu entry, icons, man page)
#   (cd build && cpack -G DEB)             stride_<version>_<arch>.deb
include(GNUInstallDirs)

set(STRIDE_APP_ID io.github.stride.Stride)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS stride RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET stride-tools)
  install(TARGETS stride-tools RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The game finds these beside its binary: <prefix>/bin/stride reads <prefix>/share/stride.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stride)

install(FILES ${packaging}/${STRIDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${STRIDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${STRIDE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG icons and the man page are made from their sources at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${STRIDE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${packaging}/${STRIDE_APP_ID}.svg
    DEPENDS ${packaging}/${STRIDE_APP_ID}.svg VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(man_page ${CMAKE_BINARY_DIR}/man/stride.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${HELP2MAN} --no-info --section=6 --name "a portrait idle running game"
          --include ${packaging}/stride.h2m --output ${man_page} $<TARGET_FILE:stride>
  DEPENDS stride ${packaging}/stride.h2m VERBATIM)
add_custom_target(stride_desktop_files ALL DEPENDS ${icon_pngs} ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stride)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Stride team <stride@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait idle tapping game: a runner on a treadmill")
set(CPACK_PACKAGE_DESCRIPTION "Tap to run, sprint and reach the goal. Upgrades, items in 26 grades, relics,\n gacha, races against 50 opponents, fever and gold mode, daily rewards and achievements.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binaries link come from dpkg-shlibdeps; the fonts are read at
# run time through fontconfig, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
