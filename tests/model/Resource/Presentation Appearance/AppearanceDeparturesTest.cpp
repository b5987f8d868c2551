// The per-class rules of the presentation-appearance classes (surface styles
// and their elements, textures and texture coordinates, colour and texture
// maps, styled items, fill-area and text styles, fonts and predefined items)
// that differ from what a reader would guess from an attribute's kind alone,
// one row per rule, through the generic object interface only. Then the
// writes whose outcome depends on the select or enumeration an attribute
// holds: which values and texts are taken, and that a refused one changes
// nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Resource/Presentation Appearance/KxFillAreaStyle.h"
#include "Resource/Presentation Appearance/KxFillAreaStyleHatching.h"
#include "Resource/Presentation Appearance/KxTextStyle.h"
#include "Resource/Presentation Appearance/KxTextStyleFontModel.h"
#include "Resource/Presentation Definition/KxPresentationItem.h"

#include "DepartureRules.h"

using namespace departures;
using zol::kx::KxBase;
using zol::kx::LocalValue;

namespace {

// Wraps the characters in a std::string first, so the LocalValue is built from a string and not
// from a bare char pointer.
LocalValue text(char const* value) { return LocalValue(std::string(value)); }
// The explicit "no value", which differs from an empty text: text("") is still a text.
LocalValue unset() { return LocalValue(zol::kx::details::Unset{}); }

// The table behind RulesOnFreshObjects. A row names a class, an attribute and one rule, followed
// where the rule needs them by texts (an expected text, refused texts, enumerator names or foreign
// class names) or by an expected LocalValue. An attribute appears once per rule, so a change to
// its behaviour may touch several rows.
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // Enumerator names shared with the rows below. As function-local statics they are initialised in
  // order of declaration, so both name lists have to stand before the table that uses them.
  static std::vector<std::string> const sides = {"BOTH", "NEGATIVE", "POSITIVE"};
  static std::vector<std::string> const reflectances = {"BLINN", "FLAT",     "GLASS",   "MATT",    "METAL",     "MIRROR",
                                                        "PHONG", "PHYSICAL", "PLASTIC", "STRAUSS", "NOTDEFINED"};
  // Some contrasts to keep in mind when editing. Enumerator names are matched with their case:
  // "both" is refused for Side, whose names are upper case. A select needs the name of its
  // alternative in the text, so a bare "64" is refused for SpecularHighlight and a bare "0.25" for
  // StartOfNextHatchLine, while the plain real Transparency refuses just what is no number, such
  // as "opaque". Required does not mean filled: TextFontStyle and FontSize are required, yet read
  // as unset on a fresh object.
  static std::vector<RuleCase> const cases = {
      // Surface styles
      {"IfcSurfaceStyle", "Side", R::Listed},
      {"IfcSurfaceStyle", "Side", R::Required},
      {"IfcSurfaceStyle", "Side", R::Text, {"POSITIVE"}},
      {"IfcSurfaceStyle", "Side", R::Enumerated, sides},
      {"IfcSurfaceStyle", "Side", R::TextRefused, {"both"}},
      {"IfcSurfaceStyle", "Side", R::NotPresented},
      {"IfcSurfaceStyle", "Styles", R::NotListed},
      {"IfcSurfaceStyle", "Styles", R::Required},
      {"IfcSurfaceStyle", "Styles", R::EmptyReadsList},
      {"IfcSurfaceStyle", "Styles", R::Text, {"()"}},
      {"IfcSurfaceStyle", "Styles", R::ForeignRefused, {"IfcColourRgb"}},
      {"IfcSurfaceStyle", "Name", R::Optional},
      {"IfcSurfaceStyle", "Name", R::Listed},
      {"IfcSurfaceStyleShading", "SurfaceColour", R::NotListed},
      {"IfcSurfaceStyleShading", "SurfaceColour", R::Required},
      {"IfcSurfaceStyleShading", "SurfaceColour", R::EmptyReadsEntity},
      {"IfcSurfaceStyleShading", "SurfaceColour", R::ReportedNoText},
      {"IfcSurfaceStyleShading", "SurfaceColour", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcSurfaceStyleShading", "Transparency", R::Listed},
      {"IfcSurfaceStyleShading", "Transparency", R::Optional},
      {"IfcSurfaceStyleShading", "Transparency", R::EmptyReadsUnsetSilently},
      {"IfcSurfaceStyleShading", "Transparency", R::NumberNotPresented},
      {"IfcSurfaceStyleShading", "Transparency", R::TextRefused, {"opaque"}},
      {"IfcSurfaceStyleShading", "Transparency", R::UnsetClears},
      {"IfcSurfaceStyleShading", "ReflectanceMethod", R::Unknown},  // only the rendering has it
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", R::Listed},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", R::Required},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", R::Text, {"NOTDEFINED"}},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", R::Enumerated, reflectances},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", R::NotPresented},
      {"IfcSurfaceStyleRendering", "Transparency", R::Listed},
      {"IfcSurfaceStyleRendering", "DiffuseColour", R::NotListed},
      {"IfcSurfaceStyleRendering", "DiffuseColour", R::Optional},
      {"IfcSurfaceStyleRendering", "DiffuseColour", R::EmptyReadsUnsetSilently},
      {"IfcSurfaceStyleRendering", "DiffuseColour", R::NotPresented},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", R::NotListed},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", R::Optional},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", R::EmptyReadsUnsetSilently},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", R::TextRefused, {"64"}},
      {"IfcSurfaceStyleLighting", "ReflectanceColour", R::NotListed},
      {"IfcSurfaceStyleLighting", "ReflectanceColour", R::Required},
      {"IfcSurfaceStyleLighting", "ReflectanceColour", R::EmptyReadsEntity},
      {"IfcSurfaceStyleLighting", "ReflectanceColour", R::ReportedNoText},
      {"IfcSurfaceStyleRefraction", "RefractionIndex", R::Listed},
      {"IfcSurfaceStyleRefraction", "RefractionIndex", R::Optional},
      {"IfcSurfaceStyleRefraction", "DispersionFactor", R::NumberNotPresented},
      {"IfcSurfaceStyleWithTextures", "Textures", R::NotListed},
      {"IfcSurfaceStyleWithTextures", "Textures", R::Required},
      {"IfcSurfaceStyleWithTextures", "Textures", R::EmptyReadsList},
      {"IfcSurfaceStyleWithTextures", "Textures", R::ReportedNoText},
      {"IfcExternallyDefinedSurfaceStyle", "Location", R::Optional},
      {"IfcExternallyDefinedSurfaceStyle", "Location", R::Listed},
      {"IfcExternallyDefinedSurfaceStyle", "Location", R::EmptyReadsUnset},
      // Surface textures and texture coordinates
      {"IfcImageTexture", "RepeatS", R::Listed},
      {"IfcImageTexture", "RepeatS", R::Required},
      {"IfcImageTexture", "RepeatS", R::Value, {}, LocalValue(false)},
      {"IfcImageTexture", "RepeatS", R::Text, {"false"}},
      {"IfcImageTexture", "Mode", R::Optional},
      {"IfcImageTexture", "Mode", R::EmptyReadsUnsetSilently},
      {"IfcImageTexture", "TextureTransform", R::NotListed},
      {"IfcImageTexture", "TextureTransform", R::Optional},
      {"IfcImageTexture", "TextureTransform", R::EmptyReadsUnset},
      {"IfcImageTexture", "TextureTransform", R::ReportedNoText},
      {"IfcImageTexture", "TextureTransform", R::UnsetClears},
      {"IfcImageTexture", "TextureTransform", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcImageTexture", "Parameter", R::Listed},
      {"IfcImageTexture", "Parameter", R::Optional},
      {"IfcImageTexture", "Parameter", R::EmptyReadsUnsetSilently},
      {"IfcImageTexture", "IsMappedBy", R::NotListed},
      {"IfcImageTexture", "IsMappedBy", R::ReadOnly},
      {"IfcImageTexture", "IsMappedBy", R::EmptyReadsList},
      {"IfcImageTexture", "UsedInStyles", R::ReadOnly},
      {"IfcImageTexture", "UsedInStyles", R::EmptyReadsList},
      {"IfcImageTexture", "URLReference", R::Listed},
      {"IfcImageTexture", "URLReference", R::Required},
      {"IfcImageTexture", "URLReference", R::Text, {""}},
      {"IfcPixelTexture", "Width", R::Listed},
      {"IfcPixelTexture", "Width", R::Value, {}, LocalValue(std::int64_t{0})},
      {"IfcPixelTexture", "Width", R::NotPresented},
      {"IfcPixelTexture", "Width", R::NumberRefused, {"real"}},
      {"IfcPixelTexture", "Pixel", R::Listed},
      {"IfcPixelTexture", "Pixel", R::Required},
      {"IfcPixelTexture", "Pixel", R::Text, {"()"}},
      {"IfcPixelTexture", "Pixel", R::EmptyReadsList},
      {"IfcBlobTexture", "UsedInStyles", R::ReadOnly},
      {"IfcTextureMap", "Maps", R::NotListed},
      {"IfcTextureMap", "Maps", R::Required},
      {"IfcTextureMap", "Maps", R::EmptyReadsList},
      {"IfcTextureMap", "Maps", R::ReportedNoText},
      {"IfcTextureMap", "Vertices", R::NotListed},
      {"IfcTextureMap", "Vertices", R::EmptyReadsList},
      {"IfcTextureMap", "Vertices", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcTextureMap", "MappedTo", R::Required},
      {"IfcTextureMap", "MappedTo", R::EmptyReadsEntity},
      {"IfcTextureMap", "MappedTo", R::UnsetRefused},
      {"IfcTextureMap", "MappedTo", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcTextureCoordinateGenerator", "Mode", R::Listed},
      {"IfcTextureCoordinateGenerator", "Mode", R::Required},
      {"IfcTextureCoordinateGenerator", "Mode", R::Text, {""}},
      {"IfcTextureCoordinateGenerator", "Mode", R::UnsetRefused},
      {"IfcTextureCoordinateGenerator", "Parameter", R::Optional},
      {"IfcTextureCoordinateGenerator", "Parameter", R::EmptyReadsUnsetSilently},
      // Colour and texture maps, coordinate indices
      {"IfcIndexedColourMap", "MappedTo", R::NotListed},
      {"IfcIndexedColourMap", "MappedTo", R::Required},
      {"IfcIndexedColourMap", "MappedTo", R::EmptyReadsEntity},
      {"IfcIndexedColourMap", "MappedTo", R::ReportedNoText},
      {"IfcIndexedColourMap", "MappedTo", R::UnsetRefused},
      {"IfcIndexedColourMap", "Opacity", R::Listed},
      {"IfcIndexedColourMap", "Opacity", R::Optional},
      {"IfcIndexedColourMap", "Opacity", R::NumberNotPresented},
      {"IfcIndexedColourMap", "Opacity", R::TextRefused, {"half"}},
      {"IfcIndexedColourMap", "Colours", R::EmptyReadsEntity},
      {"IfcIndexedColourMap", "Colours", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcIndexedColourMap", "ColourIndex", R::Listed},
      {"IfcIndexedColourMap", "ColourIndex", R::Required},
      {"IfcIndexedColourMap", "ColourIndex", R::Text, {"()"}},
      {"IfcIndexedColourMap", "ColourIndex", R::TextRefused, {"(1, 2)"}},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", R::Listed},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", R::Optional},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", R::EmptyReadsUnsetSilently},
      {"IfcIndexedTriangleTextureMap", "TexCoords", R::NotListed},
      {"IfcIndexedTriangleTextureMap", "TexCoords", R::Required},
      {"IfcIndexedTriangleTextureMap", "TexCoords", R::EmptyReadsEntity},
      {"IfcIndexedTriangleTextureMap", "Maps", R::Required},
      {"IfcIndexedPolygonalTextureMap", "TexCoordIndices", R::NotListed},
      {"IfcIndexedPolygonalTextureMap", "TexCoordIndices", R::Required},
      {"IfcIndexedPolygonalTextureMap", "TexCoordIndices", R::EmptyReadsList},
      {"IfcIndexedPolygonalTextureMap", "TexCoordIndices", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcTextureCoordinateIndices", "TexCoordIndex", R::Listed},
      {"IfcTextureCoordinateIndices", "TexCoordIndex", R::Text, {"()"}},
      {"IfcTextureCoordinateIndices", "TexCoordsOf", R::NotListed},
      {"IfcTextureCoordinateIndices", "TexCoordsOf", R::EmptyReadsEntity},
      {"IfcTextureCoordinateIndices", "ToTexMap", R::NotListed},
      {"IfcTextureCoordinateIndices", "ToTexMap", R::EmptyReadsUnset},
      {"IfcTextureCoordinateIndices", "ToTexMap", R::ReadOnly},
      {"IfcTextureCoordinateIndicesWithVoids", "InnerTexCoordIndices", R::Listed},
      {"IfcTextureCoordinateIndicesWithVoids", "InnerTexCoordIndices", R::Required},
      // Styled items
      {"IfcStyledItem", "Item", R::NotListed},
      {"IfcStyledItem", "Item", R::Optional},
      {"IfcStyledItem", "Item", R::EmptyReadsUnset},
      {"IfcStyledItem", "Item", R::UnsetClears},
      {"IfcStyledItem", "Item", R::ReportedNoText},
      {"IfcStyledItem", "Item", R::ForeignRefused, {"IfcSurfaceStyle"}},
      {"IfcStyledItem", "Styles", R::NotListed},
      {"IfcStyledItem", "Styles", R::Required},
      {"IfcStyledItem", "Styles", R::EmptyReadsList},
      {"IfcStyledItem", "Styles", R::ReportedNoText},
      {"IfcStyledItem", "Styles", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcStyledItem", "Name", R::Listed},
      {"IfcStyledItem", "Name", R::Optional},
      {"IfcStyledItem", "Name", R::EmptyReadsUnsetSilently},
      // Fill-area styles
      {"IfcFillAreaStyle", "FillStyles", R::NotListed},
      {"IfcFillAreaStyle", "FillStyles", R::Required},
      {"IfcFillAreaStyle", "FillStyles", R::Text, {"()"}},
      {"IfcFillAreaStyle", "FillStyles", R::ForeignRefused, {"IfcVector"}},
      {"IfcFillAreaStyle", "ModelOrDraughting", R::Listed},
      {"IfcFillAreaStyle", "ModelOrDraughting", R::Optional},
      {"IfcFillAreaStyle", "ModelOrDraughting", R::EmptyReadsUnsetSilently},
      {"IfcFillAreaStyle", "ModelOrDraughting", R::TextRefused, {"maybe"}},
      {"IfcFillAreaStyleHatching", "HatchLineAppearance", R::NotListed},
      {"IfcFillAreaStyleHatching", "HatchLineAppearance", R::EmptyReadsEntity},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", R::NotListed},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", R::Required},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", R::TextRefused, {"Vector(1)"}},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", R::TextRefused, {"0.25"}},
      // Text styles, fonts and predefined items
      {"IfcTextStyle", "TextCharacterAppearance", R::NotListed},
      {"IfcTextStyle", "TextCharacterAppearance", R::Optional},
      {"IfcTextStyle", "TextCharacterAppearance", R::EmptyReadsUnset},
      {"IfcTextStyle", "TextCharacterAppearance", R::ReportedNoText},
      {"IfcTextStyle", "TextCharacterAppearance", R::UnsetClears},
      {"IfcTextStyle", "TextCharacterAppearance", R::ForeignRefused, {"IfcTextStyleTextModel"}},
      {"IfcTextStyle", "TextStyle", R::ForeignRefused, {"IfcTextStyleForDefinedFont"}},
      {"IfcTextStyle", "TextFontStyle", R::NotListed},
      {"IfcTextStyle", "TextFontStyle", R::Required},
      {"IfcTextStyle", "TextFontStyle", R::EmptyReadsUnsetSilently},
      {"IfcTextStyle", "TextFontStyle", R::UnsetRefused},
      {"IfcTextStyle", "TextFontStyle", R::ForeignRefused, {"IfcTextStyle"}},
      {"IfcTextStyle", "TextFontStyle", R::TextRefused, {"PreDefinedTextFont(x)"}},
      {"IfcTextStyle", "ModelOrDraughting", R::Listed},
      {"IfcTextStyle", "ModelOrDraughting", R::TextRefused, {"maybe"}},
      {"IfcTextStyle", "Name", R::NotPresentedNorEnumerated},
      {"IfcTextStyleForDefinedFont", "Colour", R::NotListed},
      {"IfcTextStyleForDefinedFont", "Colour", R::Required},
      {"IfcTextStyleForDefinedFont", "Colour", R::EmptyReadsUnsetSilently},
      {"IfcTextStyleForDefinedFont", "Colour", R::UnsetRefused},
      {"IfcTextStyleForDefinedFont", "BackgroundColour", R::Optional},
      {"IfcTextStyleForDefinedFont", "BackgroundColour", R::EmptyReadsUnsetSilently},
      {"IfcTextStyleTextModel", "TextIndent", R::NotListed},
      {"IfcTextStyleTextModel", "TextIndent", R::Optional},
      {"IfcTextStyleTextModel", "TextIndent", R::EmptyReadsUnsetSilently},
      {"IfcTextStyleTextModel", "TextIndent", R::UnsetClears},
      {"IfcTextStyleTextModel", "TextIndent", R::NotPresented},
      {"IfcTextStyleTextModel", "TextAlign", R::Listed},
      {"IfcTextStyleTextModel", "TextAlign", R::Optional},
      {"IfcTextStyleTextModel", "LineHeight", R::TextRefused, {"12"}},
      {"IfcTextStyleFontModel", "FontFamily", R::Listed},
      {"IfcTextStyleFontModel", "FontFamily", R::Required},
      {"IfcTextStyleFontModel", "FontFamily", R::Text, {"()"}},
      {"IfcTextStyleFontModel", "FontFamily", R::TextRefused, {"(Arial)"}},
      {"IfcTextStyleFontModel", "FontSize", R::NotListed},
      {"IfcTextStyleFontModel", "FontSize", R::Required},
      {"IfcTextStyleFontModel", "FontSize", R::EmptyReadsUnsetSilently},
      {"IfcTextStyleFontModel", "FontSize", R::NotPresented},
      {"IfcTextStyleFontModel", "FontWeight", R::Optional},
      {"IfcTextStyleFontModel", "Name", R::Listed},
      {"IfcTextStyleFontModel", "Name", R::Required},
      {"IfcTextStyleFontModel", "Name", R::Text, {""}},
      {"IfcTextStyleFontModel", "Name", R::UnsetRefused},
      {"IfcExternallyDefinedTextFont", "Identification", R::Optional},
      {"IfcDraughtingPreDefinedColour", "Name", R::Required},
      {"IfcDraughtingPreDefinedColour", "Name", R::Text, {""}},
      {"IfcDraughtingPreDefinedColour", "Name", R::UnsetRefused},
      {"IfcDraughtingPreDefinedCurveFont", "Name", R::Listed},
  };
  // The table is built on the first call and lives until the program ends, so handing out a
  // reference is fine and later calls cost nothing.
  return cases;
}

}  // namespace

