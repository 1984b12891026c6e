# The Windows build made on Linux (toolchain cmake/mingw-w64-x86_64.cmake, driven by
# scripts/windows.sh): its programs run under Wine, and what a Windows user gets is a zip of the
# program with Qt's DLLs and plugins beside it, laid out as windeployqt would (windeployqt itself
# is a Windows program and does not run here).

# GCC's runtime DLLs, which every program of this build needs beside it or on its path.
set(KALIMORA_MINGW_RUNTIME_DLLS "")
set(mingw_runtime_dirs "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The compiler echoes a bare name when it has no such file.
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  get_filename_component(dll_path "${dll_path}" REALPATH)
  get_filename_component(dll_dir "${dll_path}" DIRECTORY)
  list(APPEND KALIMORA_MINGW_RUNTIME_DLLS "${dll_path}")
  list(APPEND mingw_runtime_dirs "${dll_dir}")
endforeach()
list(REMOVE_DUPLICATES mingw_runtime_dirs)

# Tests and build steps run this build's programs through Wine, where they find Qt's DLLs (and
# through Qt's own relocation, its plugins) in the Qt they were built against.
set(KALIMORA_QT_WINDOWS_BIN "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(KALIMORA_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KALIMORA_WINE_RUN} --path "${KALIMORA_QT_WINDOWS_BIN}")
foreach(dir IN LISTS mingw_runtime_dirs)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --path "${dir}")
endforeach()

# Qt's offscreen platform, which the widget tests use, draws on Windows with FreeType from one
# folder of font files (QT_QPA_FONTDIR) instead of the system's fonts: there it finds the faces
# that the Linux tests find through fontconfig (fonts-noto-ui-core, fonts-dejavu-core).
set(KALIMORA_TEST_FONTS_DIR ${CMAKE_BINARY_DIR}/test-fonts)
file(GLOB test_fonts
    /usr/share/fonts/truetype/noto/NotoSansArabicUI-*.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT test_fonts)
  message(FATAL_ERROR "The Windows widget tests need fonts-noto-ui-core and fonts-dejavu-core")
endif()
file(COPY ${test_fonts} DESTINATION ${KALIMORA_TEST_FONTS_DIR})

# The drawing program needs Qt SVG, which Qt for Windows leaves out, and draws the same pictures
# on every system: the cross build runs the one of a Linux build of this project.
set(KALIMORA_HOST_BUILD "" CACHE PATH
    "Linux build of this project whose tools/draw_pictures/draw_pictures the cross build runs")
if(NOT EXISTS "${KALIMORA_HOST_BUILD}/tools/draw_pictures/draw_pictures")
  message(FATAL_ERROR "KALIMORA_HOST_BUILD must name a Linux build of this project in which "
                      "the target draw_pictures is built (scripts/windows.sh makes one)")
endif()

# --- The zip ---------------------------------------------------------------------------------
# The program at the top of the folder, the DLLs beside it and the plugins in the subfolders
# where Qt looks for them next to the program.
install(FILES
    ${KALIMORA_MINGW_RUNTIME_DLLS}
    $<TARGET_FILE:Qt6::Core>
    $<TARGET_FILE:Qt6::Gui>
    $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QJpegPlugin> DESTINATION imageformats)
# The native look of the controls, the one that the manifest's common controls 6 ask for.
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()

# Qt's own texts in French and Arabic (the program's own catalogs are built into it): Qt for
# Windows reads them from the folder "translations" beside the program. Qt's catalogs are the same
# files on every system, so the Linux ones of the same Qt version (qt6-translations-l10n) serve.
foreach(language fr ar)
  set(qt_catalog /usr/share/qt6/translations/qtbase_${language}.qm)
  if(NOT EXISTS ${qt_catalog})
    message(FATAL_ERROR "The Windows build ships Qt's ${language} texts of qt6-translations-l10n")
  endif()
  install(FILES ${qt_catalog} DESTINATION translations)
endforeach()

# Windows has no shared Hunspell folder: the Arabic dictionary of the Linux build (hunspell-ar)
# travels in the folder "hunspell" beside the program, with its licence.
foreach(part aff dic)
  file(REAL_PATH /usr/share/hunspell/ar.${part} dictionary_file)
  if(NOT EXISTS "${dictionary_file}")
    message(FATAL_ERROR "The Windows build ships the Arabic dictionary of hunspell-ar")
  endif()
  install(FILES ${dictionary_file} DESTINATION hunspell RENAME ar.${part})
endforeach()
install(FILES /usr/share/doc/hunspell-ar/copyright DESTINATION hunspell RENAME ar-copyright.txt)

# The compiler's runtime DLLs come with their debugging information and Qt's with their symbol
# tables: a user needs neither, and they make up more than half of the folder. Stripped once all
# the rest is installed (deferred to the end of the top directory, after the program itself).
# Strip writes the time of its run into a PE file's header unless told to keep the file's own:
# kept, so that the zip and the installer, each installed on its own, carry the same bytes.
find_program(KALIMORA_MINGW_STRIP ${KALIMORA_MINGW_TRIPLE}-strip REQUIRED)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL install CODE "
  file(GLOB_RECURSE binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
  execute_process(COMMAND ${KALIMORA_MINGW_STRIP} --strip-unneeded --preserve-dates \${binaries}
                  COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kalimora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kalimora-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# --- The installer ---------------------------------------------------------------------------
# The same files, installed by a setup program (`cpack` makes both; the tests' fixture
# windows_packages makes them in the build folder).
include(${CMAKE_CURRENT_LIST_DIR}/NSISInstaller.cmake)
set(KALIMORA_ZIP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(KALIMORA_SETUP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}-setup.exe)
include(CPack)
