#pragma once
// KxBase: the root of every model class. It fixes the generic interface through
// which the host, the model container, the copy protocol and the visitors handle
// a model object without knowing its class. Every operation has a neutral
// default here; the generated classes override them class by class.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LocalValueBase.h"
#include "zol/Core/StringHash.h"
#include "zol/Generate/ObjectInterface.h"
#include "zol/Object/PropertyId.h"

namespace zol::unit {
class QuantityPresentationBase;
}

namespace zol::kx {

class Data;
class KxBase;
class KxCopySettings;
class KxVisitorBase;
class KxVisitorBaseNonConst;
struct Property;

using LocalValue = details::LocalValueBase<std::shared_ptr<KxBase>>;

/// The argument of a skip predicate of the skipping comparisons.
struct SkipAttributeParams {
  KxBase const* comparedObject;
  std::string_view attributeName;
};
using SkipPredicate = std::function<bool(SkipAttributeParams const&)>;

using EntityCallback = std::function<void(std::shared_ptr<KxBase> const&, zol::object::PropertyId const&)>;

class KxBase : public std::enable_shared_from_this<KxBase>, public zol::generate::ObjectInterface {
public:
  KxBase() = default;
  ~KxBase() override = default;

  // Identity: constants of the most derived class.
  virtual char const* classNameUpper() const = 0;
  virtual char const* className() const = 0;
  virtual zol::StringHash classNameUpperHash() const = 0;
  virtual zol::StringHash classNameHash() const = 0;
  virtual char const* domain() const = 0;
  virtual char const* domainWithLayer() const = 0;
  virtual std::uint32_t sortIndexFirst() const = 0;
  virtual std::uint32_t sortIndexLast() const = 0;

  virtual void accept(KxVisitorBaseNonConst& visitor);
  virtual void accept(KxVisitorBase& visitor) const;

protected:
  friend class KxCopySettings;
  virtual std::shared_ptr<KxBase> doAllocateCopy() const;
  virtual void doAssign(KxBase const& source, KxCopySettings& settings);

public:
  virtual bool setAttributeFromString(std::string const& attributeName, std::string const& text);
  virtual std::optional<std::string> getAttributeAsString(std::string const& attributeName) const;
  virtual std::optional<double> getAttributeAsSiUnit(Data const& data, std::string const& attributeName) const;
  virtual void updateInverseAttributes();
  virtual void clearInverseAttributes();
  virtual void forEachEntity(EntityCallback const& fn, bool withInverse) const;
  virtual LocalValue getLocalValue(zol::object::PropertyId const& id) const;
  virtual bool setLocalValue(LocalValue value, zol::object::PropertyId const& id);
  virtual bool isOptional(zol::object::PropertyId const& id) const;
  virtual bool hasQuantityPresentationLocal(zol::object::PropertyId const& id) const;
  virtual std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationLocal(
      zol::object::PropertyId const& id) const;
  virtual std::string getPropertyName(zol::object::PropertyId const& id) const;
  virtual std::string getPropertyDescription(zol::object::PropertyId const& id) const;
  virtual std::vector<std::shared_ptr<Property>> getLocalProperties() const;
  virtual bool hasEnumeratedValues(zol::object::PropertyId const& id) const;
  virtual std::vector<std::string> getEnumeratedValues(zol::object::PropertyId const& id) const;

  // Copying. A deep copy copies everything the object references, once each;
  // a shallow copy holds copies of the value attributes only.
  std::shared_ptr<KxBase> allocateAndQueueCopy(KxCopySettings& settings) const;
  std::shared_ptr<KxBase> deepCopy(KxCopySettings& settings) const;
  std::shared_ptr<KxBase> deepCopy() const;
  std::shared_ptr<KxBase> shallowCopy() const;

  /// True when this object is of class T or of one of its subclasses.
  template <typename T> bool isOfClass() const {
    std::uint32_t const index = sortIndexFirst();
    return T::classIndexFirst <= index && index <= T::classIndexLast;
  }
};

/// The typed downcast of the library: by class-index range, no RTTI.
template <typename T>
std::shared_ptr<T> dynamicPointerCast(std::shared_ptr<KxBase> object) {
  if (!object || !object->isOfClass<T>()) return {};
  T* const typed = static_cast<T*>(object.get());
  return std::shared_ptr<T>(std::move(object), typed);
}

}  // namespace zol::kx
