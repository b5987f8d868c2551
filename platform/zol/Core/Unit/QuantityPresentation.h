#pragma once
// A value with its unit, as the host presents it. The units layer fills this
// in; model classes hand presentations out as std::unique_ptr.

namespace zol::unit {

class QuantityPresentationBase {
public:
  virtual ~QuantityPresentationBase() = default;
};

}  // namespace zol::unit
