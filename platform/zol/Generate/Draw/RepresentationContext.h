#pragma once
// The kinds of representation contexts a model uses and the texts that name
// them in the model: the context type of a main context ("Model", "Plan") and
// the identifier of a model sub-context ("Body", "Axis", ...).
//
// Open -> choices: NotDefined (2) stands for a context type that is neither;
// the identifier kinds are numbered in the order below, Body being 4. The
// texts are the IFC keywords.

#include <array>
#include <cstdint>
#include <string>

namespace zol::generate::draw {

struct IfcGeometricRepresentationContextEnum {
  enum class ContextType : std::int32_t { Model = 0, Plan = 1, NotDefined = 2 };
  enum class ModelContextIdentifier : std::int32_t {
    Annotation = 0,
    Axis = 1,
    Box = 2,
    FootPrint = 3,
    Body = 4,
    Reference = 5,
    Clearance = 6,
    CoG = 7,
    Lighting = 8,
    Profile = 9,
    SurfaceOrSolidModel = 10,
  };

  static std::string const& sContextType(ContextType type) {
    static std::array<std::string, 3> const texts{"Model", "Plan", "NotDefined"};
    auto const index = static_cast<std::size_t>(type);
    return index < texts.size() ? texts[index] : texts[2];
  }

  static std::string const& sContextIdentifier(ModelContextIdentifier identifier) {
    static std::array<std::string, 11> const texts{"Annotation", "Axis",     "Box",     "FootPrint",
                                                   "Body",       "Reference", "Clearance", "CoG",
                                                   "Lighting",   "Profile",  "SurfaceOrSolidModel"};
    auto const index = static_cast<std::size_t>(identifier);
    static std::string const none;
    return index < texts.size() ? texts[index] : none;
  }
};

}  // namespace zol::generate::draw
