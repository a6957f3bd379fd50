include(GenerateExportHeader)

# Every shared library and package resolves all its symbols at link time, so a
# dependency it forgot to link fails its own build, not a later load.
set(ZOR_LINK_OPTIONS LINKER:--no-undefined)

# zor_include_root(<target> <prefix>)
# Gives <target> an include root of its own: a folder of the build tree that
# holds one link, <prefix>, to the current source folder. Headers are included
# as "<prefix>/<header>", and only by targets that link <target>.
function(zor_include_root target prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# zor_ship_folder(<source> <destination> [file(COPY) options ...])
# Copies the shipped files of <source> into <destination> of the build tree.
# An edited or added file makes the next build configure again, so the build
# tree never keeps an old copy.
function(zor_ship_folder source destination)
  file(GLOB_RECURSE shipped CONFIGURE_DEPENDS ${source}/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shipped})
  file(COPY ${source}/ DESTINATION ${destination} ${ARGN})
endfunction()

# zor_add_library(<name> SOURCES ... [PUBLIC_LINKS ...] [LINKS ...] [INCLUDE_PREFIX <path>])
# A shared library with hidden symbols; its export macro comes from <name>_export.h.
# PUBLIC_LINKS are what its public headers include; everything else goes under
# LINKS and stays private. Its headers are "<name>/<header>" unless
# INCLUDE_PREFIX says otherwise.
function(zor_add_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_PREFIX" "SOURCES;PUBLIC_LINKS;LINKS" ${ARGN})
  if(NOT ARG_INCLUDE_PREFIX)
    set(ARG_INCLUDE_PREFIX ${name})
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  zor_include_root(${name} ${ARG_INCLUDE_PREFIX})
  generate_export_header(${name} EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/include/${name}/${name}_export.h)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE ${ZOR_LINK_OPTIONS})
endfunction()

# zor_add_package(<name> SOURCES ... [LINKS ...] [DEFINITIONS ...] [EXPORTS ...]
#                 [SHIPPED <folder>] [LOADED_BY <test program>...] [FIXTURE])
# A feature package: a shared library that the host finds by name in lib/ and
# loads with dlopen. It exports nothing but its EXPORTS (by default the four
# plug-in routines). The files of SHIPPED go to share/<name>, in the build tree
# and when installed. Its tests (zor_add_tests(<name> ...)) build its code into
# the test program and carry its name as label; test programs that load it
# (LOADED_BY) get it built first. A test program that has the host use the
# code it links rather than the package's file says so with
# ModuleKeeper::AdoptLinkedPackage. A FIXTURE is a package only tests load: it
# is not installed.
function(zor_add_package name)
  cmake_parse_arguments(ARG "FIXTURE" "SHIPPED" "SOURCES;LINKS;DEFINITIONS;EXPORTS;LOADED_BY" ${ARGN})
  if(NOT ARG_EXPORTS)
    set(ARG_EXPORTS GetPlugInName GetPlugInVersion GetPlugInEnter GetPlugInExit)
  endif()
  # The code apart from the module, so that the package's own tests can link
  # it; what it links, the module and the tests link with it.
  add_library(${name}_code OBJECT ${ARG_SOURCES})
  set_property(TARGET ${name}_code PROPERTY ZOR_ENTRY_ROUTINES ${ARG_EXPORTS})
  zor_include_root(${name}_code ${name})
  target_compile_definitions(${name}_code PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name}_code PUBLIC ${ARG_LINKS})

  list(JOIN ARG_EXPORTS "; " exported)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${exported}; local: *; };\n")
  add_library(${name} MODULE)
  target_link_libraries(${name} PRIVATE ${name}_code)
  target_link_options(${name} PRIVATE ${ZOR_LINK_OPTIONS} LINKER:--version-script=${script})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  if(ARG_SHIPPED)
    zor_ship_folder(${ARG_SHIPPED} ${CMAKE_BINARY_DIR}/share/${name})
  endif()
  if(NOT ARG_FIXTURE)
    install(TARGETS ${name} LIBRARY DESTINATION lib)
    if(ARG_SHIPPED)
      install(DIRECTORY ${ARG_SHIPPED}/ DESTINATION share/${name})
    endif()
  endif()
  # The programs may be declared later, in this folder or another.
  foreach(program ${ARG_LOADED_BY})
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL add_dependencies ${program} ${name})")
  endforeach()
endfunction()

# Seconds any one test may run before its program names it and stops, so that
# a test waiting on something that never comes fails instead of holding the
# run. Sanitizer builds run several times slower.
if(ZOR_SANITIZE)
  set(zor_default_test_timeout 900)
else()
  set(zor_default_test_timeout 300)
endif()
set(ZOR_TEST_TIMEOUT ${zor_default_test_timeout} CACHE STRING "Seconds one test may run (0: no limit)")

