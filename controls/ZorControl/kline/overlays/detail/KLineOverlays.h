#pragma once

// Everything the K-line chart draws over its bars.
#include "ZorControl/kline/overlays/AreaStatDisplay.h"
#include "ZorControl/kline/overlays/detail/ChipDraw.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorControl/kline/overlays/detail/CursorDraw.h"
#include "ZorControl/kline/overlays/InfoMines.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"
#include "ZorControl/kline/overlays/QuanMarks.h"
#include "ZorControl/kline/overlays/detail/RedGreenMarks.h"
#include "ZorControl/kline/overlays/detail/ShapeMarks.h"
