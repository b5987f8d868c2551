#include <cstring>

#include "KxFactory.h"
#include "Shared/Building Elements/KxWall.h"

int main() {
  auto const object = zol::kx::Factory::objectFromIfcName(zol::StringHash("IfcWall"));
  auto const wall = zol::kx::dynamicPointerCast<zol::kx::shared::buildingelements::KxWall>(object);
  if (!wall) return 1;
  wall->setName(std::string("Host wall"));
  return std::strcmp(wall->className(), "IfcWall") == 0 && *wall->Name() == "Host wall" ? 0 : 2;
}
