// Surface styles as drawing materials: shading and rendering materials, the
// textures of pixel, image and blob textures (with the bounds on sizes taken
// from model data), and the host wrapper's choice of material for a styled
// item.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KxDrawInterfaceWrapper.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Presentation Appearance/KxBlobTexture.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxDraughtingPreDefinedColour.h"
#include "Resource/Presentation Appearance/KxImageTexture.h"
#include "Resource/Presentation Appearance/KxPixelTexture.h"
#include "Resource/Presentation Appearance/KxPresentationAppearanceSupport.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleLighting.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleRefraction.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleRendering.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/Material.h"
#include "zol/Resource/Image/Image.h"
#include "zol/Resource/Image/PngImage.h"

#include "TestShapeItem.h"

using namespace zol::kx;
using namespace zol::kx::resource::presentationappearance;
namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using Reflectance = draw::Material::Reflectance;

namespace {

std::shared_ptr<KxColourRgb> rgb(double red, double green, double blue) {
  auto colour = std::make_shared<KxColourRgb>();
  colour->setRed(red);
  colour->setGreen(green);
  colour->setBlue(blue);
  return colour;
}

// Leaving out the transparency hands std::nullopt to the setter, so the style has no transparency
// at all, which is a different case from a transparency of 0.
std::shared_ptr<KxSurfaceStyleShading> shading(double red, double green, double blue,
                                               std::optional<double> transparency = std::nullopt) {
  auto style = std::make_shared<KxSurfaceStyleShading>();
  style->setSurfaceColour(rgb(red, green, blue));
  style->setTransparency(transparency);
  return style;
}

// Only the local origin is set, and the tests expect a pure shift from that: shifted(3, 4) is
// compared with the matrix 1, 0, 0, 1, 3, 4.
std::shared_ptr<resource::geometry::KxCartesianTransformationOperator2D> shifted(double x, double y) {
  auto op = std::make_shared<resource::geometry::KxCartesianTransformationOperator2D>();
  auto origin = std::make_shared<resource::geometry::KxCartesianPoint>();
  origin->setCoordinates({{x, y, 0.0}, 2});
  op->setLocalOrigin(origin);
  return op;
}

/// A grey pixel texture of width x height, one component per pixel.
std::shared_ptr<KxPixelTexture> greyTexture(std::int64_t width, std::int64_t height) {
  auto texture = std::make_shared<KxPixelTexture>();
  texture->setWidth(width);
  texture->setHeight(height);
  texture->setColourComponents(1);
  std::vector<std::vector<std::uint8_t>> pixels;
  // The grey value is ten times the entry's index, so a pixel's colour tells which list entry it
  // came from. The value fits a byte up to index 25; index 26 would give 260 and be stored as 4.
  // With a zero width or height the loop does not run and the list stays empty.
  for (std::int64_t i = 0; i < width * height; ++i) pixels.push_back({static_cast<std::uint8_t>(10 * i)});
  texture->setPixel(std::move(pixels));
  return texture;
}

// A texture without a picture gives 0 by 0 instead of a null dereference, so a size comparison
// simply fails. An empty picture may give zeros too, so a test that must tell the two apart has to
// look at the image pointer itself.
std::pair<std::uint32_t, std::uint32_t> sizeOf(draw::Texture const& texture) {
  if (!texture.image || !texture.image->getInterface()) return {0, 0};
  return {texture.image->getInterface()->width(), texture.image->getInterface()->height()};
}

// Alpha comes first here, the same order as the four-component bytes in the decoding test below.
// The members are assigned by name, so the helper does not depend on their order in the struct.
zol::attr::Colour argb(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  zol::attr::Colour colour;
  colour.alpha = alpha;
  colour.red = red;
  colour.green = green;
  colour.blue = blue;
  return colour;
}

}  // namespace

// --- Shading and rendering materials ----------------------------------------------

