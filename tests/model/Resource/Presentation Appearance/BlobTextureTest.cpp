// Blob textures: pictures written into and read from the model's bytes, the
// drawing texture, and what the bytes do as attribute.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Presentation Appearance/KxBlobTexture.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Resource/Image/Image.h"
#include "zol/Resource/Image/PngImage.h"

using namespace zol::kx;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxCartesianTransformationOperator2D;
using resource::geometry::KxCartesianTransformationOperator2DnonUniform;
using resource::geometry::KxDirection;
using resource::presentationappearance::KxBlobTexture;

namespace {

// Each channel follows its own formula, so swapped axes, swapped channels or a dropped alpha show
// up as a mismatch. The casts keep the low eight bits: at column 6, row 4 red is 244, green 80,
// alpha 135, and blue is 408, kept as 152. Writer and checker both call this, so the formula can
// change in one place.
zol::attr::Colour pixelAt(std::uint32_t column, std::uint32_t row) {
  zol::attr::Colour colour;
  colour.red = static_cast<std::uint8_t>(40 * column + row);
  colour.green = static_cast<std::uint8_t>(200 - 30 * row);
  colour.blue = static_cast<std::uint8_t>(column * row * 17);
  colour.alpha = static_cast<std::uint8_t>(255 - 20 * column);
  return colour;
}

// The bitmap has to exist with its size before pixels are set. The caller owns the picture; the
// tests pass it on by reference, so it only has to live through that call.
std::unique_ptr<zol::Image> smallPicture(std::uint32_t width, std::uint32_t height) {
  auto image = std::make_unique<zol::Image>();
  image->boCreateBitmap(width, height);
  for (std::uint32_t row = 0; row < height; ++row)
    for (std::uint32_t column = 0; column < width; ++column) image->boPixelSet(column, row, pixelAt(column, row));
  return image;
}

// The size is asserted before pixels are read, so the loops stay inside the picture. A failed
// ASSERT returns from this helper only and the calling test runs on, which is why callers check
// their image pointer before dereferencing it.
void expectPicture(zol::Image const& image, std::uint32_t width, std::uint32_t height) {
  auto const* pixels = image.getInterface();
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width(), width);
  ASSERT_EQ(pixels->height(), height);
  for (std::uint32_t row = 0; row < height; ++row)
    for (std::uint32_t column = 0; column < width; ++column)
      EXPECT_EQ(pixels->pixelGet(column, row), pixelAt(column, row)) << column << "," << row;
}

// Gives a quarter turn, a doubling and a shift at once. The axis (0, 2) has length 2 on purpose:
// only its direction may count. Normalised to (0, 1) and scaled by 2 it gives (0, 2), the
// perpendicular gives (-2, 0), and the origin adds (3, 4). Had the length counted, the entries
// would be 4 instead of 2.
std::shared_ptr<KxCartesianTransformationOperator2D> shiftedAndScaled() {
  auto op = std::make_shared<KxCartesianTransformationOperator2D>();
  auto origin = std::make_shared<KxCartesianPoint>();
  origin->setCoordinates({{3.0, 4.0, 0.0}, 2});
  auto axis = std::make_shared<KxDirection>();
  axis->setDirectionRatios({{0.0, 2.0, 0.0}, 2});
  op->setLocalOrigin(origin);
  op->setAxis1(axis);
  op->setScale(2.0);
  return op;
}

}  // namespace

// Width and height differ, 7 by 5, so a picture stored with its sides exchanged fails on the size
// check already.
TEST(BlobTexture, PictureWrittenAndReadBackPixelForPixel) {
  auto const texture = std::make_shared<KxBlobTexture>();
  auto const picture = smallPicture(7, 5);
  ASSERT_TRUE(texture->setImage(*picture));
  EXPECT_EQ(texture->RasterFormat(), "");  // the format text is the model's, not changed
  // A PNG signature is eight bytes long, so more than eight means something follows it. Stopping
  // here also keeps the index 1 below within the bytes.
  ASSERT_GT(texture->RasterCode().size(), 8u);
  EXPECT_EQ(texture->RasterCode()[1], 'P');  // PNG
  auto const image = texture->getImage();
  ASSERT_NE(image, nullptr);
  expectPicture(*image, 7, 5);

  // The format text is never consulted.
  texture->setRasterFormat("JPG");
  ASSERT_NE(texture->getImage(), nullptr);
  // The picture is fetched a second time; the returned temporary lives to the end of this
  // statement, long enough for the helper's reference.
  expectPicture(*texture->getImage(), 7, 5);
}

