#pragma once
// An attribute handed to a drawing interface. The library only passes it on,
// so the type carries nothing but its virtual destructor.

namespace zol::db {

class AttributeInterface {
public:
  virtual ~AttributeInterface() = default;
};

}  // namespace zol::db
