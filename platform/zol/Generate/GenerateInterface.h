#pragma once
// The host's generation interface: a drawing object is told which model object
// the following drawing calls belong to. Both operations stay public here, so
// code that reaches the interface by a cast can call them; implementing classes
// may still declare their overrides protected.

#include "zol/Generate/ObjectInterface.h"

namespace zol::generate {

class GenerateInterface {
public:
  virtual ~GenerateInterface() = default;
  virtual void startObject(ObjectInterface const* object) = 0;
  virtual void stopObject() = 0;
};

}  // namespace zol::generate
