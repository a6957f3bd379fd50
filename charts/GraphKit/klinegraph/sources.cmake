# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinegraph/KLineNames.cpp
  klinegraph/KLineColors.cpp
  klinegraph/GraphHistory.cpp
  klinegraph/GraphHistoryData.cpp
  klinegraph/ReadOuts.cpp
  klinegraph/FlyData.cpp
  klinegraph/CursorGeometry.cpp
  klinegraph/KLineCursor.cpp
  klinegraph/AreaStatResult.cpp
  klinegraph/ScopeAggrGrid.cpp
  klinegraph/PassOverlays.cpp
  klinegraph/DrawPass.cpp
  klinegraph/ValueLineTexts.cpp
  klinegraph/ValueLines.cpp
  klinegraph/L2PartTitles.cpp
  klinegraph/LinePoints.cpp
  klinegraph/KLineBars.cpp
  klinegraph/KLineAverages.cpp
  klinegraph/KLineChips.cpp
  klinegraph/KLineAxes.cpp
  klinegraph/KLineHitTests.cpp
  klinegraph/KLineKeys.cpp
  klinegraph/KLineMouse.cpp
  klinegraph/KLineZoom.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinegraph/GraphHistoryLayoutTest.cpp
  tests/klinegraph/GraphHistoryDataTest.cpp
  tests/klinegraph/GraphHistoryReadOutsTest.cpp
  tests/klinegraph/DrawPassTest.cpp
  tests/klinegraph/KLineCursorTest.cpp
  tests/klinegraph/ValueLinesTest.cpp
  tests/klinegraph/KLineInteractionTest.cpp
  tests/klinegraph/L2PartTitlesTest.cpp)
