#pragma once

// The user's stock groups.
