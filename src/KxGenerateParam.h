#pragma once
// The parameters of one generation run: where drawing goes, how model objects
// become host objects, the model and its draw status, and the roots already
// generated. The process-wide record of the objects drawn per model lives here
// too; a model drops its entry when it is destroyed.

#include <memory>
#include <unordered_set>

#include "zol/Generate/GenerateInterface.h"

namespace zol::kx {

class Data;
class DrawStatus;
class KxBase;
class KxDrawInterface;
class ObjectInterface;
class ObjectInterfaceFactory;
class RepresentationInterface;
class RepresentationContextInterface;

namespace core::kernel {
class KxRoot;
}  // namespace core::kernel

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
  /// Roots generated in this run (see KxRoot::generate).
  std::unordered_set<core::kernel::KxRoot const*> visited;
};

}  // namespace zol::kx
