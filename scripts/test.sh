#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to ctest
# (for example: scripts/test.sh -L ZorShare100).
#
# Sanitizer runs build into their own folder and fail on the first finding:
#   scripts/test.sh --sanitize          AddressSanitizer and UndefinedBehaviorSanitizer,
#                                       every test (build-asan/)
#   scripts/test.sh --sanitize=thread   ThreadSanitizer, the libraries that run threads
#                                       (build-tsan/)
# ZOR_COMPILER=clang builds with Debian's Clang instead of GCC, into folders of its own
# (build-clang/, build-clang-asan/, build-clang-tsan/), with or without a sanitizer:
#   ZOR_COMPILER=clang scripts/test.sh --sanitize
#
# testing/sanitizers/ holds the suppressions for outside libraries. ThreadSanitizer checks
# the order in which locks are taken, except in the test programs that run the embedded
# database engine (DATABASE_ENGINE in cmake/ZorTargets.cmake), whose locks overflow its
# deadlock detector.
#
# The tests labelled whole-day replay a whole market day, the data module and its engine
# at once. Slowed by a sanitizer and run side by side, the server answers them later than
# the data module's requests may wait (10 s), so in the sanitizer modes they run one at a
# time, after the others.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suppressions=$root/testing/sanitizers

case "${ZOR_COMPILER:-gcc}" in
  gcc) build_prefix=$root/build compiler=() ;;
  clang) build_prefix=$root/build-clang compiler=(-DCMAKE_CXX_COMPILER=clang++) ;;
  *)
    echo "unknown compiler: $ZOR_COMPILER (gcc or clang)" >&2
    exit 2
    ;;
esac

case "${1:-}" in
  --sanitize | --sanitize=address)
    shift
    export ZOR_BUILD_DIR=$build_prefix-asan
    # GCC 12's runtime takes a dynamic TLS block that happens to start 16 bytes into a
    # page for an old glibc layout and reads a bogus range from it: the leak check at
    # exit then crashes in its tracer. Not intercepting __tls_get_addr avoids it.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
    ASAN_OPTIONS+=:intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # The terminal's live tests draw the whole market on both sides in one
    # process; its first tables come later than a request may wait.
    export ZOR_TEST_WAIT_SCALE=${ZOR_TEST_WAIT_SCALE:-10}
    sanitize=(-DZOR_SANITIZE=address)
    ;;
  --sanitize=thread)
    shift
    export ZOR_BUILD_DIR=$build_prefix-tsan
    export TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1"
    TSAN_OPTIONS+=":detect_deadlocks=0:print_suppressions=0"
    # Lock order is checked in the tests only: the build runs the database engine
    # (the tests' template databases).
    test_tsan_options=":detect_deadlocks=1:second_deadlock_stack=1"
    # The database engine's threads take dynamic TLS blocks for which GCC 12's runtime
    # computes a bogus range and then fails to map its shadow (as under AddressSanitizer).
    TSAN_OPTIONS+=":intercept_tls_get_addr=0"
    # A test that starts a child process forks a program that already runs threads;
    # the child only executes its program.
    TSAN_OPTIONS+=":die_after_fork=0"
    # Even one at a time, the stand-in server draws a whole market's figures here
    # some thirty times slower, up to a minute for one reply: the live tests and the
    # data module's requests wait this many times longer (testing/server/WaitScale.h).
    export ZOR_TEST_WAIT_SCALE=${ZOR_TEST_WAIT_SCALE:-10}
    sanitize=(-DZOR_SANITIZE=thread)
    thread_labels='^(ZorShare100|ZorCompresse100|ZorPlugInterface|ZorControl|qpl|dataserver|QuoteStore|L2QuoteStore|GraphKit|NewsCommon|IntradayChartL2|L1Login|L2MainMenu|WebPages|StatusBarL2)$'
    ;;
  --sanitize=*)
    echo "unknown sanitizer: ${1#--sanitize=} (address or thread)" >&2
    exit 2
    ;;
  *)
    export ZOR_BUILD_DIR=${ZOR_BUILD_DIR:-$build_prefix}
    sanitize=(-DZOR_SANITIZE=)
    ;;
esac

# The environment above also reaches the programs the build runs (one makes the
# tests' template databases with the embedded engine).
bash "$root/scripts/build.sh" "${compiler[@]}" "${sanitize[@]}"
cd "$ZOR_BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
run_tests() { ctest --output-on-failure --parallel "$(nproc)" "$@"; }
run_one_at_a_time() { ctest --output-on-failure --parallel 1 "$@"; }
if [ -n "${thread_labels:-}" ]; then
  TSAN_OPTIONS+=$test_tsan_options
  run_tests -L "$thread_labels" -LE whole-day "$@"
  run_one_at_a_time -L "$thread_labels" -L whole-day "$@"
elif [ "${sanitize[0]}" != -DZOR_SANITIZE= ]; then
  run_tests -LE whole-day "$@"
  run_one_at_a_time -L whole-day "$@"
else
  run_tests "$@"
fi
