# Sources and tests of this area, relative to the library folder.
list(APPEND NEWSCOMMON_SOURCES
  info/ContentFiles.cpp
  info/InfoDown.cpp
  info/InfoFileRole.cpp
  info/InfoIntf.cpp
  info/PackageInit.cpp)
list(APPEND NEWSCOMMON_TESTS
  tests/info/ContentFilesTest.cpp
  tests/info/InfoFileRoleTest.cpp
  tests/info/InfoIntfTest.cpp)
