#pragma once

// K-line shapes.
