# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  notices/ChartNotices.cpp
  notices/ChartRequests.cpp
  notices/ChartSecurity.cpp
  notices/ChartTimers.cpp
  notices/CoalescingTimer.cpp
  notices/NoticeDispatch.cpp
  notices/NoticeReceivers.cpp
  notices/QuoteRequests.cpp
  notices/TimerHandlers.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/notices/CoalescingTimerTest.cpp
  tests/notices/NoticeDispatchTest.cpp
  tests/notices/NoticeReceiversTest.cpp
  tests/notices/ChartRequestsTest.cpp
  tests/notices/TimerHandlersTest.cpp)
