# The Windows installer, kalimora-<version>-windows-x86_64-setup.exe: CPack's NSIS generator
# (Debian package nsis, makensis) packs the very files of the zip, through the project's own
# template cmake/nsis/NSIS.template.in, which CPack finds through CPACK_MODULE_PATH. Included by
# cmake/WindowsCross.cmake before include(CPack); `cpack -G "ZIP;NSIS"` makes both.
#
# CPack's stock template asks for administrator rights on every install and puts a per-user
# install in Documents; ours installs machine-wide under %ProgramFiles% (elevating only then)
# or for the current user under %LOCALAPPDATA%\Programs, refuses to touch a folder whose
# program is running, and replaces an earlier version through that version's own uninstaller.

set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)

set(CPACK_PACKAGE_VENDOR "${KALIMORA_SITE_NAME}")
# The folder, the shortcuts and the entry in "Apps & features" carry the product's name; one
# registry key for every version, so that a newer one finds the older.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kalimora arabe")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kalimora arabe")
set(CPACK_NSIS_PACKAGE_NAME "Kalimora arabe")
set(CPACK_NSIS_DISPLAY_NAME "Kalimora arabe")
set(CPACK_NSIS_INSTALLED_ICON_NAME kalimora.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${KALIMORA_SITE_ADDRESS}/")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# The installer's and the uninstaller's icon: the program's own (res/windows/WindowsResources.cmake
# writes it while the program is built).
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/res/windows/kalimora.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/res/windows/kalimora.ico)

# The licence page shows the package's copyright text, the one the Debian package carries, with
# Windows line ends for the page's text box.
configure_file(${PROJECT_SOURCE_DIR}/res/debian/copyright.in ${CMAKE_BINARY_DIR}/installer/copyright.txt
               @ONLY NEWLINE_STYLE CRLF)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/installer/copyright.txt)

# What differs between the zip and the installer, read by cpack once per generator.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/nsis/CPackWindows.cmake)
