#pragma once
// Data: one building model. It owns its objects through one list of shared
// pointers, sorts that list by class index on demand so that the objects of a
// class or class subtree are found by binary search, indexes the roots by
// GlobalId and remembers the project.
//
// A model is used by one thread at a time, reads included: the const
// operations sort the list and fill the GlobalId index lazily.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KxBase.h"
#include "zol/Core/Id/Guid.h"
#include "zol/Core/Utilities/Events/EventHandlerContainer.h"

namespace zol::kx {

namespace core::kernel {
class KxProject;
}  // namespace core::kernel

class KxCopySettings;
class KxShadowDb;
class Styles;

class Data : public std::enable_shared_from_this<Data> {
public:
  using Entities = std::vector<std::shared_ptr<KxBase>>;

  Data();
  /// Announces its destruction (destroyedEvent), then drops its objects.
  ~Data();
  Data(Data const&) = delete;
  Data& operator=(Data const&) = delete;

  /// Raised by every model as it is destroyed, with the model still whole, so
  /// that what keeps records per model (generation, say) can drop them. One
  /// process-wide event; handlers run on the destroying thread and must be
  /// added before models are destroyed on other threads.
  static zol::Event<void, void, Data const&>& destroyedEvent();

  /// Adds an object (an empty pointer is ignored) and lets it know through
  /// KxBase::enteredModel. With skipIfPresent, an object already held is not
  /// added again; the first such add builds an index of the held objects,
  /// which is kept from then on.
  void entityAdd(std::shared_ptr<KxBase> object, bool skipIfPresent);
  /// Creates an object by IFC entity name and adds it; empty for a name that
  /// is no creatable entity.
  std::shared_ptr<KxBase> entityCreate(std::string const& name);
  /// Removes this very object; false when it is not held.
  bool entityDelete(std::shared_ptr<KxBase> object);
  void clear();
  bool hasEntity(KxBase const& object) const;
  /// Adds every object that `from` reaches through forward attributes, in any
  /// number of steps, and that the model does not hold yet: what an edit of
  /// one of the model's objects made on its behalf (moved copies of shared
  /// placements, profiles, points) joins the model. `from` itself is not added.
  void entityAddReachable(KxBase const& from);

  std::shared_ptr<core::kernel::KxProject> project();
  std::shared_ptr<core::kernel::KxProject const> project() const;

  /// Replaces the list by everything reachable from the project.
  void rebuildEntityList();

  /// What a walk over the model graph reached: the objects in the order
  /// first reached (breadth first), and the same objects for lookup.
  struct Reached {
    std::vector<std::shared_ptr<KxBase>> objects;
    std::unordered_set<KxBase const*> lookup;
    bool contains(KxBase const* object) const { return lookup.count(object) != 0; }
  };
  /// Decides whether the walk enters `referenced`, which `holder` names
  /// through `attribute`; an object already reached is not asked about again.
  using FollowReference = std::function<bool(KxBase const& holder, zol::object::PropertyId const& attribute,
                                             KxBase const& referenced)>;
  /// The object and everything reachable from it through forward and inverse
  /// attributes, in any number of steps, through the references `follow`
  /// accepts (every reference when it is empty). The one walk of the model
  /// graph: its cost is linear in the objects and references it visits.
  static Reached reach(std::shared_ptr<KxBase> start, FollowReference const& follow = {});

  /// The object and everything reachable from it through forward and inverse
  /// attributes, in any number of steps.
  static std::set<std::shared_ptr<KxBase>> getAllReferencedEntitiesNonConst(std::shared_ptr<KxBase> start);
  static std::set<std::shared_ptr<KxBase const>> getAllReferencedEntities(std::shared_ptr<KxBase const> start);

  // Typed access over the class-index ranges.

  /// The objects of class T (with its subclasses when asked), in list order.
  template <typename T>
  std::vector<std::shared_ptr<T>> entitiesGet(bool includeSubtypes) {
    auto const [begin, end] = range<T>(includeSubtypes);
    std::vector<std::shared_ptr<T>> result;
    result.reserve(static_cast<std::size_t>(end - begin));
    for (auto it = begin; it != end; ++it) result.push_back(std::static_pointer_cast<T>(*it));
    return result;
  }

