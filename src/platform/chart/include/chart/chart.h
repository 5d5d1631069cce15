// The chart layer: charts of plots with axes, datasets, renderers and legends, shown in a
// chart panel.
#pragma once

#include "chart/areadraw.h"
#include "chart/axis.h"
#include "chart/chartobj.h"
#include "chart/dataset.h"
#include "chart/legend.h"
#include "chart/observer.h"
#include "chart/plot.h"
#include "chart/renderer.h"
#include "chart/wxchartpanel.h"
