# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/markers/HintPrompt.cpp
    quote/markers/HintPrompt.h
    quote/markers/RedGreen.cpp
    quote/markers/RedGreen.h
    quote/markers/RedGreenMarkerList.cpp
    quote/markers/RedGreenMarkerList.h
    quote/markers/Scroller.cpp
    quote/markers/Scroller.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/markers/HintPromptTest.cpp
    tests/quote/markers/RedGreenTest.cpp
    tests/quote/markers/ScrollerTest.cpp
)
