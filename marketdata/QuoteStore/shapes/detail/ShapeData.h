#pragma once

// K-line shapes: the shape table, the shape and search streams, the search
// lists and the user's saved shapes.

#include "QuoteStore/shapes/detail/SavedShapes.h"
#include "QuoteStore/shapes/detail/ShapeSearchLists.h"
#include "QuoteStore/shapes/detail/ShapeStreams.h"
#include "QuoteStore/shapes/detail/ShapeTable.h"
