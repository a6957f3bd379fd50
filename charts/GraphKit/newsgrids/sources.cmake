# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  newsgrids/DialogLooks.cpp
  newsgrids/InfoRelaWindow.cpp
  newsgrids/RelaInfoFiles.cpp
  newsgrids/RelaInfoItem.cpp
  newsgrids/PanelRelaInfo.cpp
  newsgrids/StringgridRela.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/newsgrids/InfoRelaWindowTest.cpp
  tests/newsgrids/RelaInfoItemTest.cpp
  tests/newsgrids/PanelRelaInfoTest.cpp
  tests/newsgrids/StringgridRelaTest.cpp)
