#pragma once
// Helpers that several classes of the external-reference module, and the
// kernel's classification logic, share.

#include <algorithm>
#include <memory>
#include <vector>

#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxClassificationReferenceSelect.h"

namespace zol::kx::resource::externalreference::support {

/// Where a reference's ReferencedSource chain ends.
struct ClassificationChainEnd {
  /// The classification at the top; empty when the chain ends without one.
  std::shared_ptr<KxClassification> classification;
  /// The chain came back to a reference already passed (possible in a model
  /// read from a file); the walk stopped there.
  bool circular = false;
};

/// Follows ReferencedSource from `reference` upwards. An alternative that
/// holds no object ends the chain as a missing source does.
inline ClassificationChainEnd followClassificationChain(KxClassificationReference const& reference) {
  std::vector<KxClassificationReference const*> passed;
  for (KxClassificationReference const* current = &reference; current;) {
    if (std::find(passed.begin(), passed.end(), current) != passed.end()) return {nullptr, true};
    passed.push_back(current);
    KxClassificationReferenceSelect const& source = current->ReferencedSource();
    switch (source.type()) {
      case KxClassificationReferenceSelect::Types::Classification:
        return {source.Classification(), false};
      case KxClassificationReferenceSelect::Types::ClassificationReference:
        current = source.ClassificationReference().get();
        break;
      default:
        return {};
    }
  }
  return {};
}

}  // namespace zol::kx::resource::externalreference::support
