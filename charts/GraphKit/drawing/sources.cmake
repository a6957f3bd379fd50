# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  drawing/Canvas.cpp
  drawing/Canvas.h
  drawing/CursorTags.cpp
  drawing/CursorTags.h
  drawing/HQDrawColor.cpp
  drawing/HQDrawColor.h
  drawing/TwoPartsNumbers.cpp
  drawing/TwoPartsNumbers.h)
list(APPEND GRAPHKIT_TESTS
  tests/drawing/CanvasTest.cpp
  tests/drawing/HQDrawColorTest.cpp
  tests/drawing/TwoPartsNumbersTest.cpp)
