# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/markers/HintPrompt.cpp
    general/markers/HintPrompt.h
    general/markers/RedGreen.cpp
    general/markers/detail/RedGreen.h
    general/markers/RedGreenMarkerList.cpp
    general/markers/detail/RedGreenMarkerList.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/markers/HintPromptTest.cpp
    tests/general/markers/RedGreenTest.cpp
)
