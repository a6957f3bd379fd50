# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    flowdetail/FlowDetailFields.cpp
    flowdetail/FlowDetailFields.h
    flowdetail/FlowDetailServices.cpp
    flowdetail/FlowDetailServices.h
    flowdetail/IndexFlowDays.cpp
    flowdetail/IndexFlowDays.h
)
target_sources(dataserver_tests PRIVATE
    tests/FlowDetailServicesTest.cpp
)
