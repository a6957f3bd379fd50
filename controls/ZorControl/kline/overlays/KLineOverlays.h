#pragma once

// Everything the K-line chart draws over its bars.
#include "ZorControl/kline/overlays/AreaStatDisplay.h"
#include "ZorControl/kline/overlays/ChipDraw.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"
#include "ZorControl/kline/overlays/CursorDraw.h"
#include "ZorControl/kline/overlays/InfoMines.h"
#include "ZorControl/kline/overlays/OverlayGeometry.h"
#include "ZorControl/kline/overlays/QuanMarks.h"
#include "ZorControl/kline/overlays/RedGreenMarks.h"
#include "ZorControl/kline/overlays/ShapeMarks.h"
