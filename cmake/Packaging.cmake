# Installation to the places a Linux desktop looks in, and a Debian package built by CPack.
include(GNUInstallDirs)

set(JCV_APP_ID io.github.junctioncv.JunctionCV)
set(JCV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS junction-cv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the program looks for its libraries, relative to itself (app/CMakeLists.txt).
install(TARGETS junction-cv-window junction-cv-workbooks
    LIBRARY DESTINATION ${JCV_PROGRAM_LIBRARY_DIR})
install(FILES ${JCV_PACKAGING_DIR}/${JCV_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${JCV_PACKAGING_DIR}/${JCV_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The 32 x 32 icon is the SVG drawing rendered by `rsvg-convert -w 32 -h 32`.
install(FILES ${JCV_PACKAGING_DIR}/${JCV_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${JCV_PACKAGING_DIR}/${JCV_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(JCV_PACKAGE_CONTACT "The junction-cv developers <junction-cv@example.org>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME junction-cv)
set(CPACK_PACKAGE_VENDOR "The junction-cv developers")
set(CPACK_PACKAGE_CONTACT "${JCV_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "capacitance-voltage characteristic of a semiconductor junction")
set(CPACK_PACKAGE_DESCRIPTION
    "A small calculator for the capacitance-voltage characteristic of a semiconductor junction with a uniform donor density: it shows the coefficients of the C and 1/C^2 formulas and plots C(V) and 1/C^2(V). The parameters can be saved to a text file and opened again. The interface is Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# dpkg-shlibdeps derives the Qt 6 and C++ runtime packages from the libraries the program links;
# the fonts are not linked, so they are named here: IPA Gothic and Mincho stand in for the
# window's and the charts' MS P Gothic and MS P Mincho.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