TEST(AppearanceMaterial, ShadingGivesSurfaceColourAndOpacity) {
  auto const style = shading(0.2, 0.4, 0.6, 0.25);
  auto const material = style->getMaterial();
  // Opacity is one minus transparency, here 1 - 0.25 = 0.75, which a float holds exactly, so exact
  // comparison works. The colour components are doubles narrowed to float, hence the float
  // literals.
  EXPECT_EQ(material->getSurfaceColor(), (draw::Color{0.2f, 0.4f, 0.6f}));
  EXPECT_EQ(material->getOpacity(), 0.75f);
  EXPECT_NE(style->getMaterial(), material);  // a new material on every call

  // A missing transparency must stay a missing opacity and not turn into 1. A value outside 0 to 1
  // goes through the same subtraction, so 1.5 gives 1 - 1.5 = -0.5.
  style->setTransparency(std::nullopt);
  EXPECT_EQ(style->getMaterial()->getOpacity(), std::nullopt);
  style->setTransparency(1.5);  // not clamped
  EXPECT_EQ(style->getMaterial()->getOpacity(), -0.5f);

  style->setSurfaceColour(nullptr);  // the material keeps its own default colour
  // Comparing with a freshly constructed Material keeps the test independent of what that default
  // colour is.
  EXPECT_EQ(style->getMaterial()->getSurfaceColor(), draw::Material().getSurfaceColor());
}

