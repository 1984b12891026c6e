# The Debian package, made by `cpack -G DEB` in the build tree from the install rules:
#   kalimora_<version>_amd64.deb, installing under /usr.
# dpkg-shlibdeps finds the libraries the program links; what it loads at run time without
# linking is named below.
include(GNUInstallDirs)

set(KALIMORA_PACKAGE_MAINTAINER "Kalimora arabe <packages@${KALIMORA_SITE_NAME}>" CACHE STRING
    "Maintainer field of the Debian package (name <address>)")

set(CPACK_PACKAGE_NAME kalimora)
set(CPACK_PACKAGE_VENDOR "${KALIMORA_SITE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write Arabic without an Arabic keyboard layout")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships stripped programs; the debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALIMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KALIMORA_SITE_ADDRESS}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Wayland sessions get the native platform plugin; without it the toolkit uses XWayland.
# Addresses reach the browser through xdg-open; the window's own faces carry Arabic in Noto's
# UI set; the spelling check reads Debian's Arabic dictionary. Qt's own texts (the text area's
# menu, the buttons of its dialogs) come translated from qt6-translations-l10n: without it they
# stay English on a French or Arabic desktop, and the program works all the same, so it is
# recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, xdg-utils, fonts-noto-ui-core, hunspell-ar, qt6-translations-l10n")
# CPack puts the summary above as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kalimora arabe writes Arabic on a computer that has no Arabic keyboard
layout. Latin letters typed on the keyboard become Arabic letters as they
are typed (s gives seen, S gives sad), and an apostrophe after a letter
turns it into a related one (s' gives sheen). An on-screen Arabic keyboard
adds letters, vowel marks, digits and signs with a click.
.
The text can be copied, or sent in one click to a web, video or image
search or to a translation service in the default web browser.")

# Debian's documentation files: the licence in the machine-readable format, and the changelog
# that every package carries (a version without a Debian revision makes this a native package,
# so the file is changelog.gz).
execute_process(
    COMMAND env LC_ALL=C date -u -R -d "${KALIMORA_RELEASE_DATE} 12:00:00"
    OUTPUT_VARIABLE KALIMORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in ${doc_dir}/changelog @ONLY)
find_program(KALIMORA_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${doc_dir}/changelog.gz
    COMMAND ${KALIMORA_GZIP} -9nf -k ${doc_dir}/changelog
    DEPENDS ${doc_dir}/changelog
    VERBATIM
)
add_custom_target(package_docs ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The input methods are packages of their own, made from the same install rules: every file of
# the program is in the component "Unspecified", which stays the package kalimora; each input
# method depends on it for the word counts, and on the Arabic dictionary.
set(kalimora_im_components)
if(TARGET ibus-engine-kalimora)
  list(APPEND kalimora_im_components ibus)
  set(CPACK_DEBIAN_IBUS_PACKAGE_NAME ibus-kalimora)
  set(CPACK_DEBIAN_IBUS_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_IBUS_PACKAGE_DEPENDS "ibus, kalimora (= ${PROJECT_VERSION}), hunspell-ar")
  # GTK's applications reach IBus through its module for their toolkit.
  set(CPACK_DEBIAN_IBUS_PACKAGE_RECOMMENDS "ibus-gtk3")
  set(CPACK_COMPONENT_IBUS_DESCRIPTION "An input method for IBus: Arabic written with Latin keys in every
application. s gives seen, s' gives sheen, and a list proposes the word
meant, ranked by how often Arabic uses it, offline.
.
This package is the engine for IBus, the input method framework of GNOME.")
endif()
if(TARGET kalimora-fcitx5)
  list(APPEND kalimora_im_components fcitx5)
  set(CPACK_DEBIAN_FCITX5_PACKAGE_NAME fcitx5-kalimora)
  set(CPACK_DEBIAN_FCITX5_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_FCITX5_PACKAGE_DEPENDS "fcitx5, kalimora (= ${PROJECT_VERSION}), hunspell-ar")
  set(CPACK_DEBIAN_FCITX5_PACKAGE_RECOMMENDS "fcitx5-frontend-gtk3, fcitx5-frontend-qt5")
  set(CPACK_COMPONENT_FCITX5_DESCRIPTION "An input method for fcitx5: Arabic written with Latin keys in every
application. s gives seen, s' gives sheen, and a list proposes the word
meant, ranked by how often Arabic uses it, offline.
.
This package is the addon for fcitx5, the input method framework of KDE
Plasma.")
endif()
if(kalimora_im_components)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified ${kalimora_im_components})
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME kalimora)
  # CPack puts the summary above the description of each component as well.
  set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  foreach(component ${kalimora_im_components})
    string(TOUPPER ${component} upper)
    install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
  endforeach()
endif()

include(CPack)
