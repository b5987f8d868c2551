#pragma once
// Images of the host's image library: an Image is a handle on an
// implementation (ImageInterface) that does the real work. Which
// implementation a new Image gets is decided by an installed factory; the
// default factory gives the PNG implementation of PngImage.h. An Image whose
// factory gave nothing has no interface: every operation then reports
// "Image interface doesn't exist." and answers false.
//
// Format codes of boSave: 5 is PNG; there is no other.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zol/Core/Assert/Assert.h"
#include "zol/Resource/Image/Colour.h"

namespace zol {

class ImageInterface {
public:
  virtual ~ImageInterface();

  /// Decodes encoded bytes; false (the image unchanged) when they are refused.
  virtual bool loadEncoded(std::vector<unsigned char> const& encoded) = 0;
  /// Loads what the text names; false when it cannot be loaded.
  virtual bool loadFile(std::string const& pathOrUrl) = 0;
  /// Encodes into out, replacing its content; out stays as it was on false.
  virtual bool saveEncoded(std::vector<unsigned char>& out, int format) const = 0;
  /// A width x height bitmap with every pixel (0, 0, 0, 0).
  virtual bool createBitmap(std::uint32_t width, std::uint32_t height) = 0;
  virtual bool pixelSet(std::uint32_t column, std::uint32_t row, attr::Colour colour) = 0;
  virtual std::uint32_t width() const = 0;
  virtual std::uint32_t height() const = 0;
  /// Row 0 is the top row; (0, 0, 0, 0) outside the image.
  virtual attr::Colour pixelGet(std::uint32_t column, std::uint32_t row) const = 0;
};

/// Format code of PNG for Image::boSave.
inline constexpr int imageFormatPng = 5;

class Image {
public:
  using InterfaceFactory = std::function<std::unique_ptr<ImageInterface>()>;

  Image();
  virtual ~Image();
  Image(Image const&) = delete;
  Image& operator=(Image const&) = delete;

  bool boLoad(std::vector<unsigned char> const& encoded) {
    if (!hasInterface("zol::Image::boLoad")) return false;
    return m_interface->loadEncoded(encoded);
  }
  bool boLoad(std::string const& pathOrUrl) {
    if (!hasInterface("zol::Image::boLoad")) return false;
    return m_interface->loadFile(pathOrUrl);
  }
  bool boSave(std::vector<unsigned char>& out, int format) const {
    if (!hasInterface("zol::Image::boSave")) return false;
    return m_interface->saveEncoded(out, format);
  }
  bool boCreateBitmap(std::uint32_t width, std::uint32_t height) {
    if (!hasInterface("zol::Image::boCreateBitmap")) return false;
    return m_interface->createBitmap(width, height);
  }
  bool boPixelSet(std::uint32_t column, std::uint32_t row, attr::Colour colour) {
    if (!hasInterface("zol::Image::boPixelSet")) return false;
    return m_interface->pixelSet(column, row, colour);
  }

  /// Host side: the implementation, for its size and pixels; null without one.
  ImageInterface const* getInterface() const { return m_interface.get(); }

  /// Host side: the factory of the implementations of images made from now
  /// on. An empty factory makes images without interface.
  static void setInterfaceFactory(InterfaceFactory factory);

private:
  bool hasInterface(char const* function) const {
    if (m_interface) return true;
    assert::report(0, function, "Resource/Image/Image", 0, "Image interface doesn't exist.");
    return false;
  }

  std::unique_ptr<ImageInterface> m_interface;
};

}  // namespace zol
