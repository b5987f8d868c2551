/*
 * Turns a host's request to draw into a generation run over the model's project. A plain drawing
 * interface is first adapted to the library's sink type, then doGenerate bundles sink, document,
 * draw status and model into parameters for the project. Roots reach the host through one shared
 * handle, so its content changes as generation proceeds.
 */
#include "Document.h"

#include <utility>

#include "Core/Kernel/KxProject.h"
#include "Data.h"
#include "KxDrawInterface.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxGenerateParam.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/GenerateInterface.h"

namespace zol::kx::document {

void DocumentInterface::generate(zol::generate::draw::DrawInterfaceBase& drawInterface) const {
  if (auto* const sink = dynamic_cast<KxDrawInterface*>(&drawInterface)) {
    doGenerate(*sink);
    return;
  }
  // Lives on the stack, so doGenerate must not keep a reference to it past its return.
  KxDrawInterfaceWrapper wrapper(drawInterface);
  doGenerate(wrapper);
}

std::weak_ptr<KxDocumentProductInterface> DocumentInterface::getProductInterface() const { return {}; }

void Object::set(std::shared_ptr<KxBase> object) { m_entity = std::move(object); }

void Object::set(KxBase* object) {
  // shared_from_this throws before the handle is touched.
  m_entity = object ? object->shared_from_this() : nullptr;
}

KxBase* Object::get() { return m_entity.get(); }

KxBase const* Object::get() const { return m_entity.get(); }

Document::Document(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

void Document::doGenerate(KxDrawInterface& drawInterface) const {
  if (!m_data) return;
  // A cross-cast, decided by the sink's runtime class; null means nothing is generated.
  auto* const generation = dynamic_cast<zol::generate::GenerateInterface*>(&drawInterface);
  if (!generation) return;

  KxGenerateParams params(*generation, *this, m_drawStatus, *m_data, nullptr, nullptr, nullptr);
  params.generateContainedElements = true;

  // Generation runs with a known tolerance record whatever the host set; the
  // host's own is back once the call ends, by return or by exception.
  zol::math::EpsilonSave const saved;
  zol::math::Epsilon::current().set(1000.0, false);
  if (auto const project = m_data->project()) project->generate(params);
}

// Ignores its argument and returns the same address each time, so a later set() changes what
// earlier callers see.
zol::kx::ObjectInterface* Document::objectInterface(std::shared_ptr<core::kernel::KxRoot>) const { return &m_object; }

}  // namespace zol::kx::document
