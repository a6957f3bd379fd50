# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  overlay/CategoryTree.cpp
  overlay/MultStockChooser.cpp
  overlay/OverlayChoice.cpp
  overlay/OverlayChooserSources.cpp
  overlay/OverlayStockGrid.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/overlay/CategoryTreeTest.cpp
  tests/overlay/MultStockChooserTest.cpp
  tests/overlay/OverlayChoiceTest.cpp)
