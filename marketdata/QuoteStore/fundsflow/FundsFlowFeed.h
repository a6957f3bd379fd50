#pragma once

// Funds-flow stores, rankings and analysis.
