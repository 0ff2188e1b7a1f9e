# The Windows zip and installer (cpack in the Windows build): the game, its two sounds beside it
# (it looks for them in its own folder) and a short README.
install(TARGETS zoldan RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/ding.wav ${CMAKE_BINARY_DIR}/explode.wav DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zoldan)
set(CPACK_PACKAGE_VENDOR Zoldan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mine-field puzzle game")
set(CPACK_PACKAGE_FILE_NAME zoldan-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)   # the zip unpacks into a folder of its own
# The folder under Program Files keeps a Latin name, which every tool that walks it can type;
# what the player reads (the Start menu, the installer, the list of programs) is in Russian.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zoldan)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zoldan)
# The Start-menu entry: the game, under its own name, in a folder of that name.
set(CPACK_PACKAGE_EXECUTABLES zoldan Зольдан)
# A 64-bit installer for a 64-bit game, into the 64-bit program folder.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_DISPLAY_NAME Зольдан)
set(CPACK_NSIS_PACKAGE_NAME Зольдан)
# The generated script is UTF-8 without a byte order mark.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)
set(CPACK_NSIS_INSTALLED_ICON_NAME zoldan.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/resources/art/zoldan.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/resources/art/zoldan.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The installer shows this page in its own 8-bit text, so it stays in English.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/windows/InstallerNote.txt)
include(CPack)

if(BUILD_TESTING)
  add_test(NAME WindowsResources COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/packaging/windows_resources.py
           ${CMAKE_BINARY_DIR}/resources/art/zoldan.ico $<TARGET_FILE:zoldan> ${PROJECT_VERSION})
endif()