// Covers objects just as they are created, so texts in the table such as "POSITIVE" for Side or
// "()" for Styles are initial values. What happens after a write is left to the tests further
// down.
TEST(AppearanceDepartures, RulesOnFreshObjects) { checkRules(ruleCases()); }

// The order counts here, not just the membership that the Listed and NotListed rows state.
TEST(AppearanceDepartures, ListedInOrder) {
  // Inherited attributes come before a class's own: IfcSurfaceStyleRendering gives Transparency,
  // which belongs to the shading class, ahead of its own ReflectanceMethod. Attributes holding
  // objects or selects are left out, so SurfaceColour and DiffuseColour are absent, and a class
  // with nothing else, such as IfcSurfaceStyleLighting or IfcTextureMap, has an empty list.
  expectListedInOrder({
      {"IfcSurfaceStyle", {"Name", "Side"}},
      {"IfcSurfaceStyleRendering", {"Transparency", "ReflectanceMethod"}},
      {"IfcSurfaceStyleLighting", {}},
      {"IfcPixelTexture", {"RepeatS", "RepeatT", "Mode", "Parameter", "Width", "Height", "ColourComponents", "Pixel"}},
      {"IfcTextureMap", {}},
      {"IfcIndexedColourMap", {"Opacity", "ColourIndex"}},
      {"IfcTextureCoordinateIndicesWithVoids", {"TexCoordIndex", "InnerTexCoordIndices"}},
      {"IfcStyledItem", {"Name"}},
      {"IfcTextStyle", {"Name", "ModelOrDraughting"}},
      {"IfcTextStyleTextModel", {"TextAlign", "TextDecoration", "TextTransform"}},
      {"IfcTextStyleFontModel", {"Name", "FontFamily", "FontStyle", "FontVariant", "FontWeight"}},
  });
}

