// Headers that the hand-written members of KxCircleProfileDef need.
#include <TopoDS_Wire.hxx>
