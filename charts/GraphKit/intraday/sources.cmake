# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  intraday/OverlayRange.cpp
  intraday/GraphMinuteBase.cpp
  intraday/MinuteScales.cpp
  intraday/MinutePaint.cpp
  intraday/MinuteTexts.cpp
  intraday/MinuteTabCurves.cpp
  intraday/MinuteCursor.cpp
  intraday/GraphMinute.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/intraday/GraphMinuteBaseTest.cpp
  tests/intraday/MinuteScalesTest.cpp
  tests/intraday/MinutePaintTest.cpp
  tests/intraday/MultDayRecordsTest.cpp
  tests/intraday/OverlayRangeTest.cpp
  tests/intraday/MinuteTextsTest.cpp
  tests/intraday/MinuteTabCurvesTest.cpp
  tests/intraday/MinuteCursorTest.cpp
  tests/intraday/GraphMinuteTest.cpp)
