#pragma once
// The host's drawing object beside its DrawInterfaceBase (reached from it by a
// cross-cast): attributes, material and colour of what is drawn next.
// startObject and stopObject come public from GenerateInterface.

#include <memory>

#include "zol/Db/AttributeInterface.h"
#include "zol/Generate/Draw/Color.h"
#include "zol/Generate/Draw/Material.h"
#include "zol/Generate/GenerateInterface.h"

namespace zol::generate::draw {

class DrawInterface : public GenerateInterface {
public:
  virtual bool boAttribute(db::AttributeInterface const& attribute) = 0;
  virtual void setMaterial(std::shared_ptr<Material const> material) = 0;
  virtual std::shared_ptr<Material const> getMaterial() const = 0;
  virtual void setColor(Color color) = 0;
  virtual Color getColor() const = 0;
};

}  // namespace zol::generate::draw
