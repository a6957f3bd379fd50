# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  drawobjects/DrawObjects.h
  drawobjects/DrawTextObj.cpp
  drawobjects/DrawTextObj.h
  drawobjects/DrawCenter.cpp
  drawobjects/DrawCenter.h)
list(APPEND GRAPHKIT_TESTS
  tests/drawobjects/DrawTestGraph.h
  tests/drawobjects/DrawObjectsTest.cpp
  tests/drawobjects/DrawCenterTest.cpp
  tests/drawobjects/DrawTextObjTest.cpp)
