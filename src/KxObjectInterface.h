#pragma once
// The host's view of generated model objects. While a root is generated, the
// host receives a zol::kx::ObjectInterface that holds the root; an
// ObjectInterfaceFactory decides which one (or none, to leave the root out).

#include <memory>

#include "zol/Generate/ObjectInterface.h"

namespace zol::kx {

class KxBase;

namespace core::kernel {
class KxRoot;
}  // namespace core::kernel

class ObjectInterface : public zol::generate::ObjectInterface {
public:
  ~ObjectInterface() override = default;

  /// Holds the object from now on; an empty pointer empties the handle.
  virtual void set(std::shared_ptr<KxBase> object) = 0;
  /// The same for an object already owned by a shared pointer.
  virtual void set(KxBase* object) = 0;
  /// The held object, null when there is none.
  virtual KxBase* get() = 0;
  virtual KxBase const* get() const = 0;
};

class ObjectInterfaceFactory {
public:
  virtual ~ObjectInterfaceFactory() = default;

  /// The host object that stands for root while it is generated; null leaves
  /// the root out of the host.
  virtual ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot> root) const = 0;
};

}  // namespace zol::kx
