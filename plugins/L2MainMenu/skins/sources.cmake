list(APPEND L2MAINMENU_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SkinArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinMenu.cpp)
list(APPEND L2MAINMENU_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/skins/SkinCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/skins/SkinInstallTest.cpp)
