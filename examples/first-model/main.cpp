// A first model: a wall with an opening through it. Each object is made by
// its IFC name through the factory, as a reader of IFC files makes them, and
// its attributes are set by name through the generic attribute interface or
// through the typed setters of its class. Lengths are in metres.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Data.h"
#include "KxFactory.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Id/Guid.h"

namespace kx = zol::kx;
using Value = kx::LocalValue;  // one attribute's value, whatever its type
using zol::math::_3d::Matrix;

// How many writes an object refused (a name it does not have, a value that
// does not fit): each write answers whether it was taken.
int refused = 0;
void set(kx::KxBase& object, char const* attribute, Value value) {
  if (!object.setLocalValue(std::move(value), attribute)) ++refused;
}

// A new object of the IFC entity `ifcName`, added to the model.
std::shared_ptr<kx::KxBase> make(kx::Data& model, std::string_view ifcName) {
  std::shared_ptr<kx::KxBase> object = kx::Factory::objectFromIfcName(zol::StringHash(ifcName));
  model.entityAdd(object, false);
  return object;
}

// A product's shape: a rectangle of dx by dy centred on the product's origin,
// extruded dz up, as its "Body" representation.
std::shared_ptr<kx::KxBase> extrudedRectangle(kx::Data& model, double dx, double dy, double dz) {
  auto rectangle = make(model, "IfcRectangleProfileDef");
  set(*rectangle, "ProfileType", "AREA");  // an enumeration by its name
  set(*rectangle, "XDim", dx);
  set(*rectangle, "YDim", dy);
  auto up = make(model, "IfcDirection");
  set(*up, "DirectionRatios", Value::List{0.0, 0.0, 1.0});  // a list
  auto solid = make(model, "IfcExtrudedAreaSolid");
  set(*solid, "SweptArea", rectangle);  // a reference to another object
  set(*solid, "ExtrudedDirection", up);
  set(*solid, "Depth", dz);
  auto body = make(model, "IfcShapeRepresentation");
  set(*body, "RepresentationIdentifier", "Body");
  set(*body, "RepresentationType", "SweptSolid");
  set(*body, "Items", Value::List{solid});
  auto shape = make(model, "IfcProductDefinitionShape");
  set(*shape, "Representations", Value::List{body});
  return shape;
}

int main() {
  auto model = std::make_shared<kx::Data>();

  // The wall, 5 long, 0.3 thick and 3 high, standing at (2, 1, 0). The typed
  // classes are reached from the factory's objects by a cast.
  auto wall = kx::dynamicPointerCast<kx::shared::buildingelements::KxWall>(make(*model, "IfcWall"));
  wall->setGlobalId(zol::Guid::generate());
  wall->setName(std::string("Wall"));
  if (!wall->setAttributeFromString("PredefinedType", "SOLIDWALL")) ++refused;  // a value in its text form
  wall->setLocalPlacement(Matrix({2, 1, 0}, {1, 0, 0}, {0, 0, 1}), nullptr);  // origin, x axis, z axis
  set(*wall, "Representation", extrudedRectangle(*model, 5, 0.3, 3));

  // The opening, 1 wide and 2 high, deeper than the wall so that it goes
  // through; placed relative to the wall, 0.5 above its foot.
  auto opening = kx::dynamicPointerCast<kx::core::productextension::KxOpeningElement>(
      make(*model, "IfcOpeningElement"));
  opening->setGlobalId(zol::Guid::generate());
  set(*opening, "Name", "Opening");
  opening->setLocalPlacement(Matrix({0, 0, 0.5}, {1, 0, 0}, {0, 0, 1}), wall);
  set(*opening, "Representation", extrudedRectangle(*model, 1, 0.5, 2));

  // One call makes the IfcRelVoidsElement (with a GlobalId of its own) that
  // lets the opening void the wall, and keeps both ends' inverses in step.
  auto voids = wall->hasOpeningsConnect(*model, *opening, {});

  // Read back through the generic interface: the wall's inverse HasOpenings
  // holds the relationship, which names the opening; the opening stands at
  // (2, 1, 0.5) in the model; the wall's name reads as it was set.
  Value const openings = wall->getLocalValue("HasOpenings");
  bool const related = openings.index() == Value::ListIndex && openings.get<Value::List>().size() == 1 &&
                       openings.get<Value::List>()[0] == Value(voids) &&
                       voids->getLocalValue("RelatedOpeningElement") == Value(opening);
  zol::math::_3d::Point const at = opening->placementGet(false).origin();
  bool const placed = at.x == 2 && at.y == 1 && at.z == 0.5;
  bool const named = wall->getAttributeAsString("Name") == "Wall";
  std::printf("first-model: %s voided by %s through %s, the opening at (%g, %g, %g); %d writes refused\n",
              wall->className(), opening->className(), voids->className(), at.x, at.y, at.z, refused);
  return refused == 0 && related && placed && named ? 0 : 1;
}
