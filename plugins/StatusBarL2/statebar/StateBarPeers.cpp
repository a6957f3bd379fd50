/*
 * One object per process, made on first call, shared by all callers.
 */
#include "StatusBarL2/statebar/StateBarPeers.h"

namespace StatusBarL2 {

TStateBarHooks& StateBarHooks()
{
    static TStateBarHooks hooks;
    return hooks;
}

}  // namespace StatusBarL2
