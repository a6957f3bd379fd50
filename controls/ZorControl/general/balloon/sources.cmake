# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/balloon/BalloonLayout.cpp
    general/balloon/BalloonLayout.h
    general/balloon/ZorHintBalloon.cpp
    general/balloon/ZorHintBalloon.h
    general/balloon/ZorHintball.cpp
    general/balloon/detail/ZorHintball.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/balloon/BalloonLayoutTest.cpp
    tests/general/balloon/ZorHintballTest.cpp
)
