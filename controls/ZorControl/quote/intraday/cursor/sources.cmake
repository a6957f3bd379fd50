# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/cursor/CursorDraw.cpp
    quote/intraday/cursor/detail/CursorDraw.h
    quote/intraday/cursor/CursorLabels.cpp
    quote/intraday/cursor/detail/CursorLabels.h
    quote/intraday/cursor/CursorPosition.cpp
    quote/intraday/cursor/CursorPosition.h
    quote/intraday/cursor/FlyData.cpp
    quote/intraday/cursor/detail/FlyData.h
    quote/intraday/cursor/HitTests.cpp
    quote/intraday/cursor/HitTests.h
    quote/intraday/cursor/RedGreenMarkers.cpp
    quote/intraday/cursor/detail/RedGreenMarkers.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/cursor/CursorTestChart.h
    tests/quote/intraday/cursor/CursorPositionTest.cpp
    tests/quote/intraday/cursor/CursorDrawTest.cpp
    tests/quote/intraday/cursor/CursorLabelsTest.cpp
    tests/quote/intraday/cursor/FlyDataTest.cpp
    tests/quote/intraday/cursor/RedGreenMarkersTest.cpp
    tests/quote/intraday/cursor/HitTestsTest.cpp
)
