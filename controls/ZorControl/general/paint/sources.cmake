# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/paint/Canvas.cpp
    general/paint/detail/Canvas.h
    general/paint/Colors.cpp
    general/paint/detail/Colors.h
    general/paint/Fonts.cpp
    general/paint/detail/Fonts.h
    general/paint/Pictures.cpp
    general/paint/detail/Pictures.h
    general/paint/detail/RedrawGate.h
    general/paint/detail/RoundReal.h
    general/paint/TextBatch.cpp
    general/paint/detail/TextBatch.h
    general/paint/TwoParts.cpp
    general/paint/detail/TwoParts.h
    general/paint/XorPixels.cpp
    general/paint/detail/XorPixels.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/paint/PaintTest.cpp
)
