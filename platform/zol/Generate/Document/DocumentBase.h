#pragma once
// A document that draws itself, as a whole, into a drawing interface.

namespace zol::generate {
namespace draw {
class DrawInterfaceBase;
}

namespace document {

class DocumentBase {
public:
  virtual ~DocumentBase() = default;
  virtual void generate(draw::DrawInterfaceBase& drawInterface) const = 0;
};

}  // namespace document
}  // namespace zol::generate
