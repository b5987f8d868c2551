#pragma once
// Every fixed report text of the model library, for hosts and tests that
// compare the reports they receive. The library's own sources include only
// the header beside the code that reports (see KxReportSite.h).

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "FrameworkReportTexts.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "Resource/External Reference/ExternalReferenceReportTexts.h"
#include "Resource/Geometric Constraint/GeometricConstraintReportTexts.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Material/MaterialReportTexts.h"
#include "Resource/Measure/MeasureReportTexts.h"
#include "Resource/Presentation Appearance/PresentationAppearanceReportTexts.h"
#include "Resource/Presentation Definition/PresentationDefinitionReportTexts.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "Resource/Property/PropertyReportTexts.h"
#include "Resource/Representation/RepresentationReportTexts.h"
#include "Resource/Topology/TopologyReportTexts.h"
