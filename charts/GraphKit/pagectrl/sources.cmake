# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pagectrl/PageCtrl.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pagectrl/PageCtrlTest.cpp)