TEST(BlobTexture, TextureCarriesPictureAndTransformation) {
  auto const texture = std::make_shared<KxBlobTexture>();
  ASSERT_TRUE(texture->setImage(*smallPicture(3, 2)));
  // With no transformation object set, the drawing texture still gets a usable matrix, the
  // identity, and not an empty one.
  auto const plain = texture->getTexture();
  EXPECT_TRUE(plain.transform.isIdentity());
  ASSERT_NE(plain.image, nullptr);
  expectPicture(*plain.image, 3, 2);

  texture->setTextureTransform(shiftedAndScaled());
  auto const moved = texture->getTexture();
  // The six numbers are the image of the x axis (0, 2), the image of the y axis (-2, 0) and the
  // translation (3, 4).
  EXPECT_EQ(moved.transform, zol::math::_2d::MatrixFactory::fromDoubles(0.0, 2.0, -2.0, 0.0, 3.0, 4.0));
  ASSERT_NE(moved.image, nullptr);

  // Neither axes nor origin are set, so the default directions and a zero shift apply. Scale
  // stretches x by 2 and Scale2 stretches y by 0.5, each on its own axis.
  auto nonUniform = std::make_shared<KxCartesianTransformationOperator2DnonUniform>();
  nonUniform->setScale(2.0);
  nonUniform->setScale2(0.5);
  texture->setTextureTransform(nonUniform);
  EXPECT_EQ(texture->getTexture().transform, zol::math::_2d::MatrixFactory::fromDoubles(2.0, 0.0, 0.0, 0.5, 0.0, 0.0));
}

TEST(BlobTexture, RefusedBytesGiveNoPictureButKeepTheTransformation) {
  auto const texture = std::make_shared<KxBlobTexture>();
  ASSERT_TRUE(texture->setImage(*smallPicture(4, 4)));
  // This is a copy, not a reference, so the bytes stay intact when the loop below overwrites the
  // texture's own.
  auto const good = texture->RasterCode();
  auto oversized = good;  // the header claims 16384 x 16384 pixels
  // In a PNG the header chunk's data starts at byte 16: width in four bytes, then height at byte
  // 20, highest byte first. 00 00 40 00 is 16384. The picture data still describes 4 x 4 pixels,
  // far too little for the claimed size.
  for (std::size_t at : {16u, 20u}) {
    oversized[at] = 0x00;
    oversized[at + 1] = 0x00;
    oversized[at + 2] = 0x40;
    oversized[at + 3] = 0x00;
  }
  struct Case {
    char const* what;
    std::vector<std::uint8_t> bytes;
    std::string_view message;
  };
  Case const cases[] = {
      {"empty", {}, zol::pngreports::notPng},
      {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
       zol::pngreports::truncated},
      {"oversized", oversized, zol::pngreports::moreThanItsData},
      {"no picture", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, zol::pngreports::notPng},
  };
  // Set once before the loop, as changing the bytes must not touch the transformation.
  texture->setTextureTransform(shiftedAndScaled());
  for (Case const& c : cases) {
    texture->setRasterCode(c.bytes);
    // A new recorder for each case starts with no reports, so the count of two below belongs to
    // this case alone.
    zol::assert::ScopedRecorder recorder;
    EXPECT_EQ(texture->getImage(), nullptr) << c.what;
    auto const drawn = texture->getTexture();
    EXPECT_EQ(drawn.image, nullptr) << c.what;
    EXPECT_EQ(drawn.transform, zol::math::_2d::MatrixFactory::fromDoubles(0.0, 2.0, -2.0, 0.0, 3.0, 4.0)) << c.what;
    ASSERT_EQ(recorder.reports().size(), 2u) << c.what;  // once for each decode
    EXPECT_EQ(recorder.reports()[0].message, c.message) << c.what;
    // A failed decode neither clears nor repairs the stored bytes; the model keeps what it was
    // given.
    EXPECT_EQ(texture->RasterCode(), c.bytes) << c.what;
  }
}

