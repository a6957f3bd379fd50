# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  handshake/BoardTables.cpp
  handshake/CodeRegistration.cpp
  handshake/Handshake.cpp
  handshake/HandshakeReplies.cpp
  handshake/MembershipRows.cpp
  handshake/ModuleHandshake.cpp
  handshake/RegistrationState.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/handshake/BoardTablesTest.cpp
  tests/handshake/HandshakeLiveTest.cpp
  tests/handshake/HandshakeNoticesTest.cpp
  tests/handshake/HandshakeRepliesTest.cpp
  tests/handshake/RegistrationTest.cpp)
