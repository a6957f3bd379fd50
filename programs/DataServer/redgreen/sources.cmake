# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    redgreen/RedGreenServices.cpp
    redgreen/RedGreenSignals.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/RedGreenServicesTest.cpp
    tests/RedGreenSignalsTest.cpp
)
