// The image library: colours, images without implementation, PNG encoding and
// decoding, and the refusal of encoded data that is damaged or claims more
// than the library takes.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/Material.h"
#include "zol/Generate/Draw/Texture.h"
#include "zol/Resource/Image/Colour.h"
#include "zol/Resource/Image/Image.h"
#include "zol/Resource/Image/PngImage.h"

using imagetest::rgba;

namespace {

// Installs a factory for the scope of a test and puts the default back.
class ScopedImageFactory {
public:
  // The factory has to be installed before the Image under test is constructed, so this object is
  // declared first.
  explicit ScopedImageFactory(zol::Image::InterfaceFactory factory) {
    zol::Image::setInterfaceFactory(std::move(factory));
  }
  // Restoring in the destructor also covers a test that returns early through a failed ASSERT;
  // otherwise later tests would create images without the PNG implementation.
  ~ScopedImageFactory() { zol::Image::setInterfaceFactory(&zol::createPngImageInterface); }
};

// Reduces the reports to their messages in recorded order, so that a comparison checks number,
// order and text at once.
std::vector<std::string> messagesOf(zol::assert::ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

}  // namespace

TEST(ImageColour, FourBytesAlphaBlueGreenRed) {
  zol::attr::Colour const colour = rgba(0x11, 0x22, 0x33, 0x44);
  unsigned char bytes[4];
  // The bytes are copied out to see the layout in memory, which the constructor's argument order
  // (red first) doesn't show.
  std::memcpy(bytes, &colour, 4);
  EXPECT_EQ(bytes[0], 0x44);  // alpha
  EXPECT_EQ(bytes[1], 0x33);  // blue
  EXPECT_EQ(bytes[2], 0x22);  // green
  EXPECT_EQ(bytes[3], 0x11);  // red
  // Joined with the first byte lowest, the colour reads as 0x11223344: red on top and alpha at the
  // bottom. The shifts make this independent of the byte order of the machine.
  std::uint32_t const number = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
  EXPECT_EQ(number, 0x11223344u);
}

TEST(Image, WithoutInterfaceEveryOperationReportsAndFails) {
  // A null factory leaves new images without an implementation, as the check of getInterface
  // shows.
  ScopedImageFactory const none{nullptr};
  zol::Image image;
  EXPECT_EQ(image.getInterface(), nullptr);
  zol::assert::ScopedRecorder recorder;
  // The content serves as a marker: a failed save must not clear or change the caller's buffer.
  std::vector<unsigned char> out{1, 2, 3};
  EXPECT_FALSE(image.boLoad(std::vector<unsigned char>{1, 2}));
  EXPECT_FALSE(image.boLoad(std::string("picture.png")));
  EXPECT_FALSE(image.boSave(out, zol::imageFormatPng));
  EXPECT_FALSE(image.boCreateBitmap(2, 2));
  EXPECT_FALSE(image.boPixelSet(0, 0, rgba(1, 2, 3, 4)));
  EXPECT_EQ(out, (std::vector<unsigned char>{1, 2, 3}));
  std::vector<std::string> functions;
  for (auto const& report : recorder.reports()) {
    EXPECT_EQ(report.message, "Image interface doesn't exist.");
    EXPECT_EQ(report.kind, 0);
    EXPECT_EQ(report.file, "Resource/Image/Image");
    functions.push_back(report.function);
  }
  // Five failed calls give five reports in call order; both forms of boLoad report under the same
  // name.
  EXPECT_EQ(functions, (std::vector<std::string>{"zol::Image::boLoad", "zol::Image::boLoad", "zol::Image::boSave",
                                                 "zol::Image::boCreateBitmap", "zol::Image::boPixelSet"}));
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
  // Apart from the single pixel, width and height differ, so swapping them or the pixel
  // coordinates would be noticed.
  for (auto const [width, height] : {std::pair{1u, 1u}, std::pair{5u, 3u}, std::pair{64u, 17u}}) {
    auto const bytes = imagetest::encodedPattern(width, height);
    // A PNG starts with a signature of 8 bytes, so anything no longer than that can't hold an
    // image.
    ASSERT_GT(bytes.size(), 8u);
    zol::Image decoded;
    ASSERT_TRUE(decoded.boLoad(bytes));
    auto const* pixels = decoded.getInterface();
    ASSERT_EQ(pixels->width(), width);
    ASSERT_EQ(pixels->height(), height);
    for (std::uint32_t row = 0; row < height; ++row)
      for (std::uint32_t column = 0; column < width; ++column)
        ASSERT_EQ(pixels->pixelGet(column, row), imagetest::patternAt(column, row)) << column << "," << row;
  }
}

TEST(Image, GreyPngIsExpandedToOpaqueRgba) {
  // A 2 x 2 grey PNG written directly with libpng's simplified API.
  unsigned char const grey[4] = {0, 64, 128, 255};
  png_image image;
  // libpng expects the structure to be zeroed and its version set before the other fields are
  // used.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  // The call without a buffer just finds the size needed; the second call writes into the buffer.
  // The row stride 0 means that rows follow each other without gaps.
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, grey, 0, nullptr));
  std::vector<unsigned char> bytes(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, grey, 0, nullptr));
  // The second call sets size to the bytes really written, so the buffer is cut to that.
  bytes.resize(size);

  zol::Image decoded;
  ASSERT_TRUE(decoded.boLoad(bytes));
  EXPECT_EQ(decoded.getInterface()->pixelGet(0, 0), rgba(0, 0, 0, 255));
  // The grey value is copied to red, green and blue, and alpha becomes 255 since the source has
  // none. Rows come one after the other, so 128 at index 2 is column 0 of row 1.
  EXPECT_EQ(decoded.getInterface()->pixelGet(1, 0), rgba(64, 64, 64, 255));
  EXPECT_EQ(decoded.getInterface()->pixelGet(0, 1), rgba(128, 128, 128, 255));
  EXPECT_EQ(decoded.getInterface()->pixelGet(1, 1), rgba(255, 255, 255, 255));
}