// An inherited attribute is named under the class that declares it and not under the class of the
// object asked.
TEST(AppearanceDepartures, NamesUnderTheDeclaringClassesKeys) {
  // The columns are the object's class, the attribute and the expected key. IfcPixelTexture shows
  // both sides: RepeatS gives "IfcSurfaceTexture.RepeatS" because it is inherited, Width gives
  // "IfcPixelTexture.Width" because it is its own. Attributes sharing a name can end under
  // different keys: Name is "IfcPresentationStyle.Name" for a surface style, but
  // "IfcPreDefinedItem.Name" for a font model.
  expectNamesUnderKeys("appearance-keys", {
                                              {"IfcSurfaceStyle", "Side", "IfcSurfaceStyle.Side"},
                                              {"IfcSurfaceStyle", "Name", "IfcPresentationStyle.Name"},
                                              {"IfcSurfaceStyleRendering", "Transparency", "IfcSurfaceStyleShading.Transparency"},
                                              {"IfcPixelTexture", "RepeatS", "IfcSurfaceTexture.RepeatS"},
                                              {"IfcPixelTexture", "UsedInStyles", "IfcSurfaceTexture.UsedInStyles"},
                                              {"IfcPixelTexture", "Width", "IfcPixelTexture.Width"},
                                              {"IfcIndexedTriangleTextureMap", "MappedTo", "IfcIndexedTextureMap.MappedTo"},
                                              {"IfcTextureCoordinateIndicesWithVoids", "ToTexMap", "IfcTextureCoordinateIndices.ToTexMap"},
                                              {"IfcStyledItem", "Name", "IfcStyledItem.Name"},
                                              {"IfcTextStyleFontModel", "Name", "IfcPreDefinedItem.Name"},
                                              {"IfcDraughtingPreDefinedColour", "Name", "IfcPreDefinedItem.Name"},
                                          });
}

