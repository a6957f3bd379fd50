// Linked into the test programs of ThreadSanitizer builds only.
//
// std::condition_variable::wait(unique_lock&) is compiled into the distribution's
// libstdc++, which is not built with ThreadSanitizer. Its call of pthread_cond_wait
// comes from an ignored module, so the runtime does not see the wait give the mutex
// up and take it back: what the woken thread then reads looks unordered with what the
// notifying thread wrote under the mutex. This definition makes the same call from
// instrumented code. (The timed waits are inline and need nothing.)
#include <condition_variable>
#include <mutex>

#include <pthread.h>

void std::condition_variable::wait(std::unique_lock<std::mutex>& lock)
{
    pthread_cond_wait(native_handle(), lock.mutex()->native_handle());
}
