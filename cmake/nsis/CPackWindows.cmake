# Read by cpack for each generator of the Windows build (cmake/NSISInstaller.cmake): the
# installer's name says that it is the setup program.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
