#pragma once

// K-line shapes: the shape table, the shape and search streams, the search
// lists and the user's saved shapes.

#include "QuoteStore/shapes/SavedShapes.h"
#include "QuoteStore/shapes/ShapeSearchLists.h"
#include "QuoteStore/shapes/ShapeStreams.h"
#include "QuoteStore/shapes/ShapeTable.h"
