// KxClassificationReference: the classification a reference belongs to.

#include "Resource/External Reference/KxClassificationReference.h"

#include "Data.h"
#include "Resource/External Reference/ExternalReferenceReportTexts.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxExternalReferenceSupport.h"

namespace zol::kx::resource::externalreference {

std::shared_ptr<KxClassification> KxClassificationReference::createClassification(Data& data, std::string const& name) {
  // Owned by a shared pointer or not, this is known before anything changes.
  std::shared_ptr<KxBase> const self = shared_from_this();
  auto classification = std::make_shared<KxClassification>();
  classification->setName(name);
  data.entityAdd(classification, false);
  // Comes last, so the reference keeps its old source until the new classification is named and
  // part of the model.
  setReferencedSource(KxClassificationReferenceSelect(classification));
  return classification;
}

std::string KxClassificationReference::getClassificationName() const {
  support::ClassificationChainEnd const end = support::followClassificationChain(*this);
  // The walk itself reports nothing; it only sets the flag. For a chain A, B, A it stops at the
  // second A with no classification, so the line below still runs and returns the empty text.
  if (end.circular) reports::report(reports::externalreference::classificationChainCircular);
  return end.classification ? end.classification->Name() : std::string();
}

}  // namespace zol::kx::resource::externalreference
