// Reads any bytes as a draw-status file against a small model: the reader must
// refuse or read them without crashing, leaking or undefined behaviour.
//
//   build-fuzz/fuzz/draw_status_fuzz -max_total_time=600 -timeout=150 -dict=fuzz/draw_status.dict build-fuzz/corpus-draw-status

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Data.h"
#include "KxDrawStatus.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Id/Guid.h"

namespace {

using namespace zol::kx;

/// A project, a wall type, two walls and contexts, with GlobalIds
/// 00000001-... to 00000004-...; built once.
Data const& fuzzModel() {
  // The first input builds the model and every later one shares it. It is handed out as const, so
  // that what one input meets does not depend on the inputs before it.
  static std::shared_ptr<Data> const model = [] {
    auto data = std::make_shared<Data>();
    auto project = data->entityAddNew<core::kernel::KxProject>();
    auto type = data->entityAddNew<shared::buildingelements::KxWallType>();
    auto wallA = data->entityAddNew<shared::buildingelements::KxWall>();
    auto wallB = data->entityAddNew<shared::buildingelements::KxWall>();
    std::uint32_t number = 1;
    // The order of this list fixes the ids: project 1, type 2, wallA 3, wallB 4. They are counted
    // rather than generated, so that a saved input meets the same ids in each run.
    for (core::kernel::KxRoot* root :
         {static_cast<core::kernel::KxRoot*>(project.get()), static_cast<core::kernel::KxRoot*>(type.get()),
          static_cast<core::kernel::KxRoot*>(wallA.get()), static_cast<core::kernel::KxRoot*>(wallB.get())}) {
      zol::Guid guid;
      guid.data1 = number++;
      root->setGuid(guid);
    }
    auto typing = data->entityAddNew<core::kernel::KxRelDefinesByType>();
    typing->setRelatingType(type);
    typing->setRelatedObjects({wallA, wallB});
    auto context = data->entityAddNew<resource::representation::KxGeometricRepresentationContext>();
    context->setContextIdentifier(std::string("3D"));
    context->setContextType(std::string("Model"));
    // Both subcontexts have the type "Model" and the same parent; the identifier alone tells them
    // apart.
    for (char const* name : {"Body", "Axis"}) {
      auto sub = data->entityAddNew<resource::representation::KxGeometricRepresentationSubContext>();
      sub->setContextIdentifier(std::string(name));
      sub->setContextType(std::string("Model"));
      sub->setParentContext(context);
    }
    return data;
  }();
  return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Data const& model = fuzzModel();
  std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
  // A refused input is a normal outcome and falls through to the return; an accepted one must also
  // survive the round trip below.
  if (auto status = DrawStatus::deserialize(model, in, "fuzz.xml")) {
    // What was read writes and reads back.
    std::ostringstream out;
    // The trap ends the process, which the fuzzer records as a finding.
    if (!status->serialize(out)) __builtin_trap();
    std::istringstream again(out.str());
    auto const reread = DrawStatus::deserialize(model, again, "again.xml");
    // The null test comes first, as the comparisons dereference both results. The states are
    // compared and not the texts, so the written file may differ from the input in form.
    if (!reread || reread->getDisabledStates() != status->getDisabledStates() ||
        reread->representationStates() != status->representationStates())
      __builtin_trap();
  }
  return 0;
}
