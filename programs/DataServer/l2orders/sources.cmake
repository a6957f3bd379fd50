# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2orders/Level2OrderFields.cpp
    l2orders/Level2OrderFields.h
    l2orders/Level2OrderServices.cpp
    l2orders/Level2OrderServices.h
    market/level2/CancelledOrders.cpp
    market/level2/CancelledOrders.h
    market/level2/DayOrders.cpp
    market/level2/DayOrders.h
    market/level2/Level2Orders.h
    market/level2/OrderQueues.cpp
    market/level2/OrderQueues.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2OrdersTest.cpp
    tests/Level2OrderServicesTest.cpp
)
