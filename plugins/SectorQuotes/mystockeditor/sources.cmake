# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  mystockeditor/GridInplaceEditor.cpp
  mystockeditor/InplaceKeys.cpp
  mystockeditor/MarkDialog.cpp
  mystockeditor/MarkTexts.cpp
  mystockeditor/SectorContentGrid.cpp
  mystockeditor/SectorGatherExDialog.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/mystockeditor/InplaceKeysTest.cpp
  tests/mystockeditor/MarkDialogTest.cpp
  tests/mystockeditor/MarkTextsTest.cpp
  tests/mystockeditor/SectorContentGridTest.cpp
  tests/mystockeditor/SectorGatherExTest.cpp)
