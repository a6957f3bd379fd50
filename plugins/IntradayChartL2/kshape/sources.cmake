list(APPEND INTRADAYCHARTL2_SOURCES
  kshape/KShapeOper.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/kshape/KShapeOperTest.cpp
)
