#pragma once
// The trees' file-information object. It is no IFC entity: it stands outside
// the class numbering with its own fixed indices, no module, and no lookup or
// factory knows it. Every generic operation is KxBase's. It carries a model
// and the model's header information for the host.

#include <memory>

#include "KxBase.h"

namespace zol::kx {
class Data;
struct Property;
}  // namespace zol::kx

namespace zol::kx::tree {

class KxFileInfo : public KxBase {
public:
  KxFileInfo() = default;
  KxFileInfo(std::shared_ptr<Data> data, std::shared_ptr<Property> headerInfo)
      : m_data(std::move(data)), m_headerInfo(std::move(headerInfo)) {}

  static constexpr std::uint32_t classIndexFirst = 10000;
  static constexpr std::uint32_t classIndexLast = 10001;
  KX_LIBRARY_LOCAL static constexpr char ifcName[] = "KxFileInfo";
  KX_LIBRARY_LOCAL static constexpr char ifcNameUpper[] = "KXFILEINFO";

  char const* classNameUpper() const override;
  char const* className() const override;
  zol::StringHash classNameUpperHash() const override;
  zol::StringHash classNameHash() const override;
  char const* domain() const override;
  char const* domainWithLayer() const override;
  std::uint32_t sortIndexFirst() const override;
  std::uint32_t sortIndexLast() const override;

  std::shared_ptr<Data> const& data() const { return m_data; }
  std::shared_ptr<Property> const& headerInfo() const { return m_headerInfo; }

private:
  std::shared_ptr<Data> m_data;
  std::shared_ptr<Property> m_headerInfo;
};

}  // namespace zol::kx::tree
