#pragma once
// The drawing library's interface of objects handed to the host's generation
// interface. Its only operation is the virtual destructor.

namespace zol::generate {

class ObjectInterface {
public:
  virtual ~ObjectInterface() = default;
};

}  // namespace zol::generate
