# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinemarks/KLineGeometry.cpp
  klinemarks/KLineLookup.cpp
  klinemarks/MarkerPlan.cpp
  klinemarks/MarkPaint.cpp
  klinemarks/KShapes.cpp
  klinemarks/KLineLayout.cpp
  klinemarks/KLineTexts.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinemarks/KLineLookupTest.cpp
  tests/klinemarks/MarkerPlanTest.cpp
  tests/klinemarks/MarkPaintTest.cpp
  tests/klinemarks/KShapesTest.cpp
  tests/klinemarks/KLineLayoutTest.cpp
  tests/klinemarks/KLineTextsTest.cpp)
