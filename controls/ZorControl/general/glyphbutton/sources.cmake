# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/glyphbutton/ZORGlyphButton.cpp
    general/glyphbutton/detail/ZORGlyphButton.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/glyphbutton/ZORGlyphButtonTest.cpp
)
