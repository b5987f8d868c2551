#pragma once
// The trees' file-information object. It is no IFC entity: it stands outside
// the class numbering with its own fixed indices, no module, and no lookup or
// factory knows it. Every generic operation is KxBase's.

#include "KxBase.h"

namespace zol::kx::tree {

class KxFileInfo : public KxBase {
public:
  static constexpr std::uint32_t classIndexFirst = 10000;
  static constexpr std::uint32_t classIndexLast = 10001;
  static constexpr char ifcName[] = "KxFileInfo";
  static constexpr char ifcNameUpper[] = "KXFILEINFO";

  char const* classNameUpper() const override;
  char const* className() const override;
  zol::StringHash classNameUpperHash() const override;
  zol::StringHash classNameHash() const override;
  char const* domain() const override;
  char const* domainWithLayer() const override;
  std::uint32_t sortIndexFirst() const override;
  std::uint32_t sortIndexLast() const override;
};

}  // namespace zol::kx::tree