  /// The same, read-only.
  template <typename T>
  std::vector<std::shared_ptr<T const>> entitiesGet(bool includeSubtypes) const {
    auto const [begin, end] = range<T>(includeSubtypes);
    std::vector<std::shared_ptr<T const>> result;
    result.reserve(static_cast<std::size_t>(end - begin));
    for (auto it = begin; it != end; ++it) result.push_back(std::static_pointer_cast<T const>(*it));
    return result;
  }

  /// Makes a T from the arguments and adds it.
  template <typename T, typename... Args>
  std::shared_ptr<T> entityAddNew(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    entityAdd(object, false);
    return object;
  }

  /// Calls fn for each object of class T; fn may change the model.
  template <typename T, typename Fn>
  void entitiesForEach(Fn&& fn, bool includeSubtypes) {
    for (auto const& object : entitiesGet<T>(includeSubtypes)) fn(object);
  }

  /// The first object of class T, in list order, for which the predicate holds.
  template <typename T, typename Predicate>
  std::shared_ptr<T const> entityFind(Predicate&& predicate, bool includeSubtypes) const {
    auto const [begin, end] = range<T>(includeSubtypes);
    for (auto it = begin; it != end; ++it)
      if (predicate(static_cast<T const&>(**it))) return std::static_pointer_cast<T const>(*it);
    return {};
  }

  /// The root indexed under the GlobalId; indexes pending roots first.
  std::shared_ptr<KxBase> entityFromGuid(zol::Guid const& guid);
  /// The same, read-only. The null GlobalId names no object.
  std::shared_ptr<KxBase const> rootFromGuid(zol::Guid const& guid) const;

  // For the classes' own KxBase::enteredModel.

  /// Queues an object to be indexed under the GlobalId that `identity` gives
  /// once it has one. Reports when this model is not owned by a shared
  /// pointer, as the object's back-pointer to it would be empty.
  void indexByGlobalIdLater(std::shared_ptr<KxBase> object, zol::GuidInterface const& identity);
  /// Remembers the model's project, replacing an earlier one.
  void rememberProject(std::shared_ptr<core::kernel::KxProject> project);

protected:
  // Used by the framework classes that work on a whole model.
  friend class KxCopySettings;
  friend class KxShadowDb;
  friend class Styles;

  using Iterator = Entities::iterator;
  using ConstIterator = Entities::const_iterator;

  void guidUpdate() const;
  void sortEntities() const;
  static std::pair<std::uint32_t, std::uint32_t> idFromName(std::string_view name);
  std::pair<Iterator, Iterator> rangeFromId(std::uint32_t index);
  std::pair<ConstIterator, ConstIterator> rangeFromId(std::uint32_t index) const;
  std::pair<Iterator, Iterator> rangeFromId(std::uint32_t first, std::uint32_t last);
  std::pair<ConstIterator, ConstIterator> rangeFromId(std::uint32_t first, std::uint32_t last) const;

private:
  template <typename T>
  auto range(bool includeSubtypes) const {
    return includeSubtypes ? rangeFromId(T::classIndexFirst, T::classIndexLast) : rangeFromId(T::classIndexFirst);
  }
  template <typename T>
  auto range(bool includeSubtypes) {
    return includeSubtypes ? rangeFromId(T::classIndexFirst, T::classIndexLast) : rangeFromId(T::classIndexFirst);
  }

  struct GuidHash {
    std::size_t operator()(zol::Guid const& guid) const { return static_cast<std::size_t>(guid.hash()); }
  };

  struct PendingRoot {
    std::shared_ptr<KxBase> object;
    zol::GuidInterface const* identity;
  };

  mutable Entities m_entities;
  mutable bool m_entitiesSorted = false;
  // The leading objects of m_entities known to be in class-index order: a sort
  // after adding sorts only what was added and merges it in.
  mutable std::size_t m_sortedCount = 0;
  mutable std::unordered_map<zol::Guid, std::shared_ptr<KxBase>, GuidHash> m_guidEntityMap;
  mutable std::vector<PendingRoot> m_guidPending;
  std::shared_ptr<core::kernel::KxProject> m_project;
  /// Every project remembered and still held, in the order they came in: the
  /// first of them answers once the latest is deleted.
  std::vector<std::shared_ptr<core::kernel::KxProject>> m_projects;
  // The held objects, made by the first add that skips objects already held.
  std::unique_ptr<std::unordered_set<KxBase const*>> m_held;
};

}  // namespace zol::kx
