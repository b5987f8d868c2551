/*
 * Obtains one sub-context for the project, then offers it to the shapes of the model that have no
 * representation in it, so a second run with the same sub-context passes over shapes already
 * served.
 */
#include "Utilities/RepresentationContextCreate.h"

#include "Core/Kernel/KxProject.h"
#include "Data.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"

namespace zol::kx::utilities {

void RepresentationContextCreate::shapeRepresentationAdd(
    std::function<std::shared_ptr<SubContext>(std::shared_ptr<core::kernel::KxProject>)> createContext,
    std::function<void(std::shared_ptr<SubContext>, std::shared_ptr<Shape>)> addRepresentation) {
  // Both checks come before the factory call, so it is never handed a null project.
  if (!m_data) return;
  auto project = m_data->project();
  if (!project) return;
  auto const context = createContext(std::move(project));
  // Copied first: the shapes that addRepresentation makes are not visited.
  auto const shapes = m_data->entitiesGet<Shape>(false);
  for (auto const& shape : shapes)
    if (std::as_const(*shape).getRepresentationsFromContext(context).empty()) addRepresentation(context, shape);
}

}  // namespace zol::kx::utilities