// --- Writes through selects and enumerations ----------------------------------------

namespace {

// The table behind WritesThroughSelectsAndEnumerations. A row gives the class, the attribute, a
// description for the failure message, the write, whether it is accepted, and the attribute's text
// afterwards. For a refused write that text is the one the fresh object had, which is how a row
// shows that nothing changed: writing "both" to Side fails and leaves "POSITIVE".
std::vector<WriteCase> const& writeCases() {
  // A select takes a number just when the type comes with it: 0.3 typed as IfcSpecularRoughness is
  // stored, a plain 0.3 is refused. Lists are taken whole or not at all, so "Arial" followed by
  // 1.0 leaves FontFamily at "()" and does not keep the first name. A text alternative runs to its
  // last parenthesis: "DescriptiveMeasure(a(b))" stores "a(b)". An accepted object leaves no text,
  // hence std::nullopt beside true; there the text alone cannot tell success from refusal.
  static std::vector<WriteCase> const cases = {
      {"IfcSurfaceStyle", "Side", "the exact name", writeText("BOTH"), true, "BOTH"},
      {"IfcSurfaceStyle", "Side", "a value naming no enumerator", writeValue([] { return text("both"); }), false,
       "POSITIVE"},
      {"IfcSurfaceStyle", "Side", "a value with the name", writeValue([] { return text("NEGATIVE"); }), true, "NEGATIVE"},
      {"IfcSurfaceStyle", "Side", "a number", writeValue([] { return LocalValue(1.0); }), false, "POSITIVE"},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", "a value naming no enumerator",
       writeValue([] { return text("SHINY"); }), false, "NOTDEFINED"},
      {"IfcSurfaceStyleRendering", "ReflectanceMethod", "the exact name", writeText("PLASTIC"), true, "PLASTIC"},
      {"IfcSurfaceStyleShading", "Transparency", "a number as text", writeText("0.25"), true, "0.250000"},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", "an exponent as text", writeText("SpecularExponent(64)"), true,
       "64.000000"},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", "a roughness as a typed value",
       writeValue([] { return withTypeName(LocalValue(0.3), "IfcSpecularRoughness"); }), true, "0.300000"},
      {"IfcSurfaceStyleRendering", "SpecularHighlight", "a number without its type",
       writeValue([] { return LocalValue(0.3); }), false, std::nullopt},
      {"IfcSurfaceStyleRendering", "DiffuseColour", "a factor as text", writeText("NormalisedRatioMeasure(0.5)"), true,
       "0.500000"},
      {"IfcSurfaceStyle", "Styles", "a rendering element",
       writeValue([] { return listOf({entity(make("IfcSurfaceStyleRendering"))}); }), true, std::nullopt},
      {"IfcSurfaceStyle", "Styles", "an element list holding a colour",
       writeValue([] { return listOf({entity(make("IfcSurfaceStyleShading")), entity(make("IfcColourRgb"))}); }), false,
       "()"},
      {"IfcFillAreaStyle", "FillStyles", "tiles", writeValue([] { return listOf({entity(make("IfcFillAreaStyleTiles"))}); }),
       true, std::nullopt},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", "a length as text", writeText("PositiveLengthMeasure(0.25)"),
       true, "0.250000"},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", "a typed length",
       writeValue([] { return withTypeName(LocalValue(2.5), "IfcPositiveLengthMeasure"); }), true, "2.500000"},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", "a length without its type",
       writeValue([] { return LocalValue(2.5); }), false, std::nullopt},
      {"IfcFillAreaStyleHatching", "StartOfNextHatchLine", "a vector", writeValue([] { return entity(make("IfcVector")); }),
       true, std::nullopt},
      {"IfcTextStyleFontModel", "FontSize", "a length as text", writeText("LengthMeasure(12.5)"), true, "12.500000"},
      {"IfcTextStyleFontModel", "FontSize", "a text typed as a length",
       writeValue([] { return withTypeName(text("large"), "IfcLengthMeasure"); }), false, std::nullopt},
      {"IfcTextStyleFontModel", "FontFamily", "a list of names",
       writeValue([] { return listOf({text("Arial"), text("Helvetica")}); }), true, "(Arial, Helvetica)"},
      {"IfcTextStyleFontModel", "FontFamily", "a list holding a number",
       writeValue([] { return listOf({text("Arial"), LocalValue(1.0)}); }), false, "()"},
      {"IfcTextStyle", "TextFontStyle", "a font model", writeValue([] { return entity(make("IfcTextStyleFontModel")); }),
       true, std::nullopt},
      {"IfcTextStyle", "TextFontStyle", "an external font",
       writeValue([] { return entity(make("IfcExternallyDefinedTextFont")); }), true, std::nullopt},
      {"IfcTextStyle", "ModelOrDraughting", "true as text", writeText("true"), true, "true"},
      {"IfcTextStyleTextModel", "TextIndent", "a descriptive measure as text", writeText("DescriptiveMeasure(a(b))"), true,
       "a(b)"},
      {"IfcTextStyleTextModel", "TextIndent", "NotSet as text", writeText("NotSet(1)"), false, std::nullopt},
      {"IfcIndexedColourMap", "Opacity", "a number", writeValue([] { return LocalValue(0.5); }), true, "0.500000"},
      {"IfcIndexedColourMap", "ColourIndex", "a list of integers",
       writeValue([] { return listOf({LocalValue(std::int64_t{3}), LocalValue(std::int64_t{1})}); }), true, "(3, 1)"},
      {"IfcIndexedColourMap", "ColourIndex", "a list holding a number",
       writeValue([] { return listOf({LocalValue(std::int64_t{3}), LocalValue(1.0)}); }), false, "()"},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", "a text", writeText("((1, 2, 3))"), false, std::nullopt},
      {"IfcPixelTexture", "Parameter", "a text", writeText("(a)"), false, std::nullopt},
  };
  return cases;
}

}  // namespace

