#pragma once

// Red-green trend markers.
