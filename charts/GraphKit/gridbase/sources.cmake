# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  gridbase/SGridExBase.cpp
  gridbase/ScrollBarXModel.cpp
  gridbase/ScrollBarXPictures.cpp
  gridbase/WheelNotches.cpp
  gridbase/ZorScrollBarX.cpp
  gridbase/detail/GuardedHandler.h)
list(APPEND GRAPHKIT_TESTS
  tests/gridbase/ScrollBarXModelTest.cpp
  tests/gridbase/ZorScrollBarXTest.cpp
  tests/gridbase/SGridExBaseTest.cpp
  tests/gridbase/WheelNotchesTest.cpp)
