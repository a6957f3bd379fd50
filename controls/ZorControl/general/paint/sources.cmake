# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/paint/Alignment.h
    general/paint/Canvas.cpp
    general/paint/Canvas.h
    general/paint/Colors.cpp
    general/paint/Colors.h
    general/paint/Fonts.cpp
    general/paint/Fonts.h
    general/paint/Pictures.cpp
    general/paint/Pictures.h
    general/paint/RedrawGate.h
    general/paint/RoundReal.h
    general/paint/TextBatch.cpp
    general/paint/TextBatch.h
    general/paint/TwoParts.cpp
    general/paint/TwoParts.h
    general/paint/WrappedText.cpp
    general/paint/WrappedText.h
    general/paint/XorPixels.cpp
    general/paint/XorPixels.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/paint/PaintTest.cpp
    tests/general/paint/WrappedTextTest.cpp
)
