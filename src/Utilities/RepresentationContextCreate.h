#pragma once
// Adds a new kind of shape representation to every product of a model: one
// sub-context from the caller's factory, and the caller's function called for
// every product definition shape that has no representation in it yet.

#include <functional>
#include <memory>

namespace zol::kx {
class Data;
namespace core::kernel {
class KxProject;
}
namespace resource::representation {
class KxGeometricRepresentationSubContext;
class KxProductDefinitionShape;
}  // namespace resource::representation
}  // namespace zol::kx

namespace zol::kx::utilities {

class RepresentationContextCreate {
public:
  using SubContext = resource::representation::KxGeometricRepresentationSubContext;
  using Shape = resource::representation::KxProductDefinitionShape;

  explicit RepresentationContextCreate(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

  /// Without a project nothing is called. Otherwise `createContext` is called
  /// once with the project; then `addRepresentation` with that sub-context
  /// for each shape of the model (in model order, shapes added meanwhile not
  /// visited) none of whose representations uses that very context object.
  /// An empty function throws std::bad_function_call when it would be called.
  void shapeRepresentationAdd(
      std::function<std::shared_ptr<SubContext>(std::shared_ptr<core::kernel::KxProject>)> createContext,
      std::function<void(std::shared_ptr<SubContext>, std::shared_ptr<Shape>)> addRepresentation);

private:
  std::shared_ptr<Data> m_data;
};

}  // namespace zol::kx::utilities