TEST(BlobTexture, ImageWithoutInterfaceLeavesTheBytes) {
  auto const texture = std::make_shared<KxBlobTexture>();
  texture->setRasterCode({1, 2, 3});
  // The factory is shared by the whole program. It is taken away just for the construction of this
  // one image and put back before the first assertion, so that a failing check cannot leave later
  // tests without pictures.
  zol::Image::setInterfaceFactory(nullptr);
  auto const empty = std::make_unique<zol::Image>();
  zol::Image::setInterfaceFactory(&zol::createPngImageInterface);
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(texture->setImage(*empty));
  // The refusal must come before the old bytes are dropped; a half-done write would show here as
  // an empty or changed list.
  EXPECT_EQ(texture->RasterCode(), (std::vector<std::uint8_t>{1, 2, 3}));
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Image interface doesn't exist.");
  EXPECT_EQ(recorder.reports()[0].function, "zol::Image::boSave");
}

TEST(BlobTexture, BytesAsAttribute) {
  auto const texture = std::make_shared<KxBlobTexture>();
  texture->setRasterCode({0x89, 0x50});
  {
    zol::assert::ScopedRecorder recorder;
    EXPECT_FALSE(texture->getAttributeAsString("RasterCode").has_value());
    EXPECT_FALSE(texture->setAttributeFromString("RasterCode", "8950"));
    auto const reports = recorder.reports();
    ASSERT_EQ(reports.size(), 2u);
    for (auto const& report : reports) {
      EXPECT_EQ(report.message, "Not implemented for this type");
      EXPECT_EQ(report.kind, 1);
    }
    // The name is compared character for character, including the word class and the spaces
    // between closing brackets, so both expected texts have to change together with the reported
    // one.
    EXPECT_EQ(reports[0].function,
              "zol::kx::BaseType<class std::vector<unsigned char,class std::allocator<unsigned char> > >::getAsString");
    EXPECT_EQ(reports[1].function,
              "zol::kx::BaseType<class std::vector<unsigned char,class std::allocator<unsigned char> > >::setFromString");
  }
  EXPECT_EQ(texture->RasterCode(), (std::vector<std::uint8_t>{0x89, 0x50}));
  EXPECT_TRUE(texture->setAttributeFromString("RasterFormat", "PNG"));
  EXPECT_EQ(texture->getAttributeAsString("RasterFormat"), "PNG");

  EXPECT_EQ(texture->getLocalValue("RasterCode"), LocalValue(std::vector<std::uint8_t>{0x89, 0x50}));
  // The attribute is mandatory, so an unset value is refused. Text is refused too, even if it
  // looks like hex digits; only a value holding bytes is taken.
  EXPECT_FALSE(texture->setLocalValue(LocalValue(details::Unset{}), "RasterCode"));
  EXPECT_FALSE(texture->setLocalValue(LocalValue(std::string("89")), "RasterCode"));
  EXPECT_TRUE(texture->setLocalValue(LocalValue(std::vector<std::uint8_t>{7}), "RasterCode"));
  EXPECT_EQ(texture->RasterCode(), std::vector<std::uint8_t>{7});
  EXPECT_FALSE(texture->isOptional("RasterCode"));
  EXPECT_FALSE(texture->isOptional("RasterFormat"));
}

TEST(BlobTexture, BytesOrderUnsignedAndByLength) {
  struct Case {
    std::vector<std::uint8_t> lower, higher;
  };
  // Signed bytes would put 0x80, as -128, before 0x7F. The pair 01 FF and 02 shows that the first
  // differing byte decides, not the length; length counts only when one list is the beginning of
  // the other, the empty list included.
  for (Case const& c : {Case{{0x7F}, {0x80}}, Case{{0x01, 0xFF}, {0x02}}, Case{{0x10}, {0x10, 0x00}}, Case{{}, {0x00}}}) {
    KxBlobTexture a, b;
    a.setRasterCode(c.lower);
    b.setRasterCode(c.higher);
    // Both directions are checked, since an order that answered true both ways would break sorted
    // containers. The other attributes are left at their defaults, so the bytes alone decide.
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
  }
}