// Runs each write on an object of its own and then compares the text left behind, for accepted and
// refused writes alike.
TEST(AppearanceDepartures, WritesThroughSelectsAndEnumerations) {
  for (WriteCase const& c : writeCases()) {
    // Names the row in any failure raised during this pass, including those from inside
    // expectWrite, which could otherwise not be told apart from those of other rows.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + ": " + c.what);
    auto const object = expectWrite(c);
    // The object is needed for the reading below, so a null one ends the test here rather than
    // being dereferenced.
    ASSERT_TRUE(object);
    // Here the text is given on every row: none is no text at all.
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.text);
  }
}

// Complements the write table, where an accepted object shows no text: here the value is read back
// and compared with what was put in, through a list, a typed number and a single object.
TEST(AppearanceDepartures, SelectsReadBackWhatTheyHold) {
  // A rendering element is held as a shading element; the value reads back the object.
  auto const style = make("IfcSurfaceStyle");
  // The pointer is kept so that the value read back can be compared with this very object.
  auto const rendering = make("IfcSurfaceStyleRendering");
  ASSERT_TRUE(style->setLocalValue(listOf({entity(rendering)}), "Styles"));
  LocalValue const styles = style->getLocalValue("Styles");
  // Asserted, not just expected: the list access on the next line relies on the value being a
  // list, and the element access after it relies on the list not being empty.
  ASSERT_EQ(styles.index(), LocalValue::ListIndex);
  ASSERT_EQ(styles.get<LocalValue::List>().size(), 1u);
  // Comparing shared pointers compares addresses, so this holds only if the select hands back the
  // same object. An equal copy, or one reduced to its shading part, would fail.
  EXPECT_EQ(styles.get<LocalValue::List>()[0].get<std::shared_ptr<KxBase>>(), rendering);

  // The specular highlight reads with the type name of its alternative.
  auto const shading = make("IfcSurfaceStyleRendering");
  // The name in front of the parentheses picks the alternative, and the content becomes its
  // number.
  ASSERT_TRUE(shading->setAttributeFromString("SpecularHighlight", "SpecularExponent(64)"));
  LocalValue const highlight = shading->getLocalValue("SpecularHighlight");
  // The type name carries the "Ifc" prefix that the text form leaves out: written as
  // "SpecularExponent(64)", read as "IfcSpecularExponent". It is also the form withTypeName takes
  // in the write table, so a value read here has the shape a write expects.
  EXPECT_EQ(highlight.typeName(), std::optional<std::string>("IfcSpecularExponent"));
  // The value is held as a number; the text form of the same write would be "64.000000".
  EXPECT_EQ(highlight.get<double>(), 64.0);

  // The font select gives the object it holds.
  auto const textStyle = make("IfcTextStyle");
  auto const font = make("IfcTextStyleFontModel");
  // Passed without a type name: unlike a number, an object tells the select by its own class which
  // alternative it belongs to.
  ASSERT_TRUE(textStyle->setLocalValue(entity(font), "TextFontStyle"));
  // Again the identity of the object is checked, not its content.
  EXPECT_EQ(textStyle->getLocalValue("TextFontStyle").get<std::shared_ptr<KxBase>>(), font);
}

