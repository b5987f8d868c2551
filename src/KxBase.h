#pragma once
// KxBase: the root of every model class. It fixes the generic interface through
// which the host, the model container, the copy protocol and the visitors handle
// a model object without knowing its class. Every operation has a neutral
// default here; the generated classes override them class by class.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KxLibraryLocal.h"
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
/// Chooses objects, e.g. those an attribute is to let go of.
using ObjectPicker = std::function<bool(KxBase const&)>;

namespace details {
struct ClassAttributes;

/// The key of one inverse attribute in an object's inverse store: the
/// attribute's name function, one per class and attribute.
using InverseKey = std::string const& (*)();

/// One inverse attribute that has held something, kept out of line: most
/// objects are named by few relationships, so an object pays for the inverse
/// attributes it uses, not for every one its class declares.
struct InverseSlot {
  explicit InverseSlot(InverseKey key) : key(key) {}
  virtual ~InverseSlot() = default;
  InverseSlot(InverseSlot const&) = delete;
  InverseSlot& operator=(InverseSlot const&) = delete;
  virtual void* value() = 0;

  InverseKey const key;
  std::unique_ptr<InverseSlot> next;
};

template <typename M>
struct KX_LIBRARY_LOCAL InverseSlotOf final : InverseSlot {
  using InverseSlot::InverseSlot;
  void* value() override { return &held; }
  M held{};
};
}  // namespace details

class KxBase : public std::enable_shared_from_this<KxBase>, public zol::generate::ObjectInterface {
public:
  KxBase() = default;
  /// A copy of an object is named by no relationship: its inverses start empty.
  KxBase(KxBase const& other) : std::enable_shared_from_this<KxBase>(other), zol::generate::ObjectInterface(other) {}
  KxBase& operator=(KxBase const&) { return *this; }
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

  /// The attribute table of the most derived class; null for objects that are
  /// no IFC entity.
  virtual details::ClassAttributes const* classAttributes() const;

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

  // Hooks of the framework: what a class does beyond its attributes when a
  // model takes it in or a copy is made of it. Framework code calls these and
  // never asks for a particular class.

  /// Called once by Data::entityAdd, after the object joined the model's list.
  virtual void enteredModel(Data& model);
  /// Called when a copy made under settings with a target model is finished:
  /// copies what belongs with the object without being referenced by it
  /// (the styles of a representation item, say). `copy` is this object's copy.
  virtual void copyCompanions(KxBase const& copy, KxCopySettings& settings) const;
  /// True for objects that a copy into a model maps onto an equal object the
  /// model already holds, instead of copying them.
  virtual bool sharedWithCopyTarget() const;
  /// Called after one of the object's attributes took a new value through
  /// the generic setters (by text or by value), or through a typed setter that
  /// the generator's change-notice table lists: a class that keeps something
  /// worked out from that attribute forgets it here.
  virtual void attributeChanged(std::string const& attributeName);

  /// The inverse attribute under key; null while it never held anything.
  void const* inverseSlot(details::InverseKey key) const;
  void* inverseSlot(details::InverseKey key);
  /// The same, made (empty) when missing.
  template <typename M>
  M& inverseSlotForWrite(details::InverseKey key) {
    if (void* held = inverseSlot(key)) return *static_cast<M*>(held);
    auto slot = std::make_unique<details::InverseSlotOf<M>>(key);
    M& held = slot->held;
    slot->next = std::move(m_inverses);
    m_inverses = std::move(slot);
    return held;
  }

  /// True when this object is of class T or of one of its subclasses.
  template <typename T> bool isOfClass() const {
    std::uint32_t const index = sortIndexFirst();
    return T::classIndexFirst <= index && index <= T::classIndexLast;
  }

private:
  std::unique_ptr<details::InverseSlot> m_inverses;
};

namespace details {
/// The standard allocator under a type local to the library. Objects made
/// through it get a shared-pointer control block of a type local to the
/// library as well, whose virtual table and type information then need no
/// lookup when the library loads (one per generated class otherwise).
template <typename T>
struct KX_LIBRARY_LOCAL LocalAllocator {
  using value_type = T;
  LocalAllocator() = default;
  template <typename U>
  constexpr LocalAllocator(LocalAllocator<U> const&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <typename U>
  bool operator==(LocalAllocator<U> const&) const noexcept { return true; }
};

/// `std::make_shared` for the library's own classes (see LocalAllocator).
template <typename T>
KX_LIBRARY_LOCAL std::shared_ptr<T> makeShared() {
  return std::allocate_shared<T>(LocalAllocator<T>());
}

/// What an inverse attribute of type M reads as before anything names the object.
template <typename M>
KX_LIBRARY_LOCAL M const& emptyInverse() {
  static M const none{};
  return none;
}

/// The value of an inverse attribute of type M, or an empty one.
template <typename M>
M const& inverseValue(KxBase const& object, InverseKey key) {
  if (void const* held = object.inverseSlot(key)) return *static_cast<M const*>(held);
  return emptyInverse<M>();
}
}  // namespace details

/// The typed downcast of the library: by class-index range, no RTTI.
template <typename T>
std::shared_ptr<T> dynamicPointerCast(std::shared_ptr<KxBase> object) {
  if (!object || !object->isOfClass<T>()) return {};
  T* const typed = static_cast<T*>(object.get());
  return std::shared_ptr<T>(std::move(object), typed);
}

}  // namespace zol::kx
