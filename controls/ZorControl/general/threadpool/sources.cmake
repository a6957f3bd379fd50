# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/threadpool/ZorThreadPool.cpp
    general/threadpool/detail/ZorThreadPool.h
    general/threadpool/ZorThreadPoolSrv.cpp
    general/threadpool/ZorThreadPoolSrv.h
    general/threadpool/ZorThreadPoolWork.cpp
    general/threadpool/detail/ZorThreadPoolWork.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/threadpool/ThreadPoolTest.cpp
    tests/general/threadpool/ThreadPoolSrvTest.cpp
)