// --- Forwarding classes -----------------------------------------------------------

TEST(AppearanceDepartures, ExternallyDefinedAndPredefinedClassesAnswerAsTheirBase) {
  // Every externally defined class answers its base's attributes alike.
  std::vector<std::shared_ptr<KxBase>> const externals = {make("IfcExternallyDefinedSurfaceStyle"),
                                                          make("IfcExternallyDefinedTextFont"),
                                                          make("IfcExternallyDefinedHatchStyle")};
  // The same checks for each class, so that one which answers differently from the others is
  // found.
  for (auto const& object : externals) {
    // The loop body is identical for all objects, so the class name is what tells a failure's
    // origin.
    SCOPED_TRACE(object->className());
    // The full list in order: an extra attribute, a missing one or a swapped pair would all fail.
    EXPECT_EQ(listed(*object), (std::vector<std::string>{"Location", "Identification", "Name"}));
    for (char const* name : {"Location", "Identification", "Name"}) {
      EXPECT_TRUE(object->isOptional(name));
      // The text contains the attribute's name, for instance "text of Location", so the three
      // texts differ and a reading taken from a neighbouring attribute would not match. The write
      // is asserted because both readings below depend on it.
      ASSERT_TRUE(object->setAttributeFromString(name, std::string("text of ") + name));
      EXPECT_EQ(object->getAttributeAsString(name), std::string("text of ") + name);
      // Checks the generic value beside the text, as both ways of reading have to give what was
      // written. text() copies the characters into the value, so the temporary string behind
      // c_str() need only last for this expression.
      EXPECT_TRUE(object->getLocalValue(name) == text((std::string("text of ") + name).c_str()));
    }
  }

  // Predefined items of one class order by their names alone.
  for (char const* ifcName : {"IfcDraughtingPreDefinedColour", "IfcDraughtingPreDefinedCurveFont", "IfcTextStyleFontModel"}) {
    // Tells the classes apart in failures, since the same steps run for each.
    SCOPED_TRACE(ifcName);
    // Both objects are fresh and of one class, so after the two writes their names are the sole
    // difference put between them, and the order found below has to come from there.
    auto const a = make(ifcName);
    auto const b = make(ifcName);
    ASSERT_TRUE(a->setLocalValue(text("a"), "Name"));
    ASSERT_TRUE(b->setLocalValue(text("b"), "Name"));
    using zol::kx::resource::presentationdefinition::KxPresentationItem;
    // make gives a KxBase, while the ordering is asked for on KxPresentationItem. The cast to a
    // reference throws std::bad_cast if a class does not derive from it, so the test fails instead
    // of comparing something else.
    expectOrderedBefore(dynamic_cast<KxPresentationItem const&>(*a), dynamic_cast<KxPresentationItem const&>(*b));
    // The name is still in place after the comparison.
    EXPECT_EQ(b->getAttributeAsString("Name"), "b");
  }
}

