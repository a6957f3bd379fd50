# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  boardlist/BoardLimits.cpp
  boardlist/BoardListEdits.cpp
  boardlist/BoardNames.cpp
  boardlist/BoardRows.cpp
  boardlist/CodeTexts.cpp
  boardlist/DefineBKDialog.cpp
  boardlist/DefineModuleDialog.cpp
  boardlist/EditorLook.cpp
  boardlist/PageButtons.cpp
  boardlist/PickList.cpp
  boardlist/RangeTree.cpp
  boardlist/StockPicker.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/boardlist/BoardDialogsTest.cpp
  tests/boardlist/BoardListTest.cpp
  tests/boardlist/PickListTest.cpp
  tests/boardlist/RangeTreeTest.cpp)
