#pragma once
// The parameters of one generation run: where drawing goes, how model objects
// become host objects, the model and its draw status, and the roots already
// generated. The process-wide record of the objects drawn per model lives here
// too; it drops a model's entry when the model announces its destruction.

#include <memory>
#include <unordered_set>
#include <utility>

#include "zol/Generate/GenerateInterface.h"

namespace zol::kx {

class Data;
class DrawStatus;
class KxBase;
class KxDrawInterface;
class ObjectInterface;
class ObjectInterfaceFactory;
class KxGenerateParams;

namespace core::kernel {
class KxRoot;
}  // namespace core::kernel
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
  /// A root handed to the host is recorded as drawn for the model.
  ObjectInterface* object(std::shared_ptr<core::kernel::KxRoot> root);

  /// Whether the draw status lets the representation be drawn.
  bool isEnabled(resource::representation::KxRepresentation const& representation) const;

  /// Forgets what was drawn for this model; nothing happens when nothing was.
  static void removeCache(Data const& model);
  /// Records that root was drawn for the model.
  static void recordDrawn(Data const& model, std::shared_ptr<KxBase const> const& root);
  /// Whether root was drawn for the model.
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
  /// Handed to the draw parameters of every representation's items: implicit
  /// clipping then leaves out face-set and boundary-representation clip objects.
  bool skipFaceSetAndBrepClipObjects = false;
  /// Roots generated in this run (see KxRoot::generate).
  std::unordered_set<core::kernel::KxRoot const*> visited;
};

}  // namespace zol::kx
