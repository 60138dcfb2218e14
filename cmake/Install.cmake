# What `cmake --install` puts where (GNUInstallDirs, under any CMAKE_INSTALL_PREFIX), and the
# Debian package CPack makes of it (scripts/package):
#   bin/nitro-circuit
#   share/nitro-circuit/fonts/         the two DejaVu fonts the renderer reads, found by the game
#                                      from its own place (src/app/DataFiles.h)
#   share/applications/, share/metainfo/, share/icons/hicolor/{64x64,128x128,256x256,scalable}/apps/
#   share/man/man6/nitro-circuit.6.gz  made from --help by help2man

set(NC_APP_ID org.nitrocircuit.NitroCircuit)
set(NC_HOMEPAGE_URL "https://nitro-circuit.example.org" CACHE STRING "The game's home page")
set(NC_SCREENSHOT_URL "${NC_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Where the software centre fetches docs/screenshots/ from (the metainfo's screenshots)")
# The day of the release project(VERSION) names, for the metainfo: change both together.
set(NC_RELEASE_DATE 2027-01-03)
option(NC_FONTS_FROM_SYSTEM
       "Install links to the system's DejaVu fonts (the Debian package: fonts-dejavu-core) instead of copies"
       OFF)

set(nc_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(nc_data_dir ${CMAKE_INSTALL_DATADIR}/nitro-circuit)

install(TARGETS nitro-circuit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The fonts.
set(nc_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(nc_system_fonts /usr/share/fonts/truetype/dejavu)
foreach(font IN LISTS nc_fonts)
  if(NOT EXISTS ${nc_system_fonts}/${font})
    message(FATAL_ERROR "${nc_system_fonts}/${font} is missing: scripts/setup installs fonts-dejavu-core")
  endif()
  if(NC_FONTS_FROM_SYSTEM)
    install(CODE "
      set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${nc_data_dir}/fonts\")
      file(MAKE_DIRECTORY \"\${dir}\")
      file(CREATE_LINK ${nc_system_fonts}/${font} \"\${dir}/${font}\" SYMBOLIC)
      message(STATUS \"Installing: \${dir}/${font} -> ${nc_system_fonts}/${font}\")")
  else()
    install(FILES ${nc_system_fonts}/${font} DESTINATION ${nc_data_dir}/fonts)
  endif()
endforeach()

# The desktop entry, the icons and the software centre's metainfo.
install(FILES ${nc_packaging}/${NC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${nc_packaging}/icons/nitro-circuit-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${NC_APP_ID}.png)
endforeach()
install(FILES ${nc_packaging}/icons/nitro-circuit.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${NC_APP_ID}.svg)

# Screenshots for the software centre, by file name from docs/screenshots/, with their captions.
set(nc_screenshots
    "main.png|The main panel: the current car in the garage, coins and avatar in the top bar"
    "race.png|LEVEL 1 on Sunset Speedway from the chase camera"
    "cars_owned.png|The garage: choosing a car"
    "levels_unlocked.png|Choosing a level"
    "race_won.png|A won race and its reward")
set(NC_METAINFO_SCREENSHOTS "")
set(nc_kind " type=\"default\"")
foreach(entry IN LISTS nc_screenshots)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshots/${file})
    message(FATAL_ERROR "The metainfo names docs/screenshots/${file}, which is not there")
  endif()
  string(APPEND NC_METAINFO_SCREENSHOTS
         "    <screenshot${nc_kind}>\n      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"800\" height=\"450\">${NC_SCREENSHOT_URL}/${file}</image>\n"
         "    </screenshot>\n")
  set(nc_kind "")
endforeach()
string(STRIP "${NC_METAINFO_SCREENSHOTS}" NC_METAINFO_SCREENSHOTS)
set(NC_METAINFO_SCREENSHOTS "    ${NC_METAINFO_SCREENSHOTS}")
configure_file(${nc_packaging}/${NC_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${NC_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${NC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, made from the game's own --help and --version.
find_program(NC_HELP2MAN help2man)
find_program(NC_GZIP gzip)
if(NC_HELP2MAN AND NC_GZIP)
  set(nc_man ${PROJECT_BINARY_DIR}/nitro-circuit.6)
  add_custom_command(
    OUTPUT ${nc_man}.gz
    COMMAND ${NC_HELP2MAN} --no-info --section=6 "--name=a 3D car-racing game"
            --include=${nc_packaging}/nitro-circuit.h2m --output=${nc_man} $<TARGET_FILE:nitro-circuit>
    COMMAND ${NC_GZIP} -9 -n -f ${nc_man}
    DEPENDS nitro-circuit ${nc_packaging}/nitro-circuit.h2m
    COMMENT "Making the man page from nitro-circuit --help")
  add_custom_target(nc_man_page ALL DEPENDS ${nc_man}.gz)
  install(FILES ${nc_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man or gzip not found: no man page is installed (scripts/setup installs help2man)")
endif()

# The Debian package: cpack -G DEB in the build folder (scripts/package).
set(CPACK_PACKAGE_NAME nitro-circuit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Nitro Circuit developers")
set(CPACK_PACKAGE_CONTACT "The Nitro Circuit developers <nitro-circuit@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3D car-racing game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A garage of cars and an avatar, 50 levels on 8 tracks, lap races against
computer-driven cars, coins, and a profile that survives restarts.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${NC_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and libepoxy load OpenGL at run time, out of dpkg-shlibdeps' sight: GLX on X11, EGL on
# Wayland and offscreen (a minimal system has neither until these bring them and Mesa's drivers).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
if(NC_FONTS_FROM_SYSTEM)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-dejavu-core")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
