# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  files/DataFileLoad.cpp
  files/SectorDataFiles.cpp
  files/SectorFilePaths.cpp
  files/SectorFileRole.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/files/DataFileLoadTest.cpp
  tests/files/SectorDataFilesServerTest.cpp
  tests/files/SectorDataFilesTest.cpp
  tests/files/SectorFilePathsTest.cpp)