TEST(Image, BitmapsAndPixels) {
  zol::Image image;
  ASSERT_TRUE(image.boCreateBitmap(3, 2));
  // A new bitmap is black and fully transparent in the pixel farthest from the origin too.
  EXPECT_EQ(image.getInterface()->pixelGet(2, 1), rgba(0, 0, 0, 0));
  EXPECT_TRUE(image.boPixelSet(2, 1, rgba(9, 8, 7, 6)));
  EXPECT_EQ(image.getInterface()->pixelGet(2, 1), rgba(9, 8, 7, 6));
  // Columns run from 0 to 2 and rows from 0 to 1 here, so both calls miss by one.
  EXPECT_FALSE(image.boPixelSet(3, 0, rgba(1, 1, 1, 1)));
  EXPECT_FALSE(image.boPixelSet(0, 2, rgba(1, 1, 1, 1)));
  // A width of zero is accepted as a bitmap, though saving it is refused below.
  EXPECT_TRUE(image.boCreateBitmap(0, 4));
  EXPECT_EQ(image.getInterface()->width(), 0u);
  // 16384 * 16384 is exactly 2^28 (268435456); 16385 * 16385 is 268468225 and thus over the limit.
  EXPECT_FALSE(image.boCreateBitmap(16385, 16385));  // more than 2^28 pixels
  std::vector<unsigned char> out{7};
  EXPECT_FALSE(image.boSave(out, zol::imageFormatPng));  // nothing to encode
  // With a pixel to encode, the refusal in the next call can come from the format alone. The
  // buffer still holds 7 after both failed saves.
  ASSERT_TRUE(image.boCreateBitmap(1, 1));
  EXPECT_FALSE(image.boSave(out, 4));  // no other format than PNG
  EXPECT_EQ(out, std::vector<unsigned char>{7});
}

TEST(Image, FilesAreReadLocallyOnly) {
  auto const bytes = imagetest::encodedPattern(4, 4);
  std::string const path = ::testing::TempDir() + "image_test_pattern.png";
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The file is closed within this block, which writes out buffered bytes before the image is
    // loaded from the same path.
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  zol::Image image;
  EXPECT_TRUE(image.boLoad(path));
  EXPECT_EQ(image.getInterface()->pixelGet(3, 2), imagetest::patternAt(3, 2));
  // A text with a web scheme is refused and not fetched, and a path without a file fails too.
  EXPECT_FALSE(image.boLoad(std::string("https://example.org/pattern.png")));
  EXPECT_FALSE(image.boLoad(path + ".missing"));
  std::remove(path.c_str());
}

