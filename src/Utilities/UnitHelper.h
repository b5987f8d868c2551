#pragma once
// Quantity presentations of bare numbers and of configured properties. They
// belong to the measure resource, beside the measure types they present.

#include "Resource/Measure/UnitPresentations.h"
