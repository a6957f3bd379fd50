#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to ctest
# (for example: scripts/test.sh -L ZorShare100).
#
# Sanitizer runs build into their own folder and fail on the first finding:
#   scripts/test.sh --sanitize          AddressSanitizer and UndefinedBehaviorSanitizer,
#                                       every test (build-asan/)
#   scripts/test.sh --sanitize=thread   ThreadSanitizer, the libraries that run threads
#                                       (build-tsan/)
# Suppressions for findings inside outside libraries are in testing/sanitizers/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suppressions=$root/testing/sanitizers
labels=()

case "${1:-}" in
  --sanitize | --sanitize=address)
    shift
    export ZOR_BUILD_DIR=$root/build-asan
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
    export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    sanitize=(-DZOR_SANITIZE=address)
    ;;
  --sanitize=thread)
    shift
    export ZOR_BUILD_DIR=$root/build-tsan
    export TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:halt_on_error=1:second_deadlock_stack=1:print_suppressions=0"
    sanitize=(-DZOR_SANITIZE=thread)
    labels=(-L '^(ZorShare100|ZorCompresse100|ZorPlugInterface|qpl|dataserver)$')
    ;;
  --sanitize=*)
    echo "unknown sanitizer: ${1#--sanitize=} (address or thread)" >&2
    exit 2
    ;;
  *)
    sanitize=(-DZOR_SANITIZE=)
    ;;
esac

# The environment above also reaches the test programs that the build runs to list their tests.
bash "$root/scripts/build.sh" "${sanitize[@]}"
cd "${ZOR_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "${labels[@]}" "$@"
