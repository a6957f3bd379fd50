# Sources and tests of this area, relative to the library folder.
list(APPEND NEWSCOMMON_SOURCES
  share/ImgList.cpp
  share/InfoClasses.cpp
  share/InfoColors.cpp
  share/InfoPaths.cpp
  share/Share.cpp)
list(APPEND NEWSCOMMON_TESTS
  tests/share/InfoClassesTest.cpp
  tests/share/InfoColorsTest.cpp
  tests/share/ShareTest.cpp)
