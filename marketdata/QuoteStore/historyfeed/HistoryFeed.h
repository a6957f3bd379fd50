#pragma once

// History requests of every period and their replies.
