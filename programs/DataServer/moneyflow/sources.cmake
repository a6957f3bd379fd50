# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    moneyflow/MoneyFlow.cpp
    moneyflow/MoneyFlow.h
    moneyflow/MoneyFlowServices.cpp
    moneyflow/PageFlows.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/MoneyFlowServicesTest.cpp
    tests/MoneyFlowTest.cpp
    tests/PageFlowsTest.cpp
)