TEST(Image, DamagedOrOversizedDataIsRefusedWithAReport) {
  auto const good = imagetest::encodedPattern(8, 8);
  auto const large = imagetest::encodedPattern(200, 100);
  auto withBadCrc = good;
  // The signature takes 8 bytes, then the header chunk has 4 for its length, 4 for its type and 13
  // of data: 8 + 4 + 4 + 13 = 29, where its checksum starts. Flipping that byte damages the
  // checksum and leaves the size fields intact.
  withBadCrc[29] ^= 0xFF;  // the CRC of IHDR
  struct Case {
    char const* what;
    std::vector<unsigned char> bytes;
    std::string_view message;
  };
  // Each input fails for one reason and names its message. The last 12 bytes of a PNG are its end
  // chunk, so cutting them leaves the pixel data whole. A side of 16385 is too large, while 16384
  // x 16384 passes the size limit and is refused because the data is too short for it.
  Case const cases[] = {
      {"empty", {}, zol::pngreports::notPng},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0}, zol::pngreports::notPng},
      {"signature only", imagetest::firstBytes(good, 8), zol::pngreports::truncated},
      {"cut inside the header", imagetest::firstBytes(good, 20), zol::pngreports::truncated},
      {"cut inside the pixel data", imagetest::firstBytes(large, large.size() / 2), zol::pngreports::truncated},
      {"without its end", imagetest::firstBytes(good, good.size() - 12), zol::pngreports::truncated},
      {"wider than the library takes", imagetest::claimingSize(good, 16385, 1), zol::pngreports::tooLarge},
      {"higher than the library takes", imagetest::claimingSize(good, 1, 20000), zol::pngreports::tooLarge},
      {"no pixels", imagetest::claimingSize(good, 0, 8), zol::pngreports::noPixels},
      {"more pixels than its data holds", imagetest::claimingSize(good, 16384, 16384),
       zol::pngreports::moreThanItsData},
      {"a damaged header", withBadCrc, zol::pngreports::undecodable},
  };
  for (Case const& c : cases) {
    zol::Image image;
    // A small image with one marked pixel is set up first, so that a refused load which had
    // already replaced the size or the pixels would be seen.
    ASSERT_TRUE(image.boCreateBitmap(2, 1));
    ASSERT_TRUE(image.boPixelSet(1, 0, rgba(1, 2, 3, 4)));
    // Recording starts after the setup, so the one expected message belongs to the load.
    zol::assert::ScopedRecorder recorder;
    EXPECT_FALSE(image.boLoad(c.bytes)) << c.what;
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(c.message)}) << c.what;
    for (auto const& report : recorder.reports()) {
      EXPECT_EQ(report.function, zol::pngreports::function);
      EXPECT_EQ(report.file, zol::pngreports::file);
    }
    // The image is as it was.
    EXPECT_EQ(image.getInterface()->width(), 2u) << c.what;
    EXPECT_EQ(image.getInterface()->pixelGet(1, 0), rgba(1, 2, 3, 4)) << c.what;
  }
}

TEST(DrawTexture, OwnsItsImageAndStartsAsIdentity) {
  zol::generate::draw::Texture texture;
  // A new texture has an identity transform and no image, so code that reads the image has to
  // expect null.
  EXPECT_TRUE(texture.transform.isIdentity());
  EXPECT_EQ(texture.image, nullptr);
  texture.image = std::make_unique<zol::Image>();
  ASSERT_TRUE(texture.image->boCreateBitmap(1, 1));
  zol::generate::draw::Material material;
  EXPECT_TRUE(material.getDiffuseTextures().empty());
  // The texture holds its image by unique pointer and therefore has to be moved; afterwards the
  // material owns the image, and the width is read through it.
  material.addDiffuseTexture(std::move(texture));
  ASSERT_EQ(material.getDiffuseTextures().size(), 1u);
  EXPECT_EQ(material.getDiffuseTextures()[0].image->getInterface()->width(), 1u);
}
