/*
 * Builds the shared fixture and the key helpers that the draw status's tests work with.
 * Constructing the fixture numbers the root objects, adds them to a fresh model, ties the walls to
 * their type and then adds the contexts. The helpers turn an object, a context or a class into the
 * one key type that the status stores, so a test can switch any of them off in the same way.
 */
#pragma once
// A small model for the draw status's tests: a project, two walls typed by one
// wall type, a slab, an opening, a 3D context with sub-contexts and a context
// without identifier and type. Every root has a GlobalId derived from a fixed
// number, so two models built alike name the same objects by the same GlobalIds.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Data.h"
#include "KxDrawStatus.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Id/Guid.h"

namespace drawstatustest {

using zol::kx::Data;
using zol::kx::core::kernel::KxProject;
using zol::kx::core::kernel::KxRelDefinesByType;
using zol::kx::core::productextension::KxOpeningElement;
using zol::kx::resource::representation::KxGeometricRepresentationContext;
using zol::kx::resource::representation::KxGeometricRepresentationSubContext;
using zol::kx::shared::buildingelements::KxSlab;
using zol::kx::shared::buildingelements::KxWall;
using zol::kx::shared::buildingelements::KxWallType;

using Key = zol::kx::DrawStatus::Key;

inline Key objectKey(zol::kx::core::kernel::KxRoot const& root) { return zol::kx::DrawStatus::ObjectKey(&root); }
inline Key contextKey(KxGeometricRepresentationContext const& context) {
  return zol::kx::DrawStatus::ContextKey(&context);
}
// The key comes from the static type T alone, so it names exactly that class: a key for KxWall
// does not cover KxWallStandardCase.
template <typename T>
Key classKey() {
  return std::type_index(typeid(T));
}

// The number goes into data1, so different numbers give different GlobalIds; tests call this again
// with the same number to find an object's id in saved text.
inline zol::Guid fixedGuid(std::uint32_t number) {
  zol::Guid guid;
  guid.data1 = number;
  guid.data4[7] = 0x5a;
  return guid;
}

inline std::shared_ptr<KxGeometricRepresentationSubContext> subContextOf(
    Data& model, std::shared_ptr<KxGeometricRepresentationContext> const& parent, std::string identifier,
    std::string type = "Model") {
  auto sub = std::make_shared<KxGeometricRepresentationSubContext>();
  sub->setContextIdentifier(std::move(identifier));
  sub->setContextType(std::move(type));
  sub->setParentContext(parent);
  model.entityAdd(sub, false);
  return sub;
}

// The fixture shares ownership with the model. For an object to really die, a test must delete it
// from the model and also reset the member here.
struct SmallModel {
  std::shared_ptr<Data> model = std::make_shared<Data>();
  std::shared_ptr<KxProject> project = std::make_shared<KxProject>();
  std::shared_ptr<KxWallType> wallType = std::make_shared<KxWallType>();
  std::shared_ptr<KxWall> wallA = std::make_shared<KxWall>();
  std::shared_ptr<KxWall> wallB = std::make_shared<KxWall>();
  std::shared_ptr<KxSlab> slab = std::make_shared<KxSlab>();
  std::shared_ptr<KxOpeningElement> opening = std::make_shared<KxOpeningElement>();
  std::shared_ptr<KxRelDefinesByType> typing = std::make_shared<KxRelDefinesByType>();
  std::shared_ptr<KxGeometricRepresentationContext> context = std::make_shared<KxGeometricRepresentationContext>();
  std::shared_ptr<KxGeometricRepresentationContext> bareContext = std::make_shared<KxGeometricRepresentationContext>();
  std::shared_ptr<KxGeometricRepresentationSubContext> body, axis, box;

  SmallModel() {
    std::uint32_t number = 1;
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it. The order fixes the numbers: project 1, wallType 2, wallA 3, wallB 4, slab 5,
    // opening 6, typing 7. Tests rely on 3 and 5, so append new roots at the end.
    for (std::shared_ptr<zol::kx::core::kernel::KxRoot> const root :
         {std::shared_ptr<zol::kx::core::kernel::KxRoot>(project),
          std::shared_ptr<zol::kx::core::kernel::KxRoot>(wallType),
          std::shared_ptr<zol::kx::core::kernel::KxRoot>(wallA), std::shared_ptr<zol::kx::core::kernel::KxRoot>(wallB),
          std::shared_ptr<zol::kx::core::kernel::KxRoot>(slab), std::shared_ptr<zol::kx::core::kernel::KxRoot>(opening),
          std::shared_ptr<zol::kx::core::kernel::KxRoot>(typing)}) {
      root->setGuid(fixedGuid(number++));
      model->entityAdd(root, false);
    }
    typing->setRelatingType(wallType);
    // Only the walls are typed, so the slab shows that hiding the wall type leaves other objects
    // drawn.
    typing->setRelatedObjects({wallA, wallB});
    context->setContextIdentifier(std::string("3D"));
    context->setContextType(std::string("Model"));
    model->entityAdd(context, false);
    // With the three sub-contexts below this makes five contexts, a count that a test checks
    // together with the seven roots.
    model->entityAdd(bareContext, false);
    body = subContextOf(*model, context, "Body");
    axis = subContextOf(*model, context, "Axis");
    box = subContextOf(*model, context, "Box");
  }
};

}  // namespace drawstatustest