// --- Selects holding an empty reference -------------------------------------------

TEST(AppearanceDepartures, SelectsHoldingAnEmptyReferenceOrderFirst) {
  using namespace zol::kx::resource::presentationappearance;
  // Built through the concrete classes and not through make, because the select has to be
  // constructed by hand to reach this state.
  auto const emptyFont = std::make_shared<KxTextStyle>();
  // The enumerator constructor settles which alternative the select holds but gives no object for
  // it. This differs from a style whose font was never set, and code that follows the reference
  // has to cope with it being null.
  emptyFont->setTextFontStyle(KxTextFontSelect(KxTextFontSelect::Types::PreDefinedTextFont));
  auto const withFont = std::make_shared<KxTextStyle>();
  // The counterpart with a real, though fresh, object behind its select.
  withFont->setTextFontStyle(KxTextFontSelect(std::make_shared<KxTextStyleFontModel>()));
  // The template argument makes both styles compare as KxPresentationStyle, so the ordering is
  // exercised through the base class and not directly on KxTextStyle.
  expectOrderedBefore<KxPresentationStyle>(*emptyFont, *withFont);
  // A strict ordering never puts an object before itself. With an empty reference on both sides,
  // the comparison has to treat them as equal and may not follow either one.
  EXPECT_FALSE(emptyFont->isLessThan(*emptyFont));

  auto const emptyHatching = std::make_shared<KxFillAreaStyle>();
  // The list has one element, and it is that element which is empty. An empty list would leave the
  // element comparison untested.
  emptyHatching->setFillStyles({KxFillStyleSelect(KxFillStyleSelect::Types::FillAreaStyleHatching)});
  auto const withHatching = std::make_shared<KxFillAreaStyle>();
  // Also a single element, so the two lists have the same length and the order cannot be decided
  // by size; it has to come from the empty reference against the object.
  withHatching->setFillStyles({KxFillStyleSelect(std::make_shared<KxFillAreaStyleHatching>())});
  // The same rule as for the fonts, this time reached through the elements of a list: the empty
  // reference sorts first.
  expectOrderedBefore<KxPresentationStyle>(*emptyHatching, *withHatching);
  // Nothing is visited for an empty reference.
  EXPECT_TRUE(namesReported(*emptyHatching, false).empty());
  // The visit has to pass over the empty reference both in a single select, as here, and inside a
  // list, as in the line above.
  EXPECT_TRUE(namesReported(*emptyFont, false).empty());
}
