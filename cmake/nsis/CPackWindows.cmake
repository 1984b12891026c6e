# Read by cpack for each generator of the Windows build (cmake/NSISInstaller.cmake): the
# installer's name says that it is the setup program, and the zip's top folder, which an
# installer has no use for, is the zip's alone.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
