#pragma once

// Funds-flow detail and history pages.
