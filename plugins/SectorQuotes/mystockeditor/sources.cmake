# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  mystockeditor/MarkDialog.cpp
  mystockeditor/MarkTexts.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/mystockeditor/MarkDialogTest.cpp
  tests/mystockeditor/MarkTextsTest.cpp)
