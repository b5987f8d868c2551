#pragma once
// The parameters of one generation run: where drawing goes, how model objects
// become host objects, the model and its draw status, the host's callbacks and
// filters, and the roots already generated. The process-wide record of the
// objects handed to the host per model lives here too; it drops a model's
// entry when the model announces its destruction.

#include <exception>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>

#include "KxDrawStatus.h"
#include "KxObjectInterface.h"
#include "zol/Core/Id/Guid.h"
#include "zol/Generate/GenerateInterface.h"

namespace zol::kx {

class Data;
class KxBase;
class KxDrawInterface;
class KxGenerateParams;

namespace core::kernel {
class KxProduct;
class KxRoot;
}  // namespace core::kernel
namespace core::productextension {
class KxRelConnectsWithRealizingElements;
}  // namespace core::productextension
namespace resource::representation {
class KxGeometricRepresentationContext;
class KxRepresentation;
}  // namespace resource::representation

/// The host's veto per geometric representation context: representations in
/// a context are generated only while it answers true.
class RepresentationContextInterface {
public:
  virtual ~RepresentationContextInterface() = default;
  virtual bool isEnabled(resource::representation::KxGeometricRepresentationContext const& context) const = 0;
};

/// What the host keeps open while one representation's items are drawn.
class RepresentationScope {
public:
  virtual ~RepresentationScope() = default;
};

/// The host's veto per representation, with a scope that brackets the drawing
/// of its items: false skips the representation; the scope, when there is one,
/// is destroyed after the items are drawn (at once when the answer is false).
class RepresentationInterface {
public:
  virtual ~RepresentationInterface() = default;
  virtual std::pair<bool, std::unique_ptr<RepresentationScope>> startRepresentation(
      KxGenerateParams& params, resource::representation::KxRepresentation const& representation) = 0;
};

/// Starts an object on the generation interface and stops it when the scope
/// ends, also by an exception. What the host throws from stopObject reaches
/// the caller, unless another exception is already on its way.
class StartedObject {
public:
  StartedObject(zol::generate::GenerateInterface& generation, zol::generate::ObjectInterface const* object)
      : m_generation(generation), m_exceptions(std::uncaught_exceptions()) {
    generation.startObject(object);
  }
  StartedObject(StartedObject const&) = delete;
  StartedObject& operator=(StartedObject const&) = delete;
  ~StartedObject() noexcept(false) {
    if (std::uncaught_exceptions() == m_exceptions) {
      m_generation.stopObject();
      return;
    }
    try {
      m_generation.stopObject();
    } catch (...) {
    }
  }

private:
  zol::generate::GenerateInterface& m_generation;
  int m_exceptions;
};

class KxGenerateParams {
public:
  /// Keeps the references and pointers; the generation interface is also kept
  /// as a drawing sink when it is one.
  KxGenerateParams(zol::generate::GenerateInterface& generation, ObjectInterfaceFactory const& factory,
                   DrawStatus const& drawStatus, Data const& model, RepresentationInterface* representation,
                   RepresentationContextInterface const* context, ObjectInterface* object);
  KxGenerateParams(KxGenerateParams const&) = delete;
  KxGenerateParams& operator=(KxGenerateParams const&) = delete;

  /// The host object for root, holding root; null when the factory gives none.
  /// A root handed to the host is recorded for the model.
  ObjectInterface* object(std::shared_ptr<core::kernel::KxRoot> root);
  /// The host object that stands for connection lines, holding the product;
  /// null (with a report) when the parameters have none.
  ObjectInterface* objectConnectionLine(std::shared_ptr<core::kernel::KxProduct> product);
  /// Tells the host which relationship a connection line drawn for product belongs to.
  void vCableToConnectionLineMapEntry(std::shared_ptr<core::productextension::KxRelConnectsWithRealizingElements> relation,
                                      std::shared_ptr<core::kernel::KxProduct const> product) const;

  /// Whether the draw status lets the root be drawn.
  bool isEnabled(core::kernel::KxRoot const& root) const;
  /// Whether the draw status lets the representation be drawn.
  bool isEnabled(resource::representation::KxRepresentation const& representation) const;
  /// Tells the host the display state the draw status holds for root, if any.
  void handleRepresentationState(core::kernel::KxRoot const& root) const;

  /// A model for which root was handed to the host (the one at the lowest
  /// address when there are several); null when none.
  static Data const* dataFromObject(std::shared_ptr<core::kernel::KxRoot> const& root);
  /// Forgets what was recorded for this model; nothing happens when nothing was.
  static void removeCache(Data const& model);
  /// Records that root was handed to the host for the model.
  static void recordDrawn(Data const& model, std::shared_ptr<KxBase const> const& root);
  /// Whether root was handed to the host for the model.
  static bool wasDrawn(Data const& model, KxBase const& root);

  /// Receives startObject/stopObject around every generated object.
  zol::generate::GenerateInterface& generateInterface;
  /// The generation interface as the library's drawing sink; null when it is
  /// none, and then nothing is drawn.
  KxDrawInterface* drawInterface;
  RepresentationContextInterface const* representationContextInterface;
  Data const& data;
  ObjectInterfaceFactory const& objectInterfaceFactory;
  RepresentationInterface* representationInterface;
  DrawStatus const& drawStatus;
  /// The one host object that stands for connection lines; may be null.
  ObjectInterface* connectionLineInterface;
  /// Spatial elements generate the elements they contain only while this is on.
  bool generateContainedElements = true;
  /// On: the project generates what its libraries declare, and the type
  /// product whose GlobalId is typeProductGuid draws its maps and ports.
  bool generateTypeProducts = false;
  zol::Guid typeProductGuid;
  /// Told, for each connection line drawn, its relationship and product.
  std::function<void(std::shared_ptr<core::productextension::KxRelConnectsWithRealizingElements>,
                     std::shared_ptr<core::kernel::KxProduct const>)>
      cableToConnectionLine;
  /// Called in place of drawing for a product the draw status hides, inside
  /// its started object and placement.
  std::function<void(KxGenerateParams&, core::kernel::KxProduct const&)> hiddenProductCallback;
  /// True for a product's GlobalId skips the product's own object, drawing and
  /// state; its decomposition is still walked.
  std::function<bool(zol::Guid const)> skipProductFilter;
  /// Told the display state the draw status holds for a generated root.
  std::function<void(core::kernel::KxRoot const&, DrawStatus::ObjectRepresentationState)> representationStateCallback;
  /// Roots generated in this run (see KxRoot::generate).
  std::unordered_set<core::kernel::KxRoot const*> visited;
  /// Handed to the draw parameters of every representation's items: implicit
  /// clipping then leaves out face-set and boundary-representation clip objects.
  bool skipFaceSetAndBrepClipObjects = false;
  /// Distribution ports draw a small symbol for themselves while this is on.
  bool drawPortSymbols = false;
};

}  // namespace zol::kx
