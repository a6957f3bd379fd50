# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  infogrids/SGridExDragBase.cpp
  infogrids/SGridScopeAggr.cpp
  infogrids/SGridDeco.cpp
  infogrids/InfoStrGrid.cpp
  infogrids/detail/GridOuterLines.cpp
  infogrids/detail/ScopeAggrParts.cpp
  infogrids/detail/TitlePicture.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/infogrids/ScopeAggrPartsTest.cpp
  tests/infogrids/SGridScopeAggrTest.cpp
  tests/infogrids/SGridDecoTest.cpp
  tests/infogrids/InfoStrGridTest.cpp)