# zor_add_tests(<deliverable> SOURCES ... [LINKS ...] [PROGRAM <name>] [SHARDS <n>]
#               [WHOLE_DAY <test pattern> ...] [DATABASE_ENGINE] [BROWSER_ENGINE] [LABEL <label>])
# One test program per deliverable, <deliverable>_tests unless PROGRAM names
# another (a deliverable's tests that must run apart from the others). Its tests
# carry the deliverable's name as label unless LABEL gives another.
# The program runs as CTest tests of many tests each, since starting a process
# costs far more than most tests: SHARDS tests (<program>/1 ... /<n>, GoogleTest
# sharding) that share its tests out, so a large program's tests run side by side;
# and one CTest test per WHOLE_DAY pattern (GoogleTest filter syntax), for the tests
# that replay a whole market day, which the shards leave out and which carry the
# label whole-day besides the deliverable's name, so that a slow build can run
# them one at a time. The output of a failing CTest test shows each test's start and
# result among its log lines; a test that runs longer than ZOR_TEST_TIMEOUT seconds or
# crashes is named and ends its program.
# DATABASE_ENGINE marks a program whose tests run the embedded database engine: the
# engine holds more locks at once than ThreadSanitizer's lock-order checking can
# track, so that checking is off for the program (the race checks stay on).
# BROWSER_ENGINE marks a program whose tests run the browser engine: the
# engine's own code frees some objects with the size of another type, at which
# AddressSanitizer would stop the program, so that check is off for it.
# A package's tests link its code, since a loadable module cannot be linked.
# The program exports the package's entry routines, so that a test can have
# the host take the package's routines from the program (the code the test
# sees) instead of loading a second copy of the package by name.
function(zor_add_tests deliverable)
  cmake_parse_arguments(ARG "DATABASE_ENGINE;BROWSER_ENGINE" "PROGRAM;SHARDS;LABEL" "SOURCES;LINKS;WHOLE_DAY" ${ARGN})
  set(exe ${deliverable}_tests)
  if(ARG_PROGRAM)
    set(exe ${ARG_PROGRAM})
  endif()
  set(label ${deliverable})
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()
  add_executable(${exe} ${ARG_SOURCES})
  if(TARGET ${deliverable}_code)
    target_link_libraries(${exe} PRIVATE ${deliverable}_code)
    get_target_property(routines ${deliverable}_code ZOR_ENTRY_ROUTINES)
    foreach(routine ${routines})
      target_link_options(${exe} PRIVATE LINKER:--export-dynamic-symbol=${routine})
    endforeach()
  else()
    target_link_libraries(${exe} PRIVATE ${deliverable})
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LINKS} zor_test_main)
  # Test code is glue around the libraries it tests, which keep their
  # optimisation: optimising it cost as much as compiling it.
  target_compile_options(${exe} PRIVATE -Og)
  set_target_properties(${exe} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ZOR_TEST_BATCH})
  zor_register_tests(${exe} ${label} "${ARG_SHARDS}" "${ARG_WHOLE_DAY}")
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(FILTER tests INCLUDE REGEX "^${exe}/")
  if(ARG_DATABASE_ENGINE AND tests)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT_MODIFICATION "TSAN_OPTIONS=string_append::detect_deadlocks=0")
  endif()
  if(ARG_BROWSER_ENGINE AND tests AND ZOR_SANITIZE STREQUAL "address")
    set_property(TEST ${tests} APPEND PROPERTY
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
  endif()
endfunction()

# The CTest tests of one test program (see zor_add_tests).
function(zor_register_tests exe label shards whole_day_patterns)
  if(shards STREQUAL "")
    set(shards 1)
  endif()
  set(environment QT_QPA_PLATFORM=offscreen ZOR_TEST_TIMEOUT=${ZOR_TEST_TIMEOUT})
  # CTest's own limit only catches a program that hangs outside any test; a whole-day
  # group runs several tests of up to a few minutes each.
  if(ZOR_TEST_TIMEOUT)
    math(EXPR program_timeout "${ZOR_TEST_TIMEOUT} * 4")
    math(EXPR whole_day_timeout "${ZOR_TEST_TIMEOUT} * 12")
  else()
    set(program_timeout 0)
    set(whole_day_timeout 0)
  endif()
  set(shard_filter)
  if(whole_day_patterns)
    list(JOIN whole_day_patterns ":" whole_day_filter)
    set(shard_filter --gtest_filter=-${whole_day_filter})
  endif()
  if(shards GREATER 0)
    foreach(number RANGE 1 ${shards})
      math(EXPR index "${number} - 1")
      add_test(NAME ${exe}/${number} COMMAND ${exe} ${shard_filter})
      set_tests_properties(${exe}/${number} PROPERTIES LABELS ${label} TIMEOUT ${program_timeout}
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
  foreach(pattern ${whole_day_patterns})
    string(REGEX REPLACE "[.]?[*]$" "" name ${pattern})
    add_test(NAME ${exe}/${name} COMMAND ${exe} --gtest_filter=${pattern})
    set_tests_properties(${exe}/${name} PROPERTIES LABELS "${label};whole-day" TIMEOUT ${whole_day_timeout}
      ENVIRONMENT "${environment}")
  endforeach()
endfunction()
