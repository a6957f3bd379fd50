# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/overlays/AreaStatDisplay.cpp
    kline/overlays/AreaStatDisplay.h
    kline/overlays/ChipDraw.cpp
    kline/overlays/detail/ChipDraw.h
    kline/overlays/CursorBoxes.cpp
    kline/overlays/CursorBoxes.h
    kline/overlays/CursorDraw.cpp
    kline/overlays/detail/CursorDraw.h
    kline/overlays/InfoMines.cpp
    kline/overlays/InfoMines.h
    kline/overlays/detail/KLineOverlays.h
    kline/overlays/OverlayGeometry.cpp
    kline/overlays/detail/OverlayGeometry.h
    kline/overlays/QuanMarks.cpp
    kline/overlays/QuanMarks.h
    kline/overlays/RedGreenMarks.cpp
    kline/overlays/detail/RedGreenMarks.h
    kline/overlays/ShapeMarks.cpp
    kline/overlays/ShapeCaptions.h
    kline/overlays/detail/ShapeMarks.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/overlays/OverlayTestChart.h
    tests/kline/overlays/AreaStatDisplayTest.cpp
    tests/kline/overlays/ChipDrawTest.cpp
    tests/kline/overlays/CursorBoxesTest.cpp
    tests/kline/overlays/CursorDrawTest.cpp
    tests/kline/overlays/InfoMinesTest.cpp
    tests/kline/overlays/OverlayRobustnessTest.cpp
    tests/kline/overlays/QuanMarksTest.cpp
    tests/kline/overlays/RedGreenMarksTest.cpp
    tests/kline/overlays/ShapeMarksTest.cpp
)
