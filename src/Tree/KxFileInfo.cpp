/*
 * Answers the class queries of KxBase for the file-information object from the constants in its
 * header; both name hashes are constexpr, so they are computed at compile time, and both domain
 * texts are empty.
 */
#include "Tree/KxFileInfo.h"

namespace zol::kx::tree {

char const* KxFileInfo::classNameUpper() const { return ifcNameUpper; }
char const* KxFileInfo::className() const { return ifcName; }
zol::StringHash KxFileInfo::classNameUpperHash() const {
  static constexpr zol::StringHash hash(ifcNameUpper);
  return hash;
}
zol::StringHash KxFileInfo::classNameHash() const {
  static constexpr zol::StringHash hash(ifcName);
  return hash;
}
char const* KxFileInfo::domain() const { return ""; }
char const* KxFileInfo::domainWithLayer() const { return ""; }
std::uint32_t KxFileInfo::sortIndexFirst() const { return classIndexFirst; }
std::uint32_t KxFileInfo::sortIndexLast() const { return classIndexLast; }

}  // namespace zol::kx::tree
