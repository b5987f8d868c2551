#pragma once
// A shadow database prepares additions to a model away from it. It holds
// shadow entities, roots that stand for objects of a real model and carry
// their GlobalIds, and a model of its own for the new objects around them.
// Merging copies everything that hangs off the shadow entities into the real
// model, with each shadow entity replaced by the real object of its GlobalId;
// it is all or nothing.

#include <memory>
#include <vector>

#include "KxBase.h"

namespace zol::kx {

namespace core::kernel {
class KxRoot;
}

class Data;

class KxShadowDb {
public:
  KxShadowDb();
  /// The shadow entities are not added to the own model; the others are.
  KxShadowDb(std::vector<std::shared_ptr<core::kernel::KxRoot>> shadowEntities,
             std::vector<std::shared_ptr<KxBase>> others);

  Data& data() const { return *m_data; }
  std::vector<std::shared_ptr<core::kernel::KxRoot>> const& getShadowEntities() const { return m_shadowEntities; }

  /// Copies the closures of the shadow entities into target; false, with the
  /// target unchanged, when a shadow entity has no counterpart there. The
  /// target must be owned by a shared pointer (else std::bad_weak_ptr).
  bool mergeInto(Data& target) const;

private:
  std::vector<std::shared_ptr<core::kernel::KxRoot>> m_shadowEntities;
  std::shared_ptr<Data> m_data;
};

}  // namespace zol::kx
