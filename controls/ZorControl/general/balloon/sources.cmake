# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/balloon/BalloonLayout.cpp
    general/balloon/detail/BalloonLayout.h
    general/balloon/ZorHintBalloon.cpp
    general/balloon/detail/ZorHintBalloon.h
    general/balloon/ZorHintball.cpp
    general/balloon/detail/ZorHintball.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/balloon/BalloonLayoutTest.cpp
    tests/general/balloon/ZorHintballTest.cpp
)
