# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  newsgrids/RelaInfoItem.cpp
  newsgrids/PanelRelaInfo.cpp
  newsgrids/StringgridRela.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/newsgrids/RelaInfoItemTest.cpp
  tests/newsgrids/PanelRelaInfoTest.cpp
  tests/newsgrids/StringgridRelaTest.cpp)
