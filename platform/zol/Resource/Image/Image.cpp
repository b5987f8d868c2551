/*
 * Gives each new Image its implementation by calling one process-wide factory, guarded by a mutex;
 * replacing it leaves existing images as they are.
 */
#include "zol/Resource/Image/Image.h"

#include <mutex>
#include <utility>

#include "zol/Resource/Image/PngImage.h"

namespace zol {

ImageInterface::~ImageInterface() = default;

namespace {

struct FactorySlot {
  std::mutex mutex;
  Image::InterfaceFactory factory = &createPngImageInterface;
};

FactorySlot& factorySlot() {
  static FactorySlot slot;
  return slot;
}

}  // namespace

Image::Image() {
  Image::InterfaceFactory factory;
  {
    auto& slot = factorySlot();
    std::lock_guard const lock(slot.mutex);
    // Copied so that it runs unlocked; a factory that itself makes an Image would otherwise
    // deadlock.
    factory = slot.factory;
  }
  if (factory) m_interface = factory();
}

Image::~Image() = default;

void Image::setInterfaceFactory(InterfaceFactory factory) {
  auto& slot = factorySlot();
  std::lock_guard const lock(slot.mutex);
  slot.factory = std::move(factory);
}

}  // namespace zol
