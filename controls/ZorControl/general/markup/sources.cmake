# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/markup/LabelEh.cpp
    general/markup/detail/LabelEh.h
    general/markup/MarkupFormats.cpp
    general/markup/detail/MarkupFormats.h
    general/markup/ParseString.cpp
    general/markup/detail/ParseString.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/markup/ParseStringTest.cpp
    tests/general/markup/LabelEhTest.cpp
)
