# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  infopane/IndustryGrids.cpp
  infopane/InfoLists.cpp
  infopane/InfoPane.cpp
  infopane/InfoPaneCentres.cpp
  infopane/InfoPaths.cpp
  infopane/InfoRelaWindow.cpp
  infopane/InfoRows.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/infopane/InfoPathsTest.cpp
  tests/infopane/InfoListsTest.cpp
  tests/infopane/InfoPaneTest.cpp
  tests/infopane/InfoRelaWindowTest.cpp
  tests/infopane/IndustryListDownloadTest.cpp)