TEST(AppearanceMaterial, RenderingAddsReflectanceColoursHighlightAndModel) {
  auto const style = std::make_shared<KxSurfaceStyleRendering>();
  style->setSurfaceColour(rgb(1, 0, 0));
  style->setTransparency(0.5);
  // Without any colour attribute every reflectance colour is set empty.
  auto const bare = style->getMaterial();
  EXPECT_EQ(bare->getSurfaceColor(), (draw::Color{1, 0, 0}));
  EXPECT_EQ(bare->getOpacity(), 0.5f);
  EXPECT_EQ(bare->getDiffuseColor(), std::nullopt);
  EXPECT_EQ(bare->getSpecularHighlight(), std::nullopt);
  EXPECT_EQ(bare->getReflectanceMethod(), Reflectance::NotDefined);

  // The attributes cover the two kinds of select value: a factor, which fills all three components
  // with the same number, and a colour, which is copied component by component. The factor 1.25
  // further down shows that values above 1 pass through unchanged.
  style->setDiffuseColour(KxColourOrFactor(resource::measure::KxNormalisedRatioMeasure(0.5)));
  style->setTransmissionColour(KxColourOrFactor(rgb(0.1, 0.2, 0.3)));
  // This select does hold its colour alternative, but the pointer inside is null. It must end up
  // like an attribute that was never set, without being dereferenced.
  style->setDiffuseTransmissionColour(KxColourOrFactor(std::shared_ptr<KxColourRgb>()));
  style->setReflectionColour(KxColourOrFactor(resource::measure::KxNormalisedRatioMeasure(1.25)));
  style->setSpecularHighlight(KxSpecularHighlightSelect(KxSpecularExponent(64.0)));
  auto const full = style->getMaterial();
  EXPECT_EQ(full->getDiffuseColor(), (draw::Color{0.5f, 0.5f, 0.5f}));  // a factor is grey, not a scaled surface
  EXPECT_EQ(full->getTransmissionColor(), (draw::Color{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(full->getDiffuseTransmissionColor(), std::nullopt);  // an empty colour reference
  EXPECT_EQ(full->getReflectionColor(), (draw::Color{1.25f, 1.25f, 1.25f}));
  // The specular colour was never set, and giving a highlight exponent must not invent one.
  EXPECT_EQ(full->getSpecularColor(), std::nullopt);
  EXPECT_EQ(full->getSpecularHighlight(), 64.0f);

  // The roughness replaces the exponent of 64 in the select. Since the material is built anew, the
  // old 64 must not survive in it either.
  style->setSpecularHighlight(KxSpecularHighlightSelect(KxSpecularRoughness(0.3)));
  EXPECT_EQ(style->getMaterial()->getSpecularHighlight(), std::nullopt);  // a roughness never reaches it

  // Through the shading's interface the rendering's material is made.
  KxSurfaceStyleShading const& asShading = *style;
  // The call goes through a reference to the base class, so it yields the transmission colour only
  // if getMaterial is dispatched virtually. Static dispatch would give a plain shading material
  // without it.
  EXPECT_EQ(asShading.getMaterial()->getTransmissionColor(), (draw::Color{0.1f, 0.2f, 0.3f}));
}

TEST(AppearanceMaterial, ReflectanceModelsByNumber) {
  struct Case {
    KxReflectanceMethodEnum::Enum method;
    Reflectance passed;
  };
  Case const cases[] = {
      {KxReflectanceMethodEnum::BLINN, Reflectance::Blinn},       {KxReflectanceMethodEnum::FLAT, Reflectance::Flat},
      {KxReflectanceMethodEnum::GLASS, Reflectance::Glass},       {KxReflectanceMethodEnum::MATT, Reflectance::Matt},
      {KxReflectanceMethodEnum::METAL, Reflectance::Metal},       {KxReflectanceMethodEnum::MIRROR, Reflectance::Mirror},
      {KxReflectanceMethodEnum::PHONG, Reflectance::Phong},       {KxReflectanceMethodEnum::PHYSICAL, Reflectance::Physical},
      {KxReflectanceMethodEnum::PLASTIC, Reflectance::Plastic},   {KxReflectanceMethodEnum::STRAUSS, Reflectance::Strauss},
      {KxReflectanceMethodEnum::NOTDEFINED, Reflectance::NotDefined},
  };
  // One style serves all rows. Each getMaterial call makes a new material, so a row sees just the
  // method set right before it.
  auto const style = std::make_shared<KxSurfaceStyleRendering>();
  for (Case const& c : cases) {
    style->setReflectanceMethod(c.method);
    EXPECT_EQ(style->getMaterial()->getReflectanceMethod(), c.passed) << KxReflectanceMethodEnum::nameFromEnum(c.method);
  }
  // The table above compares by name and would still pass if the enumerators were renumbered, so
  // these two values are pinned separately. Plastic comes before Physical here, the reverse of
  // alphabetical order, which makes them easy to swap by mistake.
  EXPECT_EQ(static_cast<int>(Reflectance::Plastic), 7);
  EXPECT_EQ(static_cast<int>(Reflectance::Physical), 8);
}

// --- Textures ---------------------------------------------------------------------

namespace {

// Counts what the image library is asked to allocate; the pictures themselves
// are the PNG implementation's.
struct CountingImage final : zol::ImageInterface {
  // The counter is static because the factory creates the instances and the textures own them, so
  // a test has no object to ask. It therefore counts across all instances and has to be reset
  // before a measurement.
  static inline int bitmaps = 0;
  // All picture state lives in this member and every override forwards to it, so decoding and
  // pixel access give real results while allocations are counted.
  zol::PngImage png;
  bool loadEncoded(std::vector<unsigned char> const& encoded) override { return png.loadEncoded(encoded); }
  bool loadFile(std::string const& path) override { return png.loadFile(path); }
  bool saveEncoded(std::vector<unsigned char>& out, int format) const override { return png.saveEncoded(out, format); }
  bool createBitmap(std::uint32_t width, std::uint32_t height) override {
    // The count goes up before the call is forwarded, so a failed attempt to allocate counts as
    // well. Loading a file or encoded bytes does not count.
    ++bitmaps;
    return png.createBitmap(width, height);
  }
  bool pixelSet(std::uint32_t column, std::uint32_t row, zol::attr::Colour colour) override {
    return png.pixelSet(column, row, colour);
  }
  std::uint32_t width() const override { return png.width(); }
  std::uint32_t height() const override { return png.height(); }
  zol::attr::Colour pixelGet(std::uint32_t column, std::uint32_t row) const override {
    return png.pixelGet(column, row);
  }
};

class PixelTextures : public ::testing::Test {
protected:
  // Both the counter and the image factory are shared by the whole process. The counter is cleared
  // so that an earlier test's bitmaps are not seen, and the factory has to be in place before a
  // texture makes its picture.
  void SetUp() override {
    CountingImage::bitmaps = 0;
    zol::Image::setInterfaceFactory([] { return std::make_unique<CountingImage>(); });
  }
  // Without this, later tests in the same process would go on creating CountingImage objects. It
  // installs the PNG factory by name and does not restore whatever was set before.
  void TearDown() override { zol::Image::setInterfaceFactory(&zol::createPngImageInterface); }
};

}  // namespace

TEST_F(PixelTextures, ListRowsBecomePictureRowsBottomUp) {
  auto const texture = greyTexture(2, 3);
  auto const drawn = texture->getTexture();
  // This must be a fatal check, because the next line dereferences the image, which would be null
  // if no picture had been made.
  ASSERT_EQ(sizeOf(drawn), std::make_pair(2u, 3u));
  auto const* picture = drawn.image->getInterface();
  // entry j * Width + i is column i of list row j, which is picture row Height - 1 - j
  for (std::uint32_t entry = 0; entry < 6; ++entry) {
    auto const grey = static_cast<std::uint8_t>(10 * entry);
    // Integer division finds the list row. Entry 0 lands in column 0 of picture row 2, the bottom
    // one; entry 3, grey 30, is column 1 of list row 1 and picture row 2 - 1 = 1; entry 5 lands in
    // column 1 of the top row.
    EXPECT_EQ(picture->pixelGet(entry % 2, 2 - entry / 2), argb(255, grey, grey, grey)) << entry;
  }
  EXPECT_TRUE(drawn.transform.isIdentity());
}

TEST_F(PixelTextures, ComponentCountsDecodeTheirBytes) {
  struct Case {
    std::int64_t components;
    std::vector<std::uint8_t> bytes;
    zol::attr::Colour colour;
  };
  // With two or four components the first byte is alpha: {0x80, 0xFF} is grey 0xFF at alpha 0x80.
  // With one or three there is no alpha byte and the pixel is opaque.
  Case const cases[] = {
      {1, {0x40}, argb(0xFF, 0x40, 0x40, 0x40)},
      {2, {0x80, 0xFF}, argb(0x80, 0xFF, 0xFF, 0xFF)},
      {3, {0x10, 0x20, 0x30}, argb(0xFF, 0x10, 0x20, 0x30)},
      {4, {0x80, 0x10, 0x20, 0x30}, argb(0x80, 0x10, 0x20, 0x30)},
      {3, {0x10, 0x20, 0x30, 0x99, 0x98}, argb(0xFF, 0x10, 0x20, 0x30)},  // extra bytes ignored
  };
  for (Case const& c : cases) {
    auto texture = std::make_shared<KxPixelTexture>();
    texture->setWidth(1);
    texture->setHeight(1);
    texture->setColourComponents(c.components);
    // The braces make a list of one entry, the single pixel of a 1 by 1 texture, and that entry
    // holds all the bytes of the case.
    texture->setPixel({c.bytes});
    auto const drawn = texture->getTexture();
    ASSERT_EQ(sizeOf(drawn), std::make_pair(1u, 1u)) << c.components;
    EXPECT_EQ(drawn.image->getInterface()->pixelGet(0, 0), c.colour) << c.components;
  }
}

TEST_F(PixelTextures, UnusableDataGivesNoPicture) {
  auto const transform = shifted(3.0, 4.0);
  auto const moved = _2d::MatrixFactory::fromDoubles(1, 0, 0, 1, 3, 4);
  struct Case {
    char const* what;
    std::int64_t width, height, components;
    std::size_t entries;
    // Tells whether the texture transform survives although there is no picture. An unsupported
    // component count gives back a texture with the default matrix, whereas the other failures
    // still carry the shift.
    bool transformKept;
    // An empty value means the failure must be silent; otherwise exactly this one report is
    // expected.
    std::optional<reports::FixedReport> report;
  };
  // Five entries fall short of 3 * 2 = 6. The oversized cases have no entries either, yet expect
  // the size report, so the size is judged before the entry count. 16384 * 16385 is 268451840
  // pixels, refused for the product although neither side comes near 100000. A width of 2^32 + 1
  // cut to 32 bits would be 1 and match its single entry, so the check has to use the full 64-bit
  // value.
  Case const cases[] = {
      {"no components", 1, 1, 0, 1, false, std::nullopt},
      {"five components", 1, 1, 5, 1, false, std::nullopt},
      {"an entry shorter than its components", 2, 1, 3, 2, true, std::nullopt},
      {"fewer entries than the size claims", 3, 2, 1, 5, true, reports::appearance::pixelTextureTooFewPixels},
      {"a side beyond the bound", 100000, 100000, 1, 0, true, reports::appearance::pixelTextureTooLarge},
      {"more pixels than the bound", 16384, 16385, 1, 0, true, reports::appearance::pixelTextureTooLarge},
      {"a negative side", -1, 4, 1, 0, true, reports::appearance::pixelTextureTooLarge},
      {"a side that wraps at 32 bits", (std::int64_t{1} << 32) + 1, 1, 1, 1, true,
       reports::appearance::pixelTextureTooLarge},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter keeps running from case to case, so it is cleared to make the zero check below
    // speak for this case alone.
    CountingImage::bitmaps = 0;
    auto texture = std::make_shared<KxPixelTexture>();
    texture->setWidth(c.width);
    texture->setHeight(c.height);
    texture->setColourComponents(c.components);
    // Each entry gets two bytes: more than enough for one component, but one too few for the case
    // with three.
    std::vector<std::vector<std::uint8_t>> pixels(c.entries, std::vector<std::uint8_t>{1, 2});
    texture->setPixel(std::move(pixels));
    texture->setTextureTransform(transform);
    // The recorder has to exist before getTexture is called in order to catch its reports. As it
    // is local to the loop body, each case starts with an empty list.
    zol::assert::ScopedRecorder recorder;
    auto const drawn = texture->getTexture();
    EXPECT_EQ(drawn.image, nullptr);
    EXPECT_EQ(drawn.transform, c.transformKept ? moved : _2d::Matrix());
    if (c.report) {
      // Fatal, because the next two lines index the first report.
      ASSERT_EQ(recorder.reports().size(), 1u);
      EXPECT_EQ(recorder.reports()[0].message, c.report->message);
      EXPECT_EQ(recorder.reports()[0].function, c.report->site.function);
      EXPECT_EQ(CountingImage::bitmaps, 0);  // refused before anything is allocated
    } else {
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}

TEST_F(PixelTextures, EmptySizeOwnsAnEmptyPicture) {
  auto const texture = greyTexture(0, 3);
  auto const drawn = texture->getTexture();
  // A width of 0 needs 0 * 3 = 0 entries, so the empty list is enough and this is not a failure.
  // Code that uses textures must therefore cope with a non-null picture that has no pixels.
  ASSERT_NE(drawn.image, nullptr);
  EXPECT_EQ(sizeOf(drawn), std::make_pair(0u, 3u));  // no entry is read
  EXPECT_EQ(CountingImage::bitmaps, 1);
}

TEST(AppearanceTextures, ImageTextureLoadsLocalFilesOnly) {
  // A picture written as a file through a blob texture's bytes.
  auto const blob = std::make_shared<KxBlobTexture>();
  auto picture = std::make_unique<zol::Image>();
  picture->boCreateBitmap(5, 2);
  // setImage encodes the picture into the blob's raster code, and those bytes are written out
  // below as the file's content.
  ASSERT_TRUE(blob->setImage(*picture));
  auto const path = std::filesystem::temp_directory_path() / "appearance-image-texture.png";
  {
    // Binary mode matters: on Windows, text mode would expand line feed bytes and corrupt the
    // encoded picture.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(blob->RasterCode().data(), 1, blob->RasterCode().size(), file);
    // The file must be closed before the texture reads it, since buffered bytes may not have
    // reached the disk until then.
    std::fclose(file);
  }
  auto const texture = std::make_shared<KxImageTexture>();
  texture->setTextureTransform(shifted(1.0, 2.0));
  texture->setURLReference(path.string());
  auto const loaded = texture->getTexture();
  EXPECT_EQ(sizeOf(loaded), std::make_pair(5u, 2u));
  EXPECT_EQ(loaded.transform, _2d::MatrixFactory::fromDoubles(1, 0, 0, 1, 1, 2));

  // The reference is used as a plain path. The file scheme is refused even though the picture it
  // points to still exists at this moment, which is why the file is removed only after the loop.
  // All three references fail silently and keep the transform.
  for (std::string const reference : {"file://" + path.string(), std::string("https://example.invalid/a.png"),
                                      (path.parent_path() / "no-such-picture.png").string()}) {
    texture->setURLReference(reference);
    zol::assert::ScopedRecorder recorder;
    auto const missing = texture->getTexture();
    EXPECT_EQ(missing.image, nullptr) << reference;
    EXPECT_EQ(missing.transform, _2d::MatrixFactory::fromDoubles(1, 0, 0, 1, 1, 2)) << reference;
    EXPECT_TRUE(recorder.reports().empty()) << reference;
  }
  std::filesystem::remove(path);
}

TEST(AppearanceTextures, StyleElementGivesItsTexturesInOrderSkippingEmptyEntries) {
  auto const first = greyTexture(2, 1);
  auto const second = greyTexture(3, 1);
  auto const element = std::make_shared<KxSurfaceStyleWithTextures>();
  // The same texture stands twice on purpose: only null entries are dropped, duplicates stay. The
  // widths 2, 3, 2 in the result show both the order and the repetition.
  element->setTextures({first, nullptr, second, first});
  auto const textures = element->getTexture();
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_EQ(sizeOf(textures[0]), std::make_pair(2u, 1u));
  EXPECT_EQ(sizeOf(textures[1]), std::make_pair(3u, 1u));
  EXPECT_EQ(sizeOf(textures[2]), std::make_pair(2u, 1u));
}

// --- The wrapper's choice of material ---------------------------------------------

namespace {

zol::math::CurveDiscretization const appearanceDiscretization(0.01, 8, 64);

// A host that takes materials and notes which one each drawn polyline had.
class MaterialHost : public draw::DrawInterfaceBase, public draw::DrawInterface {
public:
  MaterialHost() : DrawInterfaceBase(appearanceDiscretization) {}

  using DrawInterfaceBase::vPolyline;
  // The matrix is stored only so that transformationGet can return what was set. Multiplications
  // and translations are ignored, because these tests look at materials and not at positions.
  void vTransformationSet(_3d::Matrix const& m) override { matrix = m; }
  _3d::Matrix const& transformationGet() const override { return matrix; }
  void vTransformationMultiply(_3d::Matrix const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Vector const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Point const&, zol::math::MatrixMultiplyOrder) override {}
  // Copies the pointer to the material in force at this moment, so a later setMaterial does not
  // alter the record. Polygons and face sets are not recorded.
  void vPolyline(std::vector<_3d::Point> const&) override { drawnWith.push_back(material); }
  void vPolygon(std::vector<std::vector<_3d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vPolygon(std::vector<std::vector<_2d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&&) override {}
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&&) override {}
  void vTextLiteral(char const*, std::size_t) override {}
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {0.0, 0.0}; }

  void startObject(zol::generate::ObjectInterface const*) override {}
  void stopObject() override {}
  bool boAttribute(zol::db::AttributeInterface const&) override { return true; }
  void setMaterial(std::shared_ptr<draw::Material const> m) override { material = std::move(m); }
  std::shared_ptr<draw::Material const> getMaterial() const override { return material; }
  // Plain colours are ignored here, so a colour reaches the tests only if the wrapper passes it on
  // as a material.
  void setColor(draw::Color) override {}
  draw::Color getColor() const override { return {}; }

  _3d::Matrix matrix;
  // Null until the wrapper or a test sets it. The tests without shading rely on both states.
  std::shared_ptr<draw::Material const> material;
  std::vector<std::shared_ptr<draw::Material const>> drawnWith;
};

std::shared_ptr<KxSurfaceStyle> surfaceStyle(std::vector<KxSurfaceStyleElementSelect> elements) {
  auto style = std::make_shared<KxSurfaceStyle>();
  style->setStyles(std::move(elements));
  return style;
}

std::shared_ptr<KxCurveStyle> curveStyle(KxColour colour) {
  auto style = std::make_shared<KxCurveStyle>();
  style->setCurveColour(std::move(colour));
  return style;
}

// A small model: one item and the styled item that styles it.
struct StyledModel {
  // The wrapper is handed only the item, so it must reach the styles through the link made by
  // setItem. Holding both objects here keeps that link alive for as long as the model exists.
  std::shared_ptr<testsupport::TestShapeItem> item = std::make_shared<testsupport::TestShapeItem>();
  std::shared_ptr<KxStyledItem> styled = std::make_shared<KxStyledItem>();

  explicit StyledModel(std::vector<std::shared_ptr<KxPresentationStyle>> styles) {
    styled->setStyles(std::move(styles));
    styled->setItem(item);
  }
};

/// The material the host has while the item draws itself.
std::shared_ptr<draw::Material const> drawnMaterial(KxDrawInterfaceWrapper& wrapper, MaterialHost& host,
                                                    StyledModel const& model) {
  // Clears what earlier draws left, so that the one recorded polyline belongs to this draw. The
  // host passed in must be the one the wrapper was built on, or nothing is recorded here.
  host.drawnWith.clear();
  wrapper.drawConstRepresentationItem(model.item, KxDrawParams(wrapper),
                                     draw::DrawInterfaceBase::SurfaceDrawType::Surface);
  // A fatal check is not possible in a function that returns a value, so a missing polyline is
  // noted as a failure and null is returned; callers that dereference the result check it first.
  EXPECT_EQ(host.drawnWith.size(), 1u);
  return host.drawnWith.empty() ? nullptr : host.drawnWith.front();
}

}  // namespace

TEST(AppearanceMaterial, StyledItemGivesTheHostTheMaterialOfItsLastShading) {
  auto const red = shading(1, 0, 0, 0.25);
  auto const rendering = std::make_shared<KxSurfaceStyleRendering>();
  rendering->setSurfaceColour(rgb(0, 0, 1));
  rendering->setSpecularHighlight(KxSpecularHighlightSelect(KxSpecularExponent(16.0)));
  rendering->setReflectanceMethod(KxReflectanceMethodEnum::PLASTIC);
  auto const blob = std::make_shared<KxBlobTexture>();
  {
    // The picture is destroyed at the end of this block, long before the drawing, so the blob has
    // to own its encoded bytes.
    zol::Image picture;
    picture.boCreateBitmap(3, 5);
    ASSERT_TRUE(blob->setImage(picture));
  }
  auto const textures = std::make_shared<KxSurfaceStyleWithTextures>();
  textures->setTextures({greyTexture(4, 2), blob});
  auto const onlyLightAndRefraction =
      surfaceStyle({KxSurfaceStyleElementSelect(std::make_shared<KxSurfaceStyleLighting>()),
                    KxSurfaceStyleElementSelect(std::make_shared<KxSurfaceStyleRefraction>())});

  struct Case {
    char const* what;
    std::vector<std::shared_ptr<KxPresentationStyle>> styles;
    draw::Color surface;
    std::optional<float> opacity;
    Reflectance reflectance;
    std::size_t textureCount;
  };
  // The last non-null shading supplies the whole material and nothing is merged from earlier ones:
  // with the rendering followed by red, the reflectance falls back to NotDefined. The rendering
  // has no transparency, hence its empty opacity. Textures are gathered separately and may come
  // from another style than the shading.
  std::vector<Case> const cases = {
      {"one shading", {surfaceStyle({KxSurfaceStyleElementSelect(red)})}, {1, 0, 0}, 0.75f, Reflectance::NotDefined, 0},
      {"the later of two styles",
       {surfaceStyle({KxSurfaceStyleElementSelect(red)}), surfaceStyle({KxSurfaceStyleElementSelect(rendering)})},
       {0, 0, 1}, std::nullopt, Reflectance::Plastic, 0},
      {"the later element of one style",
       {surfaceStyle({KxSurfaceStyleElementSelect(rendering), KxSurfaceStyleElementSelect(red)})},
       {1, 0, 0}, 0.75f, Reflectance::NotDefined, 0},
      {"lighting and refraction change nothing",
       {surfaceStyle({KxSurfaceStyleElementSelect(red)}), onlyLightAndRefraction},
       {1, 0, 0}, 0.75f, Reflectance::NotDefined, 0},
      {"an empty shading element leaves the earlier one",
       {surfaceStyle({KxSurfaceStyleElementSelect(red),
                      KxSurfaceStyleElementSelect(std::shared_ptr<KxSurfaceStyleShading>())})},
       {1, 0, 0}, 0.75f, Reflectance::NotDefined, 0},
      {"textures join the shading",
       {surfaceStyle({KxSurfaceStyleElementSelect(textures)}), surfaceStyle({KxSurfaceStyleElementSelect(rendering)})},
       {0, 0, 1}, std::nullopt, Reflectance::Plastic, 2},
      {"a curve colour gives way to a shading",
       {curveStyle(KxColour(rgb(0, 1, 0))), surfaceStyle({KxSurfaceStyleElementSelect(red)})},
       {1, 0, 0}, 0.75f, Reflectance::NotDefined, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // A new host and wrapper for each case, so neither a current material nor one the wrapper has
    // kept can leak into the next.
    MaterialHost host;
    KxDrawInterfaceWrapper wrapper(host);
    StyledModel const model(c.styles);
    auto const material = drawnMaterial(wrapper, host, model);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getSurfaceColor(), c.surface);
    EXPECT_EQ(material->getOpacity(), c.opacity);
    EXPECT_EQ(material->getReflectanceMethod(), c.reflectance);
    // Fatal, so that the lines below never index past the end of the texture list.
    ASSERT_EQ(material->getDiffuseTextures().size(), c.textureCount);
    if (c.textureCount) {  // a pixel texture, then a blob texture, each with its picture's size
      EXPECT_EQ(sizeOf(material->getDiffuseTextures()[0]), std::make_pair(4u, 2u));
      EXPECT_EQ(sizeOf(material->getDiffuseTextures()[1]), std::make_pair(3u, 5u));
    }
  }
}

TEST(AppearanceMaterial, WithoutShadingTheHostGetsAPlainColour) {
  auto const green = rgb(0, 1, 0);
  auto predefined = std::make_shared<KxDraughtingPreDefinedColour>();
  // The name is not turned into an RGB value: the cases below expect either the earlier green or
  // the fallback grey, and never red.
  predefined->setName("red");
  auto const textures = std::make_shared<KxSurfaceStyleWithTextures>();
  textures->setTextures({greyTexture(1, 1)});
  // The grey expected when the styles give no usable colour and the host has no current material
  // either.
  draw::Color const grey{0.6f, 0.6f, 0.6f};
  struct Case {
    char const* what;
    std::vector<std::shared_ptr<KxPresentationStyle>> styles;
    draw::Color surface;
  };
  std::vector<Case> const cases = {
      {"no style", {}, grey},
      {"an RGB curve colour", {curveStyle(KxColour(green))}, {0, 1, 0}},
      {"a predefined colour keeps the earlier RGB colour",
       {curveStyle(KxColour(green)), curveStyle(KxColour(predefined))}, {0, 1, 0}},
      {"a predefined colour alone is no colour", {curveStyle(KxColour(predefined))}, grey},
      {"textures without shading are not drawn", {surfaceStyle({KxSurfaceStyleElementSelect(textures)})}, grey},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    MaterialHost host;
    KxDrawInterfaceWrapper wrapper(host);
    // The temporary model lives until the end of the full expression, so it outlasts the drawing
    // inside the call.
    auto const material = drawnMaterial(wrapper, host, StyledModel(c.styles));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getSurfaceColor(), c.surface);
    EXPECT_EQ(material->getOpacity(), std::nullopt);
    EXPECT_TRUE(material->getDiffuseTextures().empty());
  }

  // Without a colour of its own an item keeps the host's current material.
  MaterialHost host;
  KxDrawInterfaceWrapper wrapper(host);
  auto const current = std::make_shared<draw::Material const>();
  // The hosts in the loop started with a null material and got the grey. With a material already
  // set, an unstyled item must be drawn with that very object, which the pointer comparison shows.
  host.material = current;
  EXPECT_EQ(drawnMaterial(wrapper, host, StyledModel({})), current);
  EXPECT_NE(drawnMaterial(wrapper, host, StyledModel({curveStyle(KxColour(green))})), current);
}

TEST(AppearanceMaterial, MaterialsAreSharedByStyleObjectsNotByContent) {
  MaterialHost host;
  KxDrawInterfaceWrapper wrapper(host);
  auto const style = surfaceStyle({KxSurfaceStyleElementSelect(shading(1, 0, 0))});
  auto const equal = surfaceStyle({KxSurfaceStyleElementSelect(shading(1, 0, 0))});
  // The first two models have separate items but share one style object; the third has a style of
  // equal content in an object of its own.
  StyledModel const first({style}), second({style}), third({equal});
  auto const a = drawnMaterial(wrapper, host, first);
  // A shading makes a new material on every call, so an identical pointer means that the wrapper
  // kept the first one and used it again.
  EXPECT_EQ(drawnMaterial(wrapper, host, second), a);
  EXPECT_NE(drawnMaterial(wrapper, host, third), a);
  // Plain colours are shared by value.
  auto const green = drawnMaterial(wrapper, host, StyledModel({curveStyle(KxColour(rgb(0, 1, 0)))}));
  // The style behind the first green material was destroyed with its temporary model, so the match
  // can only rest on the colour value. Keeping the pointer in a variable also ensures that its
  // address is not reused by another material.
  EXPECT_EQ(drawnMaterial(wrapper, host, StyledModel({curveStyle(KxColour(rgb(0, 1, 0)))})), green);
}
